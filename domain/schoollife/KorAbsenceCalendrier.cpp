/*
 * Rewrites the stored absences when what their places are counted from changes: worked days, time
 * grid, first day of week 1, half-day pattern or midday split. The routines copy a record, work
 * out its new places in signed 64-bit numbers, then rewrite or delete it. They share the absence
 * table's current record, so one is positioned before it is changed and its half-days are
 * recounted right after the rewrite. A refused start is set aside, retried or left alone,
 * depending on the routine. InitialiserCalendrierAbsences ties the shift, the adjustment and the
 * load step to the base's events.
 */
#include "domain/schoollife/KorAbsenceCalendrier.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

namespace {
int32_t PlacesDuJour() { return ParametresBase().GrilleHoraire.PlacesParJour; }
// A worked weekday that is no holiday, for day `jour` counted from the first day `f`.
bool EstJourValide(TDateTime f, int64_t jour) {
  // Day 0 is `f` itself: with `f` at 45000.0, day 3 is 45003. The floor drops any time of day so
  // that the date tests receive a whole date.
  const TDateTime date = std::floor(f) + double(jour);
  return EstJourSemaineTravaille(date) && !EstJourFerie(date);
}
// The place of the year's last day's last slot (the first week from `f`).
int64_t DernierePlaceAnnee(TDateTime f) {
  // Inclusive bound: with 8 places a day and a last day 10 days after `f`, it gives 10 x 8 + 8 - 1
  // = 87.
  return int64_t(std::floor(ParametresBase().FinAnneeScolaire) - std::floor(f)) * PlacesDuJour() + PlacesDuJour() - 1;
}
// Works on the current absence and writes only when the count differs, so an absence whose value
// already holds is not modified.
void RecalculerBulletin() {
  const int32_t valeur = CalculerDemiJourneesBulletin();
  if (valeur != AbsenceCourante().DemiJournees) ModifierDemiJourneesBulletinAbsence(valeur);
}
}  // namespace

// Two passes: the first removes absences lying within one unworked day, the second trims the ends
// of the others. `recalculer` false keeps the stored half-days, which the conversion from dates
// relies on for the values it has just carried over.
bool AjusterAbsencesAuCalendrier(bool recalculer) {
  TTableDomaine& t = TableAbsence();
  const int32_t p = PlacesDuJour();
  if (t.Xi() == nullptr || p <= 0) return true;
  TTraitementEnCours traitement(t.CodeRequete(0x020A));
  TModificationBase modification;
  const TDateTime f = DebutPremiereSemaine();
  // An absence held within one day that is not worked goes.
  t.Parcourir([&] {
    // Dividing a place by the places per day gives its day number. The end is the effective one,
    // so an open absence is judged up to now here, whereas the second pass bounds it by the year.
    const int64_t debut = AbsenceCourante().PlaceDebut / uint32_t(p), fin = DonnerFinEffectiveAbsence() / uint32_t(p);
    if (debut == fin && !EstJourValide(f, debut)) SupprimerAbsence();
    return false;
  }, 1);
  // The numbers are listed once before the loop, while deletions and merges inside it can remove
  // later records; the positioning test skips those.
  for (uint32_t numero : t.Numeros(1)) {
    if (!PositionnerAbsence(numero)) continue;
    TArticleAbsence a = AbsenceCourante();
    const bool ouverte = a.PlaceFin == PLACE_ABSENCE_OUVERTE;
    // An open absence is bounded by the year, not by now: it may start after today.
    const int64_t borne = ouverte ? DernierePlaceAnnee(f) : int64_t(a.PlaceFin);
    // Each step jumps to the first place of the next day: with 8 places a day, a start at 13 on an
    // unworked day 1 moves to (1 + 1) x 8 = 16. An absence starting on a worked day keeps its
    // slot.
    int64_t debut = a.PlaceDebut;
    while (debut <= borne && !EstJourValide(f, debut / p)) debut = (debut / p + 1) * p;
    if (debut > borne) {
      SupprimerAbsence();
      continue;
    }
    // The end steps back to the last place of the day before: with 8 places a day, 21 on an
    // unworked day 2 becomes 2 x 8 - 1 = 15. From day 0 it becomes -1, which is why the variable
    // is signed.
    int64_t fin = a.PlaceFin;
    if (!ouverte) {
      while (fin >= debut && !EstJourValide(f, fin / p)) fin = (fin / p) * p - 1;
      if (fin <= 0 || fin < debut) {
        SupprimerAbsence();
        continue;
      }
    }
    a.PlaceDebut = uint32_t(debut);
    a.PlaceFin = ouverte ? PLACE_ABSENCE_OUVERTE : uint32_t(fin);
    // A rewrite another absence's start refuses keeps the former places.
    if (ModifierAbsence(a) && recalculer) RecalculerBulletin();
    // Merging comes after the rewrite because trimming can bring two absences together. It also
    // runs when the rewrite was refused.
    FusionnerAbsencesEleve(a.Eleve);
  }
  return true;
}

