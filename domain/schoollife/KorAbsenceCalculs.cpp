/*
 * Measures how long a student's absence lasts, in course places, half-days or worked places, then
 * sums, filters and describes absences. Time is one running count of places: a place divided by
 * the places per day gives the day, the remainder gives the slot. Most calculations read the
 * absence the table is positioned on, so a caller must position it first. They cut the absence to
 * a window, drop days not worked, then count against the weekly half-day pattern or the timetable.
 * Report values are in hundredths of a half-day, raw and net counts in whole half-days. Half-day
 * windows exclude their end; stored absence ends and course windows include it.
 */
#include "domain/schoollife/KorAbsenceCalculs.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {
// The pattern holds two flags per weekday, morning then afternoon. Here `motif` means this
// pattern, while the Motif field of an absence is its reason.
const uint8_t* MotifCourant() { return ParametresBase().DemiJourneesOuvrees; }
int32_t PlacesJour() { return ParametresBase().GrilleHoraire.PlacesParJour; }
int32_t PremiereApresMidi() { return ParametresBase().GrilleHoraire.PremierePlaceApresMidi; }
// Day 0 is the first day of the first week, so a day number is the place divided by the places per
// day.
TDateTime DateDeJour(int64_t jour) { return DebutPremiereSemaine() + double(jour); }
// A worked weekday that is no holiday.
bool EstJourTravaille(int64_t jour) {
  const TDateTime date = DateDeJour(jour);
  return EstJourSemaineTravaille(date) && !EstJourFerie(date);
}
// The flag index is twice the weekday plus one for the afternoon: weekday 3 in the afternoon reads
// flag 7. Holidays are not looked at here, so callers test them apart.
bool DemiJourneeOuverte(const uint8_t* motif, int64_t jour, bool apresMidi) {
  return motif[2 * DonnerJourSemaineDeDate(DateDeJour(jour)) + (apresMidi ? 1 : 0)] != 0;
}
TArticleAbsence Copie(uint32_t numero) { return CopieArticle<TArticleAbsence>(TableAbsence(), numero); }

// The part [S, E) of the absence that [de, a) covers, its effective end included; false when
// none.
struct TPortee {
  int64_t S = 0, E = 0;
};
// The stored end is inclusive and `a` is exclusive, hence the + 1 before taking the minimum. An
// open absence that starts after its effective end gives an empty part and false.
bool Couvrir(const TArticleAbsence& absence, uint32_t de, uint32_t a, TPortee& portee) {
  portee.S = std::max<int64_t>(de, absence.PlaceDebut);
  portee.E = std::min<int64_t>(a, int64_t(DonnerFinEffective(absence)) + 1);
  return portee.S < portee.E;
}
// The first and last days of the part, moved onto days that are worked (false when none).
bool BornerJoursTravailles(TPortee& portee, int64_t& premier, int64_t& dernier) {
  // With 10 places a day, a part [43, 67) spans days 4 to 6. If days 5 and 6 are not worked, the
  // last day becomes 4 and E becomes 50. S and E must move with the days, because callers clip the
  // first and last day with them.
  const int32_t p = PlacesJour();
  premier = portee.S / p;
  dernier = (portee.E - 1) / p;
  while (dernier >= premier && !EstJourTravaille(dernier)) {
    --dernier;
    portee.E = (dernier + 1) * p;
  }
  // This test must come before the next loop: it guarantees that a worked day exists at or after
  // `premier`, which is what ends that loop.
  if (dernier < premier) return false;
  while (!EstJourTravaille(premier)) {
    ++premier;
    portee.S = premier * p;
  }
  return true;
}

// The courses of the student's classes and groups of that date, current in turn.
void ParcourirCoursEleveLe(uint32_t eleve, TDateTime date, const std::function<bool()>& traitement) {
  // Classes and groups come from optional hooks; an unset hook contributes no courses. The results
  // of the two course loops are dropped, so a true from `traitement` does not prevent the
  // following classes and groups from being visited.
  const TServicesEleve& s = ServicesEleve();
  if (DonnerTableDomaine(".COU") == nullptr) return;
  const double jour = std::floor(date);
  if (s.ClassesDeEleve)
    for (uint32_t classe : s.ClassesDeEleve(eleve, jour, jour)) ParcourirCoursClasse(classe, traitement);
  if (s.GroupesDeEleve)
    for (uint32_t groupe : s.GroupesDeEleve(eleve, jour, jour)) ParcourirCoursGroupe(groupe, traitement);
}
// The week (from 1) of a place of the year.
int32_t SemaineDePlace(int64_t place) {
  int32_t semaine = 0;
  bool ouvre = false;
  DecomposerPlaceAnnuelle(int32_t(place), semaine, ouvre);
  return semaine;
}
// The current course runs in week `semaine` (its domain, not cancelled nor replaced): its first
// place that week, -1 when it does not.
int64_t PlaceCoursSemaine(int32_t semaine) {
  // Works on the course the table is positioned on. The week range is tested first, so the domain
  // and the cancellation test see only weeks 1 to 55. Callers must treat -1 as "skip this week"
  // before doing arithmetic on the place.
  const TArticleCours& c = CoursCourant();
  if (semaine < 1 || semaine > 55 || !c.Domaine.Contient(semaine) || EstCoursAnnuleOuRemplaceSemaine(semaine))
    return -1;
  return DonnerPlaceAnnuelle(int32_t(c.Place), semaine);
}

