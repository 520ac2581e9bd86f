/*
 * Keeps a cell-by-cell picture of the selected students' absences over the displayed weeks, and
 * turns clicks on the week grid into created, cut or removed absences. The selection and the cells
 * live in one shared state: the students are set first, then the cache is filled, and drawing and
 * entry read it. An entry removes what lies in the range, creates what the current reason asks for
 * and updates the cells along the way. Many functions work on the table's current absence, so the
 * order of positioning matters. The last part builds the grid control and registers hooks for
 * other units.
 */
#include "screens/attendance/KorGrilleAbsence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorService.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/TableDomaine.h"
#include "domain/reference/KorDureesSemaines.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"
#include "screens/people/KorJourneeCours.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
constexpr const char* UNITE_GRILLE_ABSENCE = "KorGrilleAbsence";

int32_t PlacesJour() { return ParametresBase().GrilleHoraire.PlacesParJour; }
// A week always spans seven days of places, whatever the number of worked days, so year places
// divide evenly into weeks.
int32_t PlacesSemaine() { return 7 * PlacesJour(); }
int32_t PlaceMiJournee() { return ParametresBase().GrilleHoraire.PremierePlaceApresMidi; }
TDateTime Jour(TDateTime date) { return std::trunc(date); }
bool EstDateTravaillee(TDateTime date) { return EstJourOuvre(true, date); }
}  // namespace

// ---------------------------------------------------------------- places

bool EstDemiJourneeNonOuvree(int32_t placeSemaine) {
  // The week place counts worked columns, which are turned back into a weekday before the settings
  // are read, two entries a day. With 10 places a day and the afternoon from slot 5, place 27 is
  // column 2, slot 7; if that column is weekday 2, entry 2 * 2 + 1 = 5 is read. A negative place
  // or an empty grid counts as not worked.
  const int32_t p = PlacesJour();
  if (p <= 0 || placeSemaine < 0) return true;
  const int32_t jour = DonnerJourDeJourOuvre(placeSemaine / p);
  const int32_t demi = placeSemaine % p >= PlaceMiJournee() ? 1 : 0;
  return ParametresBase().DemiJourneesOuvrees[2 * jour + demi] == 0;
}

bool EstPlaceTravaillee(int32_t place) {
  if (place < 0 || PlacesJour() <= 0) return false;
  return EstDateTravaillee(DonnerDateDePlace(place)) && EstPlaceOuvree(place);
}

// Walks back to the nearest worked place, `place` itself included. When it gives up it returns a
// place that may not be worked, so a caller that needs a real one must check the result against
// its own lower bound.
int32_t DonnerPlaceTravailleePrecedente(int32_t place) {
  const int32_t p = PlacesJour();
  if (p <= 0) return place;
  const TDateTime debutAnnee = Jour(ParametresBase().DebutAnneeScolaire);
  while (true) {
    if (EstPlaceTravaillee(place)) return place;
    const TDateTime date = Jour(DonnerDateDePlace(place));
    // Gives up at place 0, in the first half of the first day, and at the year's first day.
    if (place <= 0 || place < p / 2 || date <= debutAnnee) return place;
    // A day that takes no absence is left whole: on to the last place of the day before.
    place = EstDateTravaillee(date) ? place - 1 : DonnerPlaceDeDate(date) - 1;
  }
}

int32_t AjusterPlaceTravailleeArriere(int32_t place) {
  return EstPlaceTravaillee(place) ? place : DonnerPlaceTravailleePrecedente(place);
}

// The forward counterpart, which stops at the last day of the school year and may then return a
// place that is not worked.
int32_t DonnerPlaceTravailleeSuivante(int32_t place) {
  if (PlacesJour() <= 0) return place;
  const TDateTime finAnnee = Jour(ParametresBase().FinAnneeScolaire);
  while (true) {
    if (EstPlaceTravaillee(place)) return place;
    const TDateTime date = Jour(DonnerDateDePlace(place));
    if (date >= finAnnee) return place;
    // Within a worked day it moves one place at a time; a day that takes no absence is skipped in
    // one jump to the first place of the next day.
    place = EstDateTravaillee(date) ? place + 1 : DonnerPlaceDeDate(date + 1);
  }
}

int32_t AjusterPlaceTravailleeAvant(int32_t place) {
  return EstPlaceTravaillee(place) ? place : DonnerPlaceTravailleeSuivante(place);
}

// Gives the first place an entry starts from. A worked place is kept exactly; otherwise the search
// restarts at the beginning of that day and moves forward by half-days. The result can lie after
// the range that was clicked, which `SaisirAbsencesGrille` detects by comparing it with the last
// place.
int32_t DonnerPremierePlaceSaisie(int32_t placeSemaine, int32_t semaine) {
  const int32_t p = PlacesJour(), mi = PlaceMiJournee();
  int32_t place = DonnerPlaceAnnuelle(placeSemaine, semaine);
  if (p <= 0) return place;
  if (!EstPlaceTravaillee(place)) place = place / p * p;
  // The number of places between week 1 and the end of the year, which bounds the search: 300 days
  // of 10 places give 3000. Without it, a click near the end of the year could search on with no
  // worked place left.
  const int64_t limite =
      int64_t(Jour(ParametresBase().FinAnneeScolaire) - Jour(DebutPremiereSemaine())) * int64_t(p);
  // Half-day by half-day: from an afternoon to the next morning, from a morning to its afternoon.
  while (place <= limite && !EstPlaceTravaillee(place))
    place = EstPlaceApresMidi(place) ? place / p * p + p : place / p * p + std::max(mi, 1);
  return place;
}

// The mirror of the first-place search, going backward. On a closed day at places 20 to 29 with
// the afternoon from slot 5, the first place goes 20, 25, 30 and this one 29, 24, 19. If 30 and 19
// are worked, the end falls before the start and nothing is entered.
int32_t DonnerDernierePlaceSaisie(int32_t placeSemaine, int32_t semaine) {
  const int32_t p = PlacesJour(), mi = PlaceMiJournee();
  int32_t place = DonnerPlaceAnnuelle(placeSemaine, semaine);
  if (p <= 0) return place;
  if (!EstPlaceTravaillee(place)) place = place / p * p + p - 1;
  // From an afternoon to the end of its morning, from a morning to the end of the day before.
  while (place >= p && !EstPlaceTravaillee(place))
    place = EstPlaceApresMidi(place) && mi > 0 ? place / p * p + mi - 1 : place / p * p - 1;
  return place;
}

