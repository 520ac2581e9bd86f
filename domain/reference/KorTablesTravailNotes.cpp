/*
 * Builds two in-memory tables for the current student in one service: the points of a grade graph
 * and the rows of an appreciation grid. The graph preparation recreates its table, adds the
 * assignment points, moves the period selection to add summary points, then computes the yearly
 * averages. The grid preparation gets report cards and appreciations through hooks. Results stay
 * in the globals of travailnotes, which the accessors hand out, so a preparation must run before
 * its results are read.
 */
#include "domain/reference/KorTablesTravailNotes.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorListeNotesMoyenne.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorProfesseur.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace travailnotes {

// The handle also serves as the address of the table's current record, which is what PointCourant
// reads and what the key segments point into.
PXi g_graphe = nullptr;
PXi g_appreciations = nullptr;
TValeursAnnuellesGraphe g_annuelles;
TEtatAppreciationsEleve g_etat;

// A work table made again, empty, with its keys: each key a list of (field offset, width,
// comparer) segments.
struct TSegmentTravail {
  size_t Decalage;
  int32_t Largeur;
  TComparateurCle Comparer;
};
struct TCleTravail {
  bool Unique;
  std::vector<TSegmentTravail> Segments;
};
// Keys and segments are numbered from 1, hence the + 1 on both indexes. A segment is given as an
// address inside the record buffer, so the keys can be defined only after CreerXi has supplied the
// new handle.
void RecreerTable(PXi& xi, int32_t taille, const std::vector<TCleTravail>& cles) {
  DetruireXi(xi);
  CreerXi(xi, 0, taille, int32_t(cles.size()));
  for (size_t c = 0; c < cles.size(); ++c) {
    DefinirCleXi(xi, int32_t(c + 1), int32_t(cles[c].Segments.size()), cles[c].Unique);
    for (size_t s = 0; s < cles[c].Segments.size(); ++s) {
      const TSegmentTravail& g = cles[c].Segments[s];
      DefinirSegmentCleXi(xi, int32_t(c + 1), int32_t(s + 1), xi + g.Decalage, g.Largeur, g.Comparer);
    }
  }
}

// Needs an existing table. The reference is to the record buffer itself: a search or a read
// replaces its content, and writing to it sets the values of the next search.
TPointGraphe& PointCourant() { return *reinterpret_cast<TPointGraphe*>(g_graphe); }

void InsererPoint(const TPointGraphe& p) { AjouterDepuisXi(g_graphe, &p); }

// Clears the whole record, filler bytes included, then marks the four grades as absent, because a
// 0 would read as a real grade. The date stays 0, the mark of a summary point, until an assignment
// sets it.
TPointGraphe NouveauPoint(uint32_t periode) {
  TPointGraphe p;
  std::memset(&p, 0, sizeof p);
  p.Periode = periode;
  p.ValeurEleve = p.Meilleure = p.Pire = p.ValeurClasse = int16_t(NOTE_AUCUNE);
  return p;
}

// The best and worst of a list, -2 both when it holds no real grade.
void ExtremesListe(const TListeNotesMoyenne& liste, TNote& meilleure, TNote& pire) {
  const bool reelle = std::any_of(liste.entrees.begin(), liste.entrees.end(), EstEntreeNoteReelle);
  meilleure = reelle ? DonnerNoteMaximale(liste) : NOTE_AUCUNE;
  pire = reelle ? DonnerNoteMinimale(liste) : NOTE_AUCUNE;
}

// The label of the sub-subject of `service` when it is a sub-service.
std::string LibelleSousMatiere(uint32_t service) {
  TArticleService a{};
  if (!LireService(service, a) || a.ServiceMatiere != 0 || TableSousMatiere().Xi() == nullptr) return {};
  std::string libelle;
  // The label is copied inside the callback, while the sub-subject is the current record.
  TableSousMatiere().SurReference(a.Matiere, [&] { return libelle = SousMatiereCourante().Nom.Lire(), true; });
  return libelle;
}