bool EstDispense(uint32_t eleve, uint32_t matiere, TDateTime date) {
  return DonnerTableDomaine(".DIS") != nullptr && EstEleveDispenseMatiereLe(eleve, matiere, date);
}

// Counts each touched half-day as a whole one. With 10 places a day and the afternoon starting at
// slot 4, an absence over places 2 to 13 on two open days gives 3: both halves of day 0 and the
// morning of day 1. Calculees gives 250 hundredths for the same absence.
int32_t Brutes(const TArticleAbsence& absence, uint32_t de, uint32_t a, const uint8_t* motif) {
  const int32_t p = PlacesJour(), pm = PremiereApresMidi();
  TPortee portee;
  int64_t premier = 0, dernier = 0;
  if (p <= 0 || !Couvrir(absence, de, a, portee) || !BornerJoursTravailles(portee, premier, dernier)) return 0;
  // In this mode a half-day counts only if the student has a course in it, and the pattern passed
  // as `motif` is not consulted. Otherwise the pattern alone decides.
  const bool surCours = DonnerParametresAbsences().SurCoursSeulement;
  int32_t nombre = 0;
  for (int64_t jour = premier; jour <= dernier; ++jour) {
    if (!EstJourTravaille(jour)) continue;
    const int64_t debutJour = jour * p;
    // Only the first and last days are cut by the part; the days between run from their first
    // place to their last.
    const int64_t debut = jour == premier ? portee.S : debutJour;
    const int64_t borne = jour == dernier ? portee.E : debutJour + p;
    bool matin = false, apresMidi = false;
    if (surCours) {
      const TDateTime date = DateDeJour(jour);
      const int32_t semaine = SemaineDePlace(debutJour);
      ParcourirCoursEleveLe(absence.Eleve, date, [&] {
        const int64_t premiere = PlaceCoursSemaine(semaine);
        const int64_t derniere = premiere + int64_t(CoursCourant().Duree) - 1;
        // The negative test comes first because `derniere` means nothing when the course does not
        // run that week. A course is also passed over when it falls on another day, lies outside
        // the part or belongs to a subject the student is exempt from.
        if (premiere < 0 || premiere / p != jour || derniere < debut || premiere >= borne ||
            EstDispense(absence.Eleve, CoursCourant().Matiere, date))
          return false;
        const int64_t c = std::max(premiere, debut) - debutJour, f = std::min(derniere, borne) - debutJour;
        if (c < pm) matin = true;
        if (c >= pm || f > pm) apresMidi = true;
        // False keeps the walk going, since a later course may fill the other half-day.
        return false;
      });
    } else {
      matin = debut < debutJour + pm && DemiJourneeOuverte(motif, jour, false);
      // `borne` is exclusive, so the comparison is strict: a part ending just before the first
      // afternoon place leaves the afternoon uncounted.
      apresMidi = borne > debutJour + pm && DemiJourneeOuverte(motif, jour, true);
    }
    nombre += (matin ? 1 : 0) + (apresMidi ? 1 : 0);
  }
  return nombre;
}

// Weighs each half-day by the share of its places missed, in hundredths. With 4 morning and 6
// afternoon places, missing 2 morning and 6 afternoon places gives 50 + 100 = 150. Places are
// pooled over the whole part before the division, so rounding happens once.
int32_t Calculees(const TArticleAbsence& absence, uint32_t de, uint32_t a, const uint8_t* motif) {
  const int32_t p = PlacesJour(), pm = PremiereApresMidi();
  TPortee portee;
  if (p <= 0 || !Couvrir(absence, de, a, portee)) return 0;
  int32_t matins = 0, apresMidis = 0;
  for (int64_t place = portee.S; place < portee.E; ++place) {
    const int64_t jour = place / p;
    if (!EstJourTravaille(jour)) continue;
    const bool apresMidi = place % p >= pm;
    if (DemiJourneeOuverte(motif, jour, apresMidi)) ++(apresMidi ? apresMidis : matins);
  }
  if (DonnerTableDomaine(".DIS") != nullptr) {
    TPlacesDispense dispense;
    CompterPlacesDispensesEleve(absence.Eleve, dispense, DonnerDateDePlace(int32_t(portee.E - 1)),
                                DonnerDateDePlace(int32_t(portee.S)));
    const int32_t dispenseApresMidi = dispense.Total - dispense.Matin;
    // Exempt places are taken off only when the half-day total can bear them, which keeps both
    // totals from going negative.
    if (matins >= dispense.Matin) matins -= dispense.Matin;
    if (apresMidis >= dispenseApresMidi) apresMidis -= dispenseApresMidi;
  }
  // A half-day without places counts nothing.
  const double valeur = (pm > 0 ? matins * 100.0 / pm : 0) + (p - pm > 0 ? apresMidis * 100.0 / (p - pm) : 0);
  return static_cast<int32_t>(std::nearbyint(valeur));
}