bool EstPlaceFeriee(int32_t placeSemaine, int32_t semaine) {
  return EstJourFerie(Jour(DonnerDateDePlace(DonnerPlaceAnnuelle(placeSemaine, semaine))));
}

TDateTime DonnerDernierJourOuvreAvant(TDateTime date) {
  // A date of 0 stands for now.
  if (date == 0) date = MaintenantCalendrier();
  date = Jour(date);
  const TParametresBase& parametres = ParametresBase();
  const TDateTime debutAnnee = Jour(parametres.DebutAnneeScolaire);
  // Looks back from the day before, skipping holidays and days the school does not work: from a
  // Monday it reaches Friday when the weekend is closed. If the start of the year is passed, the
  // given date itself is returned.
  for (TDateTime jour = date - 1; jour >= debutAnnee; jour -= 1)
    if (!EstJourFerie(jour) && parametres.JoursOuvres[DonnerJourSemaineDeDate(jour)] != 0) return jour;
  return date;
}

// Users outside teacher mode pass at once. A teacher may enter for today or the last open day
// before it, and needs a service of his own with the student on that date. Only the first selected
// student is checked, so he stands for the whole selection.
bool EstSaisieAutoriseeProfesseur(TDateTime date) {
  if (!EstModeProfesseur()) return true;
  const std::vector<uint32_t>& eleves = ElevesGrilleAbsences();
  const uint32_t professeur = DonnerProfesseurConnecte();
  if (eleves.empty() || professeur == 0) return false;
  date = Jour(date);
  const TDateTime aujourdhui = Jour(MaintenantCalendrier());
  if (date != aujourdhui && date != DonnerDernierJourOuvreAvant(aujourdhui)) return false;
  for (uint32_t service : ListerServicesDeEleve(eleves.front(), date, date))
    if (EstProfesseurDuService(professeur, service)) return true;
  return false;
}

// ---------------------------------------------------------------- selected students

namespace {
// The state shared by the whole unit. `Eleves` is sorted without duplicates, and `Lignes` has one
// row per displayed week and one cell per week place. `PremierEleve` keeps its value after a fill:
// with one student it stays true, so an absence added later gives an empty cell its reason; with
// several it is false, and such a cell becomes mixed until the next fill.
struct TEtatGrille {
  std::vector<uint32_t> Eleves;
  std::vector<std::vector<TCelluleGrilleAbsence>> Lignes;
  bool PremierEleve = false;
};
TEtatGrille& Grille() {
  static TEtatGrille etat;
  return etat;
}

// Inserts in order and ignores a value already there. `RetirerAbsenceDuCache` finds absences by
// binary search, so the lists must be filled through this function.
void AjouterTrie(std::vector<uint32_t>& liste, uint32_t valeur) {
  const auto it = std::lower_bound(liste.begin(), liste.end(), valeur);
  if (it == liste.end() || *it != valeur) liste.insert(it, valeur);
}
}  // namespace

const std::vector<uint32_t>& ElevesGrilleAbsences() { return Grille().Eleves; }

void DefinirElevesGrilleAbsences(const std::vector<uint32_t>& eleves) {
  std::vector<uint32_t>& liste = Grille().Eleves;
  // The list is emptied before `eleves` is read, so the argument must not be the list returned by
  // `ElevesGrilleAbsences`. The cells are not refreshed here; they keep the earlier students until
  // the cache is filled again.
  liste.clear();
  for (uint32_t eleve : eleves) AjouterTrie(liste, eleve);
}

// ---------------------------------------------------------------- cache

const std::vector<std::vector<TCelluleGrilleAbsence>>& CacheGrilleAbsences() { return Grille().Lignes; }

int32_t DonnerLigneSemaineGrille(int32_t semaine) {
  const TypeDomaineHebdomadaire& semaines = EtatAbsRet().SemainesAffichees;
  if (semaine < 1 || semaine > NOMBRE_SEMAINES_GRILLE || !semaines.Contient(semaine)) return -1;
  // The row is the number of displayed weeks before this one: with weeks 3, 5 and 8 shown, week 5
  // is row 1 and week 6 gives -1. Rows match the cache only while the displayed weeks are those it
  // was filled with.
  int32_t ligne = 0;
  for (int32_t s = 1; s < semaine; ++s) ligne += semaines.Contient(s) ? 1 : 0;
  return ligne;
}

int32_t DonnerPremiereSemaineAffichee() {
  for (int32_t s = 1; s <= NOMBRE_SEMAINES_GRILLE; ++s)
    if (EtatAbsRet().SemainesAffichees.Contient(s)) return s;
  return 0;
}

