#include "network/orders/LignesRequetes.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "network/orders/ContexteRequete.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {

namespace {
std::map<uint32_t, std::span<const TRequeteFamille>>& RegistreLignesFamilles() {
  static std::map<uint32_t, std::span<const TRequeteFamille>> familles;
  return familles;
}

// Row `l` serves `operation`: its own, or one of its range.
bool ServitOperation(const TRequeteFamille& l, uint16_t operation) {
  return operation == l.Ligne.Operation || (operation >= l.Ligne.Operation && operation <= l.Jusqua);
}

TTablesDesLignes& TablesInstallees() {
  static TTablesDesLignes tables;
  return tables;
}

// The row of `lignes` that serves `code` (the family's dispatcher has chosen the rows by the
// code's family): the first whose operation is the code's, or whose range up to its `Jusqua` holds
// it; null when none does, or when that row has no table and the code is not of the wire's form
// (0x8FFFyyyy).
const TRequeteFamille* LigneFamillePour(std::span<const TRequeteFamille> lignes, uint32_t code) {
  const uint16_t operation = static_cast<uint16_t>(code);
  for (const TRequeteFamille& l : lignes) {
    if (!ServitOperation(l, operation)) continue;
    // A row of its own serves the codes of the wire's form only (0x8FFFyyyy), as a table's do
    // (its dispatcher checks them).
    return l.Table != nullptr || (code & 0xF0000000u) == 0x80000000u ? &l : nullptr;
  }
  return nullptr;
}

// Runs the row of `lignes` that serves `code` (0: none serves it, or it refused).
uint8_t ExecuterLignesFamille(std::span<const TRequeteFamille> lignes, uint32_t code, uint32_t parametre,
                              uint32_t longueur, const void* donnees) {
  const TRequeteFamille* l = LigneFamillePour(lignes, code);
  if (l == nullptr) return 0;
  if (l->Table != nullptr) {
    const auto executer = TablesDesLignes().Executer;
    return executer != nullptr ? executer(l->Table, l->Ligne, code, parametre, longueur, donnees) : 0;
  }
  if (l->Ligne.Autorise != nullptr && !l->Ligne.Autorise()) return 0;
  TContexteRequete requete(l->Ligne, code, parametre, longueur, donnees);
  return requete.LireDisposition() && l->Ligne.Routine(requete) ? 1 : 0;
}

}  // namespace

void DefinirTablesDesLignes(const TTablesDesLignes& tables) { TablesInstallees() = tables; }
const TTablesDesLignes& TablesDesLignes() { return TablesInstallees(); }

void EnregistrerFamilleLignes(uint32_t famille, uint8_t options, std::span<const TRequeteFamille> lignes) {
  for (const TRequeteFamille& l : lignes)
    if (!EstRequeteFamilleValide(l)) throw std::logic_error("EnregistrerFamilleLignes : ligne invalide");
  if (lignes.empty()) {
    RegistreLignesFamilles().erase(famille);
    EnregistrerCodesFamille(famille, options, nullptr, nullptr);
    return;
  }
  RegistreLignesFamilles()[famille] = lignes;
  // The rows serve the codes they name, as codes of their own: a handler of the family serves
  // its other codes.
  EnregistrerCodesFamille(
      famille, options,
      [lignes](uint32_t code) {
        const uint16_t operation = static_cast<uint16_t>(code);
        return std::any_of(lignes.begin(), lignes.end(),
                           [operation](const TRequeteFamille& l) { return ServitOperation(l, operation); });
      },
      [lignes](TRequeteRecue& r) -> uint8_t {
        return ExecuterLignesFamille(lignes, r.Code(), r.Parametre(), r.Longueur(), r.Donnees());
      });
}

std::vector<std::pair<uint32_t, const TRequeteFamille*>> LignesFamillesEnregistrees() {
  std::vector<std::pair<uint32_t, const TRequeteFamille*>> lignes;
  for (const auto& [famille, rangees] : RegistreLignesFamilles())
    for (const TRequeteFamille& l : rangees) lignes.emplace_back(0x80000000u | famille | l.Ligne.Operation, &l);
  return lignes;
}

}  // namespace korvale