// An absence whose reason has a nonzero DonnerDispMotifAbsence counts nothing. Raw half-days are
// multiplied by 100 so that both methods return the same unit: 3 raw half-days give 300.
int32_t Bulletin(const TArticleAbsence& absence, const uint8_t* motif, bool brutes) {
  if (absence.Motif != 0 && DonnerDispMotifAbsence(absence.Motif) != 0) return 0;
  return brutes ? Brutes(absence, 0, PLACE_ABSENCE_OUVERTE, motif) * 100 : Calculees(absence, 0, PLACE_ABSENCE_OUVERTE, motif);
}

// The student's absence before `absence` in start order; 0 when none.
uint32_t AbsencePrecedente(const TArticleAbsence& absence) {
  uint32_t precedente = 0;
  // Stopping at the first start that is not earlier relies on the list being in start order. Two
  // absences with the same start are therefore not each other's predecessor.
  for (uint32_t numero : AbsencesDeEleve(absence.Eleve)) {
    if (Copie(numero).PlaceDebut >= absence.PlaceDebut) break;
    precedente = numero;
  }
  return precedente;
}

// Bit 1 of the filter keeps records whose field is set, bit 2 those whose field is zero. A filter
// of 3 keeps both and 0 keeps none.
uint32_t Meme(uint8_t filtre, uint8_t valeur) { return (filtre & (valeur != 0 ? 1 : 2)) != 0; }

// The current student's absences that the three-valued filters and the reasons keep.
template <class F>
void PourAbsencesFiltrees(const TFiltreTotaux& filtre, F&& f) {
  // The filters look at the current absence, and `f` runs while it is still current. The false
  // return makes the walk visit the remaining absences.
  ParcourirAbsencesEleve([&] {
    const TArticleAbsence& a = AbsenceCourante();
    if (Meme(filtre.Recevable, a.Recevable) && Meme(filtre.Reglee, a.Reglee) &&
        (filtre.Motifs == nullptr || std::find(filtre.Motifs->begin(), filtre.Motifs->end(), a.Motif) != filtre.Motifs->end()))
      f();
    return false;
  });
}
}  // namespace

TParametresAbsences DonnerParametresAbsences() {
  const TParametresBase& p = ParametresBase();
  TParametresAbsences r;
  r.BrutesAuBulletin = p.DemiJourneesBrutes != 0;
  r.MotifRecevableRegle = p.ReglementAbsenceAuto != 0;
  r.SurCoursSeulement = p.OptionCalculDemiJournee != 0;
  r.OuvertesAutorisees = p.AutoriserAbsenceOuverte != 0;
  r.LettreTypeDefaut = p.ModelesCourriersEtSMS[0];
  r.SMSTypeDefaut = p.ModelesCourriersEtSMS[2];
  return r;
}

bool EstJourSemaineTravaille(TDateTime date) { return ParametresBase().JoursOuvres[DonnerJourSemaineDeDate(date)] != 0; }

bool EstDemiJourneeTravaillee(int32_t place) {
  return MotifCourant()[2 * DonnerJourSemaineDePlace(place) + (EstPlaceApresMidi(place) ? 1 : 0)] != 0;
}

// The sign is tested first, so a negative place is never turned into a date or a weekday.
bool EstPlaceSaisissable(int32_t place) {
  return place >= 0 && EstJourOuvre(true, DonnerDateDePlace(place)) && EstDemiJourneeTravaillee(place);
}

// A closed absence keeps its stored end. An open one ends at the latest place, up to now, that
// accepts an entry, so its length changes as time passes. The result can lie before PlaceDebut
// when the absence starts later than now, and callers must allow for it.
uint32_t DonnerFinEffective(const TArticleAbsence& absence) {
  if (absence.PlaceFin != PLACE_ABSENCE_OUVERTE) return absence.PlaceFin;
  const int32_t p = PlacesJour();
  if (p <= 0) return 0;
  int64_t place = DonnerPlaceDeDateHeure(MaintenantCalendrier());
  // Past the year's last day no place takes an entry: start the search from there.
  place = std::min<int64_t>(place, int64_t(DonnerPlaceDeDate(ParametresBase().FinAnneeScolaire)) + p - 1);
  while (place >= 0 && !EstPlaceSaisissable(int32_t(place))) --place;
  // Zero stands for "no such place" but is also the first place of the year, so the result alone
  // does not tell the two apart.
  return place < 0 ? 0 : uint32_t(place);
}
uint32_t DonnerFinEffectiveAbsence() { return DonnerFinEffective(AbsenceCourante()); }