namespace {
// Every access to a cell by position goes through these bounds, so a released cache or a row of -1
// gives null, and callers treat that as nothing there.
TCelluleGrilleAbsence* Cellule(int32_t ligne, int32_t placeSemaine) {
  std::vector<std::vector<TCelluleGrilleAbsence>>& lignes = Grille().Lignes;
  if (ligne < 0 || ligne >= int32_t(lignes.size())) return nullptr;
  std::vector<TCelluleGrilleAbsence>& cellules = lignes[size_t(ligne)];
  if (placeSemaine < 0 || placeSemaine >= int32_t(cellules.size())) return nullptr;
  return &cellules[size_t(placeSemaine)];
}

int32_t NombreSemainesAffichees() {
  int32_t n = 0;
  for (int32_t s = 1; s <= NOMBRE_SEMAINES_GRILLE; ++s) n += EtatAbsRet().SemainesAffichees.Contient(s) ? 1 : 0;
  return n;
}

// One absence of reason `motif` added to a cell: the first student sets the reason, a student
// whose reason differs (or who is absent where an earlier one was not) makes the cell mixed.
void AjouterDansCellule(int32_t ligne, int32_t placeSemaine, uint32_t absence, uint32_t motif) {
  TCelluleGrilleAbsence* c = Cellule(ligne, placeSemaine);
  if (c == nullptr) return;
  const int32_t m = int32_t(motif);
  // The first student gives an empty cell its reason. Reason 3 followed by 3 stays 3, while 3
  // followed by 5 becomes mixed.
  if (c->Valeur == -1 && Grille().PremierEleve)
    c->Valeur = m;
  else if (c->Valeur != m)
    c->Valeur = VALEUR_ABSENCE_MIXTE;
  // The number is kept even in a mixed cell, because cutting and removal need to know which
  // absences lie there.
  AjouterTrie(c->Absences, absence);
}

// The student being filled is not absent on [premiere, derniere]: a cell an earlier student is
// absent on becomes mixed.
void MarquerSansAbsence(int32_t ligne, int32_t premiere, int32_t derniere) {
  for (int32_t place = premiere; place <= derniere; ++place)
    if (TCelluleGrilleAbsence* c = Cellule(ligne, place); c != nullptr && c->Valeur >= 0)
      c->Valeur = VALEUR_ABSENCE_MIXTE;
}

// Year places start at 0: with 70 places a week, 69 is in week 1 and 70 in week 2. The `std::max`
// avoids a division by zero on an empty grid.
int32_t SemaineDePlace(uint32_t place) { return int32_t(place / uint32_t(std::max(PlacesSemaine(), 1))) + 1; }

// The places of week `semaine` (week places) an absence from year place `debut` to `fin`
// covers there: from the week's first place when it starts in an earlier week or on a day not
// worked, to the week's last when it ends in a later week (or is open) or on a day not worked.
void PlacesDansSemaine(uint32_t debut, uint32_t fin, int32_t semaine, int32_t& premiere, int32_t& derniere) {
  // Starts from the whole week and narrows only the side that falls inside it. An absence from
  // week 2 to week 4 therefore covers all of week 3, from 0 to 69 with 70 places.
  premiere = 0;
  derniere = PlacesSemaine() - 1;
  int32_t semaineDe = 0;
  bool ouvre = false;
  if (SemaineDePlace(debut) == semaine) {
    const int32_t p = DecomposerPlaceAnnuelle(int32_t(debut), semaineDe, ouvre);
    if (ouvre) premiere = p;
  }
  // The open marker is tested before being read as a place, since `RetirerAbsencesSemaine` passes
  // the stored end, while the cache filling passes the effective one.
  if (fin != PLACE_ABSENCE_OUVERTE && SemaineDePlace(fin) == semaine) {
    const int32_t p = DecomposerPlaceAnnuelle(int32_t(fin), semaineDe, ouvre);
    if (ouvre) derniere = p;
  }
}

void RemplirEleve(uint32_t eleve) {
  const int32_t parSemaine = PlacesSemaine();
  if (parSemaine <= 0) return;
  struct TAbsenceLue {
    uint32_t Numero;
    TArticleAbsence Article;
    uint32_t Fin;
  };
  // The student's absences by week, in start order; an absence past week 52 takes no week.
  std::array<std::vector<TAbsenceLue>, NOMBRE_SEMAINES_GRILLE> parSemaines;
  for (uint32_t numero : AbsencesDeEleve(eleve)) {
    const TArticleAbsence a = CopieArticle<TArticleAbsence>(TableAbsence(), numero);
    const uint32_t fin = DonnerFinEffective(a);
    // An absence whose effective end comes before its start covers no place and is left out.
    if (fin < a.PlaceDebut) continue;
    const int32_t premiere = std::max(SemaineDePlace(a.PlaceDebut), 1);
    const int32_t derniere = std::min(SemaineDePlace(fin), NOMBRE_SEMAINES_GRILLE);
    // An absence over several weeks is listed in each of them, and every week then works out its
    // own part.
    for (int32_t s = premiere; s <= derniere; ++s) parSemaines[size_t(s - 1)].push_back({numero, a, fin});
  }
  for (int32_t semaine = 1; semaine <= NOMBRE_SEMAINES_GRILLE; ++semaine) {
    const int32_t ligne = DonnerLigneSemaineGrille(semaine);
    if (ligne < 0) continue;
    // `k` is the first place of the week not yet settled for this student. With absences on 5 to 8
    // and 20 to 22 in a week of 70, the places marked as present are 0 to 4, 9 to 19 and 23 to 69.
    // This pass is what makes a cell mixed when an earlier student is absent and this one is not.
    int32_t k = 0;
    for (const TAbsenceLue& lue : parSemaines[size_t(semaine - 1)]) {
      int32_t debut = 0, fin = 0;
      PlacesDansSemaine(lue.Article.PlaceDebut, lue.Fin, semaine, debut, fin);
      if (debut > k) MarquerSansAbsence(ligne, k, debut - 1);
      for (int32_t place = debut; place <= fin; ++place) AjouterDansCellule(ligne, place, lue.Numero, lue.Article.Motif);
      // The maximum matters when absences overlap: one that ends inside an earlier one must not
      // move `k` back, or places already covered would be marked as present.
      k = std::max(k, fin + 1);
    }
    // Up to the week's last cell, the last one included.
    MarquerSansAbsence(ligne, k, parSemaine - 1);
  }
}

// The value of a cell from the absences it holds.
void RecalculerCellule(TCelluleGrilleAbsence& c) {
  // Starts again from no absence and compares the reasons of the absences still listed, stopping
  // at the first difference. An empty list leaves -1.
  c.Valeur = -1;
  for (uint32_t numero : c.Absences) {
    const int32_t motif = int32_t(CopieArticle<TArticleAbsence>(TableAbsence(), numero).Motif);
    if (c.Valeur == -1)
      c.Valeur = motif;
    else if (c.Valeur != motif) {
      c.Valeur = VALEUR_ABSENCE_MIXTE;
      return;
    }
  }
}
}  // namespace

const TCelluleGrilleAbsence* DonnerCelluleGrille(int32_t ligne, int32_t placeSemaine) {
  return Cellule(ligne, placeSemaine);
}

void LibererCacheGrilleAbsences(int32_t indice) {
  // Registered as a notification that passes an index; any index but 0 leaves the cache alone.
  if (indice != 0) return;
  Grille().Lignes.clear();
}

void InitialiserCacheGrilleAbsences(int32_t semaines) {
  LibererCacheGrilleAbsences(0);
  const int32_t n = std::clamp(semaines, 0, NOMBRE_SEMAINES_GRILLE);
  const size_t cellules = size_t(std::max(PlacesSemaine(), 0));
  Grille().Lignes.assign(size_t(n), std::vector<TCelluleGrilleAbsence>(cellules));
}

void RemplirCacheGrilleAbsences() {
  // The rows must exist before students are filled in, as cells outside them are silently ignored.
  // Students then go one by one, because a cell's value depends on who was filled before.
  InitialiserCacheGrilleAbsences(NombreSemainesAffichees());
  TEtatGrille& g = Grille();
  bool premier = true;
  for (uint32_t eleve : g.Eleves) {
    g.PremierEleve = premier;
    premier = false;
    RemplirEleve(eleve);
  }
}

