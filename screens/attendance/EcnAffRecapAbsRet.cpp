/*
 * Gathers one or several students' absences, lates, missed meals, boarding absences, infirmary
 * visits and exclusions into one in-memory row table, and shows those of a single student in a
 * docked recap with lists, totals and a per-subject detail. Collectors walk the students and their
 * records, tests on dates or weeks filter or mark them, and builders fill the table's buffer and
 * insert it. The recap then sorts and counts the rows by kind and draws them through callbacks
 * that position the same table, each cell painter reading whatever row is current. The table, the
 * counting mode and the sort columns are globals, so they outlive the form. A refresh has to fill
 * the rows first, then define the columns, set the counts, the titles and the detail, and size the
 * controls last.
 */
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/MotifsCommuns.h"  // the day texts
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"
#include "screens/general/OngletsAffichage.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/structure/KorMatiere.h"
#include "netbase/NetXiKor.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/attendance/KorGrilleAbsRetEleve.h"
#include "screens/attendance/KorRecapAbsRet.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/DroitsSession.h"

namespace korvale {

// The one row table behind everything below. It is null until CreerLignesAbsRet runs and again
// after DetruireLignesAbsRet, so the walks and painters test it before reading a row.
PXi LignesAbsRet = nullptr;

// The handle doubles as the address of the table's record buffer, so this is a view of the current
// row and not a copy. A reference kept across a read shows the newly read row afterwards. The
// table must not be null when the result is used.
TLigneAbsRet& LigneAbsRetCourante() { return *reinterpret_cast<TLigneAbsRet*>(LignesAbsRet); }

// Starts from an empty table whatever the handle held before. Key 1 puts the rows of the period
// first, then orders by student, start and kind; key 2 is the same without the period; key 3
// orders by kind then sort value and is the one the recap's lists read; key 4 orders by
// accompanist text.
void CreerLignesAbsRet(PXi& table) {
  DetruireLignesAbsRet(table);
  CreerXi(table, 0, sizeof(TLigneAbsRet), 4);
  TLigneAbsRet& l = *reinterpret_cast<TLigneAbsRet*>(table);
  struct Segment {
    const void* champ;
    int32_t largeur;
    TComparateurCle comparer;
  };
  // The segments hold addresses of fields inside the buffer, so they can be set up only once
  // CreerXi has allocated it. Each width has to match its field, or the key would compare bytes of
  // a neighbouring one.
  const Segment periode{&l.DansPeriode, 1, ComparerOctetsDecroissant}, eleve{&l.PositionEleve, 4, ComparerCardinaux},
      debut{&l.PlaceDebut, 4, ComparerCardinaux}, genre{&l.Genre, 1, ComparerOctets},
      tri{&l.ValeurTri, 4, ComparerCardinaux},
      accompagnateur{&l.TexteAccompagnateur, int32_t(sizeof l.TexteAccompagnateur), ComparerChainesSansCasse};
  const std::vector<std::vector<Segment>> cles = {{periode, eleve, debut, genre}, {eleve, debut, genre}, {genre, tri},
                                                  {accompagnateur}};
  for (size_t c = 0; c < cles.size(); ++c) {
    // Keys and segments are numbered from 1, hence the added ones. The last argument makes keys 1
    // and 2 unique: a second row with the same student, start place and kind is refused. Key 3 has
    // to accept equals, since rows are inserted with a ValeurTri of zero.
    DefinirCleXi(table, int32_t(c + 1), int32_t(cles[c].size()), c < 2);
    for (size_t s = 0; s < cles[c].size(); ++s)
      DefinirSegmentCleXi(table, int32_t(c + 1), int32_t(s + 1), cles[c][s].champ, cles[c][s].largeur,
                          cles[c][s].comparer);
  }
}

// The caller's handle is reset as well as freed, so a second call does nothing and the null tests
// elsewhere stay meaningful.
void DetruireLignesAbsRet(PXi& table) {
  if (table) DetruireXi(table);
  table = nullptr;
}

// ---------------------------------------------------------------- queries

bool ParcourirLignesDuGenre(const std::function<bool()>& traitement, uint8_t genre) {
  // Looks up (genre, 0) in key 3, which lands on the first row of the kind, and goes on while the
  // kind stays the same. A treatment that returns true stops the walk, and that value is handed
  // back; a missing table or a kind without rows gives false.
  PXi t = LignesAbsRet;
  if (t == nullptr) return false;
  // Puts the table back on the caller's row on every way out, so that counting in the middle of a
  // drawing or another walk does not shift what is current there.
  TGardePositionXi garde(t);
  TLigneAbsRet& l = LigneAbsRetCourante();
  // The search takes its values from the buffer itself, so the kind and the lowest sort value are
  // written there first. This overwrites the current row's fields in memory, which the guard above
  // makes good at the end.
  l.Genre = genre;
  l.ValeurTri = 0;
  bool resultat = false;
  const uint32_t position = RechercherXi(t, 3);
  if (position == 0 || position > DonnerNombreArticlesXi(t)) return false;
  while (!resultat && l.Genre == genre) {
    const uint32_t courant = DonnerNumeroCourantXi(t);
    // The following row's number is noted before the treatment runs, then the current row is read
    // again. The treatment may therefore move the table or change the row's sort value without
    // making the walk skip or repeat rows.
    const uint32_t suivant = LireSuivantXi(t, 3) ? DonnerNumeroCourantXi(t) : 0;
    LireArticleXi(t, courant);
    resultat = traitement();
    // The noted row may have been deleted by the treatment, in which case the walk ends.
    if (suivant == 0 || !EstArticleXi(t, suivant)) break;
    // The position is worked out again from the record number, since a treatment that changes keys
    // or removes rows can shift the ranks.
    PositionnerXi(t, 3, DonnerPositionArticleXi(t, suivant, 3));
  }
  return resultat;
}

// The callback counts, then yields false through the comma operator so that the walk goes on to
// the last row of the kind. Without a table the count is 0.
int32_t CompterLignesDuGenre(uint8_t genre) {
  int32_t nombre = 0;
  ParcourirLignesDuGenre([&] { return ++nombre, false; }, genre);
  return nombre;
}

// Adds up the Nombre field, which the builders fill for missed meals and boarding absences; for
// the other kinds it stays at zero. Two meal rows with both meals and one with a single meal give
// 2 + 2 + 1 = 5.
int32_t SommerNombreDuGenre(uint8_t genre) {
  int32_t somme = 0;
  ParcourirLignesDuGenre([&] { return somme += int32_t(LigneAbsRetCourante().Nombre), false; }, genre);
  return somme;
}

// Key 1 sorts DansPeriode in descending order, so the rows of the period stand together at the
// front and the loop can stop at the first zero. Rows added by the functions ending in Periode
// carry a zero there and are not counted.
int32_t CompterLignesDansPeriode() {
  PXi t = LignesAbsRet;
  if (t == nullptr) return 0;
  TGardePositionXi garde(t);
  int32_t nombre = 0;
  for (bool ok = LirePremierXi(t, 1); ok && LigneAbsRetCourante().DansPeriode != 0; ok = LireSuivantXi(t, 1)) ++nombre;
  return nombre;
}

// ---------------------------------------------------------------- period tests

namespace {

// The first and last week of a set (weeks 1 to 55); false when it holds none.
bool BornesSemaines(const TypeDomaineHebdomadaire& semaines, int32_t& premiere, int32_t& derniere) {
  // Both bounds are cleared first, so an empty set leaves them at 0, and the first week still
  // being 0 is what tells the loop that no week has been met yet.
  premiere = derniere = 0;
  for (int32_t s = 1; s <= 55; ++s)
    if (semaines.Contient(s)) {
      if (premiere == 0) premiere = s;
      derniere = s;
    }
  return premiere != 0;
}

// The span of weeks [de, a] meets the range from the set's first week to its last.
bool ChevaucheSemaines(const TypeDomaineHebdomadaire& semaines, int32_t de, int32_t a) {
  int32_t premiere, derniere;
  // Only the two ends of the set matter, not the gaps between them. With weeks 5 and 10 selected,
  // an absence within week 7 passes, since 7 <= 10 and 7 >= 5. An empty set fails at once.
  return BornesSemaines(semaines, premiere, derniere) && de <= derniere && a >= premiere;
}

// Test for events of a single moment: unlike ChevaucheSemaines, the week itself has to be in the
// set. The range is checked first so that Contient is not asked about a number outside 0 to 55.
bool SemaineRetenue(const TypeDomaineHebdomadaire& semaines, int32_t semaine) {
  return semaine >= 0 && semaine <= 55 && semaines.Contient(semaine);
}

const TypeDomaineHebdomadaire& SemainesSelectionnees() { return EtatAbsRet().SemainesAffichees; }

// The time of day is dropped and the day is passed as both ends of the span, so an event late on
// the last day is treated like one in the morning.
bool JourDansPeriode(TDateTime date) { return ChevauchePeriodeAbsences(std::floor(date), std::floor(date)); }

// The last place an absence reaches: its effective end (the last worked place up to now while
// it is open).
int32_t SemaineFinAbsence() { return SemaineDePlaceLigne(DonnerFinEffectiveAbsence()); }

}  // namespace

// Places are numbered from 0 without a break from one week to the next, while weeks start at 1.
// With 100 places a week, place 99 is in week 1 and place 100 in week 2. A negative place or a
// grid without places gives 0, which stands for no week.
int32_t SemaineDePlaceLigne(int64_t place) {
  const int32_t parSemaine = ParametresBase().GrilleHoraire.PlacesParSemaine;
  if (parSemaine <= 0 || place < 0) return 0;
  return int32_t(place / parSemaine) + 1;
}

int32_t SemaineDeDateLigne(TDateTime date) { return SemaineDePlaceLigne(DonnerPlaceDeDate(date)); }

// Tests the current absence for overlap with the period: it must start no later than the period's
// end and finish no earlier than its beginning, so one that covers the whole period counts too.
// With surDates the bounds are the two dates held in the screen state, otherwise the displayed
// weeks.
bool EstAbsenceDansPeriode(bool surDates) {
  const TArticleAbsence& a = AbsenceCourante();
  if (surDates) {
    const TEtatAbsRet& e = EtatAbsRet();
    // An open absence reaches any period that begins after it. The marker is tested first so that
    // it is not converted into a date as if it were a real place.
    const bool finAtteinte =
        a.PlaceFin == PLACE_ABSENCE_OUVERTE || DonnerDateDePlace(int32_t(a.PlaceFin)) >= e.PeriodeAbsencesDebut;
    return DonnerDateDePlace(int32_t(a.PlaceDebut)) <= e.PeriodeAbsencesFin && finAtteinte;
  }
  // On weeks, the effective end replaces the stored one, because the marker of an open absence
  // does not correspond to a week.
  return ChevaucheSemaines(SemainesSelectionnees(), SemaineDePlaceLigne(a.PlaceDebut), SemaineFinAbsence());
}

// A late occupies a single place, so one day or one week decides, without any overlap test.
bool EstRetardDansPeriode(bool surDates) {
  const uint32_t place = RetardCourant().Place;
  if (surDates) return JourDansPeriode(DonnerDateDePlace(int32_t(place)));
  return SemaineRetenue(SemainesSelectionnees(), SemaineDePlaceLigne(place));
}

// The record holds a date rather than a place, so on weeks the date goes through its place to find
// the week.
bool EstAbsenceRepasDansPeriode(bool surDates) {
  const TDateTime date = AbsenceRepasCourante().Date;
  if (surDates) return JourDansPeriode(date);
  return SemaineRetenue(SemainesSelectionnees(), SemaineDeDateLigne(date));
}

// HeureDepart carries a time of day. It is cut to the day before the week is looked up, while
// JourDansPeriode does the same cut for the date test.
bool EstPassageInfirmerieDansPeriode(bool surDates) {
  const TDateTime depart = PassageInfirmerieCourant().HeureDepart;
  if (surDates) return JourDansPeriode(depart);
  return SemaineRetenue(SemainesSelectionnees(), SemaineDeDateLigne(std::floor(depart)));
}

// Works on a span of dates like an absence, but both ends are stored, so there is no open case to
// handle.
bool EstAbsenceInternatDansPeriode(bool surDates) {
  const TArticleAbsenceInternat& a = AbsenceInternatCourante();
  if (surDates) return ChevauchePeriodeAbsences(a.DateDebut, a.DateFin);
  return ChevaucheSemaines(SemainesSelectionnees(), SemaineDeDateLigne(a.DateDebut), SemaineDeDateLigne(a.DateFin));
}

// Has no surDates parameter: the current tab decides. Tab 1 uses the dates of the absence period,
// any other tab the displayed weeks.
bool EstExclusionDansPeriode() {
  const TDateTime date = DonnerDateDePlace(PunitionCourante().PlaceExclusion);
  if (OngletCourant == 1) return JourDansPeriode(date);
  // Here the week is counted in days from the start of the first week: 13 days after it is 13 / 7
  // + 1 = week 2, and 14 days is week 3. Earlier dates must be turned away first, because integer
  // division rounds towards zero and -3 / 7 + 1 would come out as week 1.
  const int64_t jours = int64_t(std::floor(date)) - int64_t(std::floor(DebutPremiereSemaine()));
  if (jours < 0) return false;
  return SemaineRetenue(SemainesSelectionnees(), int32_t(jours / 7 + 1));
}

// This function and the next three repeat the week tests above against a set given by the caller,
// here the weeks a teacher may still change, instead of the displayed weeks.
bool EstAbsenceDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  return ChevaucheSemaines(semaines, SemaineDePlaceLigne(AbsenceCourante().PlaceDebut), SemaineFinAbsence());
}