int32_t CalculerDemiJourneesBrutes(uint32_t de, uint32_t a) { return Brutes(AbsenceCourante(), de, a, MotifCourant()); }
int32_t CalculerDemiJourneesCalculees(uint32_t de, uint32_t a) {
  return Calculees(AbsenceCourante(), de, a, MotifCourant());
}
int32_t CalculerDemiJourneesBulletin() {
  return Bulletin(AbsenceCourante(), MotifCourant(), DonnerParametresAbsences().BrutesAuBulletin);
}
int32_t CalculerDemiJourneesBulletinSelon(bool brutes) { return Bulletin(AbsenceCourante(), MotifCourant(), brutes); }
// Evaluates the absence under a pattern other than the current one. The pattern has no effect on
// raw counts when SurCoursSeulement is set, since those come from the timetable.
int32_t CalculerDemiJourneesBulletinAvecMotif(const uint8_t (&demiJournees)[14]) {
  return Bulletin(AbsenceCourante(), demiJournees, DonnerParametresAbsences().BrutesAuBulletin);
}

int32_t CalculerDemiJourneesNettes(uint32_t de, uint32_t a) {
  const TArticleAbsence absence = AbsenceCourante();
  const int32_t p = PlacesJour(), pm = PremiereApresMidi();
  TPortee portee;
  int64_t premier = 0, dernier = 0;
  if (p <= 0 || !Couvrir(absence, de, a, portee) || !BornerJoursTravailles(portee, premier, dernier)) return 0;
  const uint8_t* motif = MotifCourant();
  // The end is exclusive, so the last place really missed is E - 1. These two flags decide whether
  // the morning of the first day and the afternoon of the last day are touched.
  const bool commenceMatin = portee.S % p < pm, finitApresMidi = (portee.E - 1) % p >= pm;
  const auto ouverte = [motif](int64_t jour, bool apresMidi) { return DemiJourneeOuverte(motif, jour, apresMidi) ? 1 : 0; };
  int32_t nombre = 0;
  if (premier == dernier) {
    nombre = (commenceMatin ? ouverte(premier, false) : 0) + (finitApresMidi ? ouverte(premier, true) : 0);
  } else {
    // From a Monday afternoon to a Wednesday morning, with all half-days open: 1 for Monday, 1 for
    // Wednesday and 2 for Tuesday from the loop below, so 4, or 3 when the absence continues the
    // previous one.
    nombre = (commenceMatin ? ouverte(premier, false) : 0) + ouverte(premier, true) + ouverte(dernier, false) +
             (finitApresMidi ? ouverte(dernier, true) : 0);
    for (int64_t jour = premier + 1; jour < dernier; ++jour)
      if (!EstJourFerie(DateDeJour(jour))) nombre += ouverte(jour, false) + ouverte(jour, true);
  }
  // The previous absence already counted the first half-day.
  if (nombre > 0 && EstSuiteAbsencePrecedente()) --nombre;
  return nombre;
}

// Shares the stored report value over a window. That value may have been entered rather than
// computed, so it is compared with the raw and then the calculated result for the whole absence. A
// match is recomputed on the window with the same method; no match falls back to a share.
int32_t DonnerDemiJourneesBulletinEntre(uint32_t de, uint32_t a) {
  const TArticleAbsence absence = AbsenceCourante();
  TPortee portee;
  if (!Couvrir(absence, de, a, portee)) return 0;
  const uint32_t fin = DonnerFinEffective(absence);
  const int32_t stocke = absence.DemiJournees;
  const int32_t brutes = CalculerDemiJourneesBrutes(0, PLACE_ABSENCE_OUVERTE) * 100;
  // The window holds the whole absence, so the stored value stands. A raw value loses one half-day
  // if the previous absence ended in the same half-day: 300 becomes 200, and the floor is 0.
  if (portee.S <= absence.PlaceDebut && portee.E > fin) {
    if (stocke == brutes && EstSuiteAbsencePrecedente()) return std::max(stocke - 100, 0);
    return stocke;
  }
  if (stocke == brutes) return CalculerDemiJourneesBrutes(de, a) * 100;
  if (stocke == CalculerDemiJourneesCalculees(0, PLACE_ABSENCE_OUVERTE)) return CalculerDemiJourneesCalculees(de, a);
  // A share of the stored value by worked places; none worked: nothing.
  const int32_t toutes = CompterPlacesOuvrees(int32_t(absence.PlaceDebut), int32_t(fin));
  if (toutes <= 0) return 0;
  const int32_t partie = CompterPlacesOuvrees(int32_t(portee.S), int32_t(portee.E - 1));
  // A stored 300 over 20 worked places, 5 of them in the window, gives 75.
  return static_cast<int32_t>(std::nearbyint(double(stocke) * partie / toutes));
}