// Adds the table's current absence to the cells, so it is called just after the absence is created
// or positioned, while it is still current.
void AjouterAbsenceDansCache() {
  const TArticleAbsence a = AbsenceCourante();
  const uint32_t fin = DonnerFinEffective(a);
  const int32_t parSemaine = PlacesSemaine();
  if (fin < a.PlaceDebut || parSemaine <= 0) return;
  const uint32_t numero = TableAbsence().NumeroCourant();
  // No row lies past week 52.
  const uint32_t derniere = std::min<uint32_t>(fin, uint32_t(NOMBRE_SEMAINES_GRILLE * parSemaine - 1));
  // Goes through each place of the absence, days not worked included, as year places run on
  // through them. Those days have no column, and weeks not displayed have no row, so both are
  // skipped.
  for (uint32_t place = a.PlaceDebut; place <= derniere; ++place) {
    int32_t semaine = 0;
    bool ouvre = false;
    const int32_t placeSemaine = DecomposerPlaceAnnuelle(int32_t(place), semaine, ouvre);
    const int32_t ligne = DonnerLigneSemaineGrille(semaine);
    if (ouvre && ligne >= 0) AjouterDansCellule(ligne, placeSemaine, numero, a.Motif);
  }
}

// Takes the current absence out of every cell that lists it and recomputes those cells. It must
// run before the absence is deleted from the table, as its number is read from the current record.
void RetirerAbsenceDuCache() {
  const uint32_t absence = TableAbsence().NumeroCourant();
  for (std::vector<TCelluleGrilleAbsence>& ligne : Grille().Lignes)
    for (TCelluleGrilleAbsence& c : ligne) {
      const auto it = std::lower_bound(c.Absences.begin(), c.Absences.end(), absence);
      if (it == c.Absences.end() || *it != absence) continue;
      c.Absences.erase(it);
      RecalculerCellule(c);
    }
  // Leaves the same absence current for the caller, since recomputing the cells reads other
  // absences.
  PositionnerAbsence(absence);
}

// Combines the displayed weeks for one place of the grid. Weeks holding 3, 3 and 3 give 3, while
// 3, 3 and -1 give mixed; with no row the answer is -1.
int32_t DonnerAbsenceCommunePlace(int32_t placeSemaine) {
  int32_t valeur = -1;
  const int32_t lignes = int32_t(Grille().Lignes.size());
  for (int32_t ligne = 0; ligne < lignes; ++ligne) {
    const TCelluleGrilleAbsence* c = Cellule(ligne, placeSemaine);
    const int32_t v = c != nullptr ? c->Valeur : -1;
    if (ligne == 0)
      valeur = v;
    else if (v != valeur)
      return VALEUR_ABSENCE_MIXTE;
  }
  return valeur;
}

// Lateness is read from the table on each call, not from the cells. The rule is the same as for
// absences: reasons 2 and 2 give 2, while one student late and another on time gives mixed in
// either order. `premier` catches the case where the student on time comes first. A negative place
// counts as no lateness.
int32_t DonnerRetardCommunPlaceAnnuelle(int32_t place) {
  int32_t resultat = -1;
  bool premier = true;
  for (uint32_t eleve : Grille().Eleves) {
    const uint32_t retard = place >= 0 ? DonnerRetardEleveALaPlace(eleve, uint32_t(place)) : 0;
    if (retard != 0) {
      const int32_t motif = int32_t(CopieArticle<TArticleRetard>(TableRetard(), retard).Motif);
      if (resultat == -1)
        resultat = premier ? motif : VALEUR_ABSENCE_MIXTE;
      else if (resultat != motif)
        resultat = VALEUR_ABSENCE_MIXTE;
    } else if (resultat != -1) {
      resultat = VALEUR_ABSENCE_MIXTE;
    }
    premier = false;
    if (resultat == VALEUR_ABSENCE_MIXTE) break;
  }
  return resultat;
}

int32_t DonnerRetardCommunPlace(int32_t placeSemaine) {
  // Only the first displayed week is looked at, unlike the absence value, which compares them all.
  const int32_t semaine = DonnerPremiereSemaineAffichee();
  if (semaine == 0) return -1;
  return DonnerRetardCommunPlaceAnnuelle(DonnerPlaceAnnuelle(placeSemaine, semaine));
}

void RegrouperAbsencesElevesSelectionnes() {
  for (uint32_t eleve : Grille().Eleves) FusionnerAbsencesEleve(eleve);
}

// ---------------------------------------------------------------- entering on the grid

namespace {
// The one message of a week for the students who got no absence, exclusions first.
void SignalerRefusSemaine(int32_t retards, int32_t exclusions) {
  // The wording depends on whether one student is selected and, if not, on whether one or several
  // were refused. In the texts, a literal is closed right after `\xE9` when the letter "e"
  // follows, because the compiler would otherwise read that letter as another hexadecimal digit.
  const bool seul = Grille().Eleves.size() == 1;
  std::string texte;
  if (exclusions > 0)
    texte = seul ? TraduireCleOuDefaut("KorGrilleAbsenceEleveExclu",
                                       "L'\xE9l\xE8ve est exclu de l'\xE9tablissement dans cet intervalle, l'absence ne lui "
                                       "sera pas attribu\xE9" "e")
            : exclusions == 1
                ? TraduireCleOuDefaut("KorGrilleAbsenceUnEleveExclu",
                                      "Un des \xE9l\xE8ves est exclu dans cet intervalle, l'absence ne lui sera pas "
                                      "attribu\xE9" "e")
                : std::to_string(exclusions) + " " +
                      TraduireCleOuDefaut("KorGrilleAbsenceElevesExclus",
                                          "\xE9l\xE8ves sont exclus dans cet intervalle, l'absence ne leur sera pas "
                                          "attribu\xE9" "e");
  else if (retards > 0)
    texte = seul ? TraduireCleOuDefaut("KorGrilleAbsenceEleveEnRetard", "L'\xE9l\xE8ve a d\xE9j\xE0 un retard dans cet intervalle")
            : retards == 1
                ? TraduireCleOuDefaut("KorGrilleAbsenceUnEleveEnRetard",
                                      "Un des \xE9l\xE8ves a d\xE9j\xE0 un retard dans cet intervalle, l'absence ne lui "
                                      "sera pas attribu\xE9" "e")
                : std::to_string(retards) + " " +
                      TraduireCleOuDefaut("KorGrilleAbsenceElevesEnRetard",
                                          "\xE9l\xE8ves ont d\xE9j\xE0 un retard dans cet intervalle, l'absence ne leur "
                                          "sera pas attribu\xE9" "e");
  if (!texte.empty()) AfficherMessage(true, texte, "", kmInformation, bmOk);
}

// After a single click made the student's latest absence, ending before now with no absence
// just before it: the offer to leave it open (asked in administration only).
void ProposerOuvertureAbsence(uint32_t eleve, uint32_t absence) {
  TableEleve().SurReference(eleve, [&] {
    if (!PositionnerAbsence(absence)) return false;
    const uint32_t debut = AbsenceCourante().PlaceDebut;
    if (DonnerPlaceDeDateHeure(MaintenantCalendrier()) < int64_t(DonnerFinEffectiveAbsence())) return false;
    if (DonnerDerniereAbsenceEleve() != absence) return false;
    // The place just before the start is looked up only when there is one; a start at place 0
    // would otherwise ask for place -1.
    if (debut != 0 && EstEleveAbsentEntrePlaces(int32_t(debut) - 1, int32_t(debut) - 1) != 0) return false;
    // The checks above look at other absences, so this one is made current again before it is
    // reopened.
    PositionnerAbsence(absence);
    RouvrirAbsence(false, DonnerProfesseurConnecte() == 0);
    return true;
  });
}
}  // namespace