// The points of the assignments of `service` the student had in class `classe`.
void AjouterPointsDevoirs(uint32_t service, uint32_t classe) {
  const uint32_t eleve = TableEleve().NumeroCourant();
  ParcourirRelationsDevoirsDuService(service, {}, [&](const TArticleRelationDevoirService& r) {
    // The assignment and its number are copied before the nested walk over its grades, so the
    // values used afterwards don't depend on where the tables then stand.
    const TArticleDevoir d = DevoirCourant();
    const uint32_t devoir = TableDevoir().NumeroCourant();
    // Class and membership are judged at the assignment's date, so a student who changed class
    // keeps here the assignments dated from the time in this class.
    if (DonnerClasseDeEleveALaDate(eleve, d.Date) != classe || !EstEleveConcerneParService(service, classe, d.Date))
      return false;
    // The second period stands in when the first is 0; with neither, the assignment gives no
    // point.
    const uint32_t periode = r.Periode != 0 ? r.Periode : r.SecondePeriode;
    if (periode == 0) return false;
    TPointGraphe p = NouveauPoint(periode);
    p.SousMatiere.Ecrire(LibelleSousMatiere(r.Service));
    p.Date = d.Date;
    p.Bareme = d.Bareme;
    TListeNotesMoyenne notes;
    InitialiserListeNotesMoyenne(notes);
    // At most one of the two is true: an optional assignment with Bonus set counts as bonus and
    // not as optional.
    const bool facultatif = d.Facultatif != 0 && d.Bonus == 0, bonus = d.Facultatif != 0 && d.Bonus != 0;
    ParcourirNotesDuDevoir(devoir, [&] {
      const TArticleNoteDEleve& n = NoteDEleveCourante();
      AjouterNoteListeNotesMoyenne(TNote(n.Note), d.Coefficient, facultatif, bonus, false, d.Bareme,
                                   d.RamenerSur20 != 0, notes);
      // The walk takes in the whole group's grades for the extremes and picks out the student's
      // own on the way. Without one, the value stays absent.
      if (n.Eleve == eleve) p.ValeurEleve = n.Note;
      return false;
    });
    TNote meilleure, pire;
    ExtremesListe(notes, meilleure, pire);
    p.Meilleure = int16_t(meilleure);
    p.Pire = int16_t(pire);
    p.ValeurClasse = d.Moyenne;
    InsererPoint(p);
    // The copy is made only if the first period gave the main point; otherwise the second period
    // has already been used. With periods 2 and 5, the point goes in at 2, then again at 5 - 3 =
    // 2, which the non-unique keys accept.
    if (r.Periode != 0 && r.SecondePeriode >= 1 && r.SecondePeriode <= 5) {
      p.Periode = r.SecondePeriode <= 3 ? r.SecondePeriode : r.SecondePeriode - 3;
      InsererPoint(p);
    }
    return false;
  });
}

// The averages of the service's students over the selection (yearly ones when `annuelles`):
// best, worst, the mean, and the current student's.
struct TMoyennesDuService {
  TNote Meilleure = NOTE_AUCUNE, Pire = NOTE_AUCUNE, Classe = NOTE_AUCUNE, Eleve = NOTE_AUCUNE;
};
// Relies on the current period selection, so the caller selects the period first. The student's
// number is saved before the walk, which makes the service's students current in turn for the
// calculation.
TMoyennesDuService MoyennesDuService(uint32_t service, uint32_t classe, bool annuelles) {
  TMoyennesDuService r;
  const uint32_t eleve = TableEleve().NumeroCourant();
  const auto calculer = [&] {
    return annuelles ? CalculerMoyennesAnnuellesEleveService(service, 0, 0).Ponderee
                     : CalculerMoyennesEleveService(service, 0, 0, true, true).Ponderee;
  };
  TListeNotesMoyenne liste;
  InitialiserListeNotesMoyenne(liste);
  ParcourirElevesDuService(service, DescriptionSelection().Debut, DescriptionSelection().Fin, [&] {
    // Averages enter the list with a coefficient of one and a scale of twenty, so the students
    // weigh the same.
    AjouterNoteListeNotesMoyenne(calculer(), NOTE_UN, false, false, false, NOTE_VINGT, false, liste);
    return false;
  });
  ExtremesListe(liste, r.Meilleure, r.Pire);
  r.Classe = CalculerMoyenne(liste, false, NOTE_UN, NOTE_UN, 0);
  if (eleve != 0) {
    TTableDomaine::TPosition position(TableEleve());
    // The student is read again because the calculation works on the current record of the student
    // table. The saved position gives the table back its place at the end of the block.
    if (LireArticleXi(TableEleve().Xi(), eleve)) r.Eleve = annuelles ? CalculerMoyennesAnnuellesEleveService(service, 0, classe).Ponderee
                                                                      : CalculerMoyennesEleveService(service, 0, classe, true, true).Ponderee;
  }
  return r;
}

}  // namespace travailnotes

using namespace travailnotes;

const TValeursAnnuellesGraphe& ValeursAnnuellesGraphe() { return g_annuelles; }
// A rebuild destroys the old handle, so callers must ask for it again after each preparation.
PXi TableGrapheNotes() { return g_graphe; }

