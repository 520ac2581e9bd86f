/*
 * Supplies the table and the two field writers that the generated regime orders call back, and two
 * functions that run those orders. The writers act on the current regime, so the record must be
 * found first.
 */
#include "domain/orders/KorOrdresRegimeEleve.h"

#include "domain/reference/KorRegimeEleve.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_REGIME_ELEVE)

namespace ordres_regime_eleve {
TTableDomaine& Table() { return TableRegimeEleve(); }
bool EcrireInternat(bool internat) { return EcrireInternatRegimeEleveCourant(internat); }
// TChampCodeSconetRegimeEleve::Ecrire cuts the code before calling this, so "ABC" arrives as "AB".
bool EcrireCodeSconet(const std::string& code) { return EcrireCodeSconetRegimeEleveCourant(code); }
}  // namespace ordres_regime_eleve

bool ExecuterOrdreInternatRegimeEleve(uint32_t ident, bool internat) {
  return ExecuterOrdreKorVale<TOrdreModifierInternatRegimeEleve>(ident, internat);
}

bool ExecuterOrdreCodeSconetRegimeEleve(uint32_t ident, std::string_view code) {
  return ExecuterOrdreKorVale<TOrdreModifierCodeSconetRegimeEleve>(ident, code);
}

void InitialiserOrdresRegimeEleve() {
  KORVALE_ENREGISTRER_ORDRES(ORDRES_REGIME_ELEVE)
}

}  // namespace korvale
