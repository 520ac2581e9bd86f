/*
 * Converts places of the time grid to dates, weekdays and half-days and back, and moves between
 * numbering by calendar days and by worked days. The conversions read the current base's
 * parameters at each call and rest on two kinds of helper: guarded divisions and a count of
 * unworked days before an offset. Slot colours come from hooks, with fixed fallbacks. The grid's
 * lists and course blocks are process-wide; the blocks are owned raw pointers, released through
 * `ViderListeBlocs`.
 */
#include "domain/reference/KorPlacesGrille.h"

#include <cmath>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"

namespace korvale {
namespace {

// Read again at each call and never cached here, so a change of the base's parameters takes effect
// at once.
const TGrilleHoraire& GrillePlaces() { return ParametresBase().GrilleHoraire; }
int32_t PlacesJour() { return GrillePlaces().PlacesParJour; }
int32_t PremierJourPlaces() { return ParametresBase().PremierJourSemaine; }

// Division and remainder by a count of places; a grid without places gives 0.
int32_t DivPlaces(int32_t place, int32_t n) { return n > 0 ? place / n : 0; }
int32_t ModPlaces(int32_t place, int32_t n) { return n > 0 ? place % n : 0; }

// The range test comes first: it guards the array access and makes an index outside 0 to 6 a day
// not worked.
bool JourSemaineOuvre(int32_t jourSemaine) {
  return jourSemaine >= 0 && jourSemaine < 7 && ParametresBase().JoursOuvres[jourSemaine] != 0;
}

// The days of the week from offset 0 up to (not including) `decalage` that are not worked.
int32_t NonOuvresAvantDecalage(int32_t decalage) {
  // With a week starting on Monday and Wednesday not worked, offset 2 gives 0 and offset 3 gives
  // 1.
  int32_t n = 0;
  for (int32_t d = 0; d < decalage && d < 7; ++d) n += JourSemaineOuvre(DonnerJourDeDecalage(d)) ? 0 : 1;
  return n;
}

}  // namespace

int32_t ConvertirJourDelphiEnJourSemaine(int32_t jour) { return jour <= 1 ? 6 : jour - 2; }
int32_t ConvertirJourSemaineEnJourDelphi(int32_t jour) { return jour > 5 ? 1 : jour + 2; }

int32_t DonnerJourSemaineDeDate(TDateTime date) { return JourDeSemaineIso(std::floor(date)) - 1; }

// Inverse of `DonnerJourDeDecalage`. With Monday first (run-time day 2), Sunday is run-time day 1,
// before it, so 7 is added: 1 + 7 - 2 = 6.
int32_t DonnerDecalageJour(int32_t jourSemaine) {
  const int32_t n = ConvertirJourSemaineEnJourDelphi(jourSemaine), premier = PremierJourPlaces();
  return n >= premier ? n - premier : n + 7 - premier;
}

int32_t DonnerJourDeDecalage(int32_t decalage) {
  int32_t n = decalage + PremierJourPlaces();
  // One subtraction is enough for offsets 0 to 6: with Monday first, offset 6 gives 8, then 1,
  // Sunday.
  if (n > 7) n -= 7;
  return ConvertirJourDelphiEnJourSemaine(n);
}

// Steps through run-time days, wrapping from 7 to 1, and counts worked days after the first one,
// which is itself never tested. Monday first and Wednesday not worked: k = 2 passes Tuesday (1),
// skips Wednesday and stops on Thursday, index 3.
int32_t DonnerJourDeJourOuvre(int32_t k) {
  int32_t n = PremierJourPlaces();
  // At most a week per worked day looked for: a week without worked days stops there.
  for (int32_t comptes = 0, pas = 0; comptes < k && pas < 7 * (k + 1); ++pas) {
    n = n >= 7 ? 1 : n + 1;
    if (JourSemaineOuvre(ConvertirJourDelphiEnJourSemaine(n))) ++comptes;
  }
  return ConvertirJourDelphiEnJourSemaine(n);
}

int32_t DonnerDecalageDeJourOuvre(int32_t k) {
  // Adds back the unworked days passed on the way: with Wednesday not worked, k = 2 is Thursday,
  // so 2 + 1 = offset 3.
  return k + NonOuvresAvantDecalage(DonnerDecalageJour(DonnerJourDeJourOuvre(k)));
}

int32_t DonnerJourOuvreDeDecalage(int32_t decalage, bool& ouvre) {
  ouvre = JourSemaineOuvre(DonnerJourDeDecalage(decalage));
  if (!ouvre) return -1;
  // The reverse step: offset 3 (Thursday) less the one unworked Wednesday gives 2.
  return decalage - NonOuvresAvantDecalage(decalage);
}

int32_t CompterJoursOuvresAvant(int32_t n) {
  int32_t compte = 0;
  // Starts at 1, so Monday (index 0) is never counted.
  for (int32_t j = 1; j <= n && j < 7; ++j) compte += JourSemaineOuvre(j) ? 1 : 0;
  return compte;
}

TDateTime DonnerDateDePlace(int32_t place) { return DebutPremiereSemaine() + DivPlaces(place, PlacesJour()); }
int32_t DonnerJourSemaineDePlace(int32_t place) { return DonnerJourSemaineDeDate(DonnerDateDePlace(place)); }

TDateTime DonnerDateHeureDePlace(int32_t place, bool fin) {
  const int32_t creneau = ModPlaces(place, PlacesJour());
  const std::string libelle = fin ? DonnerLibelleFinPlace(creneau) : DonnerLibelleHeurePlace(creneau);
  // The label's time is a fraction of a day, added to the whole-day date.
  return DonnerDateDePlace(place) + HeureTexteVersDateTime(libelle);
}

int32_t DonnerPlaceDeDate(TDateTime date) {
  // Both dates lose their time before the subtraction, so the answer is the first place of the
  // day; a date before the first week gives a negative place.
  return static_cast<int32_t>(std::trunc(date) - std::trunc(DebutPremiereSemaine())) * PlacesJour();
}

int32_t DonnerPlaceDeDateHeure(TDateTime date) {
  const int32_t creneau = DonnerPlaceDeHeure(date);
  // A time for which no slot is found (negative answer) falls back to the first place of its day.
  return DonnerPlaceDeDate(date) + (creneau > 0 ? creneau : 0);
}

bool EstPlaceApresMidi(int32_t place) {
  const TGrilleHoraire& g = GrillePlaces();
  // With P = 10 and the afternoon from slot 5, place 27 is slot 7, an afternoon one. The first
  // remainder, by the week, leaves the slot unchanged.
  return ModPlaces(ModPlaces(place, 7 * g.PlacesParJour), g.PlacesParJour) >= g.PremierePlaceApresMidi;
}

// With P = 10 and the afternoon from slot 5, place 27 gives 25 and place 23 gives 20; the last
// places of the same half-days are 29 and 24.
int32_t DonnerPremierePlaceDemiJournee(int32_t place) {
  const int32_t p = PlacesJour(), debut = p * DivPlaces(place, p);
  return EstPlaceApresMidi(place) ? debut + GrillePlaces().PremierePlaceApresMidi : debut;
}

int32_t DonnerDernierePlaceDemiJournee(int32_t place) {
  const int32_t p = PlacesJour(), debut = p * DivPlaces(place, p);
  return EstPlaceApresMidi(place) ? debut + p - 1 : debut + GrillePlaces().PremierePlaceApresMidi - 1;
}

bool EstPlaceOuvree(int32_t place) {
  const TDateTime date = DonnerDateDePlace(place);
  if (EstJourFerie(date)) return false;
  const int32_t jour = DonnerJourSemaineDeDate(date);
  if (!JourSemaineOuvre(jour)) return false;
  // Two entries per weekday, morning then afternoon: Wednesday afternoon is 2 x 2 + 1 = 5. The
  // test of the weekday above also keeps this index within 0 to 13.
  return ParametresBase().DemiJourneesOuvrees[2 * jour + (EstPlaceApresMidi(place) ? 1 : 0)] != 0;
}

int32_t DonnerPlaceSemaineDePlaceOuvree(int32_t place) {
  const int32_t p = PlacesJour();
  // P = 10, Wednesday not worked: worked place 23 is slot 3 of worked day 2, which is offset 3, so
  // 33.
  return ModPlaces(place, p) + DonnerDecalageDeJourOuvre(DivPlaces(place, p)) * p;
}

int32_t DonnerPlaceAvecJoursNonOuvres(int32_t place) {
  const int32_t p = PlacesJour();
  // Gives the same place as `DonnerPlaceSemaineDePlaceOuvree` by adding only the unworked days;
  // with P = 0 it answers `place` itself, not 0.
  return place + NonOuvresAvantDecalage(DonnerDecalageJour(DonnerJourDeJourOuvre(DivPlaces(place, p)))) * p;
}

int32_t DonnerPlaceOuvreeDePlace(int32_t place, bool& ouvre) {
  const int32_t p = PlacesJour(), decalage = DivPlaces(place, p);
  ouvre = p > 0 && JourSemaineOuvre(DonnerJourDeDecalage(decalage));
  if (!ouvre) return -1;
  return place - NonOuvresAvantDecalage(decalage) * p;
}

int32_t DonnerPlaceAnnuelle(int32_t place, int32_t semaine) {
  // Weeks count from 1, hence the - 1: with P = 10 and Wednesday not worked, place 23 of week 2 is
  // 33 + 70 = 103.
  return DonnerPlaceAvecJoursNonOuvres(place) + 7 * PlacesJour() * (semaine - 1);
}

// Undoes `DonnerPlaceAnnuelle`: 103 gives week 103 / 70 + 1 = 2 and place 33, then worked place
// 23. `semaine` is set even when the day is not worked.
int32_t DecomposerPlaceAnnuelle(int32_t place, int32_t& semaine, bool& ouvre) {
  const int32_t semainePlaces = 7 * PlacesJour();
  semaine = DivPlaces(place, semainePlaces) + 1;
  return DonnerPlaceOuvreeDePlace(ModPlaces(place, semainePlaces), ouvre);
}

TDateTime AjouterJoursOuvres(int32_t nombre, TDateTime date) {
  // Fixed once from the starting date, so the inner loop ends even when no worked day follows.
  const TDateTime limite = date + GrillePlaces().NombreJoursOuvres - 2;
  TDateTime jour = date;
  for (int32_t i = 0; i < nombre; ++i) {
    jour += 1;
    while (!EstJourOuvre(true, jour) && jour < limite) jour += 1;
  }
  return jour;
}

// ---- Colours ----

TReglagesAffichageGrille& ReglagesAffichageGrille() {
  static TReglagesAffichageGrille reglages;
  return reglages;
}

namespace {
bool CreneauDansListe(int32_t liste, int32_t place) {
  const TReglagesAffichageGrille& r = ReglagesAffichageGrille();
  // Slots count from 0 in a place but from 1 in the settings: with P = 10, place 27 is asked for
  // as slot 8.
  return r.EstDansListe && r.EstDansListe(liste, ModPlaces(place, PlacesJour()) + 1);
}
}  // namespace

bool EstPlaceDansDeuxiemeListe(int32_t place) { return CreneauDansListe(2, place); }

int32_t DonnerValeurPlaceListe(int32_t place) {
  const TReglagesAffichageGrille& r = ReglagesAffichageGrille();
  return r.ValeurTroisiemeListe ? r.ValeurTroisiemeListe(ModPlaces(place, PlacesJour()) + 1) : 0;
}

uint32_t DonnerCouleurPlace(int32_t place) {
  // List 1 is tested first, so a slot in both lists takes its colour.
  if (CreneauDansListe(1, place)) return 0x66CCFF;
  if (CreneauDansListe(2, place)) return 0xC02040;
  const TReglagesAffichageGrille& r = ReglagesAffichageGrille();
  return r.CouleurFondEclaircie ? r.CouleurFondEclaircie() : 0xFFFFFF;
}

uint32_t DonnerCouleurDeRang(int32_t rang) {
  const TReglagesAffichageGrille& r = ReglagesAffichageGrille();
  uint32_t couleur = 0;
  // The hook's answer decides, not the colour, so a stored black (0) is kept.
  return r.CouleurDeRang && r.CouleurDeRang(rang, couleur) ? couleur : 0x949494;
}

// ---- Lists ----

TListesGrille& ListesGrille() {
  static TListesGrille listes;
  return listes;
}

TCrochetUnique<std::vector<int32_t>()>& ProfesseursListesGrille() {
  static TCrochetUnique<std::vector<int32_t>()> crochet{"ProfesseursListesGrille"};
  return crochet;
}

void ListerJoursOuvres() {
  std::vector<int32_t>& jours = ListesGrille().JoursOuvres;
  jours.clear();
  // In index order from Monday, whatever the base's first day of the week.
  for (int32_t j = 0; j < 7; ++j)
    if (JourSemaineOuvre(j)) jours.push_back(j);
}

void InitialiserListesGrille() {
  TListesGrille& l = ListesGrille();
  l.Classes.clear();
  // One entry of value 1; the hook's teachers follow it.
  l.Professeurs.assign(1, 1);
  if (ProfesseursListesGrille())
    for (int32_t p : ProfesseursListesGrille()()) l.Professeurs.push_back(p);
  ListerJoursOuvres();
}

void LibererListesGrille() { ListesGrille() = {}; }

// ---- Blocks ----

std::vector<IBlocCours*>& BlocsCours() {
  static std::vector<IBlocCours*> blocs;
  return blocs;
}

// Clearing the vector alone would leak the blocks. Pointers to them kept elsewhere are invalid
// afterwards.
void ViderListeBlocs() {
  for (IBlocCours* b : BlocsCours()) delete b;
  BlocsCours().clear();
}

int32_t ParcourirBlocs(const std::vector<IBlocCours*>& liste, const std::function<int32_t(IBlocCours&)>& action,
                       int32_t& indice) {
  indice = 0;
  for (size_t i = 0; i < liste.size(); ++i) {
    if (liste[i] == nullptr) continue;
    // Set before the call and counted with the empty slots: for {null, A, B}, A is 2. It stays 0
    // when no block was visited.
    indice = int32_t(i) + 1;
    if (const int32_t r = action(*liste[i]); r != 0) return r;
  }
  return 0;
}

void ListerBlocsDuCours(uint32_t cours, const std::vector<IBlocCours*>& liste, std::vector<int32_t>& numeros) {
  numeros.clear();
  // Numbers match those of `ParcourirBlocs`: in {null, A, B}, a course held by B alone gives {3}.
  for (size_t i = 0; i < liste.size(); ++i)
    if (liste[i] != nullptr && liste[i]->RechercherCours(cours) >= 0) numeros.push_back(int32_t(i) + 1);
}

KORVALE_ATTEINDRE_CROCHETS(KorPlacesGrille_ReglagesAffichageGrille, ReglagesAffichageGrille())
KORVALE_ATTEINDRE_CROCHETS(KorPlacesGrille_ProfesseursListesGrille, ProfesseursListesGrille())

}  // namespace korvale