// Key 1 puts a period's summary point, of date 0, ahead of its dated assignments. Neither key is
// unique, since several assignments may share a period and a date.
void CreerTableGrapheNotes() {
  RecreerTable(g_graphe, sizeof(TPointGraphe),
               {{false,
                 {{offsetof(TPointGraphe, Periode), 4, ComparerCardinaux},
                  {offsetof(TPointGraphe, Date), 8, ComparerReels}}},
                {false, {{offsetof(TPointGraphe, Date), 8, ComparerReels}}}});
}
void DetruireTableGrapheNotes() { DetruireXi(g_graphe); }

void PreparerGrapheNotesEleveService(uint32_t service, uint32_t classe) {
  CreerTableGrapheNotes();
  // Cleared before the early return, so a missing student table or an unknown service leaves an
  // empty graph and no values from the previous one.
  g_annuelles = {};
  if (TableEleve().Xi() == nullptr || !EstService(service)) return;
  AjouterPointsDevoirs(service, classe);

  // Must be made before the first change of selection below: it holds the screen's selection and
  // restores it on leaving the function.
  TSelectionPeriodeSauvee garde;
  std::vector<uint32_t> periodes;
  switch (DecoupageSelection()) {
    case 1: periodes = {1, 2, 3}; break;
    case 2: periodes = {4, 5}; break;
    default: periodes = {PeriodeSelectionnee()}; break;
  }
  for (size_t i = 0; i < periodes.size(); ++i) {
    SelectionnerPeriode(2, periodes[i]);
    const TMoyennesDuService m = MoyennesDuService(service, classe, false);
    // Points take the rank of the period and not its number: semesters 4 and 5 become 1 and 2.
    // Outside the two divisions, the single selected period becomes 1.
    TPointGraphe p = NouveauPoint(uint32_t(i + 1));
    p.Meilleure = int16_t(m.Meilleure);
    p.Pire = int16_t(m.Pire);
    p.ValeurClasse = int16_t(m.Classe);
    p.ValeurEleve = int16_t(m.Eleve);
    InsererPoint(p);
  }

  // Read before the selection becomes yearly, because the report-card values below follow the
  // division just summarised.
  const uint8_t decoupage = DecoupageSelection();
  SelectionnerPeriode(1, 6);
  const TMoyennesDuService a = MoyennesDuService(service, classe, true);
  g_annuelles.MoyenneEleve = a.Eleve;
  g_annuelles.Meilleure = a.Meilleure;
  g_annuelles.Pire = a.Pire;
  g_annuelles.MoyenneClasse = a.Classe;
  // Division 2 reads periods 4 and 5 into the first two values and leaves the third at 0; division
  // 1 reads 1 to 3; any other reads none, so the values count as identical.
  const uint32_t premiere = decoupage == 2 ? 4 : 1, nombre = decoupage == 2 ? 2 : decoupage == 1 ? 3 : 0;
  for (uint32_t k = 0; k < nombre; ++k) g_annuelles.ValeursPeriodes[k] = DonnerValeurPeriodeDeClasse(classe, premiere + k);
  // Comparing with the first value is enough: if any two differ, at least one differs from the
  // first.
  for (uint32_t k = 1; k < nombre; ++k)
    g_annuelles.ValeursDifferentes |= g_annuelles.ValeursPeriodes[k] != g_annuelles.ValeursPeriodes[0];
}

bool PositionnerPointGraphe(uint32_t periode) {
  if (g_graphe == nullptr) return false;
  PointCourant().Periode = periode;
  // The lowest possible date sorts before the summary point's 0, so the search lands on the
  // period's first point.
  PointCourant().Date = -DBL_MAX;
  RechercherXi(g_graphe, 1);
  // The period is compared again because the search may stop on a point of a later period.
  return StatutXi != 0 && DonnerNumeroCourantXi(g_graphe) != 0 && PointCourant().Periode == periode;
}

uint32_t CompterPointsGraphe(uint32_t periode) {
  if (!PositionnerPointGraphe(periode)) return 0;
  uint32_t nombre = 0;
  do {
    if (PointCourant().Periode != periode) break;
    // The summary point, of date 0, is passed over: a period with a summary and three dated
    // assignments counts 3. The count moves the table's current record.
    if (PointCourant().Date > 0) ++nombre;
  } while (LireSuivantXi(g_graphe, 1));
  return nombre;
}
const TEtatAppreciationsEleve& EtatAppreciationsEleve() { return g_etat; }
PXi TableAppreciations() { return g_appreciations; }

void CreerTableAppreciations() {
  // The unique key allows one row for a given slot and column.
  RecreerTable(g_appreciations, sizeof(TLigneAppreciation),
               {{true,
                 {{offsetof(TLigneAppreciation, Genre), 4, ComparerCardinaux},
                  {offsetof(TLigneAppreciation, Colonne), 1, ComparerOctets}}}});
}
void DetruireTableAppreciations() { DetruireXi(g_appreciations); }