// The base must already hold the new grid on entry: `p` and `longueur` are read from it, while the
// arguments describe the former one. Without a usable size on both sides nothing is touched.
void ConvertirAbsencesNouvelleGrille(int32_t pas, int32_t placesParJour) {
  TTableDomaine& t = TableAbsence();
  const int32_t p = PlacesDuJour(), longueur = ParametresBase().GrilleHoraire.PasHoraire;
  if (t.Xi() == nullptr || p <= 0 || longueur <= 0 || pas <= 0 || placesParJour <= 0) return;
  TModificationBase modification;
  const TDateTime f = DebutPremiereSemaine();
  std::vector<std::pair<TArticleAbsence, uint32_t>> misesDeCote;  // the absence and its follow-ups' token
  for (uint32_t numero : t.Numeros(1)) {
    if (!PositionnerAbsence(numero)) continue;
    TArticleAbsence a = AbsenceCourante();
    const bool ouverte = a.PlaceFin == PLACE_ABSENCE_OUVERTE;
    const int64_t jourDebut = a.PlaceDebut / uint32_t(placesParJour);
    // Former places of 60 minutes, 8 a day: place 19 is day 2, slot 3, so 180 minutes into the
    // day. With new places of 30 minutes, 16 a day, it becomes 2 x 16 + 6 = 38.
    const int64_t minutes = int64_t(a.PlaceDebut % uint32_t(placesParJour)) * pas;
    // An open absence has no last day, so the search below gets a very large one; halving the
    // quotient keeps `jour * p` from overflowing.
    const int64_t jourFin = ouverte ? INT64_MAX / (2 * int64_t(p)) : int64_t(a.PlaceFin / uint32_t(placesParJour));
    int64_t debut = -1;
    if (minutes / longueur < p) {
      debut = jourDebut * p + minutes / longueur;
    } else {
      // The time is past the new day: the next worked day before the end day.
      int64_t jour = jourDebut + 1;
      while (jour <= jourFin && !EstJourValide(f, jour)) ++jour;
      if (jour <= jourFin) debut = jour * p;
    }
    int64_t fin = PLACE_ABSENCE_OUVERTE;
    if (!ouverte) {
      // The end slot counts, so 1 is added to get the minute it finishes at. Slot 3 of 60 minutes
      // ends at 240; with 30-minute places that is 240 / 30 - 1 = slot 7. The minimum stops the
      // end at the new day's last slot, and the division leaves out a new place only partly
      // covered.
      const int64_t finCreneau = int64_t(a.PlaceFin % uint32_t(placesParJour)) + 1;
      fin = jourFin * p + std::min<int64_t>(finCreneau * pas, int64_t(p) * longueur) / longueur - 1;
    }
    // `debut` is still -1 when no worked day was found up to the last day. An end before the start
    // means that no whole new place is left.
    if (debut < 0 || (!ouverte && fin < debut)) {
      SupprimerAbsence();
      continue;
    }
    a.PlaceDebut = uint32_t(debut);
    a.PlaceFin = uint32_t(fin);
    if (ModifierAbsence(a)) {
      RecalculerBulletin();
      continue;
    }
    // Another absence of the student still starts there: set aside until every one moved.
    const TCrochetsAbsence& c = CrochetsAbsence();
    // The follow-ups are set aside while their absence still exists, before the deletion below. A
    // token of 0 means there is nothing to make again.
    const uint32_t jeton = c.MettreSuivisDeCote ? c.MettreSuivisDeCote(numero) : 0;
    // The value counted on the former grid is not carried into the record created later.
    a.DemiJournees = -1;
    misesDeCote.emplace_back(a, jeton);
    // Deletion acts on the current record, so the position is taken again after the refused
    // rewrite and the hook.
    PositionnerAbsence(numero);
    SupprimerAbsence();
  }
  for (const auto& [a, jeton] : misesDeCote)
    if (CreerAbsence(a, true) && jeton != 0 && CrochetsAbsence().RecreerSuivis)
      CrochetsAbsence().RecreerSuivis(jeton, t.NumeroCourant());
}

