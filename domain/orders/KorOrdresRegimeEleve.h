#pragma once
// The orders of the student regimes: the boarding flag and the national code of one regime,
// found by its ident (absent: "Impossible de modifier un article inexistant ", nothing
// written); the generated class of domain/orders/OrdreChampParIdent.h over one struct per field.
// They open the base modification, no processing bracket; a refused write answers
// "Affectation Internat impossible" / "Affectation CodeSconet impossible". Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orders/OrdreChampParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

namespace ordres_regime_eleve {
TTableDomaine& Table();
bool EcrireInternat(bool internat);
bool EcrireCodeSconet(const std::string& code);
}  // namespace ordres_regime_eleve

struct TChampRegimeEleve {
  static constexpr const char* ProprieteIdent = "IdentRegimeEleve";
  static constexpr bool IdentEntier = false;
  static TTableDomaine& Table() { return ordres_regime_eleve::Table(); }
};
struct TChampInternatRegimeEleve : TChampRegimeEleve {
  static constexpr const char* Propriete = "Internat";
  static constexpr const char* Type = "Boolean";
  static constexpr TTypeKind Genre = tkEnumeration;
  static constexpr const char* Echec = "Affectation Internat impossible";
  static void Parametrer(TSerializable& o, bool internat) { o.EcrireParametreBooleen(3, internat); }
  static bool Ecrire(TSerializable& o) { return ordres_regime_eleve::EcrireInternat(o.LireParametreBooleen(3)); }
};
struct TChampCodeSconetRegimeEleve : TChampRegimeEleve {
  static constexpr const char* Propriete = "CodeSconet";
  static constexpr const char* Type = "String";
  static constexpr TTypeKind Genre = tkLString;
  static constexpr const char* Echec = "Affectation CodeSconet impossible";
  // Cut to 2 characters, when built and when received.
  static void Parametrer(TSerializable& o, std::string_view code) { o.EcrireParametreString(3, std::string(code.substr(0, 2))); }
  static bool Ecrire(TSerializable& o) { return ordres_regime_eleve::EcrireCodeSconet(o.LireParametreString(3).substr(0, 2)); }
};

// The orders, under their wire names (compiled once in KorOrdresRegimeEleve.cpp, registered in this
// order).
#define ORDRES_REGIME_ELEVE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                        \
  ORDRE(t, TOrdreModifierInternatRegimeEleve, TOrdreModifierChampParIdent<TChampInternatRegimeEleve>)     \
  ORDRE(t, TOrdreModifierCodeSconetRegimeEleve, TOrdreModifierChampParIdent<TChampCodeSconetRegimeEleve>)
KORVALE_DECLARER_ORDRES(ORDRES_REGIME_ELEVE)

// Runs the order (a regime ident); true on success.
bool ExecuterOrdreInternatRegimeEleve(uint32_t ident, bool internat);
bool ExecuterOrdreCodeSconetRegimeEleve(uint32_t ident, std::string_view code);

// Registers the order classes (start-up).
void InitialiserOrdresRegimeEleve();
}  // namespace korvale