// Makes the click a toggle. If the place already holds the current reason in every displayed week,
// -1 asks for removal; in all other cases, mixed included, the current reason is to be entered.
int32_t DonnerMotifASaisir(int32_t placeSemaine) {
  const int32_t motif = int32_t(EtatAbsRet().MotifAbsenceCourant);
  return DonnerAbsenceCommunePlace(placeSemaine) == motif ? -1 : motif;
}

// Cuts week places `premiere` to `derniere` out of the current absence by deleting it and
// rebuilding what lies on either side. Cutting 15 to 20 out of 10 to 30 leaves 10 to 14 and 21 to
// 30 when all these places are worked. The caller must have positioned the absence. False means
// that the part before was refused.
bool RetirerPlacesAbsence(int32_t semaine, int32_t premiere, int32_t derniere, bool fermer) {
  TTableDomaine& t = TableAbsence();
  const uint32_t numero = t.NumeroCourant();
  const TArticleAbsence original = AbsenceCourante();
  TArticleAbsence copie = original;
  // With `fermer`, an open absence is first given its effective end, so the part after the cut is
  // closed as well. Otherwise the part after stays open.
  if (copie.PlaceFin == PLACE_ABSENCE_OUVERTE && fermer) copie.PlaceFin = DonnerFinEffectiveAbsence();
  const uint32_t f = uint32_t(DonnerPlaceAnnuelle(premiere, semaine));
  const uint32_t g = uint32_t(DonnerPlaceAnnuelle(derniere, semaine));
  const uint32_t professeur = DonnerProfesseurConnecte();
  const TCrochetsAbsence& k = CrochetsAbsence();
  // The follow-ups are set aside, then go to the part before, or to the part after when there is
  // none before; a new absence's own empty follow-up gives way to them.
  uint32_t jeton = k.MettreSuivisDeCote ? k.MettreSuivisDeCote(numero) : 0;
  const auto rattacherSuivis = [&] {
    const uint32_t nouvelle = t.NumeroCourant();
    if (jeton != 0 && k.RecreerSuivis) {
      if (k.SupprimerSuivis) k.SupprimerSuivis(nouvelle);
      k.RecreerSuivis(jeton, nouvelle);
      // Clearing the token means the follow-ups go to one part only: once the part before has
      // them, the part after is created without.
      jeton = 0;
    }
    PositionnerAbsence(nouvelle);
  };
  // The order matters: the cells are cleared while the absence still exists, then it is made
  // current again and deleted, and only then are the parts created.
  RetirerAbsenceDuCache();
  PositionnerAbsence(numero);
  SupprimerAbsence();
  // The part before keeps every field of the absence but its half-days.
  if (f > copie.PlaceDebut) {
    const int32_t l = AjusterPlaceTravailleeArriere(int32_t(f) - 1);
    // Stepping back over days not worked can pass the start of the absence. Nothing worth keeping
    // is left before the cut in that case, and no part is created.
    if (l >= int32_t(copie.PlaceDebut)) {
      if (!CreerAbsenceEleve(copie.Eleve, copie.PlaceDebut, uint32_t(l), copie.Motif, professeur)) {
        // Refused: the absence comes back as it was, with its follow-ups.
        if (CreerAbsence(original, false)) {
          rattacherSuivis();
          AjouterAbsenceDansCache();
        }
        AfficherMessage(true,
                        TraduireCleOuDefaut("KorGrilleAbsenceModificationRefusee",
                                            "L'absence n'a pas pu \xEAtre modifi\xE9" "e, elle est conserv\xE9" "e"),
                        "", kmInformation, bmOk);
        return false;
      }
      TArticleAbsence avant = copie;
      // `ModifierAbsence` receives the old absence's fields with the position and identifier of
      // the record just created, so that this record is the one rewritten. The half-days are also
      // the new record's, since the shorter period has its own count.
      avant.Position = AbsenceCourante().Position;
      avant.Ident = AbsenceCourante().Ident;
      avant.PlaceFin = uint32_t(l);
      avant.DemiJournees = AbsenceCourante().DemiJournees;
      ModifierAbsence(avant);
      rattacherSuivis();
      AjouterAbsenceDansCache();
    }
  }
  // The part after: student, reason and end of the absence, the defaults of a new one.
  if (copie.PlaceFin == PLACE_ABSENCE_OUVERTE || g < copie.PlaceFin) {
    // The part after starts at the next worked place, which can lie beyond the end of a closed
    // absence; then nothing is left to create. An open absence has no end to compare with.
    const uint32_t m = uint32_t(AjusterPlaceTravailleeAvant(int32_t(g) + 1));
    if (copie.PlaceFin == PLACE_ABSENCE_OUVERTE || m <= copie.PlaceFin) {
      if (CreerAbsenceEleve(copie.Eleve, m, copie.PlaceFin, copie.Motif, professeur)) {
        rattacherSuivis();
        AjouterAbsenceDansCache();
      }
    }
  }
  return true;
}