void DecalerAbsences(TDateTime ancienne, TDateTime nouvelle) {
  TTableDomaine& t = TableAbsence();
  const int32_t p = PlacesDuJour();
  if (t.Xi() == nullptr || t.Nombre() == 0 || p <= 0 || std::floor(ancienne) == std::floor(nouvelle)) return;
  TModificationBase modification;
  // Positive when the first day moves earlier: from 45001 to 44994 with 8 places a day gives 7 x 8
  // = 56, so place 10 becomes 66 and still stands for the same date.
  const int64_t decalage = int64_t(std::trunc(ancienne - nouvelle)) * p;
  // Can be negative when the school year starts before the new first day; the test below then uses
  // 0 instead.
  const int64_t premiere = int64_t(std::floor(ParametresBase().DebutAnneeScolaire) - std::floor(nouvelle)) * p;
  const int64_t derniere = DernierePlaceAnnee(nouvelle);
  std::vector<std::pair<uint32_t, TArticleAbsence>> refusees;
  for (uint32_t numero : t.Numeros(1)) {
    if (!PositionnerAbsence(numero)) continue;
    TArticleAbsence a = AbsenceCourante();
    const bool ouverte = a.PlaceFin == PLACE_ABSENCE_OUVERTE;
    const int64_t debut = int64_t(a.PlaceDebut) + decalage;
    // The largest value keeps an open absence from being taken for one that ended before the year.
    const int64_t fin = ouverte ? INT64_MAX : int64_t(a.PlaceFin) + decalage;
    // Places count from the new first day: an end before it has no place to stand on.
    if (fin < std::max<int64_t>(premiere, 0) || debut > derniere - p + 1) {
      SupprimerAbsence();
      continue;
    }
    a.PlaceDebut = uint32_t(std::max<int64_t>(debut, 0));
    if (!ouverte) a.PlaceFin = uint32_t(std::min(fin, derniere));
    // The refused copy already holds its shifted places, so a retry only has to position the
    // record and write it again.
    if (!ModifierAbsence(a)) refusees.emplace_back(numero, a);
  }
  // Refused rewrites wait for the absences they collided with to move; a round that moves none
  // ends the retries.
  ReessayerParTours(refusees, [](const std::pair<uint32_t, TArticleAbsence>& r) {
    return PositionnerAbsence(r.first) && ModifierAbsence(r.second);
  });
  for (const auto& [numero, a] : refusees)
    TracerTraitements("Absence " + std::to_string(DonnerNumeroAbsence(numero)) +
                      " non décalée : une autre absence de l'élève commence à la place " + std::to_string(a.PlaceDebut));
}

// The new pattern must already be in the base: the former one is passed in only to recognise
// computed values. A value that differs from it is left as typed.
void RecalculerDemiJourneesApresParametres(const uint8_t (&ancien)[14]) {
  TTableDomaine& t = TableAbsence();
  if (t.Xi() == nullptr) return;
  TTraitementEnCours traitement(t.CodeRequete(0x0209));
  TModificationBase modification;
  t.Parcourir([&] {
    // A value equal to the former pattern's was not typed by hand.
    if (CalculerDemiJourneesBulletinAvecMotif(ancien) == AbsenceCourante().DemiJournees) RecalculerBulletin();
    return false;
  }, 1);
}

void RecalculerDemiJourneesApresMiJournee(int32_t ancienne) {
  TTableDomaine& t = TableAbsence();
  if (t.Xi() == nullptr) return;
  // A reference, not a copy: the counting routines read the split from the base, so changing it
  // here changes what they compute.
  int32_t& midi = ParametresBase().GrilleHoraire.PremierePlaceApresMidi;
  const int32_t nouvelle = midi;
  if (ancienne == nouvelle) return;
  TTraitementEnCours traitement(t.CodeRequete(0x0209));
  TModificationBase modification;
  t.Parcourir([&] {
    // The former split is in place for one count only. It is put back before the recount, which
    // must use the new split, and before the next absence. Stored 100 with a former count of 100
    // is recounted; stored 150 is kept.
    midi = ancienne;
    const int32_t avant = CalculerDemiJourneesBulletin();
    midi = nouvelle;
    if (avant == AbsenceCourante().DemiJournees) RecalculerBulletin();
    return false;
  }, 1);
}