bool EstRetardDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  return SemaineRetenue(semaines, SemaineDePlaceLigne(RetardCourant().Place));
}

bool EstAbsenceRepasDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  return SemaineRetenue(semaines, SemaineDeDateLigne(AbsenceRepasCourante().Date));
}

bool EstAbsenceInternatDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  const TArticleAbsenceInternat& a = AbsenceInternatCourante();
  return ChevaucheSemaines(semaines, SemaineDeDateLigne(a.DateDebut), SemaineDeDateLigne(a.DateFin));
}

// ---------------------------------------------------------------- builders

namespace {

// A cleared row of the kind for the source record `numero` of student `eleve`.
TLigneAbsRet& CommencerLigne(uint8_t genre, uint32_t numero, uint32_t eleve) {
  TLigneAbsRet& l = LigneAbsRetCourante();
  // The buffer still holds the last row read or added. Clearing it guarantees that fields a
  // builder leaves alone are zero, among them ValeurTri, which is part of key 3.
  std::memset(&l, 0, sizeof l);
  l.Genre = genre;
  l.NumeroArticle = numero;
  // Stores the student's rank in key 1 of the student table, not the record number, so that
  // sorting rows on this field follows the order of that key. It goes stale if students are added
  // or removed, and the rows must then be rebuilt.
  l.PositionEleve = DonnerPositionArticleXi(TableEleve().Xi(), eleve, 1);
  return l;
}

// The row goes in; one the unique keys refuse is simply not added.
void AjouterLigne() { AjouterXi(LignesAbsRet); }

// In teacher mode, the weeks the connected teacher may still change.
bool RestreintAuProfesseur(TypeDomaineHebdomadaire& semaines) {
  // The set is filled only when the result is true, so callers have to test the result before
  // using it, as the && in the functions below does.
  if (!EstModeProfesseur()) return false;
  DonnerSemainesSaisissablesProfesseur(semaines);
  return true;
}

// Gives 0, meaning no subject, both when there is no lesson and when the lesson's record no longer
// exists.
uint32_t MatiereDuCours(uint32_t cours) {
  return cours != 0 && TableCours().Existe(cours) ? CopieArticle<TArticleCours>(TableCours(), cours).Matiere : 0;
}

// Builds the row of the current absence. With periode the caller has already filtered on the
// period; dansPeriode instead marks a row among others that may lie outside it. Just this second
// flag is stored in the row.
void LigneAbsence(bool periode, bool dansPeriode) {
  const TArticleAbsence& a = AbsenceCourante();
  TLigneAbsRet& l = CommencerLigne(glaAbsence, TableAbsence().NumeroCourant(), a.Eleve);
  // The stored end goes in unchanged, including the marker of an open absence, while DateFin below
  // receives a usable date. Code that needs a real end should therefore read the date.
  l.PlaceDebut = a.PlaceDebut;
  l.PlaceFin = a.PlaceFin;
  l.Motif = a.Motif;
  l.DateDebut = DonnerDateDePlace(int32_t(a.PlaceDebut));
  // The end's date: the stored end, or the last worked place up to now while it is open.
  l.DateFin = DonnerDateDePlace(int32_t(DonnerFinEffectiveAbsence()));
  l.Reglee = a.Reglee;
  l.DemiJourneesCalculees = uint32_t(CalculerDemiJourneesCalculees(0, PLACE_ABSENCE_OUVERTE));
  l.DansPeriode = dansPeriode;
  // The remaining fields, some of which have to be computed, are filled when the row belongs to
  // the period. For an absence outside it they stay at zero, and the hours and raw half-day texts
  // then show a dash.
  if (periode || dansPeriode) {
    l.Recevable = a.Recevable;
    l.HorsEtablissement = a.HE;
    l.Sante = a.Sante;
    l.PlacesCours = uint32_t(CompterCoursManquesAbsence());
    l.DemiJourneesBrutes = uint32_t(CalculerDemiJourneesBrutes(0, PLACE_ABSENCE_OUVERTE));
    l.DemiJourneesBulletin = uint32_t(a.DemiJournees);
    l.Lettre = a.LettreType;
    l.Echeance = a.Echeance;
    l.SMS = a.SMSType;
    // The sense is inverted: the helper answers whether the student has no responsible adult, and
    // the row stores whether there is one.
    l.AvecResponsable = !EstEleveSansResponsable(a.Eleve);
  }
  AjouterLigne();
}

// Same two flags as LigneAbsence. A late is a point in time, so both dates are equal and PlaceFin
// is left at zero.
void LigneRetard(bool periode, bool dansPeriode) {
  const TArticleRetard& r = RetardCourant();
  TLigneAbsRet& l = CommencerLigne(glaRetard, TableRetard().NumeroCourant(), r.Eleve);
  l.PlaceDebut = r.Place;
  l.DateDebut = l.DateFin = DonnerDateDePlace(int32_t(r.Place));
  l.Motif = r.Motif;
  l.Reglee = r.Reglee;
  l.DansPeriode = dansPeriode;
  if (periode || dansPeriode) {
    int32_t decalage = 0;
    // The subject is not taken from the late itself: it comes from the lesson the student has at
    // that place, and is 0 when there is none. The call also returns an offset, which is not used
    // here.
    l.Matiere = MatiereDuCours(DonnerCoursEleveALaPlace(r.Eleve, int32_t(r.Place), decalage));
    l.Lettre = r.LettreType;
    l.Echeance = r.Echeance;
    l.SMS = r.SMSType;
    l.AvecResponsable = !EstEleveSansResponsable(r.Eleve);
  }
  AjouterLigne();
}

// A meal counts as missed when its state is validated.
void LigneAbsenceRepas(bool dansPeriode) {
  const TArticleAbsenceRepas& a = AbsenceRepasCourante();
  // Packs the two meals into two bits: the first alone gives 1, the second alone 2, both 3. A
  // record with neither validated leaves before the buffer is touched, so no row appears for it.
  const uint8_t repas = uint8_t(((a.Etat[0] & REPAS_VALIDE) ? 1 : 0) | ((a.Etat[1] & REPAS_VALIDE) ? 2 : 0));
  if (repas == 0) return;
  TLigneAbsRet& l = CommencerLigne(glaAbsenceRepas, TableAbsenceRepas().NumeroCourant(), a.Eleve);
  l.PlaceDebut = uint32_t(DonnerPlaceDeDate(a.Date));
  l.DateDebut = l.DateFin = a.Date;
  l.Repas = repas;
  // Counts the bits set: 3 gives 1 + 1 = 2 meals, 2 gives 0 + 1 = 1. SommerNombreDuGenre adds
  // these up for the caption under the list.
  l.Nombre = uint32_t((repas & 1) + (repas >> 1));
  l.Reglee = a.Reglee;
  l.Lettre = a.LettreType;
  l.Echeance = a.Echeance;
  l.SMS = a.SMSType;
  l.DansPeriode = dansPeriode;
  AjouterLigne();
}

// All fields are filled whatever dansPeriode says, unlike absences and lates. Nombre takes the
// length of the absence, which the recap's total presents as nights.
void LigneAbsenceInternat(bool dansPeriode) {
  const TArticleAbsenceInternat& a = AbsenceInternatCourante();
  const uint32_t numero = TableAbsenceInternat().NumeroCourant();
  TLigneAbsRet& l = CommencerLigne(glaAbsenceInternat, numero, a.Eleve);
  l.PlaceDebut = uint32_t(DonnerPlaceDeDate(a.DateDebut));
  l.PlaceFin = uint32_t(DonnerPlaceDeDate(a.DateFin));
  l.DateDebut = a.DateDebut;
  l.DateFin = a.DateFin;
  l.Motif = a.Motif;
  l.Reglee = a.Reglee;
  l.Lettre = a.LettreType;
  l.Echeance = a.Echeance;
  l.SMS = a.SMSType;
  l.Nombre = uint32_t(CompterJoursAbsenceInternat(numero));
  l.DansPeriode = dansPeriode;
  AjouterLigne();
}

// The texts are worked out now, while the visit is the current record, and stored in the row. The
// list's painters then read the row alone and do not have to move the infirmary table while
// drawing.
void LignePassageInfirmerie(bool dansPeriode) {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  TLigneAbsRet& l = CommencerLigne(glaPassageInfirmerie, TablePassageInfirmerie().NumeroCourant(), p.NumeroEleve);
  l.PlaceDebut = uint32_t(DonnerPlaceDeDateHeure(p.HeureDepart));
  l.TexteMatiere.Ecrire(DonnerLibelleMatierePassageInfirmerie());
  l.TexteDate.Ecrire(DonnerTexteDatePassageInfirmerie());
  l.TexteDureePassage.Ecrire(DonnerTexteDureePassageInfirmerie());
  // Without an accompanist the text stays as CommencerLigne cleared it.
  if (p.NumeroAccompagnateur != 0) l.TexteAccompagnateur.Ecrire(DonnerNomEleveDeReference(p.NumeroAccompagnateur, 2));
  l.TexteCommentaire.Ecrire(DonnerCommentairePassageInfirmerie(true));
  l.DansPeriode = dansPeriode;
  AjouterLigne();
}

}  // namespace

// Callback for a walk over a student's absences. For a connected teacher, an absence outside the
// weeks still open to changes is left out; otherwise the row goes in whether or not it lies in the
// displayed weeks, and DansPeriode records which. It returns false on every path so that the walk
// continues.
bool AjouterLigneAbsence() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstAbsenceDansSemainesSaisissables(ouvertes)) return false;
  LigneAbsence(false, EstAbsenceDansPeriode(false));
  return false;
}

// The recap's variant: an absence outside the period gets no row at all, and the rows kept have
// DansPeriode at 0. The teacher's weeks play no part here.
bool AjouterLigneAbsencePeriode(bool surDates) {
  if (EstAbsenceDansPeriode(surDates)) LigneAbsence(true, false);
  return false;
}

// Same rule as AjouterLigneAbsence: the teacher's weeks exclude, the displayed weeks merely mark.
bool AjouterLigneRetard() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstRetardDansSemainesSaisissables(ouvertes)) return false;
  LigneRetard(false, EstRetardDansPeriode(false));
  return false;
}

bool AjouterLigneRetardPeriode(bool surDates) {
  if (EstRetardDansPeriode(surDates)) LigneRetard(true, false);
  return false;
}

// A record that passes the teacher's test can still give no row, when LigneAbsenceRepas finds
// neither meal validated.
bool AjouterLigneAbsenceRepas() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstAbsenceRepasDansSemainesSaisissables(ouvertes)) return false;
  LigneAbsenceRepas(EstAbsenceRepasDansPeriode(false));
  return false;
}

bool AjouterLigneAbsenceRepasPeriode(bool surDates) {
  if (EstAbsenceRepasDansPeriode(surDates)) LigneAbsenceRepas(false);
  return false;
}

// Adds the current punishment's exclusion with no filter on weeks or teacher; the period is only
// noted in DansPeriode. The duration text is stored at once, while the punishment is current. The
// lesson lookup also returns a teacher, which the row does not keep.
bool AjouterLigneExclusion() {
  const TArticlePunition& p = PunitionCourante();
  TLigneAbsRet& l = CommencerLigne(glaExclusion, TablePunition().NumeroCourant(), p.NumeroEleve);
  l.PlaceDebut = uint32_t(p.PlaceExclusion);
  l.DateDebut = l.DateFin = DonnerDateDePlace(p.PlaceExclusion);
  l.TexteDureeExclusion.Ecrire(DonnerTexteDureeExclusion());
  uint32_t matiere = 0, professeur = 0;
  DonnerCoursExclusionCourante(matiere, professeur);
  l.Matiere = matiere;
  l.DansPeriode = EstExclusionDansPeriode();
  AjouterLigne();
  return false;
}

