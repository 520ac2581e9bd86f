/*
 * Fills a temporary table with one record per student of the chosen classes or groups, then gives
 * the records two sort values for the list's column. Base reads go through the source object that
 * SourceListeEleves returns, so another source can stand in for the domain's tables. The work has
 * a fixed order: create the table and its keys, add the members, compute the sort values;
 * ConstruireListeEleves runs all three. The current record lies at the start of the table's own
 * memory, so adding or reading a record overwrites what EleveListeCourant refers to.
 */
#include "screens/people/KorEleveListe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/HoteEcrans.h"

namespace korvale {

namespace {
// Larger than any real position, so records that carry it come last in the ascending sort key.
constexpr int32_t KorEleveListePlusGrand = std::numeric_limits<int32_t>::max();

// Drops the time of day: 45000.75 gives 45000.
int32_t KorEleveListeJour(double date) { return static_cast<int32_t>(std::trunc(date)); }

// The position of a record in a key of a base table (0: none).
uint32_t KorEleveListePosition(const TTableDomaine& table, uint32_t numero, int32_t cle) {
  // A closed table or number 0 gives 0 without searching the key.
  return table.Xi() && numero ? DonnerPositionArticleXi(table.Xi(), numero, cle) : 0;
}
}  // namespace

// ---------------------------------------------------------------- the domain's source
double TSourceListeEleves::DebutAnnee() { return DonnerDebutAnneeScolaireClasses(); }

// The genre is not consulted: classes and groups share one displayed period. An end of 0 or less
// counts as no period, and both dates are then replaced by those of the school year.
void TSourceListeEleves::DonnerPeriode(uint8_t, double& debut, double& fin) {
  DonnerDatesPeriodeAffichee(debut, fin);
  if (fin <= 0) {
    debut = DonnerDebutAnneeScolaireClasses();
    fin = DonnerFinAnneeScolaireClasses();
  }
}

std::vector<uint32_t> TSourceListeEleves::Eleves(uint8_t genre, uint32_t numero, double debut, double fin) {
  std::vector<uint32_t> eleves;
  // The walk makes the student it has reached current in the student table, so the number is read
  // there. Returning false lets the walk go on.
  const auto ajouter = [&] {
    eleves.push_back(TableEleve().NumeroCourant());
    return false;
  };
  if (genre == GenreListeClasses)
    ParcourirElevesDeClasse(numero, false, debut, fin, ajouter);
  else
    ParcourirElevesDeGroupe(numero, false, debut, fin, ajouter);
  return eleves;
}

// The relation record is read only once the membership is confirmed and the relation table is
// placed on it; otherwise the result stays empty, with both dates 0. The dates are cut to the
// requested period: a membership over days 10 to 50 asked for 20 to 40 gives 20 to 40.
TAppartenanceListe TSourceListeEleves::Appartenance(uint8_t genre, uint32_t numero, uint32_t eleve, double debut,
                                                    double fin) {
  TAppartenanceListe a;
  if (genre == GenreListeClasses) {
    if (!EstEleveDansClasse(eleve, numero, debut, fin) || !PositionnerRelationClasseEleveSurPeriode(eleve, numero, debut, fin))
      return a;
    const TArticleRelationClasseEleve& r = RelationClasseEleveCourante();
    a = {true, std::max(r.Debut, debut), std::min(r.Fin, fin)};
  } else {
    if (!EstEleveDansGroupe(eleve, numero, debut, fin) || !PositionnerRelationGroupeEleveSurPeriode(eleve, numero, debut, fin))
      return a;
    const TArticleRelationGroupeEleve& r = RelationGroupeEleveCourante();
    a = {true, std::max(r.Debut, debut), std::min(r.Fin, fin)};
  }
  return a;
}

uint32_t TSourceListeEleves::DerniereClasse(uint32_t eleve, double debut, double fin, double& finClasse) {
  finClasse = DonnerFinDerniereClasseDeEleve(eleve, debut, fin);
  return DonnerDerniereClasseDeEleve(eleve, debut, fin);
}

bool TSourceListeEleves::EstDansClasseSurAnnee(uint32_t eleve, uint32_t classe) {
  return EstEleveDansClasseSurAnnee(eleve, classe);
}

// Position in key 2 of the student table. EleveDeRang reads the same key the other way, so both
// must keep using the same key number.
uint32_t TSourceListeEleves::RangEleve(uint32_t eleve) { return KorEleveListePosition(TableEleve(), eleve, 2); }
std::string TSourceListeEleves::Nom(uint32_t eleve) {
  return ExisteEleve(eleve) ? CopieArticle<TArticleEleve>(TableEleve(), eleve).Nom.Lire() : std::string();
}
std::string TSourceListeEleves::Prenom(uint32_t eleve) {
  return ExisteEleve(eleve) ? CopieArticle<TArticleEleve>(TableEleve(), eleve).Prenom.Lire() : std::string();
}
double TSourceListeEleves::DateNaissance(uint32_t eleve) {
  return ExisteEleve(eleve) ? CopieArticle<TArticleEleve>(TableEleve(), eleve).DateNaissance : 0;
}

int32_t TSourceListeEleves::RangClasseMinimal(uint32_t eleve, double debut, double fin) {
  int32_t rang = 0;
  for (uint32_t classe : ListerClassesDeEleve(eleve, debut, fin)) {
    const int32_t r = static_cast<int32_t>(KorEleveListePosition(TableClasse(), classe, 2));
    // In `rang`, 0 means nothing found yet, and classes without a position are skipped: positions
    // 7, 0 and 4 give 4.
    if (r > 0 && (rang == 0 || r < rang)) rang = r;
  }
  return rang;
}

// The student's current-year option of that rank, through the subject-student relation; the
// relations table keeps its position.
int32_t TSourceListeEleves::RangMatiereOption(uint32_t eleve, int32_t rang) {
  if (rang < 1 || eleve == 0 || !TableRelationMatiereEleve().Xi()) return 0;
  uint32_t matiere = 0;
  {
    // The guard ends with this block, so the subject number is copied out before the relations
    // table returns to its former record. With no relation found, the number stays 0 and so does
    // the result.
    TTableDomaine::TPosition position(TableRelationMatiereEleve());
    if (PositionnerRelationMatiereEleveDeRang(static_cast<uint32_t>(rang), eleve))
      matiere = RelationMatiereEleveCourante().Matiere;
  }
  return static_cast<int32_t>(KorEleveListePosition(TableMatiere(), matiere, 2));
}
bool TSourceListeEleves::ClasseOuGroupeDuCours(uint8_t& genre, uint32_t& numero) {
  if (!TableCours().Xi() || TableCours().NumeroCourant() == 0) return false;
  // Record 1 of the classes and groups is the blank one: a course in it has none.
  const TArticleCours& c = CoursCourant();
  // The class wins over the group. Classe 1 with Groupe 6 gives genre 4 and number 6; with both at
  // 1 the number is 0 and the function returns false.
  genre = c.Classe > 1 ? GenreListeClasses : GenreListeGroupes;
  numero = c.Classe > 1 ? c.Classe : c.Groupe > 1 ? c.Groupe : 0;
  return numero != 0;
}

uint32_t TSourceListeEleves::EleveDeRang(uint32_t rang) {
  return TableEleve().Xi() && rang ? DonnerArticleALaPositionXi(TableEleve().Xi(), rang, 2) : 0;
}

// ---------------------------------------------------------------- the store
TEtatListeEleves& EtatListeEleves() {
  static TEtatListeEleves etat;
  return etat;
}

TSourceListeEleves& SourceListeEleves() {
  static TSourceListeEleves domaine;
  // Source is looked up at each call, so a replacement takes effect at once. It is not owned here
  // and must outlive its use.
  return EtatListeEleves().Source ? *EtatListeEleves().Source : domaine;
}

// The saved positions go with the table, since their record numbers mean nothing in the next one.
// The null pointer is what the other functions test to know that no table exists.
void DetruireListeEleves() {
  TEtatListeEleves& e = EtatListeEleves();
  if (e.Table) DetruireXi(e.Table);
  e.Table = nullptr;
  e.Pile.clear();
}

void CreerListeEleves() {
  TEtatListeEleves& e = EtatListeEleves();
  DetruireListeEleves();
  // The table must exist before its keys are defined: the segments are described by the addresses
  // of fields inside its current record.
  CreerXi(e.Table, 0, sizeof(TEleveListe), 3);
  TEleveListe& l = EleveListeCourant();
  // Key 1 is unique, so a student who belongs to two of the selected classes cannot have two
  // records.
  DefinirCleXi(e.Table, 1, 1, true);
  DefinirSegmentCleXi(e.Table, 1, 1, &l.RangEleve, sizeof l.RangEleve, ComparerEntiers);
  DefinirCleXi(e.Table, 2, 3, false);
  DefinirSegmentCleXi(e.Table, 2, 1, &l.CleTri, sizeof l.CleTri, ComparerEntiers);
  DefinirSegmentCleXi(e.Table, 2, 2, &l.TexteTri, sizeof l.TexteTri, ComparerChainesSansCasse);
  // The last segment settles ties by name rank, so students with equal sort values stay in name
  // order.
  DefinirSegmentCleXi(e.Table, 2, 3, &l.RangEleve, sizeof l.RangEleve, ComparerEntiers);
  DefinirCleXi(e.Table, 3, 2, false);
  DefinirSegmentCleXi(e.Table, 3, 1, &l.NomEleve, sizeof l.NomEleve, ComparerChainesSansCasse);
  DefinirSegmentCleXi(e.Table, 3, 2, &l.RangEleve, sizeof l.RangEleve, ComparerEntiers);
}

void TerminerListeEleves() {
  DetruireListeEleves();
  AppelerCrochetEcran(CrochetsEcrans().LibererTableResultats);
}

void SauverPositionListeEleves() {
  TEtatListeEleves& e = EtatListeEleves();
  // Without a table a 0 is pushed, so that each save still has its matching restore.
  e.Pile.push_back(e.Table ? DonnerNumeroCourantXi(e.Table) : 0);
}

void RestaurerPositionListeEleves() {
  TEtatListeEleves& e = EtatListeEleves();
  // The stack is empty after the table has been destroyed or rebuilt, and the restore then does
  // nothing. A saved 0 is taken off the stack but leaves the current record as it is.
  if (e.Pile.empty()) return;
  const uint32_t numero = e.Pile.back();
  e.Pile.pop_back();
  if (e.Table && numero) LireArticleXi(e.Table, numero);
}

namespace {

// The record of a student, its sort values empty.
TEleveListe KorEleveListeNouveau(uint32_t eleve) {
  TSourceListeEleves& s = SourceListeEleves();
  TEleveListe l{};
  // The record holds the student's rank, not his number; CalculerClesDeTri finds the student again
  // through EleveDeRang.
  l.RangEleve = s.RangEleve(eleve);
  l.NomEleve.Ecrire(s.Nom(eleve));
  return l;
}

void KorEleveListeAjouter(const TEleveListe& l) {
  PXi t = EtatListeEleves().Table;
  // AjouterXi adds the current record, so the prepared one is first copied over it. The copy
  // relies on the packed layout that the header asserts.
  std::memcpy(t, &l, sizeof l);
  AjouterXi(t);
}

// A student in the group during the displayed period gets his dates within that period. One who is
// in it only at another time of the year is dropped when AfficherTousLesEleves is 0, else listed
// with his dates over the school year and marked HorsPeriode.
void AjouterEleveDeGroupe(uint32_t groupe, uint32_t eleve, double debutAnnee) {
  TSourceListeEleves& s = SourceListeEleves();
  double debut = 0, fin = 0;
  s.DonnerPeriode(GenreListeGroupes, debut, fin);
  TEleveListe l = KorEleveListeNouveau(eleve);
  const TAppartenanceListe periode = s.Appartenance(GenreListeGroupes, groupe, eleve, debut, fin);
  if (periode.Existe) {
    l.DateEntree = periode.Debut;
    l.DateSortie = periode.Fin;
  } else {
    if (!EtatListeEleves().AfficherTousLesEleves) return;
    const TAppartenanceListe annee = s.Appartenance(GenreListeGroupes, groupe, eleve, debutAnnee, debutAnnee + 364);
    l.DateEntree = annee.Debut;
    l.DateSortie = annee.Fin;
  }
  l.HorsPeriode = !periode.Existe;
  // The membership is tested on the period's last day alone: for a period of days 100 to 130, a
  // student who left on day 120 is marked as gone although he was there during it.
  l.SortiPeriode = !s.Appartenance(GenreListeGroupes, groupe, eleve, fin, fin).Existe;
  KorEleveListeAjouter(l);
}

// Follows the same path as AjouterEleveDeGroupe, but also looks at the student's last class in the
// period, to tell where a student outside the period is and whether he was still here at its end.
void AjouterEleveDeClasse(uint32_t classe, uint32_t eleve, double debutAnnee) {
  TSourceListeEleves& s = SourceListeEleves();
  double debut = 0, fin = 0;
  s.DonnerPeriode(GenreListeClasses, debut, fin);
  TEleveListe l = KorEleveListeNouveau(eleve);
  double finDerniere = 0;
  const uint32_t derniere = s.DerniereClasse(eleve, debut, fin, finDerniere);
  const TAppartenanceListe periode = s.Appartenance(GenreListeClasses, classe, eleve, debut, fin);
  l.HorsPeriode = !periode.Existe;
  if (periode.Existe) {
    // The displayed period may begin before the school year; the entry date shown does not.
    l.DateEntree = std::max(periode.Debut, debutAnnee);
    l.DateSortie = periode.Fin;
  } else {
    if (!EtatListeEleves().AfficherTousLesEleves) return;
    const TAppartenanceListe annee = s.Appartenance(GenreListeClasses, classe, eleve, debutAnnee, debutAnnee + 364);
    l.DateEntree = annee.Debut;
    l.DateSortie = annee.Fin;
    // Names the student's class during the period when he joins this one only later: with a period
    // ending on day 100 and an entry on day 120, his class before day 100 is recorded. It is also
    // named when he left before the period's end and EstDansClasseSurAnnee no longer finds him in
    // this class.
    if (l.DateEntree > fin || (l.DateSortie < fin && !s.EstDansClasseSurAnnee(eleve, classe))) l.DerniereClasse = derniere;
  }
  // The student counts as present only if this is his last class of the period and it lasts to the
  // period's final day. Whole days are compared, so a time of day in either date does not matter.
  l.SortiPeriode = !(derniere == classe && KorEleveListeJour(finDerniere) >= KorEleveListeJour(fin));
  KorEleveListeAjouter(l);
}

void KorEleveListeAjouterEleves(uint8_t genre, uint32_t numero) {
  TSourceListeEleves& s = SourceListeEleves();
  const double annee = s.DebutAnnee();
  // Students are asked for over the whole school year, not the displayed period, so that those
  // outside the period also reach the functions that decide whether to list them. Adding 364 gives
  // 365 days, both ends included.
  for (uint32_t eleve : s.Eleves(genre, numero, annee, annee + 364)) {
    if (genre == GenreListeClasses)
      AjouterEleveDeClasse(numero, eleve, annee);
    else
      AjouterEleveDeGroupe(numero, eleve, annee);
  }
}

// The option rank a column names ("1" to "12"), else 0.
int32_t KorEleveListeRangOption(const std::string& colonne) {
  // Two characters at most reach stoi, which keeps the number small: "12" gives 12, while "0",
  // "13" and "ColDateFin" give 0.
  if (colonne.empty() || colonne.size() > 2 || !std::all_of(colonne.begin(), colonne.end(), ::isdigit)) return 0;
  const int32_t rang = std::stoi(colonne);
  return rang >= 1 && rang <= 12 ? rang : 0;
}

}  // namespace

void ConstruireListeEleves(uint8_t genre, const std::vector<uint32_t>& liste, bool depuisCours) {
  CreerListeEleves();
  RemplirTableMembres(genre, liste, depuisCours);
  CalculerClesDeTri();
}

void RemplirTableMembres(uint8_t genre, const std::vector<uint32_t>& liste, bool depuisCours) {
  TEtatListeEleves& e = EtatListeEleves();
  // An existing table is kept and not emptied, so records add to those already there;
  // ConstruireListeEleves recreates it first for that reason.
  if (!e.Table) CreerListeEleves();
  // CalculerClesDeTri later asks for the displayed period with this genre, so it is set before
  // sorting.
  e.GenreListe = genre;
  e.IndiceColonneTri = 0;
  if (!depuisCours) {
    for (uint32_t numero : liste) KorEleveListeAjouterEleves(genre, numero);
  } else {
    uint8_t genreCours = 0;
    uint32_t numero = 0;
    if (SourceListeEleves().ClasseOuGroupeDuCours(genreCours, numero)) KorEleveListeAjouterEleves(genreCours, numero);
  }
}

void CreerTableMembres() { CreerListeEleves(); }
void TrierTableMembres() { CalculerClesDeTri(); }

void CalculerClesDeTri() {
  TEtatListeEleves& e = EtatListeEleves();
  if (!e.Table) return;
  TSourceListeEleves& s = SourceListeEleves();
  TGardePositionXi positions({TableEleve().Xi(), e.Table});
  double debut = 0, fin = 0;
  s.DonnerPeriode(e.GenreListe, debut, fin);
  const std::string& colonne = e.ColonneTri;
  const int32_t rangOption = KorEleveListeRangOption(colonne);
  const uint32_t nombre = DonnerNombreArticlesXi(e.Table);
  // Records are walked by number and not along key 2, because the loop changes the very values
  // that key 2 is ordered by.
  for (uint32_t numero = 1; numero <= nombre; ++numero) {
    if (!LireArticleXi(e.Table, numero)) continue;
    TEleveListe& l = EleveListeCourant();
    const uint32_t eleve = s.EleveDeRang(l.RangEleve);
    // Emptied for each record, so that no first name from an earlier sort still weighs on the
    // order.
    l.TexteTri.Ecrire("");
    if (colonne == "ColPrenomEleve") {
      // The same number for all students leaves the order to the text, the second segment of the
      // key.
      l.CleTri = KorEleveListePlusGrand;
      l.TexteTri.Ecrire(s.Prenom(eleve));
    } else if (colonne == "ColDateNaissanceEleve") {
      l.CleTri = KorEleveListeJour(s.DateNaissance(eleve));
    } else if (colonne == "ColClasseEleve") {
      const int32_t rang = s.RangClasseMinimal(eleve, debut, fin);
      // A student with no class over the period goes last instead of first, as 0 would place him.
      l.CleTri = rang > 0 ? rang : KorEleveListePlusGrand;
    } else if (colonne == "ColDateDebut") {
      l.CleTri = KorEleveListeJour(l.DateEntree);
    } else if (colonne == "ColDateFin") {
      l.CleTri = KorEleveListeJour(l.DateSortie);
    } else if (rangOption > 0) {
      const int32_t rang = s.RangMatiereOption(eleve, rangOption);
      // Position 1 counts as no option, like 0: both send the student to the end.
      l.CleTri = rang > 1 ? rang : KorEleveListePlusGrand;
    } else {
      // "ColNomEleve" and any other column: name order.
      l.CleTri = static_cast<int32_t>(l.RangEleve);
    }
    ModifierXi(e.Table);
  }
}

}  // namespace korvale