void TraiterAbsencesApresChargement() {
  TTableDomaine& t = TableAbsence();
  if (t.Xi() == nullptr || EstModeFichierProfesseur()) return;
  TModificationBase modification;
  // Runs first because it can move the absences to the dated table, in which case the steps below
  // find nothing left to treat.
  if (CrochetsAbsence().ConvertirEnDates) CrochetsAbsence().ConvertirEnDates();
  // Places are counted from this first day, so it is set before a date is turned into a place
  // below.
  CalculerDebutPremiereSemaine();
  const TParametresBase& parametres = ParametresBase();
  const int32_t p = PlacesDuJour();
  // After the year: the open absences end with the last slot of the day before its last day.
  if (p > 0 && std::floor(MaintenantCalendrier()) > std::floor(parametres.FinAnneeScolaire)) {
    const int64_t place = int64_t(DonnerPlaceDeDate(parametres.FinAnneeScolaire - 1)) + p - 1;
    t.Parcourir([&] {
      if (EstAbsenceOuverte() && place >= 0) ModifierFinAbsence(uint32_t(place));
      return false;
    }, 1);
  }
  t.Parcourir([] {
    // The effective end of an open absence advances with the current time, so the value stored at
    // the last session may be too low.
    if (EstAbsenceOuverte()) RecalculerBulletin();
    return false;
  }, 1);
  // An absence that starts within the previous one of its student goes.
  std::vector<uint32_t> eleves;
  t.Parcourir([&] { return eleves.push_back(AbsenceCourante().Eleve), false; }, 1);
  std::sort(eleves.begin(), eleves.end());
  eleves.erase(std::unique(eleves.begin(), eleves.end()), eleves.end());
  for (uint32_t eleve : eleves) {
    // The scan needs the student's absences in order of start. A deleted one does not move the
    // bound: after 10 to 20, the absence 15 to 30 goes, and 25 to 40 is then compared with 20 and
    // stays.
    int64_t finPrecedente = -1;
    for (uint32_t numero : AbsencesDeEleve(eleve)) {
      const TArticleAbsence a = CopieArticle<TArticleAbsence>(t, numero);
      // A start at place 0 is exempt from this test.
      if (finPrecedente >= 0 && a.PlaceDebut != 0 && int64_t(a.PlaceDebut) <= finPrecedente) {
        PositionnerAbsence(numero);
        SupprimerAbsence();
        continue;
      }
      // Nothing can follow an open absence, so its end counts as infinite and later ones of the
      // same student go.
      finPrecedente = a.PlaceFin == PLACE_ABSENCE_OUVERTE ? INT64_MAX : int64_t(a.PlaceFin);
    }
  }
}

