#include "screens/grades/KorAffResultat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

// The 6A maths service of MARTIN with the first trimester selected; the results context and the
// results hooks current, given back after each test.
class Resultats : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    crochets_ = CrochetsResultats();
    DonneesResultat = &donnees;
    ContexteServicesResultat = &donnees.Services;
  }
  void TearDown() override {
    ViderResultats();
    DonneesResultat = nullptr;
    ContexteServicesResultat = nullptr;
    CrochetsResultats() = crochets_;
    MoyennesDeTest::TearDown();
  }
  void Calculer(const std::vector<uint32_t>& selection) { CalculerResultats(selection, true); }
  // The row of a student; -1 when none.
  int Ligne(uint32_t eleve, uint32_t periode = 0) const {
    for (std::size_t i = 0; i < donnees.Lignes.size(); ++i)
      if (donnees.Lignes[i].Fiche == eleve && donnees.Lignes[i].Periode == periode) return static_cast<int>(i);
    return -1;
  }
  const TypeLigneResultat& L(uint32_t eleve) const { return donnees.Lignes.at(static_cast<std::size_t>(Ligne(eleve))); }
  // The services of the columns, in the column order.
  std::vector<uint32_t> Colonnes() const {
    std::vector<uint32_t> s;
    for (std::size_t i : DonnerOrdreServicesResultat()) s.push_back(donnees.Services.Lignes[i].Service);
    return s;
  }
  static uint32_t Famille(const std::string& code) {
    return CreerMetaMatiere(code, code, 1) ? TableMetaMatiere().NumeroCourant() : 0;
  }
  static uint32_t MatiereDeFamille(const std::string& libelle, uint32_t famille) {
    return CreerMatiere(libelle, libelle, famille, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }

  TypeDonneesResultat donnees;

 private:
  TCrochetsResultats crochets_;
};

// ---------------------------------------------------------------- the services table

// Nothing to list: no column, also without context or table.
TEST_F(Resultats, NoServiceGivesNoColumn) {
  const uint32_t vide = CreerC("6Z");
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {vide}, true, false);
  EXPECT_EQ(DonnerNombreColonnesServices(), 0u);
  DetruireTableServicesResultat();
  EXPECT_EQ(DonnerNombreColonnesServices(), 0u);
  ContexteServicesResultat = nullptr;
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {classe}, true, false);
  EXPECT_EQ(DonnerNombreColonnesServices(), 0u);
  EXPECT_FALSE(EstFinDeRegroupement(0));
}

// One class: one principal column per service, a sub-service under its service while the
// sub-services are kept; none without them.
TEST_F(Resultats, ServiceColumnsOfOneClass) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  const uint32_t oral = SousService(service, CreerSM(maths, "Oral"));
  ASSERT_NE(francais * oral, 0u);
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {classe}, true, false);
  ASSERT_EQ(DonnerNombreColonnesServices(), 3u);
  const std::vector<uint32_t> colonnes = Colonnes();
  ASSERT_EQ(colonnes.size(), 3u);
  // A sub-service right after its service.
  const auto place = [&](uint32_t s) { return std::find(colonnes.begin(), colonnes.end(), s) - colonnes.begin(); };
  EXPECT_LT(place(francais), 3);
  EXPECT_EQ(place(oral), place(service) + 1);
  for (const TypeServiceResultat& r : donnees.Services.Lignes) EXPECT_EQ(r.Principal != 0, r.Service != oral);
  donnees.Services.AvecSousServices = false;
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {classe}, true, false);
  const std::vector<uint32_t> sans = Colonnes();
  EXPECT_EQ(sans.size(), 2u);
  EXPECT_EQ(std::count(sans.begin(), sans.end(), oral), 0);
}