// True when the previous absence ends in the half-day where this one starts. If a morning holds
// places 0 to 3, an end at 1 and a start at 3 share it, even though place 2 was attended.
bool EstSuiteAbsencePrecedente() {
  const TArticleAbsence absence = AbsenceCourante();
  const uint32_t precedente = AbsencePrecedente(absence);
  if (precedente == 0) return false;
  const int64_t fin = DonnerFinEffective(Copie(precedente));
  const int32_t debut = int32_t(absence.PlaceDebut);
  return fin >= DonnerPremierePlaceDemiJournee(debut) && fin <= DonnerDernierePlaceDemiJournee(debut);
}

namespace {
// `compter` gets each course place of the student's timetable that the absence covers.
void ParcourirPlacesCoursAbsence(const TArticleAbsence& absence, const std::function<void(int64_t place)>& compter) {
  const uint32_t fin = DonnerFinEffective(absence);
  if (PlacesJour() <= 0 || fin < absence.PlaceDebut) return;
  const int32_t premiere = SemaineDePlace(absence.PlaceDebut), derniere = SemaineDePlace(fin);
  // The classes and groups are those of the absence's first day, and they are kept for all its
  // weeks.
  ParcourirCoursEleveLe(absence.Eleve, DonnerDateDePlace(int32_t(absence.PlaceDebut)), [&] {
    const TArticleCours c = CoursCourant();
    for (int32_t semaine = premiere; semaine <= derniere; ++semaine) {
      const int64_t place = PlaceCoursSemaine(semaine);
      // The first place of the course decides for the whole course, both for being worked and for
      // the exemption; the places after it are only checked against the absence's bounds.
      if (place < 0 || !EstPlaceOuvree(int32_t(place)) ||
          EstDispense(absence.Eleve, c.Matiere, DonnerDateDePlace(int32_t(place))))
        continue;
      for (uint32_t k = 0; k < c.Duree; ++k) {
        const int64_t p = DonnerPlaceAnnuelle(int32_t(c.Place + k), semaine);
        if (p >= absence.PlaceDebut && p <= fin) compter(p);
      }
    }
    return false;
  });
}

// The result counts places, not courses: a course of two places missed in full adds 2.
int32_t CompterCoursManques(const TArticleAbsence& absence) {
  std::set<int64_t> places;  // a place two courses hold counts once
  ParcourirPlacesCoursAbsence(absence, [&](int64_t place) { places.insert(place); });
  return static_cast<int32_t>(places.size());
}
}  // namespace

int32_t CompterCoursManquesAbsence() { return CompterCoursManques(AbsenceCourante()); }

// Builds a temporary absence so that a window can be counted without touching the current record.
// Both bounds are inclusive, and PLACE_ABSENCE_OUVERTE as `a` behaves like an open absence.
int32_t CompterCoursManquesEntre(uint32_t eleve, uint32_t de, uint32_t a) {
  TArticleAbsence absence{};
  absence.Eleve = eleve;
  absence.PlaceDebut = de;
  absence.PlaceFin = a;
  return CompterCoursManques(absence);
}

// Here `a` is inclusive. The unit follows the mode: course places for 0, whole half-days for 1,
// hundredths of a half-day for 2 and 3. An unknown mode gives 0.
double DonnerDureeAbsenceMode(uint8_t mode, uint32_t de, uint32_t a) {
  const TArticleAbsence& absence = AbsenceCourante();
  // The half-day counts end before their second place: one past the last place counted.
  const uint32_t apres = a == PLACE_ABSENCE_OUVERTE ? a : a + 1;
  switch (mode) {
    case 0: {
      const uint32_t debut = std::max(de, absence.PlaceDebut), fin = std::min(a, DonnerFinEffective(absence));
      return debut > fin ? 0 : CompterCoursManquesEntre(absence.Eleve, debut, fin);
    }
    case 1: return CalculerDemiJourneesBrutes(de, apres);
    case 2: return CalculerDemiJourneesCalculees(de, apres);
    case 3: return DonnerDemiJourneesBulletinEntre(de, apres);
    default: return 0;
  }
}

void CompterCoursManquesParMatiere(std::vector<int32_t>& compteurs) {
  CompterCoursManquesParMatiere(compteurs, 0, UINT32_MAX);
}