// Infirmary visits are not limited to the teacher's weeks, unlike absences, lates, meals and
// boarding absences.
bool AjouterLignePassageInfirmerie() {
  LignePassageInfirmerie(EstPassageInfirmerieDansPeriode(false));
  return false;
}

bool AjouterLignePassageInfirmeriePeriode(bool surDates) {
  if (EstPassageInfirmerieDansPeriode(surDates)) LignePassageInfirmerie(false);
  return false;
}

bool AjouterLigneAbsenceInternat() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstAbsenceInternatDansSemainesSaisissables(ouvertes)) return false;
  LigneAbsenceInternat(EstAbsenceInternatDansPeriode(false));
  return false;
}

bool AjouterLigneAbsenceInternatPeriode(bool surDates) {
  if (EstAbsenceInternatDansPeriode(surDates)) LigneAbsenceInternat(false);
  return false;
}

// ---------------------------------------------------------------- collectors

void RemplirLignesEleveCourant(uint8_t choix, bool surDates) {
  // The top bit of the choice is masked off before the comparison, so 0x81 is handled like 1.
  const uint8_t genre = choix & 0x7F;
  // These walks take the student from the student table's current record, so the caller must have
  // positioned it, as ParcourirElevesLignes does.
  const auto absences = [&] { ParcourirAbsencesEleve([&] { return AjouterLigneAbsencePeriode(surDates); }); };
  const auto retards = [&] { ParcourirRetardsEleve([&] { return AjouterLigneRetardPeriode(surDates); }); };
  const auto repas = [&] { ParcourirAbsencesRepasEleve([&] { return AjouterLigneAbsenceRepasPeriode(surDates); }); };
  const auto internat = [&] {
    ParcourirAbsencesInternatEleveCourant([&] { return AjouterLigneAbsenceInternatPeriode(surDates); });
  };
  // The combined choice gathers four kinds and leaves infirmary visits out, which have to be asked
  // for by themselves. ListeDuChoix follows the same split, so the two must change together. An
  // unknown choice adds nothing.
  switch (genre) {
    case carAbsencesEtRetards:
      absences();
      retards();
      repas();
      internat();
      break;
    case carAbsences: absences(); break;
    case carRetards: retards(); break;
    case carAbsencesRepas: repas(); break;
    case carPassagesInfirmerie:
      ParcourirPassagesInfirmerieEleve([&] { return AjouterLignePassageInfirmeriePeriode(surDates); });
      break;
    case carAbsencesInternat: internat(); break;
    default: break;
  }
}

namespace {

// Each existing student of `eleves` current in turn (the student table's position kept).
void ParcourirElevesLignes(const std::vector<uint32_t>& eleves, const std::function<void()>& parEleve) {
  PXi t = TableEleve().Xi();
  if (t == nullptr) return;
  // The record walks inside parEleve depend on the current student, so this loop has to move the
  // shared student table; the guard gives the caller its own student back.
  TGardePositionXi garde(t);
  for (uint32_t eleve : eleves)
    if (LireArticleXi(t, eleve)) parEleve();
}

}  // namespace

// Replaces the whole content of the row table with the period's rows for the given students. An
// empty list of students leaves an empty table, not a null one.
void RemplirLignesAbsRet(uint8_t choix, bool surDates, const std::vector<uint32_t>& eleves) {
  CreerLignesAbsRet(LignesAbsRet);
  ParcourirElevesLignes(eleves, [&] { RemplirLignesEleveCourant(choix, surDates); });
}

// Fills the same table for lists that also show what lies outside the period: rows are marked
// through DansPeriode instead of filtered. Mode 0 joins absences, meals and boarding absences, 1
// is lates, 2 exclusions and 3 infirmary visits; any other mode leaves the table empty.
void RemplirLignesElevesListe(uint8_t mode, const std::vector<uint32_t>& eleves) {
  CreerLignesAbsRet(LignesAbsRet);
  ParcourirElevesLignes(eleves, [&] {
    switch (mode) {
      case 0:
        ParcourirAbsencesEleve(AjouterLigneAbsence);
        ParcourirAbsencesRepasEleve(AjouterLigneAbsenceRepas);
        ParcourirAbsencesInternatEleveCourant(AjouterLigneAbsenceInternat);
        break;
      case 1: ParcourirRetardsEleve(AjouterLigneRetard); break;
      case 2: ParcourirExclusionsEleveCourant(AjouterLigneExclusion); break;
      case 3: ParcourirPassagesInfirmerieEleve(AjouterLignePassageInfirmerie); break;
      default: break;
    }
  });
}

// ---------------------------------------------------------------- cell texts

namespace {

std::string TexteCentiemes(uint32_t centiemes) { return centiemes == 0 ? "-" : TexteCentiemesRegional(centiemes); }

}  // namespace

// Raw half-days are a whole number and printed as such, whereas the calculated and bulletin
// figures below are kept in hundredths. All three show a dash for zero.
std::string DonnerTexteDemiJourneesBrutes() {
  const uint32_t n = LigneAbsRetCourante().DemiJourneesBrutes;
  return n == 0 ? "-" : std::to_string(n);
}

std::string DonnerTexteDemiJourneesCalculees() { return TexteCentiemes(LigneAbsRetCourante().DemiJourneesCalculees); }
std::string DonnerTexteDemiJourneesBulletin() { return TexteCentiemes(LigneAbsRetCourante().DemiJourneesBulletin); }

// The row counts missed lessons in grid places, which are converted to a duration for display.
std::string DonnerTexteHeuresCours() {
  const uint32_t places = LigneAbsRetCourante().PlacesCours;
  if (places == 0) return "-";
  std::string texte;
  NombrePlacesVersTexteDuree(int32_t(places), texte);
  return texte;
}

std::string DonnerTexteDateLigne() { return DonnerTexteJourDate(LigneAbsRetCourante().DateDebut, true); }

// The remainder by the places in a day gives the place within the day: with 10 places a day, place
// 23 is place 3 of its day. The test above it also prevents a division by zero when the grid is
// not set.
std::string DonnerTexteHeureLigne() {
  const int32_t parJour = DonnerPlacesParJour();
  if (parJour <= 0) return "";
  return DonnerLibelleHeurePlace(int32_t(LigneAbsRetCourante().PlaceDebut % uint32_t(parJour)));
}

// ---------------------------------------------------------------- the attendance recap

TFicheAffichageRecapAbsRet* FicheAffichageRecapAbsRet = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageRecapAbsRet);
// True while the recap is docked in a window. It is not the same as the form existing: after
// MasquerRecapAbsRet the form object is still there, waiting to be freed, while this is already
// false.
bool RecapAbsRetOuvert = false;
// Which half-day figure the recap shows: 1 raw, 2 calculated, 3 bulletin, that is the combo's
// index plus one. Being a global, it keeps the user's choice when the form is built again.
uint8_t ModeComptabilisation = 1;
// The sort column of each list, in the order of the form's Liste array. Kept outside the form so
// that closing and reopening the recap does not lose the order chosen.
std::string ColonnesTriRecapAbsRet[TFicheAffichageRecapAbsRet::NombreListes] = {"1_A", "1_R", "1_AR", "1_INT",
                                                                                 "1_INF"};

// Some texts about a late are not stored in the row and have to be read from its record. The late
// table is moved to that record just for the call, then put back. Another kind of row, a missing
// table or a record that no longer exists gives an empty text.
std::string TexteRetardLigneAbsRet(const std::function<std::string()>& texte) {
  const TLigneAbsRet& ligne = LigneAbsRetCourante();
  if (ligne.Genre != glaRetard || TableRetard().Xi() == nullptr) return std::string();
  TTableDomaine::TPosition p(TableRetard());
  return PositionnerRetard(ligne.NumeroArticle) ? texte() : std::string();
}

// Copies the selection held in entry 5 of the annexed lists into a vector; its elements are
// numbered from 1.
std::vector<uint32_t> ElevesSelectionnesAbsRet() {
  std::vector<uint32_t> v;
  const TListeNumeros& n = ListesAnnexes[5].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

// Draws a coloured square followed by the motive's label. Lates and the other kinds take their
// motives from different tables, so the row's kind decides where the number is looked up. Without
// a motive the square is white and the label empty.
void DessinerMotifLigneAbsRet(TLumStringList* liste, TRect& r) {
  const TLigneAbsRet& ligne = LigneAbsRetCourante();
  uint32_t couleur = 0xFFFFFF;
  std::string libelle;
  if (ligne.Motif != 0) {
    if (ligne.Genre == glaRetard) {
      const auto m = CopieArticle<TArticleMotifRetard>(TableMotifRetard(), ligne.Motif);
      couleur = m.Couleur, libelle = m.Libelle.Lire();
    } else {
      const auto m = CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), ligne.Motif);
      couleur = m.Couleur, libelle = m.Libelle.Lire();
    }
  }
  // The square leaves 2 pixels above and below: a row 16 pixels high gives a side of 12, and the
  // label's rectangle starts 12 + 4 = 16 pixels from the left edge.
  const int32_t cote = r.Bottom - r.Top - 4;
  TCanvas& c = liste->Canvas();
  // The brush colour is put back after the square, so the motive's colour does not spill into what
  // the list paints next.
  const TColor fond = c.Brush.Color;
  c.Brush.Color = TColor(couleur);
  c.FillRect({r.Left + 2, r.Top + 2, r.Left + 2 + cote, r.Top + 2 + cote});
  c.Brush.Color = fond;
  TRect texte = r;
  texte.Left += cote + 4;
  DessinerTexteCellule(c, texte, 2, 2, TexteBaseVersEcran(libelle), DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
}