// Two classes of different levels in the family layout: one column per subject family.
TEST_F(Resultats, FamilyLayoutForTwoClasses) {
  const uint32_t sciences = Famille("SCI"), lettres = Famille("LET");
  const uint32_t physique = MatiereDeFamille("PHYSIQUE", sciences), svt = MatiereDeFamille("SVT", sciences);
  const uint32_t francais = MatiereDeFamille("FRANCAIS", lettres);
  const uint32_t cinquieme = CreerC("5A");
  TableClasse().SurReference(cinquieme, [] { return ModifierNiveauClasse(CreerNiveau("5EME", 1) ? TableNiveau().NumeroCourant() : 0); });
  for (uint32_t c : {classe, cinquieme})
    for (uint32_t m : {physique, svt, francais}) ASSERT_NE(Service(m, prof, c, 0), 0u);
  donnees.Services.ParFamille = true;
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {classe, cinquieme}, true, false);
  EXPECT_EQ(DonnerNombreColonnesServices(), 3u);  // the two families and maths' own (none)
  std::vector<uint32_t> familles;
  for (std::size_t i : DonnerOrdreServicesResultat()) familles.push_back(donnees.Services.Lignes[i].Famille);
  EXPECT_EQ(std::count(familles.begin(), familles.end(), sciences), 1);
  EXPECT_EQ(std::count(familles.begin(), familles.end(), lettres), 1);
}

// A teacher who teaches only a sub-service: its parent service is a column too.
TEST_F(Resultats, TeacherSelectionListsTheParentOfASubService) {
  const uint32_t autre = CreerP("DUPONT");
  const uint32_t oral = SousService(service, CreerSM(maths, "Oral"));
  ASSERT_TRUE(TableService().SurReference(oral, [&] {
    TArticleService a = ServiceCourant();
    a.Professeur = autre;
    return ModifierArticleService(a);
  }));
  ASSERT_EQ(LireS(oral).Professeur, autre);
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_PROFESSEURS, {autre}, true, false);
  EXPECT_EQ(Colonnes(), (std::vector<uint32_t>{service, oral}));
}

// Report-card layout: a service whose assignments are all in another period has no column.
TEST_F(Resultats, ReportCardLayoutLeavesOutServicesWithoutAssignmentsInThePeriod) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  const uint32_t e = Eleve("ALAIN", classe);
  ASSERT_NE(Devoir(service, {{e, N(12)}}, 1), 0u);
  ASSERT_NE(Devoir(francais, {{e, N(14)}}, 2, JourScolaire(1, 10)), 0u);
  CrochetsResultats().ControleBulletinActif = [] { return true; };
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {classe}, true, false);
  EXPECT_TRUE(donnees.Services.ControleBulletin);
  EXPECT_EQ(Colonnes(), (std::vector<uint32_t>{service}));
  // Two classes: no report-card layout, both columns.
  donnees.Services.ParFamille = false;
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {classe, CreerC("6B")}, true, false);
  EXPECT_FALSE(donnees.Services.ControleBulletin);
  EXPECT_EQ(Colonnes().size(), 2u);
}

// A block of three services with a grouping: its header row comes first in key 2, the block
// counts three rows, and only the third ends the grouping.
TEST_F(Resultats, GroupingHeaderAndEndOfBlock) {
  const uint32_t e = Eleve("ALAIN", classe);
  std::vector<uint32_t> bloc{service};
  for (const char* m : {"PHYSIQUE", "CHIMIE"}) bloc.push_back(Service(CreerM(m), prof, classe, 0));
  const uint32_t seul = Service(CreerM("DESSIN"), prof, classe, 0);
  for (uint32_t s : bloc) ASSERT_NE(Devoir(s, {{e, N(10)}}, 1), 0u);
  ASSERT_NE(Devoir(seul, {{e, N(10)}}, 1), 0u);
  CrochetsResultats().ControleBulletinActif = [] { return true; };
  CrochetsResultats().OrdreBulletin = [bloc](uint32_t s) {
    TOrdreBulletinService o;
    for (std::size_t i = 0; i < bloc.size(); ++i)
      if (bloc[i] == s) o = {1, static_cast<uint32_t>(i + 1), 1, true};
    if (o.NumeroDeBloc == 0) o.NumeroDeBloc = 2;
    return o;
  };
  CreerTableServicesResultat();
  RemplirServicesResultat(GENRE_RESULTAT_CLASSES, {classe}, true, false);
  ASSERT_TRUE(donnees.Services.AvecEntetes);
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultatSelonCle(2);
  ASSERT_EQ(ordre.size(), 5u);
  EXPECT_EQ(donnees.Services.Lignes[ordre[0]].EnteteDeRegroupement, 1);
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(donnees.Services.Lignes[ordre[i]].Service, bloc[i - 1]) << i;
  EXPECT_EQ(donnees.Services.Lignes[ordre[4]].Service, seul);
  EXPECT_EQ(CompterServicesDuRegroupement(1), 4u);  // the header repeats the first rank
  EXPECT_EQ(CompterServicesAvantDansRegroupement(2), 2u);
  EXPECT_EQ(CompterServicesApresDansRegroupement(2), 1u);
  for (std::size_t place = 0; place < ordre.size(); ++place) EXPECT_EQ(EstFinDeRegroupement(place), place == 3) << place;
  EXPECT_EQ(DonnerNombreColonnesServices(), 5u);
}