void RetirerAbsencesSemaine(int32_t semaine, int32_t debut, int32_t fin) {
  const int32_t ligne = DonnerLigneSemaineGrille(semaine);
  // The numbers are gathered before anything changes, because each cut rewrites the cells being
  // read. An absence over several places or students' cells is listed once.
  std::vector<uint32_t> absences;
  for (int32_t place = debut; place <= fin; ++place)
    if (const TCelluleGrilleAbsence* c = Cellule(ligne, place); c != nullptr)
      for (uint32_t absence : c->Absences) AjouterTrie(absences, absence);
  for (uint32_t numero : absences) {
    if (!PositionnerAbsence(numero)) continue;
    const TArticleAbsence a = AbsenceCourante();
    int32_t s = 0, e = 0;
    PlacesDansSemaine(a.PlaceDebut, a.PlaceFin, semaine, s, e);
    const int32_t motif = DonnerMotifASaisir(debut);
    // An absence that fills exactly the chosen range in this week is kept and given the new
    // reason, instead of being cut and created again.
    if (s == debut && e == fin && motif >= 0) {
      ModifierMotifDeAbsence(uint32_t(motif), false);
      continue;
    }
    const int32_t de = std::max(debut, s), jusqua = std::min(fin, e);
    if (a.PlaceFin == PLACE_ABSENCE_OUVERTE && debut == fin) {
      // One click strictly inside an open absence: closed there (the administration is asked).
      const int32_t y = DonnerPlaceAnnuelle(fin, semaine);
      if (int64_t(a.PlaceDebut) < y && int64_t(DonnerFinEffectiveAbsence()) > y) {
        // The answer to the closing question is passed on as `fermer`: if the absence was closed,
        // no open part is left after the cut; if not, the part after stays open.
        const bool fermee = FermerAbsence(uint32_t(y), DonnerProfesseurConnecte() == 0);
        PositionnerAbsence(numero);
        RetirerPlacesAbsence(semaine, de, jusqua, fermee);
        continue;
      }
    }
    // The last argument matters for an open absence only. Its part of the week runs to the week's
    // last place, so it is closed here when the range reaches that place, and otherwise continues
    // after the cut.
    RetirerPlacesAbsence(semaine, de, jusqua, e <= fin);
  }
}

void SaisirAbsencesGrille(int32_t debut, int32_t fin, bool celluleUnique) {
  // The reason is read once, before any removal. Read again after the range was emptied, a click
  // meant to remove an absence would find no common reason and enter it again.
  const int32_t motif = DonnerMotifASaisir(debut);
  const uint32_t professeur = DonnerProfesseurConnecte();
  const std::vector<uint32_t> eleves = Grille().Eleves;
  uint32_t derniereCreee = 0;
  for (int32_t semaine = 1; semaine <= NOMBRE_SEMAINES_GRILLE; ++semaine) {
    if (DonnerLigneSemaineGrille(semaine) < 0) continue;
    // The range is emptied before anything is created. When the click is a removal, the week is
    // finished at this point.
    RetirerAbsencesSemaine(semaine, debut, fin);
    if (motif < 0) continue;
    const int32_t h = DonnerPremierePlaceSaisie(debut, semaine), o = DonnerDernierePlaceSaisie(fin, semaine);
    // Both ends are moved to worked places independently, so they cross when the range contains
    // none, and the week is left without entry.
    if (o < h) continue;
    int32_t retards = 0, exclusions = 0;
    for (uint32_t eleve : eleves)
      TableEleve().SurReference(eleve, [&] {
        // Lateness is tested before exclusion, so a student with both is counted once, as late. A
        // refusal concerns that student only and the others still get the absence.
        if (EleveARetardEntrePlaces(uint32_t(h), uint32_t(o)))
          ++retards;
        else if (EstEleveExcluEntrePlaces(h, o))
          ++exclusions;
        else if (CreerAbsenceEleve(eleve, uint32_t(h), uint32_t(o), uint32_t(motif), professeur)) {
          AjouterAbsenceDansCache();
          derniereCreee = TableAbsence().NumeroCourant();
        }
        return true;
      });
    SignalerRefusSemaine(retards, exclusions);
  }
  // The offer comes before the merge below because it needs the number of the absence just
  // created. It is limited to a single cell, a single student and an entry rather than a removal.
  if (celluleUnique && derniereCreee != 0 && eleves.size() == 1 && motif >= 0)
    ProposerOuvertureAbsence(eleves.front(), derniereCreee);
  RegrouperAbsencesElevesSelectionnes();
}

// ---------------------------------------------------------------- sanctions of the week

namespace {
TMotifSanctionsSemaine& MotifSanctions() {
  static TMotifSanctionsSemaine motif{};
  return motif;
}

// The codes of the morning and the afternoon of `date` under the current sanction.
std::array<uint8_t, 2> CodesSanction(const TArticleSanction& s, TDateTime date) {
  // Gives one code per half-day: 1 where the sanction starts, 2 where it goes on, 3 where it ends,
  // 4 where it is a single half-day, 0 for none. A full single day gives 1 and 3, a morning 4 and
  // 0, an afternoon 0 and 4. Three days give 1 1, then 2 2, then 2 3.
  const TDateTime debut = Jour(s.DateDebut), fin = Jour(s.DateFin);
  if (debut == date && fin == date) {
    if (s.DemiJourneeDebut == 1) return {0, 4};
    if (DonnerDureeSanctionEnJours() == 0.5) return {4, 0};
    return {1, 3};
  }
  if (debut == date) return {1, 1};
  if (fin == date) return {2, 3};
  return {2, 2};
}
}  // namespace

const TMotifSanctionsSemaine& MotifSanctionsSemaine() { return MotifSanctions(); }

void RemplirExclusionsSemaine(int32_t semaine) {
  TMotifSanctionsSemaine& motif = MotifSanctions();
  // The codes are cleared before the test on the selection, so that with no student or several the
  // grid does not keep those of the student shown before.
  motif = {};
  if (Grille().Eleves.size() != 1) return;
  TTableDomaine::TPosition positionSanction(TableSanction());
  TableEleve().SurReference(Grille().Eleves.front(), [&] {
    const TDateTime debutSemaine = Jour(DebutPremiereSemaine()) + (semaine - 1) * 7;
    for (int32_t genre = 0; genre < NOMBRE_GENRES_SANCTION_GRILLE; ++genre)
      for (int32_t j = 0; j < 7; ++j) {
        const TDateTime date = debutSemaine + j;
        // The tests are in this order because `CodesSanction` reads the current sanction, which is
        // the one for this date only after the search has succeeded. Days are stored by their
        // offset from the first day of the week, the index the grid uses when reading them.
        if (!EstDateTravaillee(date) || !EstEleveSanctionneADate(uint8_t(genre), 3, date)) continue;
        motif[size_t(genre)][size_t(j)] = CodesSanction(SanctionCourante(), date);
      }
    return true;
  });
}

// ---------------------------------------------------------------- what the week grid reads