namespace {

constexpr const char* UNITE_RECAP_ABS_RET = "EcnAffRecapAbsRet";
const TColor kCouleurTotaux = TColor(0xF0E1FF);  // red 255, green 225, blue 240
const TColor kGrisDetail = TColor(0xE2E2E2);

std::string RaTexte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

TLigneFiche RaPanelListe(const char* nom) {
  return {nom, "TPanel", "ScrollFondAffichage", Empiler(0, 0).Taille(TPlacement::Reste, 0).EcartApres(10), {}, {},
          clNone, 0, {{"BevelOuter", "bvNone"}}};
}
TLigneFiche RaPuce(const char* nom, const char* parent) {
  return {nom, "TBCPuceTitre", parent, Empiler(0, 0).Taille(TPlacement::Reste, 20), {}, TPoliceFiche(10, fsBold, "Arial")};
}
// The lists built here share the same handler names, so each handler finds out from its sender
// which list is calling. The absence list is described apart, since it also reacts to selection
// and to horizontal scrolling.
TLigneFiche RaListe(const char* nom, const char* parent, int32_t ecart) {
  return {nom, "TLumSortedStringList", parent, Empiler(ecart, 3).Taille(0, 0), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
          {{"FixedCols", "0"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssNone"}},
          {{"SurAccederAuPremier", "ListeSurAccederAuPremier"},
           {"SurAvancer", "ListeSurAvancer"},
           {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
           {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"},
           {"SurTrierColonnes", "ListeSurTrierColonnes"},
           {"OnLumHint", "ListeLumHint"}}};
}
// The size given is a starting one: Retailler recomputes it from the list's width, the caption and
// the row height.
TLigneFiche RaTotalite(const char* nom, const char* parent) {
  return {nom, "TPanel", parent, Empiler(2, 3).Taille(100, 18), {}, TPoliceFiche(8, 0, "Arial"), kCouleurTotaux, 0,
          {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}};
}

// Describes the form's controls, each parent ahead of its children. The control names must match
// those the constructor looks up, and the handler names those in GestionnairesRecapAbsRet. The
// label for several students and the panel of lists both fill the same area, so Actualiser shows
// just one of them.
const TDescriptionFiche DescriptionRecapAbsRet = {
    {"FicheAffichageRecapAbsRet", "TForm", "", Bornes(0, 0, 760, 560),
     {"EcnAffRecapAbsRetTitreFenetre", "R\xC3\xA9" "capitulatif des absences et retards"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"ClientWidth", "752"}, {"ClientHeight", "530"}}},
    {"PanelAffichageRecapAbsRet", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    // Instead of the lists when several students are picked.
    {"LabelTitrePanelAffichageRecapAbsRet", "TLabel", "PanelAffichageRecapAbsRet", Aligner(alClient), {},
     TPoliceFiche(10, fsBold, "Arial"), clNone, 0,
     {{"Alignment", "taCenter"}, {"WordWrap", "True"}, {"Visible", "False"}}},
    {"PanelAffichageDesListes", "TPanel", "PanelAffichageRecapAbsRet", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ScrollFondAffichage", "TScrollBox", "PanelAffichageDesListes", Aligner(alClient), {}, {}, clNone, 0,
     {{"BorderStyle", "bsNone"}}},
    // The absences: their title with the counting combo, the list and its totals row, and beside
    // them the per-subject detail.
    RaPanelListe("PanelListeAbsences"),
    {"PanelTitreAbsence", "TPanel", "PanelListeAbsences", Empiler(0, 0).Taille(TPlacement::Reste, 22), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    // The title, the counting combo and, right of it, the room a vertical scroll bar takes when
    // one shows.
    {"PuceListeAbsence", "TBCPuceTitre", "PanelTitreAbsence", EmpilerLigne(0, 0).Taille(TPlacement::Reste, 22), {},
     TPoliceFiche(10, fsBold, "Arial")},
    {"PanelChoix", "TPanel", "PanelTitreAbsence", EmpilerLigne(10, 0).Taille(172, 22), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ComboChoixComptabilisation", "TComboBox", "PanelChoix", EmpilerLigne(0, 0).Taille(170, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "ComboChoixComptabilisationChange"}}},
    {"PanelVide", "TPanel", "PanelTitreAbsence", EmpilerLigne(0, 0).Taille(20, 22), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"PanelCorpsAbsences", "TPanel", "PanelListeAbsences", Empiler(3, 0).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelColonneAbsences", "TPanel", "PanelCorpsAbsences", EmpilerLigne(0, 0).Taille(0, 0), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ListeRecapAbsence", "TLumSortedStringList", "PanelColonneAbsences", Empiler(0, 0).Taille(0, 0), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssNone"}},
     {{"SurAccederAuPremier", "ListeSurAccederAuPremier"},
      {"SurAvancer", "ListeSurAvancer"},
      {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"},
      {"SurSelection", "ListeSurSelection"},
      {"SurTrierColonnes", "ListeSurTrierColonnes"},
      {"OnTopLeftChanged", "ListeRecapAbsenceTopLeftChanged"},
      {"OnLumHint", "ListeLumHint"}}},
    {"ListeRecapTotAbsence", "TLumStringList", "PanelColonneAbsences", Empiler(2, 0).Taille(0, 0), {},
     TPoliceFiche(8, fsBold, "Arial"), kCouleurTotaux, 0,
     {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssNone"}, {"Enabled", "False"}}},
    {"PanelColonneDetail", "TPanel", "PanelCorpsAbsences", EmpilerLigne(3, 0).Taille(0, 0), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelDetailParMatiere", "TLabel", "PanelColonneDetail", Empiler(0, 2).Taille(0, 18),
     {"EcnAffRecapAbsRetDetailParMatiere", "D\xC3\xA9tails par mati\xC3\xA8re :"}, TPoliceFiche(8, fsBold, "Arial")},
    {"ListeAbsenceDetailParMatiere", "TLumStringList", "PanelColonneDetail", Empiler(2, 0).Taille(0, 0), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssNone"}},
     {{"SurAccederAuPremier", "DetailSurAccederAuPremier"},
      {"SurAvancer", "DetailSurAvancer"},
      {"SurSauverPointeurs", "DetailSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "DetailSurRestaurerPointeurs"}}},
    RaPanelListe("PanelListeAbsenceInternat"),
    RaPuce("PuceListeAbsenceInternat", "PanelListeAbsenceInternat"),
    RaListe("ListeRecapAbsenceInternat", "PanelListeAbsenceInternat", 3),
    RaTotalite("PanelTotaliteAbsenceInternat", "PanelListeAbsenceInternat"),
    RaPanelListe("PanelListeAbsenceRepas"),
    RaPuce("PuceListeAbsenceRepas", "PanelListeAbsenceRepas"),
    RaListe("ListeRecapAbsenceRepas", "PanelListeAbsenceRepas", 3),
    RaTotalite("PanelTotaliteAbsenceRepas", "PanelListeAbsenceRepas"),
    RaPanelListe("PanelListeRetards"),
    RaPuce("PuceListeRetard", "PanelListeRetards"),
    RaListe("ListeRecapRetard", "PanelListeRetards", 3),
    RaTotalite("PanelTotaliteRetard", "PanelListeRetards"),
    RaPanelListe("PanelListeInfirmerie"),
    RaPuce("PuceListeInfirmerie", "PanelListeInfirmerie"),
    RaListe("ListeRecapInfirmerie", "PanelListeInfirmerie", 3),
    RaTotalite("PanelTotaliteInfirmerie", "PanelListeInfirmerie"),
};

using FRA = TFicheAffichageRecapAbsRet;
// The static table is built at the first call and then shared by the constructor and by the
// registration of the form. A handler name added to the description needs its entry here.
const TGestionnairesFiche& GestionnairesRecapAbsRet() {
  static const TGestionnairesFiche gestionnaires = {
      {"ComboChoixComptabilisationChange", &FRA::ComboChoixComptabilisationChange},
      {"ListeSurAccederAuPremier", &FRA::ListeSurAccederAuPremier},
      {"ListeSurAvancer", &FRA::ListeSurAvancer},
      {"ListeSurSauverPointeurs", &FRA::ListeSurSauverPointeurs},
      {"ListeSurRestaurerPointeurs", &FRA::ListeSurRestaurerPointeurs},
      {"ListeSurSelection", &FRA::ListeSurSelection},
      {"ListeSurTrierColonnes", &FRA::ListeSurTrierColonnes},
      {"ListeLumHint", &FRA::ListeLumHint},
      {"ListeRecapAbsenceTopLeftChanged", &FRA::ListeRecapAbsenceTopLeftChanged},
      {"DetailSurAccederAuPremier", &FRA::DetailSurAccederAuPremier},
      {"DetailSurAvancer", &FRA::DetailSurAvancer},
      {"DetailSurSauverPointeurs", &FRA::DetailSurSauverPointeurs},
      {"DetailSurRestaurerPointeurs", &FRA::DetailSurRestaurerPointeurs},
  };
  return gestionnaires;
}

// ---- sizes by window class (1 to 6) ----
int32_t RaClasse(int32_t classe) { return std::clamp(classe, 1, 6) - 1; }
// The window class from 1 to 6 is clamped and turned into an index from 0 to 5: class 5 reads
// entry 4 and gives size 8, while class 0 is treated as class 1 and gives 6.
int32_t RaPolice(int32_t classeLargeur) {
  static const int32_t tailles[6] = {6, 7, 7, 7, 8, 8};
  return tailles[RaClasse(classeLargeur)];
}
int32_t RaHauteurLigne(int32_t classeHauteur) {
  static const int32_t hauteurs[6] = {16, 17, 18, 19, 20, 20};
  return hauteurs[RaClasse(classeHauteur)];
}
// A column name and its width for each of the six window classes.
struct TLargeurs {
  const char* Colonne;
  int32_t Largeur[6];
};
// The absence columns, detail hidden then shown; the other lists' columns. In the narrow classes
// the date, lesson-time and settled columns keep the width their texts need at those classes' fonts.
const TLargeurs kLargeursAbsences[2][8] = {
    {{"1_A", {160, 160, 160, 160, 185, 185}}, {"2_A", {80, 90, 50, 105, 140, 140}}, {"3_A", {50, 50, 50, 70, 100, 100}},
     {"4_A", {35, 35, 40, 40, 42, 42}}, {"6_A", {35, 35, 50, 65, 80, 100}}, {"7_A", {35, 35, 50, 65, 80, 100}},
     {"8_A", {35, 35, 50, 65, 80, 100}}, {"5_A", {40, 40, 40, 50, 60, 70}}},
    {{"1_A", {160, 160, 160, 160, 185, 185}}, {"2_A", {80, 90, 50, 105, 140, 140}}, {"3_A", {50, 50, 50, 50, 50, 50}},
     {"4_A", {35, 35, 40, 40, 42, 42}}, {"6_A", {35, 35, 40, 40, 50, 60}}, {"7_A", {35, 35, 40, 40, 50, 60}},
     {"8_A", {35, 35, 40, 40, 50, 60}}, {"5_A", {40, 40, 40, 40, 40, 60}}}};
// Column names differ from list to list through their suffix, so one table can hold the widths of
// several lists, and Retailler tries each name on each of them.
const std::vector<TLargeurs> kLargeursAutres = {
    {"1_D", {70, 70, 70, 80, 90, 120}},      {"2_D", {38, 38, 40, 40, 40, 50}},      {"3_D", {38, 38, 40, 40, 40, 50}},
    {"1_AR", {160, 160, 160, 200, 240, 300}}, {"2_AR", {30, 30, 40, 50, 60, 70}},     {"1_INT", {160, 160, 160, 200, 240, 300}},
    {"2_INT", {80, 90, 90, 150, 300, 350}},   {"1_R", {100, 100, 100, 120, 155, 155}}, {"2_R", {50, 50, 50, 70, 75, 75}},
    {"3_R", {40, 40, 60, 60, 60, 60}},        {"4_R", {80, 90, 90, 120, 150, 150}},    {"5_R", {80, 90, 90, 150, 250, 280}},
    {"6_R", {30, 30, 40, 50, 60, 70}},        {"1_INF", {80, 90, 140, 160, 160, 160}}, {"2_INF", {80, 90, 90, 120, 150, 150}},
    {"3_INF", {30, 30, 40, 50, 50, 50}},      {"4_INF", {80, 90, 90, 160, 200, 220}},  {"5_INF", {110, 120, 160, 250, 260, 260}},
};

void RaDessiner(TLumStringList* l, TRect& r, const std::string& texte, uint32_t alignement = DT_LEFT) {
  DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), alignement | DT_SINGLELINE | DT_END_ELLIPSIS);
}
// Turns a text function into a cell painter. The function is called at each drawing and not once
// here, so it sees the row that is current at that moment; nothing is drawn when the row table has
// been freed. This is a separate overload from the RaTexte that translates a key.
TPeintreColonne RaTexte(std::function<std::string()> texte, uint32_t alignement = DT_LEFT) {
  return [texte = std::move(texte), alignement](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    if (LignesAbsRet) RaDessiner(l, r, texte(), alignement);
  };
}
std::string RaOuiNon(uint8_t v) {
  return v ? RaTexte("EcnAffGrilleAbsenceEleveOui", "Oui") : RaTexte("EcnAffGrilleAbsenceEleveNon", "Non");
}
void RaDessinerCoche(TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
  if (LignesAbsRet && LigneAbsRetCourante().Reglee) DessinerImageCentree(l->Canvas(), r, ImagesCochesEcrans(), 0);
}
void RaDessinerMotif(TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
  if (LignesAbsRet) DessinerMotifLigneAbsRet(l, r);
}

// A title in the one title row, bold and centred.
TPeintreColonne RaTitre(const char* cle, const char* defaut) {
  // The closure keeps the two pointers and not copies of the texts, so they must live as long as
  // the column. The calls below pass string literals, which do.
  return [cle, defaut](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    l->Canvas().Font.Style = fsBold;
    l->Canvas().Font.Color = clBlack;
    DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteCleVersEcran(cle, defaut), DT_SINGLELINE | DT_CENTER);
  };
}
// The absence list's titles on its second title row; over them, the status group's title across
// its three columns.
TPeintreColonne RaTitreAbsence(const char* cle, const char* defaut, bool statut) {
  return [cle, defaut, statut](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    TCanvas& canvas = l->Canvas();
    canvas.Font.Style = fsBold;
    canvas.Font.Color = clBlack;
    if (row != 0) {
      DessinerTexteCellule(canvas, r, 2, 2, TexteCleVersEcran(cle, defaut), DT_SINGLELINE | DT_CENTER);
      return;
    }
    if (!statut) return;
    // The drawing callback counts columns from 0 and the list's own functions from 1, hence the
    // added one. The title is then laid out over the rectangle of the whole group rather than the
    // single cell, so it reads as one title across the columns.
    std::string nom;
    l->DonnerNomColonneAPosition(col + 1, nom);
    TRect etendue = r;
    l->CalculerRectGroupeTitre(nom, col + 1, etendue, 0);
    PeindreSurEtendue(canvas, r, etendue, [&](const TRect& e) {
      DessinerTexteCellule(canvas, e, 2, 2, TexteCleVersEcran("EcnAffGrilleAbsenceEleveStatuts", "Statuts"),
                           DT_SINGLELINE | DT_CENTER);
    }, true);
  };
}

// The default branch serves mode 1 and also catches any value outside 1 to 3.
std::string RaDemiJourneesMode() {
  switch (ModeComptabilisation) {
    case 2: return DonnerTexteDemiJourneesCalculees();
    case 3: return DonnerTexteDemiJourneesBulletin();
    default: return DonnerTexteDemiJourneesBrutes();
  }
}

std::string RaMinutes(uint32_t minutes) {
  std::string texte;
  MinutesVersTexteDuree(int32_t(minutes), texte);
  return texte;
}


// Whether the kind choice shows list `liste`: every list but the infirmary visits for the choice 0,
// else the one list of the kind chosen.
bool ListeDuChoix(int32_t liste, uint8_t choix) {
  switch (liste) {
    case lraAbsences: return choix == carAbsencesEtRetards || choix == carAbsences;
    case lraRetards: return choix == carAbsencesEtRetards || choix == carRetards;
    case lraAbsencesRepas: return choix == carAbsencesEtRetards || choix == carAbsencesRepas;
    case lraAbsencesInternat: return choix == carAbsencesEtRetards || choix == carAbsencesInternat;
    default: return choix == carPassagesInfirmerie;
  }
}

// The rows of the kinds before `genre` in key 3 (the row table holds no exclusion here).
int32_t RaLignesAvant(uint8_t genre) {
  // Key 3 numbers the rows of all kinds in one sequence, so a list has to skip the kinds before
  // its own. With 4 rows of kind 0 and 3 of kind 1, the result for kind 2 is 7, and its first row
  // has rank 8.
  int32_t n = 0;
  for (uint8_t g = 0; g < genre; ++g) n += CompterLignesDuGenre(g);
  return n;
}

}  // namespace

TFicheAffichageRecapAbsRet::TFicheAffichageRecapAbsRet(TComponent* AOwner) : TForm(AOwner) {
  // Marks the form as under construction, so that the combo's change handler does not start a
  // refresh on a form that is half built.
  creation_ = true;
  ConstruireFiche(*this, DescriptionRecapAbsRet, GestionnairesRecapAbsRet());
  // Read once, at construction. AfficherRecapAbsRet builds a new form at each opening, so the
  // value matches the tab that was current at that opening.
  EnFenetreAbsencesVS = OngletCourant == 1 || OngletCourant == 12;
  PanelAffichageRecapAbsRet = &ControleFiche<TPanel>(*this, "PanelAffichageRecapAbsRet");
  LabelTitrePanelAffichageRecapAbsRet = &ControleFiche<TLabel>(*this, "LabelTitrePanelAffichageRecapAbsRet");
  PanelAffichageDesListes = &ControleFiche<TPanel>(*this, "PanelAffichageDesListes");
  ScrollFondAffichage = &ControleFiche<TScrollBox>(*this, "ScrollFondAffichage");
  PanelTitreAbsence = &ControleFiche<TPanel>(*this, "PanelTitreAbsence");
  PanelChoix = &ControleFiche<TPanel>(*this, "PanelChoix");
  PanelVide = &ControleFiche<TPanel>(*this, "PanelVide");
  ComboChoixComptabilisation = &ControleFiche<TComboBox>(*this, "ComboChoixComptabilisation");
  ListeRecapTotAbsence = &ControleFiche<TLumStringList>(*this, "ListeRecapTotAbsence");
  LabelDetailParMatiere = &ControleFiche<TLabel>(*this, "LabelDetailParMatiere");
  ListeAbsenceDetailParMatiere = &ControleFiche<TLumStringList>(*this, "ListeAbsenceDetailParMatiere");
  // This and the three arrays that follow are in the same order as the list numbers, since the
  // loop takes one entry of each per list. Adding a list means extending all of them, and
  // ColonnesTriRecapAbsRet too.
  static const char* const panneaux[NombreListes] = {"PanelListeAbsences", "PanelListeRetards", "PanelListeAbsenceRepas",
                                                     "PanelListeAbsenceInternat", "PanelListeInfirmerie"};
  static const char* const puces[NombreListes] = {"PuceListeAbsence", "PuceListeRetard", "PuceListeAbsenceRepas",
                                                  "PuceListeAbsenceInternat", "PuceListeInfirmerie"};
  static const char* const listes[NombreListes] = {"ListeRecapAbsence", "ListeRecapRetard", "ListeRecapAbsenceRepas",
                                                   "ListeRecapAbsenceInternat", "ListeRecapInfirmerie"};
  // The absence list has no totals panel: its totals are a one-row list aligned under its columns.
  // PanelTotalite can therefore be null and is tested wherever it is used.
  static const char* const totaux[NombreListes] = {nullptr, "PanelTotaliteRetard", "PanelTotaliteAbsenceRepas",
                                                   "PanelTotaliteAbsenceInternat", "PanelTotaliteInfirmerie"};
  for (int32_t i = 0; i < NombreListes; ++i) {
    PanelListe[i] = &ControleFiche<TPanel>(*this, panneaux[i]);
    Puce[i] = &ControleFiche<TBCPuceTitre>(*this, puces[i]);
    Liste[i] = &ControleFiche<TLumSortedStringList>(*this, listes[i]);
    PanelTotalite[i] = totaux[i] ? &ControleFiche<TPanel>(*this, totaux[i]) : nullptr;
    // Rows can be selected in the absence list alone, because that selection feeds the per-subject
    // detail.
    Liste[i]->Liste()->SetLumOptions(i == lraAbsences ? TLumOptions(0) : TLumOptions(SansSelection));
    Liste[i]->SetNombreTris(1);
    // Each list is as large as its rows and columns: it never scrolls.
    Liste[i]->Liste()->SetScrollBars(ssNone);
  }
  ListeRecapTotAbsence->SetScrollBars(ssNone);
  ListeAbsenceDetailParMatiere->SetScrollBars(ssNone);
  LabelTitrePanelAffichageRecapAbsRet->ChangeFont([](TFont& f) { f.Color = clRed; });
  ReinitialiserChoixAbsRet();
  for (int32_t i = 0; i < NombreListes; ++i) PanelListe[i]->SetVisible(ListeDuChoix(i, EtatAbsRet().ChoixAbsRet));
  // The global may hold a value outside 1 to 3, so it is corrected before the combo's index is
  // derived from it.
  if (ModeComptabilisation == 0 || ModeComptabilisation > 3) ModeComptabilisation = 1;
  // The literals are cut after the accented letter because a hexadecimal escape takes in every hex
  // digit that follows: an e directly after \xE9 would be read as part of the number. The same cut
  // appears in other texts of this form.
  for (const auto& [cle, defaut] : {std::pair{"EcnCriteresSelectionAbsRetDJBrutes2", "Demi-journ\xE9" "es brutes"},
                                    std::pair{"EcnCriteresSelectionAbsRetDJCalc2", "Demi-journ\xE9" "es calcul\xE9" "es"},
                                    std::pair{"EcnCriteresSelectionAbsRetDJBul2", "Demi-journ\xE9" "es bulletin"}})
    ComboChoixComptabilisation->Items().Add(TexteCleVersEcran(cle, defaut));
  ComboChoixComptabilisation->SetItemIndex(ModeComptabilisation - 1);
  ReplacerControles(*this);
  creation_ = false;
}

// Some column painters capture this form, so the columns are removed while its members are still
// alive.
TFicheAffichageRecapAbsRet::~TFicheAffichageRecapAbsRet() {
  for (TLumSortedStringList* l : Liste) l->Liste()->SupprimerColonnes();
  ListeRecapTotAbsence->SupprimerColonnes();
  ListeAbsenceDetailParMatiere->SupprimerColonnes();
}

// Events come either from the sorted list or from the plain list inside it, so both are compared.
// The result is -1 for any other sender, and handlers that use it as an index must test for that.
int32_t TFicheAffichageRecapAbsRet::NumeroListe(const TComponent* Sender) const {
  for (int32_t i = 0; i < NombreListes; ++i)
    if (Sender == Liste[i] || Sender == Liste[i]->Liste()) return i;
  return -1;
}

void TFicheAffichageRecapAbsRet::ComboChoixComptabilisationChange(TComponent*) {
  if (creation_) return;
  // With nothing picked the combo's index is -1, which is clamped to 0 and gives mode 1. The full
  // refresh that follows is needed because the mode enters into the sorting as well as the texts.
  ModeComptabilisation = uint8_t(std::clamp(ComboChoixComptabilisation->ItemIndex(), 0, 2) + 1);
  ActualiserRecapAbsRet();
}

// Rebuilds the columns of the lists the current choice shows and leaves the others as they are,
// hidden. The painters set here read the row table at drawing time, so no row needs to be current
// during this call.
void TFicheAffichageRecapAbsRet::DefinirColonnes() {
  const uint8_t choix = EtatAbsRet().ChoixAbsRet;
  const bool tous = choix == carAbsencesEtRetards;
  // Adds a column with a provisional width of 40. Its hint is the separate hint text when one is
  // given, otherwise the title, which helps where the title is an abbreviation.
  const auto colonne = [](TLumStringList& l, const char* nom, TPeintreColonne titre, TPeintreColonne cellule,
                          const char* cle, const char* defaut, const char* cleBulle = nullptr,
                          const char* bulle = nullptr) {
    l.AjouterColonne(nom, 40, std::move(titre), nullptr, std::move(cellule), nullptr,
                     cleBulle ? TraduireCleOuDefaut(cleBulle, bulle) : TraduireCleOuDefaut(cle, defaut));
  };
  // The old columns are removed first, since this runs at each refresh and they would otherwise
  // pile up.
  const auto preparer = [this](int32_t i, int32_t titres) -> TLumStringList& {
    TLumStringList& l = *Liste[i]->Liste();
    l.SupprimerColonnes();
    l.SetFixedRows(titres);
    return l;
  };
  // Gives the new columns the sort mark of the remembered column. The rows themselves are sorted
  // later, in Actualiser.
  const auto curseur = [this](int32_t i) {
    Liste[i]->DefinirColonneTri(1, ColonnesTriRecapAbsRet[i]);
    Liste[i]->DefinirLibelleTri(1, TexteCleVersEcran("KorConstTri", "Tri"));
  };
  if (tous || choix == carAbsences) {
    TLumStringList& l = preparer(lraAbsences, 2);
    colonne(l, "1_A", RaTitreAbsence("EcnAffGrilleAbsenceEleveDate", "Date", false),
            RaTexte([] { return DonnerTextePeriodeAbsence(true); }), "EcnAffGrilleAbsenceEleveDate", "Date");
    colonne(l, "2_A", RaTitreAbsence("EcnAffGrilleAbsenceEleveMotif", "Motif", false), RaDessinerMotif,
            "EcnAffGrilleAbsenceEleveMotif", "Motif");
    colonne(l, "3_A", RaTitreAbsence("EcnAffGrilleAbsenceEleveHeuresCours", "H. cours", false),
            RaTexte(DonnerTexteHeuresCours, DT_RIGHT), "EcnAffGrilleAbsenceEleveHeuresCours", "H. cours",
            "EcnAffGrilleAbsenceEleveHintHCours", "Heures de cours manqu\xE9" "es");
    colonne(l, "4_A", RaTitreAbsence("EcnAffRecapAbsRetNDemiJournee", "1/2 j.", false),
            [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
              // This column draws itself instead of going through RaTexte because it needs the
              // cell's state: the figure turns white on a selected row. It also keeps 5 pixels
              // free on the right.
              if (!LignesAbsRet) return;
              liste->Canvas().Font.Style = 0;
              liste->Canvas().Font.Color = (etat & gdSelected) ? clWhite : clBlack;
              TRect marge = r;
              marge.Right -= 5;
              RaDessiner(liste, marge, RaDemiJourneesMode(), DT_RIGHT);
            },
            "EcnAffRecapAbsRetNDemiJournee", "1/2 j.");
    colonne(l, "6_A", RaTitreAbsence("EcnAffGrilleAbsenceEleveRecevable", "Rec.", true),
            RaTexte([] { return RaOuiNon(LigneAbsRetCourante().Recevable); }, DT_CENTER),
            "EcnAffGrilleAbsenceEleveRecevable", "Rec.", "EcnAffGrilleAbsenceEleveHintRecevable", "Recevable");
    colonne(l, "7_A", RaTitreAbsence("EcnAffGrilleAbsenceEleveHorsEtablissement", "HE", true),
            RaTexte([] { return RaOuiNon(LigneAbsRetCourante().HorsEtablissement); }, DT_CENTER),
            "EcnAffGrilleAbsenceEleveHorsEtablissement", "HE", "EcnAffGrilleAbsenceEleveHintHorsEtab",
            "Hors \xE9tablissement");
    colonne(l, "8_A", RaTitreAbsence("EcnAffGrilleAbsenceEleveSante", "Sant\xE9", true),
            RaTexte([] { return RaOuiNon(LigneAbsRetCourante().Sante); }, DT_CENTER), "EcnAffGrilleAbsenceEleveSante",
            "Sant\xE9");
    colonne(l, "5_A", RaTitreAbsence("EcnAffRecapAbsRetReglee", "R\xE9gl\xE9" "e", false), RaDessinerCoche,
            "EcnAffRecapAbsRetReglee", "R\xE9gl\xE9" "e", "EcnAffGrilleAbsenceEleveHintRA", "R\xE9gl\xE9" "e");
    // Each other column a group of its own over the first row: its title stays on the second.
    int32_t groupe = 2;
    for (const char* nom : {"1_A", "2_A", "3_A", "4_A", "5_A"}) l.DefinirGroupeTitre(nom, groupe++, 0);
    // The three status columns share group 1, which lets their common title span them on the first
    // title row; the loop above gave the other columns groups 2 to 6, one each.
    for (const char* nom : {"6_A", "7_A", "8_A"}) l.DefinirGroupeTitre(nom, 1, 0);
    curseur(lraAbsences);
    // The totals row under the absence list's columns.
    TLumStringList& t = *ListeRecapTotAbsence;
    t.SupprimerColonnes();
    const auto total = [&t](const char* nom, std::function<std::string()> texte, uint32_t alignement) {
      t.AjouterColonne(nom, 40, nullptr, nullptr, RaTexte(std::move(texte), alignement), nullptr, "");
    };
    total("1_tot", [] { return RaTexte("EcnAffRecapAbsRetTotalite", "Totalit\xE9"); }, DT_LEFT);
    total("2_tot", [] { return std::string(); }, DT_LEFT);
    total("3_tot", DonnerTexteTotalHeuresCoursRecap, DT_RIGHT);
    // The painter reads the mode, the student and the period each time it draws, so it follows a
    // change of any of them. It captures the form to reach the student.
    total("4_tot", [this] {
      return DonnerTexteTotalDemiJourneesRecap(ModeComptabilisation, Eleve, EtatAbsRet().PeriodeAbsencesDebut,
                                               EtatAbsRet().PeriodeAbsencesFin);
    }, DT_RIGHT);
    total("5_tot", [] { return std::string(); }, DT_LEFT);
    // The per-subject detail.
    TLumStringList& d = *ListeAbsenceDetailParMatiere;
    d.SupprimerColonnes();
    d.SetFixedRows(1);
    d.SetLumOptions(TLumOptions(SansSelection));
    d.AjouterColonne("1_D", 40, RaTitre("EcnAffRecapAbsRetListeAbsenceDetailMatiere", "Mati\xE8re"), nullptr,
                     [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
                       if (!DetailParMatiere) return;
                       liste->Canvas().Font.Style = DetailMatiereCourant().ConcerneSelection ? fsBold : 0;
                       RaDessiner(liste, r, DetailMatiereCourant().Libelle.Lire());
                     },
                     nullptr, "");
    // The subjects' column is as wide as its longest label, in bold as a selected row draws it,
    // so that a long subject name shows whole whatever row is selected.
    if (auto* matiere = dynamic_cast<TInfoColonneCallbacks*>(d.Colonne(d.DonnerNumeroColonne("1_D"))))
      matiere->MesureContenu = [](TLumStringList* liste) {
        // Measuring is done on the canvas of a one-pixel bitmap, so the list's own font settings
        // are left untouched. The loop below moves the detail table from row to row and does not
        // put it back.
        TBitmap mesure(1, 1);
        TCanvas& canvas = mesure.Canvas();
        canvas.Font = liste->Font();
        canvas.Font.Style = fsBold;
        int32_t largeur = canvas.TextWidth(TexteCleVersEcran("EcnAffRecapAbsRetListeAbsenceDetailMatiere", "Mati\xE8re"));
        if (DetailParMatiere)
          for (uint32_t k = 1; k <= DonnerNombreArticlesXi(DetailParMatiere); ++k)
            if (PositionnerXi(DetailParMatiere, 1, k))
              largeur = std::max(largeur, canvas.TextWidth(TexteBaseVersEcran(DetailMatiereCourant().Libelle.Lire())));
        // Adds the 2-pixel margin on each side and one pixel more: a label 60 pixels wide asks for
        // 65.
        return largeur + 2 * 2 + 1;
      };
    d.AjouterColonne("2_D", 40, RaTitre("EcnAffRecapAbsRetListeAbsenceDetailSelectionne", "S\xE9l."), nullptr,
                     [this](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
                       if (!DetailParMatiere) return;
                       // With no absence selected the whole column is greyed. With one selected,
                       // subjects it does not touch stay blank, so a blank cell and a grey one do
                       // not mean the same thing.
                       if (Liste[lraAbsences]->Liste()->DonnerNombreLignesSelectionnees() == 0) {
                         liste->Canvas().Brush.Color = kGrisDetail;
                         liste->Canvas().FillRect(r);
                         return;
                       }
                       if (!DetailMatiereCourant().ConcerneSelection) return;
                       liste->Canvas().Font.Style = fsBold;
                       RaDessiner(liste, r, RaMinutes(DetailMatiereCourant().TempsSelection), DT_RIGHT);
                     },
                     nullptr, TraduireCleOuDefaut("EcnAffRecapAbsRetHintSelec", "Temps de l'absence s\xE9lectionn\xE9" "e"));
    d.AjouterColonne("3_D", 40, RaTitre("EcnAffRecapAbsRetListeAbsenceDetailTot", "Total"), nullptr,
                     [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
                       if (!DetailParMatiere) return;
                       liste->Canvas().Font.Style = DetailMatiereCourant().ConcerneSelection ? fsBold : 0;
                       RaDessiner(liste, r, RaMinutes(DetailMatiereCourant().TempsTotal), DT_RIGHT);
                     },
                     nullptr, TraduireCleOuDefaut("EcnAffRecapAbsRetHintTot", "Temps total sur la p\xE9riode"));
  }
  if (tous || choix == carRetards) {
    TLumStringList& l = preparer(lraRetards, 1);
    colonne(l, "1_R", RaTitre("EcnAffGrilleAbsRetEleveDate", "Date"), RaTexte(DonnerTexteDateLigne),
            "EcnAffGrilleAbsRetEleveDate", "Date");
    colonne(l, "2_R", RaTitre("EcnAffRecapAbsRetHDebut", "H. d\xE9" "but"), RaTexte(DonnerTexteHeureLigne, DT_RIGHT),
            "EcnAffRecapAbsRetHDebut", "H. d\xE9" "but");
    // The duration is not part of the row, so it is fetched from the late's own record through
    // TexteRetardLigneAbsRet.
    colonne(l, "3_R", RaTitre("EcnAffRecapAbsRetDuree", "Dur\xE9" "e"),
            RaTexte([] { return TexteRetardLigneAbsRet(DonnerTexteDureeRetard); }, DT_RIGHT), "EcnAffRecapAbsRetDuree",
            "Dur\xE9" "e");
    colonne(l, "4_R", RaTitre("EcnAffGrilleAbsRetEleveMatiere", "Mati\xE8re"),
            [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
              if (!LignesAbsRet) return;
              const uint32_t matiere = LigneAbsRetCourante().Matiere;
              if (matiere == 0) return;
              liste->Canvas().Font.Style = fsBold;
              RaDessiner(liste, r, DonnerLibelleMatiereDeReference(matiere, false));
            },
            "EcnAffGrilleAbsRetEleveMatiere", "Mati\xE8re");
    colonne(l, "5_R", RaTitre("EcnAffGrilleAbsRetEleveMotif", "Motif"), RaDessinerMotif, "EcnAffGrilleAbsRetEleveMotif",
            "Motif");
    colonne(l, "6_R", RaTitre("EcnAffGrilleAbsRetEleveRA", "R.A."), RaDessinerCoche, "EcnAffGrilleAbsRetEleveRA", "R.A.");
    curseur(lraRetards);
  }
  if (tous || choix == carAbsencesRepas) {
    TLumStringList& l = preparer(lraAbsencesRepas, 1);
    colonne(l, "1_AR", RaTitre("EcnAffGrilleAbsRetEleveDate", "Date"), RaTexte([] {
              return DonnerTexteDateAbsenceRepas(LigneAbsRetCourante().DateDebut, LigneAbsRetCourante().Repas);
            }),
            "EcnAffGrilleAbsRetEleveDate", "Date");
    colonne(l, "2_AR", RaTitre("EcnAffGrilleAbsRetEleveRA", "R.A."), RaDessinerCoche, "EcnAffGrilleAbsRetEleveRA", "R.A.");
    curseur(lraAbsencesRepas);
  }
  if (tous || choix == carAbsencesInternat) {
    TLumStringList& l = preparer(lraAbsencesInternat, 1);
    colonne(l, "1_INT", RaTitre("EcnAffGrilleAbsRetEleveDate", "Date"), RaTexte([] {
              return DonnerTexteDateAbsenceInternat(LigneAbsRetCourante().DateDebut, LigneAbsRetCourante().DateFin);
            }),
            "EcnAffGrilleAbsRetEleveDate", "Date");
    colonne(l, "2_INT", RaTitre("EcnAffGrilleAbsRetEleveMotif", "Motif"), RaDessinerMotif, "EcnAffGrilleAbsRetEleveMotif",
            "Motif");
    colonne(l, "3_INT", RaTitre("EcnAffGrilleAbsRetEleveRA", "R.A."), RaDessinerCoche, "EcnAffGrilleAbsRetEleveRA",
            "R.A.");
    curseur(lraAbsencesInternat);
  }
  // There is no test of the combined choice here, in keeping with ListeDuChoix, which shows
  // infirmary visits just for their own choice.
  if (choix == carPassagesInfirmerie) {
    TLumStringList& l = preparer(lraInfirmerie, 1);
    colonne(l, "1_INF", RaTitre("EcnAffRecapAbsRetDate", "Date"),
            RaTexte([] { return LigneAbsRetCourante().TexteDate.Lire(); }), "EcnAffRecapAbsRetDate", "Date");
    colonne(l, "2_INF", RaTitre("EcnAffRecapAbsRetMatiere", "Mati\xE8re"),
            RaTexte([] { return LigneAbsRetCourante().TexteMatiere.Lire(); }), "EcnAffRecapAbsRetMatiere", "Mati\xE8re");
    colonne(l, "3_INF", RaTitre("EcnAffRecapAbsRetDuree", "Dur\xE9" "e"),
            RaTexte([] { return LigneAbsRetCourante().TexteDureePassage.Lire(); }), "EcnAffRecapAbsRetDuree",
            "Dur\xE9" "e");
    colonne(l, "4_INF", RaTitre("EcnAffRecapAbsRetAccompagnateur", "Accompagnateur"),
            RaTexte([] { return LigneAbsRetCourante().TexteAccompagnateur.Lire(); }),
            "EcnAffRecapAbsRetAccompagnateur", "Accompagnateur");
    colonne(l, "5_INF", RaTitre("EcnAffRecapAbsRetCommentaire", "Commentaire"),
            RaTexte([] { return LigneAbsRetCourante().TexteCommentaire.Lire(); }), "EcnAffRecapAbsRetCommentaire",
            "Commentaire");
    curseur(lraInfirmerie);
  }
}

// Brings the whole recap in line with the students given. With two or more, a message replaces the
// lists and the function stops there, without touching the row table. With one or none the rows
// are rebuilt, none producing an empty table and a hidden panel.
void TFicheAffichageRecapAbsRet::Actualiser(const std::vector<uint32_t>& eleves) {
  const int32_t n = int32_t(eleves.size());
  PanelAffichageDesListes->SetVisible(n <= 1);
  LabelTitrePanelAffichageRecapAbsRet->SetVisible(n >= 2);
  if (n >= 2) {
    Eleve = 0;
    PanelTitreAbsence->SetVisible(false);
    LabelTitrePanelAffichageRecapAbsRet->SetCaption(
        TexteCleVersEcran("EcnAffRecapAbsRetMultiSelection",
                          "Le r\xE9" "capitulatif ne s'affiche que pour un seul \xE9l\xE8ve."));
    ReplacerControles(*this);
    return;
  }
  LabelTitrePanelAffichageRecapAbsRet->SetCaption("");
  PanelTitreAbsence->SetVisible(n == 1);
  Eleve = n == 1 ? eleves[0] : 0;
  const uint8_t choix = EtatAbsRet().ChoixAbsRet;
  // Rows come first, because the counts, titles and detail below all read the table. The second
  // argument makes the filter work on the period's dates rather than on the displayed weeks.
  RemplirLignesAbsRet(choix, true, eleves);
  DefinirColonnes();
  for (int32_t i = 0; i < NombreListes; ++i) {
    // Visibility is first set from the choice alone; ActualiserTitres may change it afterwards for
    // the meal and boarding panels. Lists that stay hidden are skipped and not updated.
    PanelListe[i]->SetVisible(ListeDuChoix(i, choix));
    if (!PanelListe[i]->Visible()) continue;
    const uint8_t genre = DonnerGenreListeRecap(TListeRecapAbsRet(i));
    const int32_t lignes = CompterLignesDuGenre(genre);
    Liste[i]->Liste()->DefinirNombreLignes(lignes, 2, 0);
    // The rows were just inserted with no sort value, so the remembered order has to be applied
    // again at each refresh. The mode is passed because the half-day figures depend on it.
    TrierLignesRecap(TListeRecapAbsRet(i), ColonnesTriRecapAbsRet[i], ModeComptabilisation);
    std::string total;
    switch (i) {
      case lraRetards: total = RaTexte("EcnAffRecapAbsRetNombreTotRetards", "Nombre total de retards : ") + std::to_string(lignes); break;
      case lraAbsencesRepas:
        // Gives the number of rows, then the number of meals in brackets: three records, two of
        // them with both meals missed, read as 3 absences and 5 meals.
        total = RaTexte("EcnAffRecapAbsRetNombreTotAbsencesRepas", "Nombre total d'absences aux repas : ") +
                std::to_string(lignes) + "  (" + std::to_string(SommerNombreDuGenre(glaAbsenceRepas)) + " " +
                RaTexte("EcnAffRecapAbsRetNombreRepasAbsence", "repas") + ")";
        break;
      case lraAbsencesInternat:
        total = RaTexte("EcnAffRecapAbsRetNombreTotAbsencesInternat", "Nombre total d'absences \xE0 l'internat : ") +
                std::to_string(lignes) + "  (" + std::to_string(SommerNombreDuGenre(glaAbsenceInternat)) + " " +
                RaTexte("EcnAffRecapAbsRetNombreNuitsDAbsenceInternat", "nuits") + ")";
        break;
      case lraInfirmerie:
        total = RaTexte("EcnAffRecapAbsRetNombreTotInfirmerie", "Nombre total de passages \xE0 l'infirmerie : ") +
                std::to_string(lignes);
        break;
      default: break;
    }
    if (PanelTotalite[i]) PanelTotalite[i]->SetCaption(TexteBaseVersEcran(total));
  }
  ListeRecapTotAbsence->DefinirNombreLignes(1, 2, 0);
  ActualiserTitres(n);
  // The old selection pointed at rows of the previous content, so it is cleared before
  // RemplirDetail reads it. Retailler comes last because it depends on which panels and columns
  // are now shown.
  Liste[lraAbsences]->Liste()->ViderSelection();
  RemplirDetail();
  Retailler();
}

// Sets each panel's title to say either that it is a list or that there is nothing to list, and
// hides the list and its total in the second case. It counts rows in the table, so the table must
// already be filled.
void TFicheAffichageRecapAbsRet::ActualiserTitres(int32_t nombreEleves) {
  PanelAffichageDesListes->SetVisible(nombreEleves > 0);
  if (nombreEleves == 0) {
    Puce[lraAbsences]->SetCaption("");
    return;
  }
  // The student's regime decides the meal and boarding panels without rows.
  bool demiPension = false, internat = false;
  {
    // The two regime tests look at the current student, so the table is moved to the one shown and
    // put back at the end of the block. If the record cannot be read, both answers stay false.
    TTableDomaine::TPosition p(TableEleve());
    if (LireArticleXi(TableEleve().Xi(), Eleve)) {
      demiPension = EstEleveCourantDemiPension();
      internat = EstEleveCourantInternat();
    }
  }
  const uint8_t choix = EtatAbsRet().ChoixAbsRet;
  const auto titre = [this](int32_t i, const char* cle, const char* defaut) {
    Puce[i]->SetCaption(TexteCleVersEcran(cle, defaut));
  };
  const auto lignes = [](int32_t i) { return CompterLignesDuGenre(DonnerGenreListeRecap(TListeRecapAbsRet(i))); };
  const auto contenu = [this](int32_t i, bool visible) {
    Liste[i]->SetVisible(visible);
    if (PanelTotalite[i]) PanelTotalite[i]->SetVisible(visible);
  };
  if (PanelListe[lraAbsences]->Visible()) {
    const bool avec = lignes(lraAbsences) > 0;
    if (avec)
      titre(lraAbsences, "EcnAffRecapAbsRetListeDesAbsences", "Liste des absences");
    else
      titre(lraAbsences, "EcnAffRecapAbsRetPasDAbsence", "Pas d'absence");
    contenu(lraAbsences, avec);
    ListeRecapTotAbsence->SetVisible(avec);
    // The detail by subject is shown if there are absences and the base holds at least one lesson.
    // Retailler picks the column widths from this visibility.
    const bool detail = avec && TableCours().Xi() != nullptr && DonnerNombreArticlesXi(TableCours().Xi()) > 0;
    LabelDetailParMatiere->SetVisible(detail);
    ListeAbsenceDetailParMatiere->SetVisible(detail);
  }
  // Meal and boarding: without rows, the panel of the choice 0 shows only for a student of the
  // regime; the choice of that kind alone says so.
  const auto regime = [&](int32_t i, uint8_t choixSeul, bool duRegime, const char* cleListe, const char* defListe,
                          const char* clePas, const char* defPas, const char* cleSans, const char* defSans) {
    // When the choice does not concern this kind, the panel is left as Actualiser set it.
    if (choix != carAbsencesEtRetards && choix != choixSeul) return;
    // Existing rows win over the regime: a student who is not in the regime now still sees the
    // absences recorded.
    if (lignes(i) > 0) {
      PanelListe[i]->SetVisible(true);
      titre(i, cleListe, defListe);
      contenu(i, true);
      return;
    }
    contenu(i, false);
    // No rows from here on. For a student outside the meal regime, the combined choice hides the
    // panel, while the choice of meals alone keeps it and states that the student does not take
    // meals there. A student of the regime gets the plain message of no absence in both cases.
    if (duRegime) {
      PanelListe[i]->SetVisible(true);
      titre(i, clePas, defPas);
    } else if (choix == choixSeul) {
      PanelListe[i]->SetVisible(true);
      titre(i, cleSans, defSans);
    } else {
      PanelListe[i]->SetVisible(false);
    }
  };
  regime(lraAbsencesInternat, carAbsencesInternat, internat, "EcnAffRecapAbsRetListeDesAbsenceInternat",
         "Liste des absences \xE0 l'internat", "EcnAffRecapAbsRetPasDeAbsenceInternat", "Pas d'absence \xE0 l'internat",
         "EcnAffRecapAbsRetPasDeRegimeInternat", "L'\xE9l\xE8ve n'est pas interne");
  regime(lraAbsencesRepas, carAbsencesRepas, demiPension, "EcnAffRecapAbsRetListeDesAbsenceRepas",
         "Liste des absences aux repas", "EcnAffRecapAbsRetPasDeAbsenceRepas", "Pas d'absence aux repas",
         "EcnAffRecapAbsRetPasDeRegimeDemiPensionnaire", "L'\xE9l\xE8ve n'est pas demi-pensionnaire");
  if (PanelListe[lraRetards]->Visible()) {
    const bool avec = lignes(lraRetards) > 0;
    if (avec)
      titre(lraRetards, "EcnAffRecapAbsRetListeDesRetards", "Liste des retards");
    else
      titre(lraRetards, "EcnAffRecapAbsRetPasDeRetard", "Pas de retard");
    contenu(lraRetards, avec);
  }
  if (PanelListe[lraInfirmerie]->Visible()) {
    const bool avec = lignes(lraInfirmerie) > 0;
    if (avec)
      titre(lraInfirmerie, "EcnAffRecapAbsRetListeDesPassageInfirmeries", "Liste des passages \xE0 l'infirmerie");
    else
      titre(lraInfirmerie, "EcnAffRecapAbsRetPasDePassageInfirmerie", "Pas de passage \xE0 l'infirmerie");
    contenu(lraInfirmerie, avec);
  }
}

// Recomputes the per-subject times over the period. When exactly one absence is selected its row
// number is passed along, so that its share can be singled out; with none or several, 0 is passed.
void TFicheAffichageRecapAbsRet::RemplirDetail() {
  const TLumStringList& l = *Liste[lraAbsences]->Liste();
  uint32_t selection = 0;
  if (l.DonnerNombreLignesSelectionnees() == 1 && LignesAbsRet) {
    const int32_t row = l.DonnerLigneSelectionnee(1);
    // Converts a grid row to a rank in key 3: under two title rows, grid row 2 is rank 1. Unlike
    // ListeSurAccederAuPremier, nothing is added for earlier kinds, so this relies on absences
    // being the first kind in that key.
    if (PositionnerXi(LignesAbsRet, 3, uint32_t(row - l.FixedRows() + 1))) selection = DonnerNumeroCourantXi(LignesAbsRet);
  }
  RemplirDetailParMatiere(EtatAbsRet().PeriodeAbsencesDebut, EtatAbsRet().PeriodeAbsencesFin, selection);
  ListeAbsenceDetailParMatiere->DefinirNombreLignes(
      DetailParMatiere ? int32_t(DonnerNombreArticlesXi(DetailParMatiere)) : 0, 2, 0);
}

// Applies fonts, row heights and column widths for the current window class, then lays the
// controls out. It reads the visibility of the detail and the columns present, so it has to run
// after DefinirColonnes and ActualiserTitres.
void TFicheAffichageRecapAbsRet::Retailler() {
  const int32_t police = RaPolice(ClasseLargeurFenetre);
  const int32_t hauteur = RaHauteurLigne(ClasseHauteurFenetre);
  const int32_t c = RaClasse(ClasseLargeurFenetre);
  for (int32_t i = 0; i < NombreListes; ++i) {
    TLumStringList& l = *Liste[i]->Liste();
    Liste[i]->ChangeFont([police](TFont& f) { f.SetSize(police); });
    l.ChangeFont([police](TFont& f) { f.SetSize(police); });
    l.SetDefaultRowHeight(hauteur);
    if (PanelTotalite[i]) {
      // As wide as its list, or as its text when that is longer.
      PanelTotalite[i]->ChangeFont([police](TFont& f) { f.SetSize(police); });
      // The list's canvas is borrowed to measure the caption in the panel's font, and its own font
      // is put back at once. With a list 200 pixels wide and a caption of 230, the panel becomes
      // max(40, 200, 242) = 242 wide.
      TCanvas& c = l.Canvas();
      const TFont avant = c.Font;
      c.Font = PanelTotalite[i]->Font();
      const int32_t texte = c.TextWidth(PanelTotalite[i]->Caption()) + 12;
      c.Font = avant;
      DefinirTailleEmpilee(*this, *PanelTotalite[i], std::max({40, l.CalculerLargeurTotale(), texte}), hauteur + 2);
    }
  }
  ListeRecapTotAbsence->ChangeFont([police](TFont& f) { f.SetSize(police); });
  ListeRecapTotAbsence->SetDefaultRowHeight(hauteur);
  ListeAbsenceDetailParMatiere->SetDefaultRowHeight(hauteur);
  TLumStringList& a = *Liste[lraAbsences]->Liste();
  // When the detail is shown beside the list, the second set of widths is used, narrower in
  // several columns to make room. A column not defined for the current choice is skipped.
  for (const TLargeurs& l : kLargeursAbsences[ListeAbsenceDetailParMatiere->Visible() ? 1 : 0])
    if (a.DonnerNumeroColonne(l.Colonne) > 0) a.DefinirLargeurColonneParNom(l.Colonne, l.Largeur[c]);
  for (const TLargeurs& l : kLargeursAutres)
    for (TLumStringList* liste : {ListeAbsenceDetailParMatiere, Liste[1]->Liste(), Liste[2]->Liste(), Liste[3]->Liste(),
                                  Liste[4]->Liste()})
      if (liste->DonnerNumeroColonne(l.Colonne) > 0) liste->DefinirLargeurColonneParNom(l.Colonne, l.Largeur[c]);
  // Comes after the widths from the table, because setting those later would undo the widening
  // that lets long subject names show whole.
  ListeAbsenceDetailParMatiere->ElargirColonnesAuContenu();
  // The totals stand under their columns: 1 to 4 as the absence list's, the last over its statuses
  // and its tick.
  TLumStringList& t = *ListeRecapTotAbsence;
  // The totals columns exist only once the absence columns have been defined; before that there is
  // nothing to align.
  if (t.DonnerNombreColonnes() == 5) {
    const char* noms[4] = {"1_A", "2_A", "3_A", "4_A"};
    for (int32_t i = 0; i < 4; ++i) t.DefinirLargeurColonne(i + 1, a.DonnerLargeurColonneParNom(noms[i]));
    // The fifth total covers the three statuses and the tick. In window class 6 without the
    // detail, the table's widths give 100 + 100 + 100 + 70, and with the starting 7 the column is
    // 377 wide.
    int32_t reste = 7;
    for (const char* nom : {"6_A", "7_A", "8_A", "5_A"}) reste += a.DonnerLargeurColonneParNom(nom);
    t.DefinirLargeurColonne(5, reste);
  }
  // The counting combo keeps clear of the scroll box's bar.
  PanelVide->SetVisible(false);
  ReplacerControles(*this);
  int32_t hauteurListes = 0;
  for (int32_t i : {int32_t(lraAbsences), int32_t(lraRetards), int32_t(lraAbsencesRepas)})
    if (PanelListe[i]->Visible()) hauteurListes += PanelListe[i]->Height();
  if (hauteurListes > ScrollFondAffichage->ClientHeight()) {
    PanelVide->SetVisible(true);
    ReplacerControles(*this);
  }
}

// The first half of the drawing protocol: turns a cell into a rank in key 3 and makes that row
// current. With one title row and 7 rows of earlier kinds, grid row 3 gives 3 - 1 + 1 + 7 = 10.
// Each list keeps its own rank, since they all share one table.
bool TFicheAffichageRecapAbsRet::ListeSurAccederAuPremier(TComponent* Sender, TListCoord Cellule) {
  const int32_t i = NumeroListe(Sender);
  if (i < 0 || !LignesAbsRet) return false;
  const uint8_t genre = DonnerGenreListeRecap(TListeRecapAbsRet(i));
  rang_[i] = Cellule.Y - Liste[i]->Liste()->FixedRows() + 1 + RaLignesAvant(genre);
  return rang_[i] >= 1 && PositionnerXi(LignesAbsRet, 3, uint32_t(rang_[i]));
}
// The second half: moves one rank further from where this list left off, whatever row another list
// has made current in the meantime. The kind is not checked here; the number of rows set in
// Actualiser is what bounds the list.
bool TFicheAffichageRecapAbsRet::ListeSurAvancer(TComponent* Sender, TListCoord) {
  const int32_t i = NumeroListe(Sender);
  if (i < 0 || !LignesAbsRet) return false;
  return PositionnerXi(LignesAbsRet, 3, uint32_t(++rang_[i]));
}
// Saved ranks are stacked for each list, so saves may be nested as long as each is matched by a
// restore.
void TFicheAffichageRecapAbsRet::ListeSurSauverPointeurs(TComponent* Sender) {
  if (const int32_t i = NumeroListe(Sender); i >= 0) rangs_[i].push_back(rang_[i]);
}
// A restore without a matching save is ignored. A rank of 0 or less means no row had been reached,
// so the rank is restored but the table is not moved.
void TFicheAffichageRecapAbsRet::ListeSurRestaurerPointeurs(TComponent* Sender) {
  const int32_t i = NumeroListe(Sender);
  if (i < 0 || rangs_[i].empty()) return;
  rang_[i] = rangs_[i].back();
  rangs_[i].pop_back();
  if (LignesAbsRet && rang_[i] >= 1) PositionnerXi(LignesAbsRet, 3, uint32_t(rang_[i]));
}
// The selection decides which subjects are in bold and what the selected-time column shows, so the
// detail is recomputed and then repainted.
void TFicheAffichageRecapAbsRet::ListeSurSelection(TComponent*) {
  RemplirDetail();
  ListeAbsenceDetailParMatiere->Invalidate();
}
// Remembers the new sort column for later refreshes and reorders the rows already loaded, without
// reading the domain tables again. The name is cut to 30 characters, and an empty one leaves the
// previous order in place.
void TFicheAffichageRecapAbsRet::ListeSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges) {
  const int32_t i = NumeroListe(Sender);
  if (i < 0) return;
  const std::string colonne = Sender->DonnerColonneTri(1).substr(0, 30);
  if (colonne.empty()) return;
  ColonnesTriRecapAbsRet[i] = colonne;
  if (LignesAbsRet) TrierLignesRecap(TListeRecapAbsRet(i), colonne, ModeComptabilisation);
  Sender->Invalidate();
}
std::string TFicheAffichageRecapAbsRet::ListeLumHint(TComponent* Sender, int32_t Col, int32_t Row) {
  const int32_t i = NumeroListe(Sender);
  if ((i != lraAbsences && i != lraRetards) || !LignesAbsRet) return std::string();
  TLumStringList& l = *Liste[i]->Liste();
  if (Row < l.FixedRows()) return std::string();
  std::string nom;
  l.DonnerNomColonneAPosition(Col + 1, nom);
  const bool motif = nom == (i == lraAbsences ? "2_A" : "5_R");
  // Hints exist for the motive column of the two lists and for the date column of the absences; a
  // late's date column is named 1_R and so gets none.
  if (!motif && nom != "1_A") return std::string();
  // A hint can be asked for while another row is current, so the row's number is kept here and
  // read back at the end. A number of 0 means there was no current row to return to.
  const uint32_t courant = DonnerNumeroCourantXi(LignesAbsRet);
  std::string texte;
  const uint32_t rang = uint32_t(Row - l.FixedRows() + 1 + RaLignesAvant(DonnerGenreListeRecap(TListeRecapAbsRet(i))));
  if (PositionnerXi(LignesAbsRet, 3, rang)) {
    if (motif) {
      texte = DonnerTexteMotifLigne(i == lraAbsences);
    } else {
      // The full period text is read from the absence record itself, so that table is moved to it
      // for the duration of this block.
      TTableDomaine::TPosition p(TableAbsence());
      if (PositionnerAbsence(LigneAbsRetCourante().NumeroArticle)) texte = DonnerTextePeriodeAbsence();
    }
  }
  if (courant != 0) LireArticleXi(LignesAbsRet, courant);
  return TexteBaseVersEcran(texte);
}
// Same protocol as the row lists, on key 1 of the detail table. That table serves a single list,
// so no rows of other kinds have to be skipped.
bool TFicheAffichageRecapAbsRet::DetailSurAccederAuPremier(TLumCustomAbstractList*, TListCoord Cellule) {
  rangDetail_ = Cellule.Y - ListeAbsenceDetailParMatiere->FixedRows() + 1;
  return DetailParMatiere && rangDetail_ >= 1 && PositionnerXi(DetailParMatiere, 1, uint32_t(rangDetail_));
}
bool TFicheAffichageRecapAbsRet::DetailSurAvancer(TLumCustomAbstractList*, TListCoord) {
  return DetailParMatiere && PositionnerXi(DetailParMatiere, 1, uint32_t(++rangDetail_));
}
void TFicheAffichageRecapAbsRet::DetailSurSauverPointeurs(TLumCustomAbstractList*) { rangsDetail_.push_back(rangDetail_); }
// As for the row lists, an unmatched restore is ignored and a rank below 1 does not move the
// table.
void TFicheAffichageRecapAbsRet::DetailSurRestaurerPointeurs(TLumCustomAbstractList*) {
  if (rangsDetail_.empty()) return;
  rangDetail_ = rangsDetail_.back();
  rangsDetail_.pop_back();
  if (DetailParMatiere && rangDetail_ >= 1) PositionnerXi(DetailParMatiere, 1, uint32_t(rangDetail_));
}
// The totals row has no scroll bar of its own, so it copies the absence list's left column to keep
// each total under its column.
void TFicheAffichageRecapAbsRet::ListeRecapAbsenceTopLeftChanged(TComponent*) {
  ListeRecapTotAbsence->DefinirColonneGauche(Liste[lraAbsences]->Liste()->LeftCol());
}

// ---------------------------------------------------------------- opening and closing

void ReinitialiserChoixAbsRet() { EtatAbsRet().ChoixAbsRet = carAbsencesEtRetards; }

// Builds and docks a new form, or does nothing when the recap is already open. The parent may be
// null, in which case the panel stays in its own form.
void AfficherRecapAbsRet(TWinControl* parent) {
  if (RecapAbsRetOuvert) return;
  // The form from the previous opening may still be waiting in the list of forms to free. It is
  // deleted here only if it was taken out of that list, which prevents a second release later.
  if (RetirerFicheALiberer(FicheAffichageRecapAbsRet)) delete FicheAffichageRecapAbsRet;
  // Has to be set before the refresh at the end, which does nothing while the recap is marked as
  // closed.
  RecapAbsRetOuvert = true;
  FicheAffichageRecapAbsRet = new TFicheAffichageRecapAbsRet(&Application());
  TFicheAffichageRecapAbsRet& f = *FicheAffichageRecapAbsRet;
  // The panel stays hidden until it has been docked and the row table exists again, so no painter
  // is called in between.
  f.PanelAffichageRecapAbsRet->SetVisible(false);
  if (parent) DockerEmpile(f, *f.PanelAffichageRecapAbsRet, *parent, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelTitreAbsence->SetVisible(true);
  f.PanelChoix->SetVisible(true);
  CreerLignesAbsRet(LignesAbsRet);
  f.PanelAffichageRecapAbsRet->SetVisible(true);
  ActualiserRecapAbsRet();
}

// Does nothing while the recap is closed, so the selection hook can call it at any time.
void ActualiserRecapAbsRet() {
  if (!RecapAbsRetOuvert || !FicheAffichageRecapAbsRet) return;
  FicheAffichageRecapAbsRet->Actualiser(ElevesSelectionnesAbsRet());
}

// Also requires the row table, because sizes are computed from lists whose content
// DesactiverRecapAbsRet has freed when the table is null.
void RetaillerRecapAbsRet() {
  if (!RecapAbsRetOuvert || !FicheAffichageRecapAbsRet || !LignesAbsRet) return;
  FicheAffichageRecapAbsRet->Retailler();
}

// Frees the rows and the detail but keeps the form. The painters test both tables, so a late
// repaint draws empty cells instead of reading freed memory.
void DesactiverRecapAbsRet() {
  if (FicheAffichageRecapAbsRet) FicheAffichageRecapAbsRet->Hide();
  DetruireLignesAbsRet(LignesAbsRet);
  DetruireDetailParMatiere();
}

// Closes the recap in an order that matters: hide the panel, free the tables, move the panel back
// from the host window into its own form, then queue the form for release. Once back home, the
// panel goes away with its form and no longer depends on the host.
void MasquerRecapAbsRet() {
  if (!RecapAbsRetOuvert) return;
  TFicheAffichageRecapAbsRet& f = *FicheAffichageRecapAbsRet;
  f.PanelAffichageRecapAbsRet->SetVisible(false);
  DesactiverRecapAbsRet();
  DockerEmpile(f, *f.PanelAffichageRecapAbsRet, f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelAffichageRecapAbsRet->SetVisible(true);
  f.PanelChoix->SetVisible(false);
  // The form is queued and not deleted on the spot. The global pointer still refers to it, which
  // is what lets AfficherRecapAbsRet find and delete it at the next opening.
  AjouterFicheALiberer(FicheAffichageRecapAbsRet, FicheAffichageRecapAbsRet);
  RecapAbsRetOuvert = false;
}

// Registers the form's description and installs the hooks through which other screens reach the
// recap without calling it directly. Both hooks may run when no recap exists, so they check the
// state themselves.
void EnregistrerFicheRecapAbsRet() {
  EnregistrerDescriptionFiche("FicheAffichageRecapAbsRet", DescriptionRecapAbsRet, GestionnairesRecapAbsRet());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.ActualiserRecapAbsRetSurSelection.Installer(UNITE_RECAP_ABS_RET, [] { ActualiserRecapAbsRet(); });
  // The students list makes room for the recap only in the school-life absences window.
  c.RecapAbsRetAffiche.Installer(UNITE_RECAP_ABS_RET, [] {
    return RecapAbsRetOuvert && FicheAffichageRecapAbsRet && FicheAffichageRecapAbsRet->EnFenetreAbsencesVS;
  });
}

}  // namespace korvale