// ---------------------------------------------------------------- the rows

// A student without any grade has no average and leaves the class's statistics alone; equal
// averages share their rank and the next rank skips.
TEST_F(Resultats, RanksAndStatisticsSkipRowsWithoutGrade) {
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe), c = Eleve("CLAIRE", classe);
  const uint32_t d = Eleve("DENIS", classe);
  ASSERT_NE(Devoir(service, {{a, N(12)}, {b, N(12)}, {c, N(8)}}), 0u);
  Calculer({classe});
  ASSERT_EQ(donnees.Lignes.size(), 4u);
  EXPECT_EQ(donnees.ModeEleves, 1);
  struct Cas {
    uint32_t eleve;
    TNote moyenne;
    uint32_t rang;
  };
  for (const Cas& cas : {Cas{a, N(12), 1}, Cas{b, N(12), 1}, Cas{c, N(8), 3}, Cas{d, NOTE_AUCUNE, 0}}) {
    EXPECT_EQ(L(cas.eleve).MoyenneGenerale, cas.moyenne) << cas.eleve;
    EXPECT_EQ(L(cas.eleve).Rang, cas.rang) << cas.eleve;
  }
  EXPECT_EQ(donnees.NoteLaPlusHaute, N(12));
  EXPECT_EQ(donnees.NoteLaPlusBasse, N(8));
  EXPECT_EQ(donnees.NoteMediane, N(12));
  EXPECT_EQ(donnees.MoyenneGeneraleDeLaClasse, ComposerNote(10, 67));
  ASSERT_EQ(DonnerNombreColonnesServices(), 1u);
  const TypeServiceResultat& colonne = donnees.Services.Lignes.front();
  EXPECT_EQ(colonne.NoteLaPlusHaute, N(12));
  EXPECT_EQ(colonne.NoteLaPlusBasse, N(8));
  EXPECT_EQ(DonnerValeurResultat(static_cast<std::size_t>(Ligne(d)), 0), NOTE_AUCUNE);
}

// The highest general average of 0.00 is a real 0.00; a class without any grade has none.
TEST_F(Resultats, HighestAverageOfZeroStaysZero) {
  const uint32_t a = Eleve("ALAIN", classe);
  Calculer({classe});
  EXPECT_EQ(donnees.NoteLaPlusHaute, NOTE_AUCUNE);
  EXPECT_EQ(donnees.NoteLaPlusBasse, NOTE_AUCUNE);
  EXPECT_EQ(donnees.NoteMediane, NOTE_AUCUNE);
  ASSERT_NE(Devoir(service, {{a, N(0)}}), 0u);
  Calculer({classe});
  EXPECT_EQ(donnees.NoteLaPlusHaute, N(0));
  EXPECT_EQ(donnees.Services.Lignes.front().NoteLaPlusHaute, N(0));
}

// A student with a coefficient set of his own for the period is named with "* ".
TEST_F(Resultats, StudentWithHisOwnCoefficientSet) {
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe);
  const uint32_t jeu = Jeu(classe, "Renfort", 1);
  ASSERT_NE(jeu, 0u);
  ASSERT_TRUE(Affecter(a, jeu, 1));
  Calculer({classe});
  EXPECT_EQ(std::string(L(a).Nom.Lire()).rfind("* ALAIN", 0), 0u) << L(a).Nom.Lire();
  EXPECT_EQ(std::string(L(b).Nom.Lire()).rfind("BRUNO", 0), 0u);
}

