/*
 * Holds the tables of one GEP import run in a single static optional, and keeps two parts of them
 * consistent: the student list with its two indexes, and the guardians set aside around a guardian
 * update. MettreDeCoteResponsablesGEP must run before that update and
 * RetablirResponsablesElevesGEP after it, within the same life of the tables, since destroying or
 * re-creating them loses the saved records.
 */
#include "exchange/bases/StructuresGEP.h"

#include <algorithm>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"

namespace korvale {

std::optional<TTablesGEP>& TablesGEP() {
  static std::optional<TTablesGEP> tables;
  return tables;
}

bool TElevesGEP::Ajouter(const TEleveGEP& eleve) {
  const auto identite = std::make_tuple(eleve.Nom, eleve.Prenom, eleve.Classe);
  if (ParIdentite.count(identite) || ParNumero.count(eleve.ELENOET)) return false;
  // Both indexes take the place that push_back fills next, so they must be written before it: with
  // 3 students stored, the new one gets index 3.
  ParIdentite[identite] = ParNumero[eleve.ELENOET] = Eleves.size();
  Eleves.push_back(eleve);
  return true;
}

const TEleveGEP* TElevesGEP::Rechercher(uint32_t elenoet) const {
  const auto trouve = ParNumero.find(elenoet);
  return trouve == ParNumero.end() ? nullptr : &Eleves[trouve->second];
}

bool TElevesGEP::Retirer(const std::string& nom, const std::string& prenom) {
  const size_t avant = Eleves.size();
  std::erase_if(Eleves, [&](const TEleveGEP& e) { return e.Nom == nom && e.Prenom == prenom; });
  if (Eleves.size() == avant) return false;
  // The erasure shifts the students that stay, so stored indexes may point at the wrong one; both
  // maps are rebuilt from the vector.
  ParIdentite.clear();
  ParNumero.clear();
  for (size_t i = 0; i < Eleves.size(); ++i) {
    ParIdentite[std::make_tuple(Eleves[i].Nom, Eleves[i].Prenom, Eleves[i].Classe)] = i;
    ParNumero[Eleves[i].ELENOET] = i;
  }
  return true;
}

void CreerTablesGEP() { TablesGEP().emplace(); }

void DetruireTablesGEP() { TablesGEP().reset(); }

void MettreDeCoteResponsablesGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  TTablesGEP& tables = *TablesGEP();
  tables.AnciensResponsables.clear();
  tables.ResponsablesRemplaces.clear();
  TTableDomaine& eleves = TableEleve();
  TTableDomaine& responsables = TableResponsable();
  if (eleves.Xi() == nullptr || responsables.Xi() == nullptr) return;
  {
    TTableDomaine::TPosition position(eleves);
    eleves.Parcourir([&] {
      const uint32_t responsable = EleveCourant().Responsables;
      const uint32_t eleve = eleves.IdentCourant();
      if (responsable != 0)
        responsables.SurReference(responsable, [&] {
          // The whole record is kept, not just its number, because the record itself is deleted
          // below.
          tables.AnciensResponsables[eleve] = ResponsableCourant();
          return true;
        });
      return false;
    });
  }
  // The table is emptied record by record, without the deletion's cascades: the students keep
  // their references until they are replaced or restored.
  for (const uint32_t numero : responsables.Numeros()) SupprimerArticleXi(responsables.Xi(), numero);
}

void RetablirResponsablesElevesGEP() {
  if (!TablesGEP()) return;
  TTablesGEP& tables = *TablesGEP();
  TTableDomaine& eleves = TableEleve();
  if (eleves.Xi() == nullptr || TableResponsable().Xi() == nullptr) return;
  // Two students whose former record has ident 12 share one entry: the first finds or creates the
  // guardian, the second reuses its number. A failure is kept as 0 in the same way and is not
  // tried again.
  std::map<uint32_t, uint32_t> copies;  // former ident -> record made
  TTableDomaine::TPosition position(eleves);
  for (const auto& [eleve, ancien] : tables.AnciensResponsables) {
    // The search by ident comes last because it also makes the student current for
    // ModifierResponsableEleve, which is given no student; one no longer in the base is skipped.
    if (std::find(tables.ResponsablesRemplaces.begin(), tables.ResponsablesRemplaces.end(), eleve) !=
            tables.ResponsablesRemplaces.end() ||
        !eleves.RechercherParIdent(eleve))
      continue;
    auto copie = copies.find(ancien.Ident);
    if (copie == copies.end()) {
      // The family the update made again from GEP, else a copy of the former record.
      uint32_t numero = 0;
      if (RechercherResponsableParNumeroGEP(ancien.NumeroResponsableGEP) || CreerResponsable(ancien))
        numero = TableResponsable().NumeroCourant();
      copie = copies.emplace(ancien.Ident, numero).first;
    }
    ModifierResponsableEleve(copie->second, false);
  }
}

}  // namespace korvale
