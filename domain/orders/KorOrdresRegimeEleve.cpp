#include "domain/orders/KorOrdresRegimeEleve.h"

#include <string>

#include "domain/reference/KorRegimeEleve.h"
#include "foundation/objects/Resultat.h"
#include "netbase/NetXiKor.h"

namespace korvale {
namespace {

constexpr const char* kRegimeInexistant = "Impossible de modifier un article inexistant ";

// `ecrire` on the regime `ident`, in one base modification.
template <class Ecriture>
TResultat* ModifierRegimeOrdre(uint32_t ident, Ecriture ecrire, const char* echec) {
  TModificationBase modification;
  TTableDomaine& table = TableRegimeEleve();
  TTableDomaine::TPosition position(table);
  if (!table.RechercherParIdent(ident)) return Creer<TErreur>(kRegimeInexistant);
  if (!ecrire()) return Creer<TErreur>(echec);
  return nullptr;
}

}  // namespace

TOrdreModifierInternatRegimeEleve::TOrdreModifierInternatRegimeEleve(uint32_t ident, bool internat) {
  EcrireParametreCardinal(2, ident);
  EcrireParametreBooleen(3, internat);
}

TResultat* TOrdreModifierInternatRegimeEleve::Traiter() {
  const bool internat = LireParametreBooleen(3);
  return ModifierRegimeOrdre(LireParametreCardinal(2), [&] { return EcrireInternatRegimeEleveCourant(internat); },
                             "Affectation Internat impossible");
}

TOrdreModifierCodeSconetRegimeEleve::TOrdreModifierCodeSconetRegimeEleve(uint32_t ident, std::string_view code) {
  EcrireParametreCardinal(2, ident);
  EcrireParametreString(3, std::string(code.substr(0, 2)));
}

TResultat* TOrdreModifierCodeSconetRegimeEleve::Traiter() {
  const std::string code = LireParametreString(3).substr(0, 2);
  return ModifierRegimeOrdre(LireParametreCardinal(2), [&] { return EcrireCodeSconetRegimeEleveCourant(code); },
                             "Affectation CodeSconet impossible");
}

bool ExecuterOrdreInternatRegimeEleve(uint32_t ident, bool internat) {
  auto* ordre = Creer<TOrdreModifierInternatRegimeEleve>(ident, internat);
  const bool succes = ordre->ExecuterAvecSucces();
  ordre->Free();
  return succes;
}

bool ExecuterOrdreCodeSconetRegimeEleve(uint32_t ident, std::string_view code) {
  auto* ordre = Creer<TOrdreModifierCodeSconetRegimeEleve>(ident, code);
  const bool succes = ordre->ExecuterAvecSucces();
  ordre->Free();
  return succes;
}

void InitialiserOrdresRegimeEleve() {
  EnregistrerClassesOrdres<TOrdreModifierInternatRegimeEleve, TOrdreModifierCodeSconetRegimeEleve>();
}

}  // namespace korvale