namespace {
// Answers the grid's questions from the cell cache and the week's sanction codes. It keeps no data
// of its own, so what it draws is as recent as the last fill of either.
class TPresenceGrilleAbsences : public ISourcePresenceEleve {
 public:
  // A place of the week (day offset from the week's first day x places a day + slot): the colour
  // of the reason the displayed weeks share there, white for an absence without reason, a mid
  // grey for mixed reasons; the plain place's colour where nobody is absent.
  TColor DonnerCouleurPlaceEleve(int32_t place) override {
    const int32_t p = PlacesJour();
    bool ouvre = false;
    // The grid counts days from the start of the week while the cache counts worked columns, hence
    // the conversion. `ouvre` stays false for a negative place or an empty grid, which leads to
    // the plain colour.
    const int32_t colonne = p > 0 && place >= 0 ? DonnerJourOuvreDeDecalage(place / p, ouvre) : 0;
    if (!ouvre) return ISourcePresenceEleve::DonnerCouleurPlaceEleve(place);
    const int32_t valeur = DonnerAbsenceCommunePlace(colonne * p + place % p);
    if (valeur < 0) return ISourcePresenceEleve::DonnerCouleurPlaceEleve(place);
    // The mixed value and 0 are handled before the lookup, as neither is the number of a reason in
    // the table.
    if (valeur == VALEUR_ABSENCE_MIXTE) return TColor(RGB(160, 160, 160));
    if (valeur == 0 || TableMotifAbsence().Xi() == nullptr) return clWhite;
    return TColor(CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), uint32_t(valeur)).Couleur);
  }
  uint8_t CodeAbsenceDemiJournee(int32_t jour, bool apresMidi) override {
    const int32_t semaine = DonnerPremiereSemaineAffichee();
    const int32_t p = PlacesJour(), a = std::clamp(PlaceMiJournee(), 0, std::max(p, 0));
    bool ouvre = false;
    const int32_t colonne = DonnerJourOuvreDeDecalage(DonnerDecalageJour(jour), ouvre);
    if (semaine == 0 || p <= 0 || !ouvre) return 0;
    // The morning covers the slots before the middle of the day and the afternoon the rest: in
    // column 2, with 10 places and the middle at 5, these are 20 to 24 and 25 to 29.
    const int32_t premiere = colonne * p + (apresMidi ? a : 0), derniere = colonne * p + (apresMidi ? p : a) - 1;
    std::vector<uint32_t> absences;
    for (int32_t place = premiere; place <= derniere; ++place)
      if (const TCelluleGrilleAbsence* c = Cellule(0, place); c != nullptr)
        for (uint32_t absence : c->Absences) AjouterTrie(absences, absence);
    if (absences.empty()) return 0;
    const uint32_t de = uint32_t(DonnerPlaceAnnuelle(premiere, semaine));
    const uint32_t jusqua = uint32_t(DonnerPlaceAnnuelle(derniere, semaine));
    bool commence = false, finit = false;
    // The half-day is 4 if an absence starts and one ends in it, 1 for a start only, 3 for an end
    // only and 2 when it is simply crossed. One absence can provide the end and another the start.
    // An absence over a whole day gives 1 in the morning and 3 in the afternoon.
    for (uint32_t numero : absences) {
      const TArticleAbsence abs = CopieArticle<TArticleAbsence>(TableAbsence(), numero);
      const uint32_t fin = DonnerFinEffective(abs);
      commence = commence || (abs.PlaceDebut >= de && abs.PlaceDebut <= jusqua);
      finit = finit || (fin >= de && fin <= jusqua);
    }
    return commence && finit ? 4 : commence ? 1 : finit ? 3 : 2;
  }
  uint8_t CodeSanctionDemiJournee(uint8_t genre, int32_t jour, bool apresMidi) override {
    if (genre >= NOMBRE_GENRES_SANCTION_GRILLE || jour < 0 || jour > 6) return 0;
    return MotifSanctions()[genre][size_t(DonnerDecalageJour(jour))][apresMidi ? 1 : 0];
  }
};
}  // namespace

ISourcePresenceEleve& SourcePresenceGrilleAbsences() {
  static TPresenceGrilleAbsences source;
  return source;
}

// ---------------------------------------------------------------- the week grid

namespace {
// The day of worked column `colonne` in week `semaine`: its date.
TDateTime DateColonne(int32_t semaine, int32_t colonne) {
  return Jour(DebutPremiereSemaine()) + (semaine - 1) * 7 + DonnerDecalageDeJourOuvre(colonne);
}

// A column of a day that takes no absence (a holiday, before the year) shows no student.
bool ColonneSansEleve(int32_t semaine, int32_t colonne) {
  const TDateTime date = DateColonne(semaine, colonne);
  return EstJourFerie(date) || date < Jour(ParametresBase().DebutAnneeScolaire);
}

int32_t PremiereSemaine(const TypeDomaineHebdomadaire& semaines) {
  for (int32_t s = 1; s <= NOMBRE_SEMAINES_GRILLE; ++s)
    if (semaines.Contient(s)) return s;
  return 0;
}

int32_t CompterSemaines(const TypeDomaineHebdomadaire& semaines) {
  int32_t n = 0;
  for (int32_t s = 1; s <= NOMBRE_SEMAINES_GRILLE; ++s) n += semaines.Contient(s) ? 1 : 0;
  return n;
}

const char* const NOMS_COURTS_JOURS[7] = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
}  // namespace

void LibererGrilleAbsences(TGrilleZoom*& grille) { LibererEtAnnuler(grille); }

void CreerGrilleAbsences(TGrilleZoom*& grille, TComponent* proprietaire, TWinControl* parent, int32_t colonnes,
                         int32_t semaine, uint32_t eleve) {
  // An earlier grid is freed before the pointer is reused.
  LibererGrilleAbsences(grille);
  grille = new TGrilleZoom(proprietaire, parent, 0);
  grille->SetAlign(alClient);
  grille->SetBevelInner(TPanelBevel::bvNone);
  grille->SetBevelOuter(TPanelBevel::bvLowered);
  grille->ChangeFont([](TFont& police) {
    police.Color = clWindowText;
    police.Name = "Arial";
    police.SetSize(9);
    police.Style = 0;
  });
  grille->SetEpaisseurTitreColonnes(22);
  grille->SetEpaisseurTitreLignes(45);
  grille->SetMargeDroite(2);
  grille->SetMargeBasse(4);
  // The number of days comes first because the student step goes through the columns, and the week
  // comes before the student because it decides which columns stay empty.
  DefinirNombreJoursGrille(*grille, colonnes);
  PositionnerGrilleAbsences(*grille, semaine);
  DefinirEleveGrilleAbsences(*grille, eleve);
}