// Simulation without any choice: no simulated average for the row or the class; a choice then
// counts (the choice toggled twice gives the row back).
TEST_F(Resultats, SimulationWithoutChoice) {
  const uint32_t a = Eleve("ALAIN", classe);
  ASSERT_NE(Devoir(service, {{a, N(12)}}), 0u);
  donnees.Simulation = true;
  Calculer({classe});
  EXPECT_EQ(L(a).MoyenneSimulee, NOTE_AUCUNE);
  EXPECT_EQ(donnees.MoyenneSimuleeDeLaClasse, NOTE_AUCUNE);
  const std::size_t ligne = static_cast<std::size_t>(Ligne(a));
  ASSERT_TRUE(BasculerMoyenneSimulee(ligne, 0));
  EXPECT_TRUE(EstChoixSimule(ligne, 0));
  ASSERT_TRUE(BasculerMoyenneSimulee(ligne, 0));
  EXPECT_EQ(L(a).MoyenneSimulee, NOTE_AUCUNE);
  EXPECT_FALSE(BasculerMoyenneSimulee(ligne, 5));
  donnees.Simulation = false;
  EXPECT_FALSE(BasculerMoyenneSimulee(ligne, 0));
}

// The year in the profile panel for a class in semesters: three rows per student (the year and
// the two semesters), the semester rows shown only while the periods are deployed.
TEST_F(Resultats, YearInTheProfilePanelGivesPeriodRows) {
  ASSERT_TRUE(TableClasse().SurReference(classe, [] { return ModifierNotationClasse(2); }));
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe);
  CrochetsResultats().ProfilClasseActif = [] { return true; };
  SelectionnerPeriode(1, 0);
  Calculer({classe});
  EXPECT_EQ(donnees.Lignes.size(), 6u);
  for (uint32_t e : {a, b})
    for (uint32_t p : {0u, 1u, 2u}) EXPECT_GE(Ligne(e, p), 0) << e << " " << p;
  EXPECT_EQ(DonnerNombreElevesResultat(), 2u);
  EXPECT_EQ(DonnerNombreLignesParEleve(classe), 1u);
  CrochetsResultats().PeriodesDeployees = [] { return true; };
  Calculer({classe});
  EXPECT_EQ(DonnerNombreElevesResultat(), 6u);
  EXPECT_EQ(DonnerNombreLignesParEleve(classe), 3u);
  EXPECT_EQ(PositionnerLignePeriode(static_cast<std::size_t>(Ligne(a, 2)), 0), Ligne(a));
}

// Several classes: one row per class, the family columns, the class's value the mean of its
// students' averages in the family.
TEST_F(Resultats, SeveralClassesGiveClassRows) {
  const uint32_t sciences = Famille("SCI");
  const uint32_t physique = MatiereDeFamille("PHYSIQUE", sciences);
  const uint32_t b = CreerC("6B");
  const uint32_t sa = Service(physique, prof, classe, 0), sb = Service(physique, prof, b, 0);
  const uint32_t e1 = Eleve("ALAIN", classe), e2 = Eleve("BRUNO", classe), e3 = Eleve("CLAIRE", b);
  ASSERT_NE(Devoir(sa, {{e1, N(10)}, {e2, N(14)}}), 0u);
  ASSERT_NE(Devoir(sb, {{e3, N(8)}}), 0u);
  Calculer({classe, b});
  EXPECT_EQ(donnees.ModeEleves, 0);
  EXPECT_TRUE(donnees.Services.ParFamille);
  ASSERT_EQ(donnees.Lignes.size(), 2u);
  EXPECT_EQ(std::string(donnees.Lignes[0].Nom.Lire()), "6A");
  EXPECT_EQ(std::string(donnees.Lignes[1].Nom.Lire()), "6B");
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultat();
  std::size_t colonne = ordre.size();
  for (std::size_t i = 0; i < ordre.size(); ++i)
    if (donnees.Services.Lignes[ordre[i]].Famille == sciences) colonne = i;
  ASSERT_LT(colonne, ordre.size());
  EXPECT_EQ(DonnerValeurResultat(0, colonne), N(12));
  EXPECT_EQ(DonnerValeurResultat(1, colonne), N(8));
  EXPECT_EQ(donnees.MoyenneGeneraleDeLaClasse, NOTE_AUCUNE);  // classes mode
}