void ReprendreAbsencesImportees(const TTravailImportAbsences& travail) {
  TTableDomaine& t = TableAbsence();
  const TParametresBase& parametres = ParametresBase();
  if (t.Xi() == nullptr || travail.CreneauDeCode == nullptr) return;
  TModificationBase modification;
  // Former absences are matched by student and start place; the end and the reason are compared
  // separately, as each decides which fields are taken back.
  const auto ancienneDe = [&](uint32_t eleve, uint32_t debut) -> const TArticleAbsence* {
    for (const TArticleAbsence& a : travail.Anciennes)
      if (a.Eleve == eleve && a.PlaceDebut == debut) return &a;
    return nullptr;
  };
  for (size_t rang = 0; rang < travail.Importees.size(); ++rang) {
    const TAbsenceImportee& i = travail.Importees[rang];
    const int32_t creneauDebut = travail.CreneauDeCode(i.CodeCreneauDebut);
    const int32_t creneauFin = travail.CreneauDeCode(i.CodeCreneauFin);
    // A slot code the screen does not know gives a negative slot and drops the line. The year's
    // last date is itself excluded for the end, while its first date is accepted for the start.
    if (!i.Selection || creneauDebut < 0 || creneauFin < 0 || i.Eleve == 0 ||
        std::floor(i.DateDebut) < std::floor(parametres.DebutAnneeScolaire) ||
        std::floor(i.DateFin) >= std::floor(parametres.FinAnneeScolaire))
      continue;
    const int64_t debut = int64_t(DonnerPlaceDeDate(i.DateDebut)) + creneauDebut;
    const int64_t fin = int64_t(DonnerPlaceDeDate(i.DateFin)) + creneauFin;
    if (debut < 0 || debut > fin) continue;
    TArticleAbsence a;
    InitialiserArticleAbsence(a);
    a.Eleve = i.Eleve, a.Motif = i.Motif, a.PlaceDebut = uint32_t(debut), a.PlaceFin = uint32_t(fin);
    a.DemiJournees = -1;
    a.MarqueImport.Ecrire(travail.CodeImport);
    if (!CreerAbsence(a, true)) continue;
    // Read back after the creation, so that the comparison and the rewrite start from what the
    // table really holds.
    TArticleAbsence creee = AbsenceCourante();
    if (const TArticleAbsence* ancienne = ancienneDe(creee.Eleve, creee.PlaceDebut)) {
      // Same places: letters, due date, selections and half-days are kept, including a value typed
      // by hand. With another end they would no longer describe this absence.
      if (ancienne->PlaceFin == creee.PlaceFin) {
        creee.LettreType = ancienne->LettreType, creee.LettreType2 = ancienne->LettreType2;
        creee.SMSType = ancienne->SMSType, creee.Echeance = ancienne->Echeance;
        creee.Selection = ancienne->Selection, creee.Selection2 = ancienne->Selection2;
        creee.SelectionSMS = ancienne->SelectionSMS, creee.DemiJournees = ancienne->DemiJournees;
      }
      // The flags go with the reason and are kept only with it. An absence imported without a
      // reason has them reset; with a different reason it keeps those its creation gave.
      if (ancienne->Motif == creee.Motif) {
        creee.Sante = ancienne->Sante, creee.Recevable = ancienne->Recevable;
        creee.HE = ancienne->HE, creee.Reglee = ancienne->Reglee;
      } else if (creee.Motif == 0) {
        creee.Sante = 0, creee.Recevable = 0, creee.HE = 1;
      }
      ModifierAbsence(creee);
    }
    // The created absence must still be current here, since its number is what the follow-ups are
    // attached to.
    if (travail.RecreerSuivisImportes) travail.RecreerSuivisImportes(rang, TableAbsence().NumeroCourant());
  }
  // The absences of the base that the import does not stand for come back.
  for (size_t rang = 0; rang < travail.Anciennes.size(); ++rang) {
    // With import mark A, a former absence marked B comes back, as does one whose student is
    // marked B. When neither mark names another import, it does not. A start the import already
    // took can refuse the creation, and then its follow-ups are not made either.
    const TArticleAbsence& ancienne = travail.Anciennes[rang];
    const std::string marqueEleve = travail.MarqueImportEleve ? travail.MarqueImportEleve(ancienne.Eleve) : "";
    const std::string marque = ancienne.MarqueImport.Lire();
    if (((!marqueEleve.empty() && marqueEleve != travail.CodeImport) || (!marque.empty() && marque != travail.CodeImport)) &&
        CreerAbsence(ancienne, true) && travail.RecreerSuivisAnciens)
      travail.RecreerSuivisAnciens(rang, TableAbsence().NumeroCourant());
  }
}

void InitialiserCalendrierAbsences() {
  const char* unite = "KorAbsence";
  CrochetsCalendrier().DecalerDonnees.Enregistrer(unite, DecalerAbsences);
  CrochetsCalendrier().AjusterDonnees.Enregistrer(unite, [] { AjusterAbsencesAuCalendrier(true); });
  CrochetsCalendrier().PlageDates.Enregistrer(unite, [](bool devoirs, TDateTime& premier, TDateTime& dernier) {
    if (!devoirs) DonnerPlageAbsences(premier, dernier);
  });
  // The new setting is ignored: any change to it closes the open absences.
  CrochetsParametresBase().AbsenceOuverteModifiee.Enregistrer(unite, [](uint8_t) { FermerAbsencesOuvertes(); });
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture,
                       [](const TypeVersion&, TNetBase*) { TraiterAbsencesApresChargement(); });
  EnregistrerEtapeBase(TGenreEtapeBase::Controle, [](const TypeVersion&, TNetBase*) { TraiterAbsencesApresChargement(); });
}

}  // namespace korvale