void PreparerAppreciationsEleveService(uint32_t service, uint32_t classe, bool appreciationsPermises) {
  // Returns before touching anything, so the table and the state of an earlier preparation remain.
  if (!appreciationsPermises) return;
  const TCrochetsAppreciationsEleve& c = CrochetsAppreciationsEleve();
  // Without the hook, the default report card has no displayed column and so produces no row.
  const auto bulletin = [&](uint32_t periode) { return c.BulletinPeriode ? c.BulletinPeriode(classe, periode) : TBulletinPeriode{}; };
  const auto appreciation = [&](uint32_t eleve, uint32_t periode, uint8_t colonne) {
    return c.Appreciation ? c.Appreciation(eleve, service, classe, periode, colonne) : 0u;
  };
  const auto inserer = [](uint32_t genre, uint32_t numero, uint8_t colonne) {
    TLigneAppreciation l{genre, numero, colonne, {0, 0, 0}};
    AjouterDepuisXi(g_appreciations, &l);
  };

  uint32_t premiere = 0, derniere = 0;
  // The range comes from the base's default division, not from the screen's selection. An unknown
  // division leaves 0, which the row loop tests for.
  switch (ParametresBase().DecoupageParDefaut) {
    case 1: premiere = 1, derniere = 3; break;
    case 2: premiere = 4, derniere = 5; break;
    case 3: premiere = derniere = 6; break;
    default: break;
  }
  CreerTableAppreciations();

  const uint32_t professeur = DonnerProfesseurConnecte();
  // The indicator is 1 only for a teacher numbered 2 or more who is not the class's head teacher
  // and for whom the rights call returns 0.
  g_etat.IndicateurProfesseur =
      professeur < 2 || EstProfesseurPrincipalDeClasse(professeur, classe)
          ? 0
          : uint8_t(ProfesseurSansDroitAppreciationsClasse(professeur, false) == 0 ? 1 : 0);

  std::fill(std::begin(g_etat.IndicateursPeriodes), std::end(g_etat.IndicateursPeriodes), uint8_t(0));
  // Semesters 4 and 5 fill the first two flags and the third stays 0. Other divisions, the yearly
  // one included, look at slots 1 to 3.
  const uint32_t debutDecoupage = premiere == 4 ? 4 : 1, nombre = premiere == 4 ? 2 : 3;
  for (uint32_t k = 0; k < nombre; ++k) {
    const TBulletinPeriode b = bulletin(debutDecoupage + k);
    g_etat.IndicateursPeriodes[k] = b.Existe && b.Indicateur1 != 0 && b.Indicateur2 == 0 ? 1 : 0;
  }
  // The first flag counts only beside a later one: 1, 0, 0 becomes 0, 0, 0, while 1, 1, 0 is kept.
  if (g_etat.IndicateursPeriodes[1] == 0 && g_etat.IndicateursPeriodes[2] == 0) g_etat.IndicateursPeriodes[0] = 0;

  const uint32_t eleve = TableEleve().Xi() != nullptr ? TableEleve().NumeroCourant() : 0;
  // The flags above are up to date even without a student; the selection and the table are then
  // left empty.
  g_etat.SelectionEleves.clear();
  if (eleve == 0) return;
  g_etat.SelectionEleves.push_back(eleve);
  // The test against 0 matters for an unknown division: with both bounds at 0, the loop would
  // otherwise run once for slot 0.
  for (uint32_t periode = premiere; periode != 0 && periode <= derniere; ++periode) {
    const TBulletinPeriode b = bulletin(periode);
    // A displayed column gets its row even when the appreciation number is 0, so the grid can show
    // an empty cell.
    for (uint8_t colonne : b.ColonnesAffichees) inserer(periode, appreciation(eleve, periode, colonne), colonne);
    // The extra column is added to all the slots of the range as soon as a period after the first
    // is flagged.
    if (g_etat.IndicateursPeriodes[1] != 0 || g_etat.IndicateursPeriodes[2] != 0)
      inserer(periode, appreciation(eleve, periode, COLONNE_PERIODES_SUIVANTES), COLONNE_PERIODES_SUIVANTES);
  }
  const uint32_t cloture = c.Cloture ? c.Cloture(classe) : 0;
  if (cloture != 0) inserer(GENRE_LIGNE_CLOTURE, cloture, COLONNE_CLOTURE);
}

// Drops both tables together with the values and flags computed with them, so that neither
// outlives the other.
void InitialiserTablesTravailNotes() {
  DetruireTableGrapheNotes();
  DetruireTableAppreciations();
  g_annuelles = {};
  g_etat = {};
}

}  // namespace korvale
