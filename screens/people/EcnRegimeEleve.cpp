/*
 * Gives the column texts, the combo's contents and the switches for the current record of the
 * regimes table. Both meal switches go through one routine that flips a bit, asks first when a
 * regime in use would lose the meal, then hands the change on to the students. The caller supplies
 * the question as a function, so the routine needs no window of its own.
 */
#include "screens/people/EcnRegimeEleve.h"

#include "domain/reference/KorRegimeEleve.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

bool RegimeCourantExiste() {
  TTableDomaine& t = TableRegimeEleve();
  return t.Xi() != nullptr && t.Existe(t.NumeroCourant());
}

// Switches one service bit, then gives its meal days to the students of the regime (or takes
// them away); turning it off while it is some student's current regime asks first.
bool InverserPrestationRegime(uint8_t bit, void (*appliquer)(bool),
                              const std::function<bool(const std::string&)>& confirmer) {
  if (!RegimeCourantExiste()) return false;
  const uint32_t regime = TableRegimeEleve().NumeroCourant();
  const uint8_t avant = RegimeEleveCourant().Prestations;
  // Only switching off a regime in use asks, and a missing `confirmer` counts as No. With a bit of
  // 2, a value of 3 asks and becomes 1, while 1 becomes 3 unasked.
  if ((avant & bit) != 0 && EstRegimeEleveUtilise(regime) && !(confirmer && confirmer(QuestionRepasRegimeEleve())))
    return false;
  if (!ModifierPrestationsRegimeEleve(uint8_t(avant ^ bit))) return false;
  // The record is read again after the change, and `appliquer` runs only if that read succeeds.
  if (LireArticleXi(TableRegimeEleve().Xi(), regime)) appliquer(true);
  return true;
}

std::string LibelleComboRegime(const uint8_t* article) {
  return reinterpret_cast<const TArticleRegimeEleve*>(article)->Libelle.Lire();
}

}  // namespace

// The accessor is passed uncalled, so building this constant at start-up does not itself fetch the
// table.
const TTableEnComboBox TableComboRegimeEleve{TableRegimeEleve, 2, LibelleComboRegime};

void RemplirComboRegimes(TComboBox& ComboBox) { TUtilitaireAffichageRegimeEleve::Remplir(ComboBox); }

void SelectionnerRegimeDansCombo(uint32_t Regime, TComboBox& ComboBox) {
  TUtilitaireAffichageRegimeEleve::SelectionnerArticle(Regime, ComboBox);
}

// The literals are split after \xE9 where an "e" follows, because the compiler would otherwise
// read that letter as one more hex digit of the escape.
std::string QuestionRepasRegimeEleve() {
  return TraduireCleOuDefaut("KorAffInfosEleveIdentRegimeUtiliseDansFicheDUnEleve",
                             "Ce r\xE9gime est utilis\xE9 dans la fiche d'un \xE9l\xE8ve. ") +
         TraduireCleOuDefaut("KorAffInfosEleveIdentDonneesRepasSupprimees",
                             "Les donn\xE9" "es de repas des \xE9l\xE8ves concern\xE9s seront supprim\xE9" "es.") +
         "\r\n" + TraduireCleOuDefaut("KorAffInfosEleveIdentVoulezVousContinuer", "Voulez-vous continuer ?");
}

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
  const bool fait = InverserPrestationRegime(PRESTATION_HEBERGEMENT, &AppliquerRepasSoirRegimeAuxEleves, confirmer);
  SignalerBaseModifiee();  // the evening switch marks the base in every case
  return fait;
}

// Any non-zero flag counts as boarding and is switched to false; no question is asked here.
bool InverserInternatRegimeEleve() {
  return RegimeCourantExiste() && ModifierInternatRegimeEleve(RegimeEleveCourant().Internat == 0);
}

}  // namespace korvale