// Appends one counter per subject, in the order of Numeros(2), and leaves the existing entries
// alone. The counters are added before the early returns, so the caller gets the block even when
// nothing is counted. Unlike CompterCoursManques, it ignores exemptions and worked places and
// counts a place once for each course holding it, so the sums can differ.
void CompterCoursManquesParMatiere(std::vector<int32_t>& compteurs, uint32_t de, uint32_t a) {
  const size_t base = compteurs.size();
  const std::vector<uint32_t> matieres = TableMatiere().Numeros(2);
  compteurs.resize(base + matieres.size(), 0);
  if (matieres.empty()) return;
  const TArticleAbsence absence = AbsenceCourante();
  const uint32_t fin = DonnerFinEffective(absence);
  if (PlacesJour() <= 0 || fin < absence.PlaceDebut) return;
  const int32_t premiere = SemaineDePlace(absence.PlaceDebut), derniere = SemaineDePlace(fin);
  ParcourirCoursEleveLe(absence.Eleve, DonnerDateDePlace(int32_t(absence.PlaceDebut)), [&] {
    const TArticleCours c = CoursCourant();
    const uint32_t matiere = c.Genre == 3 ? 1 : c.Matiere;
    const auto rang = std::find(matieres.begin(), matieres.end(), matiere);
    // A subject missing from the list is counted under the first one.
    const size_t indice = rang == matieres.end() ? 0 : size_t(rang - matieres.begin());
    for (int32_t semaine = premiere; semaine <= derniere; ++semaine) {
      if (PlaceCoursSemaine(semaine) < 0) continue;
      for (uint32_t k = 0; k < c.Duree; ++k) {
        const int64_t p = DonnerPlaceAnnuelle(int32_t(c.Place + k), semaine);
        if (p >= absence.PlaceDebut && p <= fin && p >= de && p <= a) ++compteurs[base + indice];
      }
    }
    return false;
  });
}

// Cuts the absence into half-day pieces and shows each through the current record, whose bounds
// are overwritten for the call. With a morning of places 0 to 3 and an afternoon of 4 to 9, an
// absence over 2 to 7 gives 2 to 3, then 4 to 7. A true from `traitement` stops the walk and is
// returned.
bool ParcourirPlacesAbsence(const std::function<bool()>& traitement) {
  const uint32_t numero = TableAbsence().NumeroCourant();
  const TArticleAbsence original = AbsenceCourante();
  const int64_t fin = DonnerFinEffective(original);
  bool resultat = false;
  for (int64_t debut = original.PlaceDebut; debut <= fin && !resultat;) {
    // The clamp keeps the piece inside the absence and never before its own start, so `debut`
    // moves forward on every turn and the loop ends.
    const int64_t finPiece = std::clamp<int64_t>(DonnerDernierePlaceDemiJournee(int32_t(debut)), debut, fin);
    if (EstPlaceOuvree(int32_t(debut))) {
      AbsenceCourante().PlaceDebut = uint32_t(debut);
      AbsenceCourante().PlaceFin = uint32_t(finPiece);
      resultat = traitement();
      PositionnerAbsence(numero);
    }
    debut = finPiece + 1;
  }
  PositionnerAbsence(numero);
  return resultat;
}

int32_t CompterPlacesOuvrees(int32_t de, int32_t a) {
  int32_t nombre = 0;
  for (int32_t place = std::max(de, 0); place <= a; ++place) nombre += EstPlaceOuvree(place) ? 1 : 0;
  return nombre;
}

// Both bounds are widened to whole days, and the result is in open half-days: a normal full day
// adds 2.
int32_t CompterJoursOuvresDemiJournees(int32_t de, int32_t a) {
  const int32_t p = PlacesJour();
  if (p <= 0) return 0;
  int32_t nombre = 0;
  for (int64_t jour = de / p; jour <= a / p; ++jour)
    if (!EstJourFerie(DateDeJour(jour)))
      nombre += (DemiJourneeOuverte(MotifCourant(), jour, false) ? 1 : 0) + (DemiJourneeOuverte(MotifCourant(), jour, true) ? 1 : 0);
  return nombre;
}

int32_t CompterPlacesAbsentCoursEleve(uint32_t eleve, TDateTime premier, TDateTime dernier) {
  const int32_t p = PlacesJour();
  if (p <= 0) return 0;
  // Both dates count in full: the upper bound is the last place of the final day.
  const int64_t de = DonnerPlaceDeDate(premier), a = int64_t(DonnerPlaceDeDate(dernier)) + p - 1;
  int32_t nombre = 0;
  ParcourirAbsencesDeEleve(eleve, [&] {
    const int64_t debut = std::max<int64_t>(de, AbsenceCourante().PlaceDebut);
    const int64_t fin = std::min<int64_t>(a, DonnerFinEffectiveAbsence());
    for (int64_t place = debut; place <= fin; ++place) {
      int32_t decalage = 0;
      if (EstPlaceOuvree(int32_t(place)) && DonnerCoursEleveALaPlace(eleve, int32_t(place), decalage) == 0) ++nombre;
    }
    return false;
  });
  return nombre;
}

// Returns a number of worked places rather than a yes or no. Each absence is counted by itself, so
// a place covered by two absences adds 2.
int32_t EstEleveAbsentEntrePlaces(int32_t de, int32_t a) {
  int32_t nombre = 0;
  ParcourirAbsencesEleve([&] {
    const int64_t debut = std::max<int64_t>(de, AbsenceCourante().PlaceDebut);
    const int64_t fin = std::min<int64_t>(a, DonnerFinEffectiveAbsence());
    if (debut <= fin) nombre += CompterPlacesOuvrees(int32_t(debut), int32_t(fin));
    return false;
  });
  return nombre;
}