// An empty selection empties everything; without context nothing happens.
TEST_F(Resultats, EmptySelectionEmptiesTheContext) {
  const uint32_t a = Eleve("ALAIN", classe);
  ASSERT_NE(Devoir(service, {{a, N(12)}}), 0u);
  Calculer({classe});
  ASSERT_FALSE(donnees.Lignes.empty());
  Calculer({});
  EXPECT_TRUE(donnees.Lignes.empty());
  EXPECT_TRUE(donnees.Listes.empty());
  EXPECT_FALSE(donnees.Services.Existe);
  EXPECT_EQ(donnees.ModeEleves, 1);
  EXPECT_EQ(donnees.NoteLaPlusHaute, NOTE_AUCUNE);
  DonneesResultat = nullptr;
  Calculer({classe});
  EXPECT_TRUE(donnees.Lignes.empty());
  EXPECT_EQ(DonnerValeurResultat(0, 0), NOTE_AUCUNE);
}

// Sort values: the rank (none last), the general average and a service column by the grades'
// sort key, the name by the students' order.
TEST_F(Resultats, SortValuesOfTheColumns) {
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe), c = Eleve("CLAIRE", classe);
  ASSERT_NE(Devoir(service, {{a, N(8)}, {b, N(15)}}), 0u);
  donnees.ColonnesFixes = {EColonneResultat::Nom, EColonneResultat::Rang, EColonneResultat::MoyenneGenerale};
  Calculer({classe});
  const auto valeurs = [&](uint32_t colonne) {
    donnees.ColonneDeTri = colonne;
    CalculerClesTri();
    return std::vector<uint32_t>{L(a).ValeurDeTri, L(b).ValeurDeTri, L(c).ValeurDeTri};
  };
  const std::vector<uint32_t> noms = valeurs(0);
  EXPECT_LT(noms[0], noms[1]);
  EXPECT_LT(noms[1], noms[2]);
  EXPECT_EQ(valeurs(1), (std::vector<uint32_t>{2, 1, 10000}));
  for (uint32_t colonne : {2u, 3u}) {
    const std::vector<uint32_t> v = valeurs(colonne);
    EXPECT_EQ(v[0], DonnerCleTriNote(N(8))) << colonne;
    EXPECT_EQ(v[1], DonnerCleTriNote(N(15))) << colonne;
    EXPECT_EQ(v[2], DonnerCleTriNote(NOTE_AUCUNE)) << colonne;
  }
}

// ---------------------------------------------------------------- gap colour

TEST_F(Resultats, GapColourOfTwoAverages) {
  EcartZelmarkHaut() = 1;
  EcartZelmarkBas() = 2;
  struct Cas {
    TNote reference, valeur;
    uint32_t couleur;
  };
  const Cas cas[] = {
      {N(10), ComposerNote(10, 20), 0},         // 0.20: no whole quarter
      {N(10), ComposerNote(10, 25), 255},       // one quarter up: red
      {ComposerNote(10, 25), N(10), 0},         // one quarter down: under the downward threshold
      {N(10), ComposerNote(9, 50), 32768},      // two quarters down: green
      {N(10), N(10), 0},                        // equal, threshold 1
      {NOTE_AUCUNE, N(12), 0},
      {N(12), NOTE_AUCUNE, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(DonnerCouleurEcartZelmark(c.reference, c.valeur), c.couleur) << c.reference << " " << c.valeur;
  EcartZelmarkHaut() = 0;
  EXPECT_EQ(DonnerCouleurEcartZelmark(N(10), N(10)), 255u);  // a threshold of 0: any gap upward
}

}  // namespace
}  // namespace korvale