void PositionnerGrilleAbsences(TGrilleZoom& grille, int32_t semaine) {
  // The displayed week is shared state that `DefinirEleveGrilleAbsences` reads, so the week must
  // be positioned before the student is set.
  SemaineAfficheeGrille() = semaine;
  TypeDomaineHebdomadaire une;
  une.Ajouter(semaine);
  grille.DefinirEtatJours(DonnerTypeSemainesDuDomaine(une));
  AfficherSemaineGrille(grille);
}

void DefinirEleveGrilleAbsences(TGrilleZoom& grille, uint32_t eleve) {
  // The student is put on all the days first and then taken off the holidays and the days before
  // the school year; the reverse order would fill them again.
  grille.DefinirEleveJours(eleve);
  if (eleve == 0) return;
  for (int32_t colonne = 0; colonne < grille.NombreJours(); ++colonne)
    if (ColonneSansEleve(SemaineAfficheeGrille(), colonne)) grille.DefinirEleveJour(colonne, 0);
}

void DefinirTitresGrilleAbsences(TGrilleZoom& grille, const TypeDomaineHebdomadaire& semaines) {
  std::vector<std::string> titres, surTitres;
  const int32_t premiere = PremiereSemaine(semaines);
  const bool une = CompterSemaines(semaines) == 1;
  for (int32_t colonne = 0; colonne < grille.NombreJours(); ++colonne) {
    // With no week chosen, week 1 supplies the dates, so the weekday names can still be found.
    const TDateTime date = DateColonne(std::max(premiere, 1), colonne);
    // Over several weeks a column stands for several dates, so it shows a weekday name alone; the
    // date and holiday titles are kept for a single week.
    if (!une) {
      titres.emplace_back(NOMS_COURTS_JOURS[DonnerJourSemaineDeDate(date)]);
      surTitres.emplace_back();
    } else {
      const bool ferie = EstJourFerie(date);
      titres.push_back(TitreJourGrille(date, ferie));
      surTitres.push_back(SurTitreJourGrille(date, ferie));
    }
  }
  grille.SetTitreColonnes(titres, surTitres);
  grille.DefinirTitresLignes();
  grille.Invalidate();
}

void PreparerColonnesGrilleAbsences(TGrilleZoom& grille, const TypeDomaineHebdomadaire& semaines) {
  const int32_t premiere = PremiereSemaine(semaines);
  // Lessons can be drawn for one student only. With several, with none or with no week, the
  // columns are emptied of any student.
  if (ElevesGrilleAbsences().size() != 1 || premiere == 0) {
    grille.DefinirEleveJours(0);
    return;
  }
  grille.DefinirEtatJours(DonnerTypeSemainesDuDomaine(semaines));
  SemaineAfficheeGrille() = premiere;
  grille.DefinirEleveJours(ElevesGrilleAbsences().front());
  // Columns are blanked for a single week only, because over several weeks a holiday in one of
  // them says nothing about the others.
  if (CompterSemaines(semaines) != 1) return;
  for (int32_t colonne = 0; colonne < grille.NombreJours(); ++colonne)
    if (ColonneSansEleve(premiere, colonne)) grille.DefinirEleveJour(colonne, 0);
}

void ActualiserGrilleAbsences(TGrilleZoom& grille, const TypeDomaineHebdomadaire& semaines) {
  DefinirTitresGrilleAbsences(grille, semaines);
  PreparerColonnesGrilleAbsences(grille, semaines);
}

// ---------------------------------------------------------------- hooks

bool& AffichageSequencesGrille() {
  static bool parSequences = false;
  return parSequences;
}

void InitialiserGrilleAbsence() {
  TServicesConstantesLum& lum = ServicesConstantesLum();
  lum.LibererCacheGrilleAbsences.Installer(UNITE_GRILLE_ABSENCE, LibererCacheGrilleAbsences);
  lum.ReconstruireCacheGrilleAbsences.Installer(UNITE_GRILLE_ABSENCE, InitialiserCacheGrilleAbsences);
  lum.DefinirAffichageSequences.Installer(UNITE_GRILLE_ABSENCE,
                                          [](bool parSequences) { AffichageSequencesGrille() = parSequences; });
  DonnerServicesDomaineBase().LibererDonnees.Enregistrer(UNITE_GRILLE_ABSENCE, LibererCacheGrilleAbsences);
  // The number of cells depends on the places per day, so a change of the timetable grid releases
  // the cache. Readers then find no cells until it is filled again.
  CrochetsParametresBase().GrilleHoraireModifiee.Enregistrer(UNITE_GRILLE_ABSENCE, LibererCacheGrilleAbsences);
  // The student file's timetable page shows a student's week on this grid: his lessons, the
  // holidays and the days before his school year empty.
  TEtatHoteEmploiDuTemps& edt = EtatHoteEmploiDuTemps();
  edt.CreerGrilleEleve = [](TComponent* proprietaire, TWinControl* parent, uint32_t eleve) -> TCustomGrilleZoom* {
    TGrilleZoom* grille = nullptr;
    // At least one column is created, even when the settings give no worked day.
    const int32_t colonnes = std::max(1, int32_t(ParametresBase().GrilleHoraire.NombreJoursOuvres));
    CreerGrilleAbsences(grille, proprietaire, parent, colonnes, 1, eleve);
    return grille;
  };
  edt.DefinirEleveGrille = [](TCustomGrilleZoom* grille, uint32_t eleve, int32_t semaine) {
    auto* g = dynamic_cast<TGrilleZoom*>(grille);
    // A grid of another type is ignored.
    if (g == nullptr) return;
    TypeDomaineHebdomadaire une;
    une.Ajouter(semaine);
    // The week is set before the student, who would otherwise be taken off the columns that are
    // closed in the previous week.
    PositionnerGrilleAbsences(*g, semaine);
    DefinirTitresGrilleAbsences(*g, une);
    DefinirEleveGrilleAbsences(*g, eleve);
  };
  TCrochetsRetard& retards = CrochetsRetard();
  retards.ElevesSelection.Installer(UNITE_GRILLE_ABSENCE, [] { return ElevesGrilleAbsences(); });
  retards.MotifCourant.Installer(UNITE_GRILLE_ABSENCE, [] { return EtatAbsRet().MotifRetardCourant; });
  retards.MotifCommunSelection.Installer(UNITE_GRILLE_ABSENCE, [](uint32_t place) {
    const int32_t motif = DonnerRetardCommunPlaceAnnuelle(int32_t(place));
    // The result is an unsigned reason, so no lateness and mixed reasons both become 0.
    return motif < 0 || motif == VALEUR_ABSENCE_MIXTE ? 0u : uint32_t(motif);
  });
}

}  // namespace korvale