namespace {
bool RencontreDates(TDateTime premier, TDateTime dernier) {
  // Flooring compares whole days, so an absence that touches either end date at any hour is kept.
  const double debut = std::floor(DonnerDateDePlace(int32_t(AbsenceCourante().PlaceDebut)));
  const double fin = std::floor(DonnerDateDePlace(int32_t(DonnerFinEffectiveAbsence())));
  return debut <= std::floor(dernier) && fin >= std::floor(premier);
}
}  // namespace

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ABSENCE_CALCULS_COMPTES, TableAbsence)

bool ParcourirAbsencesClasseEntreDates(const std::function<bool()>& traitement, TDateTime premier, TDateTime dernier) {
  if (DonnerTableDomaine(".CLA") == nullptr || DonnerTableDomaine(".RCE") == nullptr) return false;
  for (uint32_t eleve : ListerElevesDeClasse(TableClasse().NumeroCourant(), premier, dernier)) {
    // ParcourirAbsencesEleve takes no student, so each one must be loaded as the current record
    // first. A student that cannot be read is skipped, and a true from `traitement` ends the walk
    // for the whole class.
    TTableDomaine::TPosition position(TableEleve());
    if (!LireArticleXi(TableEleve().Xi(), eleve)) continue;
    if (ParcourirAbsencesEleve([&] { return RencontreDates(premier, dernier) && traitement(); })) return true;
  }
  return false;
}

// Only widens the range it receives, so the caller must set both dates beforehand; without
// absences they stay as they were.
void DonnerPlageAbsences(TDateTime& premier, TDateTime& dernier) {
  if (TableAbsence().Xi() == nullptr) return;
  ParcourirAbsences([&] {
    premier = std::min(premier, DonnerDateDePlace(int32_t(AbsenceCourante().PlaceDebut)));
    dernier = std::max(dernier, DonnerDateDePlace(int32_t(DonnerFinEffectiveAbsence())));
    return false;
  });
}

double TotaliserDemiJourneesBulletin(uint32_t de, uint32_t a, const TFiltreTotaux& filtre) {
  int64_t somme = 0;
  PourAbsencesFiltrees(filtre, [&] { somme += DonnerDemiJourneesBulletinEntre(de, a); });
  // Dividing once, after the sum, keeps the fractions: 50 and 50 make 1 half-day.
  return double(somme) / 100;
}

int32_t TotaliserDemiJourneesNettes(uint32_t de, uint32_t a, const TFiltreTotaux& filtre) {
  int32_t somme = 0;
  PourAbsencesFiltrees(filtre, [&] { somme += CalculerDemiJourneesNettes(de, a); });
  return somme;
}

int32_t TotaliserCoursManques(uint32_t de, uint32_t a) {
  int32_t somme = 0;
  ParcourirAbsencesEleve([&] {
    const TArticleAbsence& absence = AbsenceCourante();
    TPortee portee;
    // Only the courses inside [de, a): an absence over two periods counts its courses once.
    if (Couvrir(absence, de, a, portee) && (absence.Motif == 0 || DonnerDispMotifAbsence(absence.Motif) == 0))
      somme += CompterCoursManquesEntre(absence.Eleve, uint32_t(portee.S), uint32_t(portee.E - 1));
    return false;
  });
  return somme;
}

// ---------------------------------------------------------------- the filter

bool EstAbsenceDansFiltre(const TFiltreAbsences& filtre) {
  const TArticleAbsence a = AbsenceCourante();
  const uint32_t numero = TableAbsence().NumeroCourant();
  if (!Meme(filtre.Reglee, a.Reglee)) return false;
  // With SansSelection, only the Reglee filter above applies; dates, threshold and all later
  // criteria are bypassed.
  if (filtre.SansSelection) return true;
  const int32_t p = std::max(PlacesJour(), 0);
  const uint32_t de = uint32_t(std::max(DonnerPlaceDeDate(filtre.Premier), 0));
  // Adding a day's places to the first place of the last date gives the exclusive end that the
  // half-day counts expect.
  const uint32_t jusqua = uint32_t(std::max(DonnerPlaceDeDate(filtre.Dernier) + p, 0));
  if (std::floor(DonnerDateDePlace(int32_t(a.PlaceDebut))) > std::floor(filtre.Dernier) ||
      std::floor(DonnerDateDePlace(int32_t(DonnerFinEffective(a)))) < std::floor(filtre.Premier))
    return false;
  // A negative threshold switches the test off. The value must be strictly greater: a threshold of
  // 2 rejects 250 hundredths, which the integer division turns into 2. Kind 0 measures the whole
  // absence, the others only the part inside the dates.
  if (filtre.Seuil >= 0) {
    int32_t valeur = 0;
    switch (filtre.GenreSeuil) {
      case 0: valeur = CompterCoursManquesAbsence(); break;
      case 1: valeur = CalculerDemiJourneesBrutes(de, jusqua); break;
      case 2: valeur = CalculerDemiJourneesCalculees(de, jusqua) / 100; break;
      default: valeur = DonnerDemiJourneesBulletinEntre(de, jusqua) / 100; break;
    }
    if (filtre.Seuil >= valeur) return false;
  }
  if (!filtre.Motifs.empty() && std::find(filtre.Motifs.begin(), filtre.Motifs.end(), a.Motif) == filtre.Motifs.end())
    return false;
  if (!Meme(filtre.Recevable, a.Recevable) || !Meme(filtre.Sante, a.Sante) || !Meme(filtre.HE, a.HE)) return false;
  const TCrochetsAbsence& c = CrochetsAbsence();
  // Without the hook, no letter count can be proved, so a minimum rejects the absence. The reply
  // test below does the opposite: without its hook it is simply ignored.
  if (filtre.MinimumLettres > 0 && (!c.CompterLettresSuivis || c.CompterLettresSuivis(numero) < filtre.MinimumLettres))
    return false;
  if (filtre.SansReponseSeulement && c.ASuiviRepondu && c.ASuiviRepondu(numero)) return false;
  // An absence without a due date is rejected; one due today is kept.
  if (filtre.CourrierDu && (a.Echeance == 0 || std::floor(a.Echeance) > std::floor(MaintenantCalendrier()))) return false;
  return true;
}

