#include "screens/people/EcnRegimeEleve.h"

#include "domain/reference/KorRegimeEleve.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

bool RegimeCourantExiste() {
  TTableDomaine& t = TableRegimeEleve();
  return t.Xi() != nullptr && t.Existe(t.NumeroCourant());
}

// Switches one service bit; turning it off while students have the regime asks first and then
// clears their meal flags of that kind.
bool InverserPrestationRegime(uint8_t bit, void (*appliquer)(),
                              const std::function<bool(const std::string&)>& confirmer) {
  if (!RegimeCourantExiste()) return false;
  const uint8_t avant = RegimeEleveCourant().Prestations;
  const bool retire = (avant & bit) != 0;
  const bool utilise = retire && EstRegimeEleveReference();
  if (utilise && !(confirmer && confirmer(TraduireCleOuDefaut(
                                   "EcnRegimeEleveConfirmerSuppressionRepas",
                                   "Des \xE9l\xE8ves ont ce r\xE9gime : leurs repas seront retir\xE9s. Continuer ?"))))
    return false;
  if (!ModifierPrestationsRegimeEleve(uint8_t(avant ^ bit))) return false;
  if (utilise) appliquer();
  return true;
}

}  // namespace

std::string TexteCodeRegimeEleve() { return RegimeEleveCourant().CodeSconet.Lire(); }
std::string TexteLibelleRegimeEleve() { return RegimeEleveCourant().Libelle.Lire(); }
std::string TexteRepasMidiRegimeEleve() { return EstRegimeCourantAvecDemiPension() ? "RM" : ""; }
std::string TexteRepasSoirRegimeEleve() { return EstRegimeCourantAvecHebergement() ? "RS" : ""; }
std::string TexteInternatRegimeEleve() {
  return RegimeEleveCourant().Internat != 0 ? TraduireCleOuDefaut("KorConstCodeInternat", "I") : std::string();
}

bool CreerRegimeEleveDeLibelle(std::string_view libelle) {
  return CreerRegimeEleve(libelle, 0, EstLibelleRegimeInterne(libelle));
}

bool InverserRepasMidiRegimeEleve(const std::function<bool(const std::string&)>& confirmer) {
  return InverserPrestationRegime(PRESTATION_DEMI_PENSION, &AppliquerRepasMidiRegimeAuxEleves, confirmer);
}

bool InverserRepasSoirRegimeEleve(const std::function<bool(const std::string&)>& confirmer) {
  return InverserPrestationRegime(PRESTATION_HEBERGEMENT, &AppliquerRepasSoirRegimeAuxEleves, confirmer);
}

bool InverserInternatRegimeEleve() {
  return RegimeCourantExiste() && ModifierInternatRegimeEleve(RegimeEleveCourant().Internat == 0);
}

}  // namespace korvale
