#include "foundation/values/ProprietesPubliees.h"

#include <map>

namespace korvale {
namespace {

std::map<TClasse, TListeurProprietes>& Tables() {
  static std::map<TClasse, TListeurProprietes> tables;
  return tables;
}

std::string MajusculesAZ(std::string texte) {
  for (char& c : texte)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return texte;
}

TProprietePubliee* FabriqueParDefaut(TClasse classeDecrite, const TDescriptionPropriete& description) {
  return Creer<TProprietePubliee>(classeDecrite, description);
}

}  // namespace

const char* NomTypeKind(uint8_t kind) {
  static const char* const noms[] = {"tkUnknown", "tkInteger", "tkChar",      "tkEnumeration", "tkFloat",
                                     "tkString",  "tkSet",     "tkClass",     "tkMethod",      "tkWChar",
                                     "tkLString", "tkWString", "tkVariant",   "tkArray",       "tkRecord",
                                     "tkInterface", "tkInt64", "tkDynArray"};
  return kind < sizeof noms / sizeof noms[0] ? noms[kind] : "";
}

void InscrireProprietes(TClasse classe, TListeurProprietes listeur) {
  TVerrouMetaInfo verrou;
  Tables()[classe] = listeur;
}

TTableProprietes DonnerTableProprietes(TClasse classe) {
  TTableProprietes table;
  if (!classe) return table;
  TVerrouMetaInfo verrou;
  auto it = Tables().find(classe);
  if (it == Tables().end()) {
    TObjetSerialisable::DonnerMetaInfo(classe);  // declares the class, which records its table
    it = Tables().find(classe);
  }
  if (it != Tables().end() && it->second) it->second(table);
  return table;
}

void FusionnerProprietes(TTableProprietes& table, std::initializer_list<TDescriptionPropriete> propres) {
  for (const TDescriptionPropriete& p : propres) {
    bool remplacee = false;
    for (TDescriptionPropriete& q : table) {
      if (std::string(q.Nom) == p.Nom) {
        q = p;
        remplacee = true;
        break;
      }
    }
    if (!remplacee) table.push_back(p);
  }
}

// ---- Descriptor ----

TProprietePubliee::TProprietePubliee(TClasse classeDecrite, std::string libelle, const std::string& nomDuType,
                                     uint8_t type, TClasse classe, bool stockee)
    : TObjetInterfacable(nullptr, false),
      ClasseDecrite(classeDecrite),
      Libelle(std::move(libelle)),
      NomDuType(MajusculesAZ(nomDuType)),
      Type(type),
      Classe(classe),
      Stockee(stockee) {}

TProprietePubliee::TProprietePubliee(TClasse classeDecrite, const TDescriptionPropriete& d)
    : TProprietePubliee(classeDecrite, d.Nom ? d.Nom : "", d.NomDuType ? d.NomDuType : "", d.Type,
                        d.Type == tkClass && d.Classe ? d.Classe : TObject::ClasseStatique(), d.Stockee) {}

std::string TProprietePubliee::DonnerTexteTrace(TCustomTraceur* traceur) {
  if (!tracable_) return {};
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->FormaterAttribut("Libelle", Libelle);
  texte += traceur->FormaterAttribut("NomDuType", NomDuType);
  texte += traceur->FormaterAttribut("Type", NomTypeKind(Type));
  if (Type == tkClass) texte += traceur->FormaterAttribut("Classe", Classe ? Classe->nom : "");
  return texte;
}

std::string TProprietePubliee::Tracer(uint8_t options, TCustomTraceur* traceur) {
  if (!tracable_) return {};
  return TracerElementClasse(traceur, ClassName(),
                             [&](TCustomTraceur* t) { return DonnerTexteTrace(t) + TracerContenu(options, t); });
}

bool TProprietePubliee::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITracable>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

// ---- List ----

TListeProprietesPubliees::TListeProprietesPubliees(TClasse classe, TFabriqueDescripteur fabrique)
    : TArrayOfObject(0, 100), ClasseDecrite(classe) {
  LibererElements = true;
  if (!fabrique) fabrique = &FabriqueParDefaut;
  if (!classe) return;
  const TDescriptionPropriete vide{"", "", tkUnknown, nullptr, -1, false};
  for (const TDescriptionPropriete& p : DonnerTableProprietes(classe)) {
    while (p.Position >= 0 && DonnerNombreElements() < p.Position) Ajouter(fabrique(classe, vide));
    Ajouter(fabrique(classe, p));
  }
}

}  // namespace korvale