std::vector<uint32_t> DonnerAbsencesFiltre(const TFiltreAbsences& filtre) {
  std::vector<uint32_t> numeros;
  // The comma expression does the push and then returns false, so the walk goes on.
  ParcourirAbsencesEleveFiltre(filtre, [&] { return numeros.push_back(TableAbsence().NumeroCourant()), false; });
  return numeros;
}

bool ParcourirAbsencesEleveFiltre(const TFiltreAbsences& filtre, const std::function<bool()>& traitement) {
  return ParcourirAbsencesEleve([&] { return EstAbsenceDansFiltre(filtre) && traitement(); });
}

int32_t CalculerDemiJourneesFiltre(const TFiltreAbsences& filtre) {
  const int32_t p = std::max(PlacesJour(), 0);
  const uint32_t de = uint32_t(std::max(DonnerPlaceDeDate(filtre.Premier), 0));
  const uint32_t jusqua = uint32_t(std::max(DonnerPlaceDeDate(filtre.Dernier) + p, 0));
  int64_t somme = 0;
  ParcourirAbsencesEleveFiltre(filtre, [&] { return somme += DonnerDemiJourneesBulletinEntre(de, jusqua), false; });
  // The division drops the fraction only after the sum: 150 and 150 give 3, while a single 150
  // gives 1.
  return static_cast<int32_t>(somme / 100);
}

// ---------------------------------------------------------------- texts

namespace {
// Slot of the place within its day; a grid without places gives 0 instead of dividing by zero.
int32_t Creneau(uint32_t place) {
  const int32_t p = PlacesJour();
  return p > 0 ? int32_t(place % uint32_t(p)) : 0;
}
}  // namespace

std::string DonnerTexteDateDebutAbsence() {
  return DateCourteVersTexte(DonnerDateDePlace(int32_t(AbsenceCourante().PlaceDebut))).substr(0, 5);
}
std::string DonnerTexteHeureDebutAbsence() { return DonnerLibelleHeurePlace(Creneau(AbsenceCourante().PlaceDebut)); }
std::string DonnerTexteHeureFinAbsence() { return DonnerLibelleFinPlace(Creneau(DonnerFinEffectiveAbsence())); }

std::string DonnerTextePeriodeAbsence() {
  const TArticleAbsence& a = AbsenceCourante();
  const std::string debut = DateCourteVersTexte(DonnerDateDePlace(int32_t(a.PlaceDebut)));
  // The open case must come first: PlaceFin then holds a marker and not a place, so it cannot be
  // turned into a date.
  if (a.PlaceFin == PLACE_ABSENCE_OUVERTE)
    return Traduire("EcnAffGrilleAbsRetEleveDu") + " " + debut + " " + DonnerTexteHeureDebutAbsence() + " " +
           Traduire("EcnAffGrilleAbsRetEleveOuverte");
  const std::string fin = DateCourteVersTexte(DonnerDateDePlace(int32_t(a.PlaceFin)));
  // The formatted dates are compared, so an absence within one day shows its date once, followed
  // by both hours.
  if (fin == debut)
    return Traduire("EcnAffGrilleAbsRetEleveLe") + " " + debut + " " + Traduire("EcnAffGrilleAbsRetEleveDe") + " " +
           DonnerTexteHeureDebutAbsence() + " " + Traduire("EcnAffGrilleAbsRetEleveA") + " " +
           DonnerTexteHeureFinAbsence();
  return Traduire("EcnAffGrilleAbsRetEleveDu") + " " + debut + " " + DonnerTexteHeureDebutAbsence() + " " +
         Traduire("EcnAffGrilleAbsRetEleveAu") + " " + fin + " " + DonnerTexteHeureFinAbsence();
}

}  // namespace korvale
