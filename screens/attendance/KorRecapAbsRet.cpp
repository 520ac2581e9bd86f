/*
 * Computes what the attendance recap lists show and sort by: a sort value per row, half-day and
 * lesson totals, cell texts, and a table of lesson time missed per subject. The row functions work
 * on the current record of the shared table LignesAbsRet, so that table must be filled and, for
 * the single-row functions, positioned before the call. Sorting, some totals and the detail walk
 * the rows of one kind and go back to the absence, lateness, visit, reason and subject tables for
 * what a row does not hold. These walks move the current records, and position guards put them
 * back.
 */
#include "screens/attendance/KorRecapAbsRet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "domain/orientation/homework/KorTravailAFaire.h"  // the day names
#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/MotifsCommuns.h"  // the day texts
#include "domain/structure/KorMatiere.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"

namespace korvale {

// Null until RemplirDetailParMatiere creates the table, and again after DetruireDetailParMatiere.
// DetailMatiereCourant dereferences it directly, so it needs an existing table.
PXi DetailParMatiere = nullptr;

namespace {

constexpr uint32_t kDernier = 0xFFFFFFFFu;

// Turns an ascending sort into a descending one: 0 becomes 0xFFFFFFFF and 3 becomes 0xFFFFFFFC, so
// larger counts get smaller sort values.
uint32_t Inverse(uint32_t valeur) { return ~valeur; }
// 0 for a settled row and 1 for an unsettled one, whatever non-zero value Reglee holds.
uint32_t NonReglee(const TLigneAbsRet& l) { return 1u - (l.Reglee != 0 ? 1u : 0u); }
// The position of record `numero` in key 2 of `table` (the table's own position untouched); 0 for
// no record.
uint32_t PositionCle2(TTableDomaine& table, uint32_t numero) {
  // The existence test comes first, so a reason or subject number whose record is gone sorts with
  // the rows that have none, at 0.
  PXi t = table.Xi();
  return t != nullptr && numero != 0 && EstArticleXi(t, numero) ? DonnerPositionArticleXi(t, numero, 2) : 0;
}
// Drops the time of day. Negative dates are raised to 0 because converting a negative double to an
// unsigned integer is undefined.
uint32_t JoursEntiers(TDateTime date) { return uint32_t(std::max(0.0, std::floor(date))); }

// The duration is read from the lateness record itself, through a copy that leaves the current
// record alone; 0 when the record cannot be read.
uint32_t DureeRetardLigne(const TLigneAbsRet& l) {
  TArticleRetard r{};
  PXi t = TableRetard().Xi();
  return t != nullptr && CopierArticleXi(t, l.NumeroArticle, &r) ? r.Duree : 0;
}
// A visit's minutes; one not yet back comes last.
uint32_t DureePassageLigne(const TLigneAbsRet& l) {
  TArticlePassageInfirmerie p{};
  PXi t = TablePassageInfirmerie().Xi();
  if (t == nullptr || !CopierArticleXi(t, l.NumeroArticle, &p) || p.HeureRetour == 0) return kDernier;
  // Times are fractions of a day: 10:00 to 10:20 is about 0.01389, times 1440 gives 20. Rounding
  // matters because the product can fall just below the whole minute. A return before the
  // departure counts as 0.
  return uint32_t(std::max(0.0, std::round((p.HeureRetour - p.HeureDepart) * 24 * 60)));
}
// Mode 2 takes the calculated half-days, 3 the report-card ones, and any other value the raw ones.
uint32_t DemiJourneesMode(const TLigneAbsRet& l, uint8_t mode) {
  return mode == 2 ? l.DemiJourneesCalculees : mode == 3 ? l.DemiJourneesBulletin : l.DemiJourneesBrutes;
}

// The text of a column sorted by rank, as the row shows it.
const uint8_t* ChampTexte(TLigneAbsRet& l, TListeRecapAbsRet liste, const std::string& colonne, size_t& taille) {
  // The pointer aims into the current row's buffer, so the caller must copy the bytes before
  // moving to another row. `taille` is written only when a text column is found; a null answer
  // tells the caller to sort by number.
  if (liste != lraInfirmerie) return nullptr;
  const auto champ = [&](auto& texte) {
    taille = sizeof texte;
    return reinterpret_cast<const uint8_t*>(&texte);
  };
  if (colonne == "2_INF") return champ(l.TexteMatiere);
  if (colonne == "4_INF") return champ(l.TexteAccompagnateur);
  if (colonne == "5_INF") return champ(l.TexteCommentaire);
  return nullptr;
}

// Each row of the list's kind current in turn (row table's position restored).
template <class F>
void PourLignesDuGenre(uint8_t genre, F&& f) {
  PXi t = LignesAbsRet;
  if (t == nullptr) return;
  TGardePositionXi garde(t);
  // The row numbers are gathered before `f` runs, so `f` may move the row table without upsetting
  // the walk. A row that can no longer be read by then is skipped.
  std::vector<uint32_t> numeros;
  for (bool ok = LirePremierXi(t, 0); ok; ok = LireSuivantXi(t, 0))
    if (LigneAbsRetCourante().Genre == genre) numeros.push_back(DonnerNumeroCourantXi(t));
  for (uint32_t numero : numeros)
    if (LireArticleXi(t, numero)) f(numero);
}

uint32_t PlaceDeDebutPeriode(TDateTime debut) { return uint32_t(std::max(0, DonnerPlaceDeDate(debut))); }
// Last place of the period's last day: if that day begins at place 40 and has 10 places, the
// answer is 49. A negative result becomes 0.
uint32_t PlaceDeFinPeriode(TDateTime fin) {
  return uint32_t(std::max(0, DonnerPlaceDeDate(fin) + std::max(1, DonnerPlacesParJour()) - 1));
}

// The lesson places per subject (subject table's second key order) of the current absence over
// [de, a] (its own start and effective end clipped to them); empty when it covers none of them.
std::vector<int32_t> PlacesParMatiereAbsence(uint32_t de, uint32_t a) {
  // Entry i of the result is for the subject at position i + 1 of key 2. An absence over places 38
  // to 52 asked for 40 to 49 is counted on 40 to 49 only.
  std::vector<int32_t> compteurs;
  const uint32_t numero = TableAbsence().NumeroCourant();
  const TArticleAbsence original = AbsenceCourante();
  const uint32_t debut = std::max(de, original.PlaceDebut), fin = std::min(a, DonnerFinEffective(original));
  if (debut > fin) return compteurs;
  // CompterCoursManquesParMatiere takes no bounds and works on the current absence, so the clipped
  // bounds are put in the record buffer for the time of the call.
  AbsenceCourante().PlaceDebut = debut;
  AbsenceCourante().PlaceFin = fin;
  CompterCoursManquesParMatiere(compteurs);
  // Reading the record again drops the clipped bounds; without this they would stay in the buffer
  // and a later write could store them.
  PositionnerAbsence(numero);
  return compteurs;
}

}  // namespace

uint8_t DonnerGenreListeRecap(TListeRecapAbsRet liste) {
  switch (liste) {
    case lraAbsences: return glaAbsence;
    case lraRetards: return glaRetard;
    case lraAbsencesRepas: return glaAbsenceRepas;
    case lraAbsencesInternat: return glaAbsenceInternat;
    case lraInfirmerie: return glaPassageInfirmerie;
  }
  // Reached only by a value outside the enumeration, which is treated as the absences list.
  return glaAbsence;
}

// Works on the current row. Smaller values are meant to come first, hence the inverted counts. A
// column without a case of its own falls back to the row's start place or day; the infirmary's
// text columns are ranked in TrierLignesRecap instead.
uint32_t DonnerValeurTriRecap(TListeRecapAbsRet liste, const std::string& colonne, uint8_t mode) {
  const TLigneAbsRet& l = LigneAbsRetCourante();
  switch (liste) {
    case lraAbsences:
      if (colonne == "2_A") return PositionCle2(TableMotifAbsence(), l.Motif);
      if (colonne == "3_A") return Inverse(l.PlacesCours);
      if (colonne == "4_A") return Inverse(DemiJourneesMode(l, mode));
      if (colonne == "5_A") return NonReglee(l);
      if (colonne == "6_A") return l.Recevable;
      if (colonne == "7_A") return l.HorsEtablissement;
      if (colonne == "8_A") return l.Sante;
      return l.PlaceDebut;
    case lraRetards:
      // The slot within the day, so latenesses sort by time whatever their date: place 43 with 10
      // places a day gives 3. The minimum of 1 avoids a division by zero.
      if (colonne == "2_R") return l.PlaceDebut % uint32_t(std::max(1, DonnerPlacesParJour()));
      if (colonne == "3_R") return DureeRetardLigne(l);
      if (colonne == "4_R") return PositionCle2(TableMatiere(), l.Matiere);
      if (colonne == "5_R") return PositionCle2(TableMotifRetard(), l.Motif);
      if (colonne == "6_R") return NonReglee(l);
      return l.PlaceDebut;
    case lraAbsencesRepas:
      if (colonne == "2_AR") return NonReglee(l);
      return JoursEntiers(l.DateDebut);
    case lraAbsencesInternat:
      if (colonne == "2_INT") return PositionCle2(TableMotifAbsence(), l.Motif);
      if (colonne == "3_INT") return NonReglee(l);
      return JoursEntiers(l.DateDebut);
    case lraInfirmerie:
      if (colonne == "3_INF") return DureePassageLigne(l);
      return l.PlaceDebut;
  }
  return l.PlaceDebut;
}

// Stores a sort value in each row of the list's kind; rows of other kinds keep theirs. All values
// are worked out before the first row is rewritten.
void TrierLignesRecap(TListeRecapAbsRet liste, const std::string& colonne, uint8_t mode) {
  PXi t = LignesAbsRet;
  if (t == nullptr) return;
  const uint8_t genre = DonnerGenreListeRecap(liste);
  // A column of text: the rows' ranks by their text without case (equal texts share a rank).
  std::vector<std::pair<std::vector<uint8_t>, uint32_t>> textes;
  // Set by ChampTexte and then used by the comparison; one value serves all rows because a single
  // column is sorted at a time.
  size_t taille = 0;
  PourLignesDuGenre(genre, [&](uint32_t numero) {
    if (const uint8_t* champ = ChampTexte(LigneAbsRetCourante(), liste, colonne, taille))
      textes.push_back({std::vector<uint8_t>(champ, champ + taille), numero});
  });
  const auto avant = [&](const auto& a, const auto& b) {
    return ComparerChainesSansCasse(a.first.data(), b.first.data(), int32_t(taille)) < 0;
  };
  std::stable_sort(textes.begin(), textes.end(), avant);
  std::vector<std::pair<uint32_t, uint32_t>> valeurs;  // row, sort value
  // A new rank is the index of the first row holding that text: "a", "b", "b", "c" get 0, 1, 1, 3.
  for (size_t i = 0, rang = 0; i < textes.size(); ++i) {
    if (i > 0 && avant(textes[i - 1], textes[i])) rang = i;
    valeurs.push_back({textes[i].second, uint32_t(rang)});
  }
  // No text was gathered: either the column sorts by number or the list has no row, in which case
  // this walk adds nothing.
  if (textes.empty())
    PourLignesDuGenre(genre, [&](uint32_t numero) { valeurs.push_back({numero, DonnerValeurTriRecap(liste, colonne, mode)}); });
  TGardePositionXi garde(t);
  for (const auto& [numero, valeur] : valeurs)
    if (LireArticleXi(t, numero)) {
      LigneAbsRetCourante().ValeurTri = valeur;
      ModifierXi(t);
    }
}

std::string DonnerTexteTotalDemiJourneesRecap(uint8_t mode, uint32_t eleve, TDateTime debut, TDateTime fin) {
  // Mode 2 adds up hundredths already held by the rows, so the student and the period are not used
  // here; a sum of 250 means 2.5 half-days.
  if (mode == 2) {
    uint64_t somme = 0;
    PourLignesDuGenre(glaAbsence, [&](uint32_t) { somme += LigneAbsRetCourante().DemiJourneesCalculees; });
    return somme == 0 ? "-" : TexteCentiemesRegional(int64_t(somme));
  }
  // Raw and report-card half-days of the student's absences, each counted within the period.
  const uint32_t de = PlaceDeDebutPeriode(debut), a = PlaceDeFinPeriode(fin);
  double somme = 0;
  if (TableAbsence().Xi() != nullptr) {
    TGardePositionXi garde(TableAbsence().Xi());
    ParcourirAbsencesDeEleve(eleve, [&] {
      somme += DonnerDureeAbsenceMode(mode == 3 ? 3 : 1, de, a);
      return false;
    });
  }
  if (somme == 0) return "-";
  // Report-card half-days are hundredths; raw ones whole half-days.
  return mode == 3 ? TexteCentiemesRegional(std::llround(somme)) : TexteNombreRegional(somme, 0);
}

// Adds the lesson places held by the absence rows and converts the total once, at the end; "-"
// stands for no lesson missed.
std::string DonnerTexteTotalHeuresCoursRecap() {
  int32_t places = 0;
  PourLignesDuGenre(glaAbsence, [&](uint32_t) { places += int32_t(LigneAbsRetCourante().PlacesCours); });
  if (places == 0) return "-";
  std::string texte;
  NombrePlacesVersTexteDuree(places, texte);
  return texte;
}

std::string DonnerTexteDateAbsenceInternat(TDateTime debut, TDateTime fin) {
  const auto jour = [](TDateTime date, bool longs) { return DonnerNomJour(DonnerJourSemaineDeDate(date) + 1, longs); };
  // Compared by whole days, so an absence that starts and ends on the same date at different times
  // gets the single-day text.
  if (JoursEntiers(debut) == JoursEntiers(fin)) return jour(debut, false) + " " + DonnerTexteJourDate(debut, false);
  return "du " + jour(debut, true) + " " + DonnerTexteJourDate(debut, false) + " au " + jour(fin, false) + " " +
         DonnerTexteJourDate(fin, false);
}

std::string DonnerTexteDateAbsenceRepas(TDateTime date, uint8_t repas) {
  std::string texte = DonnerNomJour(DonnerJourSemaineDeDate(date) + 1, true) + " " + DonnerTexteJourDate(date, false);
  // `repas` is a bit mask: 1 adds midday, 2 adds evening, and 3 adds both in that order.
  if (repas & 1) texte += " " + TraduireCleOuDefaut("KorAbsenceRepasMidi", "midi");
  if (repas & 2) texte += " " + TraduireCleOuDefaut("KorAbsenceRepasSoir", "soir") + " ";
  return texte;
}

std::string DonnerTexteMotifLigne(bool absenceSinonRetard) {
  const uint32_t motif = LigneAbsRetCourante().Motif;
  std::string texte;
  const auto lire = [&](auto& table, auto& courant) {
    if (motif == 0 || table.Xi() == nullptr) return;
    // The comma expression assigns the text and then returns true to SurReference. A reason number
    // with no record leaves `texte` empty.
    table.SurReference(motif, [&] { return texte = courant().Code.Lire() + " " + courant().Libelle.Lire(), true; });
  };
  if (absenceSinonRetard)
    lire(TableMotifAbsence(), MotifAbsenceCourant);
  else
    lire(TableMotifRetard(), MotifRetardCourant);
  // A lone space is what an empty code and an empty label produce, so it also counts as an unknown
  // reason.
  if (texte.empty() || texte == " ")
    return TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveMotifNonEncoreConne", "Motif non encore connu");
  return texte.substr(0, 31);
}

// ---------------------------------------------------------------- per-subject detail

TDetailMatiere& DetailMatiereCourant() { return *reinterpret_cast<TDetailMatiere*>(DetailParMatiere); }

// Clearing the handle makes a second call harmless and lets RemplirDetailParMatiere call this
// without knowing whether a table exists.
void DetruireDetailParMatiere() {
  if (DetailParMatiere) DetruireXi(DetailParMatiere);
  DetailParMatiere = nullptr;
}

// `selection` is a row number of LignesAbsRet, not an absence number. The old table is replaced at
// once, so when a source table is absent the caller still gets an empty one.
void RemplirDetailParMatiere(TDateTime debut, TDateTime fin, uint32_t selection) {
  DetruireDetailParMatiere();
  CreerXi(DetailParMatiere, 0, sizeof(TDetailMatiere), 1);
  // `d` refers to the new table's record buffer, so it can be taken only after the creation. The
  // key segment below is described by the address of its field.
  TDetailMatiere& d = DetailMatiereCourant();
  DefinirCleXi(DetailParMatiere, 1, 1, true);
  DefinirSegmentCleXi(DetailParMatiere, 1, 1, &d.Libelle, int32_t(sizeof d.Libelle), ComparerChainesSansCasse);
  if (LignesAbsRet == nullptr || TableAbsence().Xi() == nullptr || TableMatiere().Xi() == nullptr) return;
  const uint32_t de = PlaceDeDebutPeriode(debut), a = PlaceDeFinPeriode(fin);
  TGardePositionXi garde({TableAbsence().Xi(), TableMatiere().Xi()});
  std::vector<int32_t> total;
  std::vector<int32_t> choisie;
  PourLignesDuGenre(glaAbsence, [&](uint32_t numero) {
    if (!PositionnerAbsence(LigneAbsRetCourante().NumeroArticle)) return;
    const std::vector<int32_t> places = PlacesParMatiereAbsence(de, a);
    // The vectors may differ in length from one absence to the next, so the total grows to the
    // longest seen.
    if (places.size() > total.size()) total.resize(places.size(), 0);
    for (size_t i = 0; i < places.size(); ++i) total[i] += places[i];
    // The selected absence: from its start to its end, an open one to the period's last day.
    if (numero == selection) {
      // The selected absence is counted beyond the period's bounds, so its time for a subject can
      // exceed the total, which is clipped to the period.
      const uint32_t finSelection = AbsenceCourante().PlaceFin == PLACE_ABSENCE_OUVERTE ? a : AbsenceCourante().PlaceFin;
      choisie = PlacesParMatiereAbsence(AbsenceCourante().PlaceDebut, finSelection);
    }
  });
  for (size_t i = 0; i < total.size(); ++i) {
    if (total[i] == 0) continue;
    // Clears what the previous subject left in the buffer; AjouterXi then adds the buffer as a new
    // row.
    d = TDetailMatiere{};
    // Each entry under its own subject's label: the lesson counter files a study-hours lesson
    // under its subject record, whatever its place in the key.
    const uint32_t matiere = DonnerArticleALaPositionXi(TableMatiere().Xi(), uint32_t(i + 1), 2);
    TableMatiere().SurReference(matiere, [&] { return d.Libelle.Ecrire(MatiereCourante().Libelle.Lire()), true; });
    d.TempsTotal = uint32_t(NombrePlacesVersMinutes(total[i]));
    // `choisie` can be shorter than `total`, or empty when no row matches the selection; the time
    // then stays at its cleared value.
    if (i < choisie.size()) d.TempsSelection = uint32_t(NombrePlacesVersMinutes(choisie[i]));
    d.ConcerneSelection = d.TempsSelection != 0;
    if (d.TempsTotal != 0) AjouterXi(DetailParMatiere);
  }
}

}  // namespace korvale
