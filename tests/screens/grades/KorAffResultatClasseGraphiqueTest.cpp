/*
 * Checks the data behind the class result charts, from the histogram of one service to the full
 * tables of families, services and students. The first tests call the histogram, colour, chart
 * choice, layout and title functions on plain values. The DonneesGraphes tests set shared hooks
 * and options, call CalculerDonneesGraphesClasse with classes and students, then read the shared
 * result through DonneesGraphesClasse. Each computation replaces that result. Hooks, options and
 * result outlive a test, so the fixture restores the first two and empties the third.
 */
#include "screens/grades/KorAffResultatClasseGraphique.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {
namespace {

using essai::N;

// Real grades enter the list with NOTE_UN and codes such as an absence with 0, so a code stays in
// the list without weighing on the average.
TListeNotesMoyenne ListeNotesGraphe(const std::vector<TNote>& notes) {
  TListeNotesMoyenne l;
  for (TNote n : notes)
    AjouterNoteListeNotesMoyenne(n, EstNoteReelle(n) ? NOTE_UN : 0, false, false, false, NOTE_VINGT, false, l);
  return l;
}

// ---------------------------------------------------------------- histograms

TEST(HistogrammeGraphe, BinsOfTheHighestGradeAndClamping) {
  // Bin n holds the grades from n up to n + 1, except that a whole highest grade goes one bin
  // down: with 12, 12 and 0.50, both 12s land in bin 11. Grades above 20 are held in bin 19, and a
  // highest grade of 0 stays in bin 0. Minimum is rounded down and Maximum up, so 9.10 alone gives
  // 9 and 10. Maximum itself is not capped, as the 25 shows.
  struct Cas {
    const char* nom;
    std::vector<TNote> notes;
    bool facultatif;
    uint16_t minimum, maximum;
    std::vector<std::pair<std::size_t, uint16_t>> tranches;  // bin, count (the others 0)
    uint32_t plusHaute;
  };
  const Cas cas[] = {
      {"whole 20.00 goes one below", {N(20), N(15)}, false, 15, 20, {{19, 1}, {15, 1}}, 1},
      {"18.50 stays in its bin", {N(18, 50), N(12)}, false, 12, 19, {{18, 1}, {12, 1}}, 1},
      {"two students at 20.00", {N(20), N(20), N(8)}, false, 8, 20, {{19, 2}, {8, 1}}, 2},
      {"a grade above 20 stays in the last bin", {N(25), N(24, 50), N(3)}, false, 3, 25, {{19, 2}, {3, 1}}, 2},
      {"whole best grade below 20", {N(12), N(12), N(0, 50)}, false, 0, 12, {{11, 2}, {0, 1}}, 2},
      {"a whole best 0.00 counts in bin 0", {N(0)}, false, 0, 0, {{0, 1}}, 1},
      {"codes are not counted", {NOTE_ABSENT, N(9, 10)}, false, 9, 10, {{9, 1}}, 1},
      {"optional service at 12 is computed", {N(12), N(12, 50)}, true, 12, 13, {{12, 2}}, 2},
  };
  for (const Cas& c : cas) {
    THistogrammeGraphe h;
    CalculerHistogrammeGraphe(ListeNotesGraphe(c.notes), c.facultatif, h);
    ASSERT_EQ(h.Compteurs.size(), NOMBRE_TRANCHES_HISTOGRAMME) << c.nom;
    EXPECT_EQ(h.Minimum, c.minimum) << c.nom;
    EXPECT_EQ(h.Maximum, c.maximum) << c.nom;
    EXPECT_EQ(h.PlusHauteBarre, c.plusHaute) << c.nom;
    // The full table is rebuilt from the short list, so a grade counted in an unlisted bin fails
    // the comparison too.
    std::vector<uint16_t> attendus(NOMBRE_TRANCHES_HISTOGRAMME, 0);
    for (auto [t, n] : c.tranches) attendus[t] = n;
    EXPECT_EQ(h.Compteurs, attendus) << c.nom;
  }
}

// An optional service below 10.00 computes nothing but its average; no real grade, no bins.
TEST(HistogrammeGraphe, NothingComputedForALowOptionalServiceOrNoGrade) {
  // One histogram serves all three calculations, so each call must also replace or clear what the
  // previous one left.
  THistogrammeGraphe h;
  CalculerHistogrammeGraphe(ListeNotesGraphe({N(9), N(8)}), true, h);
  EXPECT_EQ(h.MoyenneService, N(8, 50));
  EXPECT_TRUE(h.Compteurs.empty());
  EXPECT_EQ(h.Maximum, 0);
  EXPECT_EQ(h.PlusHauteBarre, 0u);
  CalculerHistogrammeGraphe(ListeNotesGraphe({NOTE_ABSENT}), false, h);
  EXPECT_TRUE(h.Compteurs.empty());
  // The same 9 and 8 as in the first call, now in a compulsory service: the bins appear, which
  // shows that the optional flag was what held them back.
  CalculerHistogrammeGraphe(ListeNotesGraphe({N(9), N(8)}), false, h);
  EXPECT_EQ(h.Compteurs.size(), NOMBRE_TRANCHES_HISTOGRAMME);
  LibererHistogramme(h);
  EXPECT_TRUE(h.Compteurs.empty());
}

// Positions start at 1 and wrap after seven, so 8 takes colour 1 again and 9 takes colour 2.
// Position 0 falls back on the first colour.
TEST(CouleursGraphes, PositionsTakeTheSevenColoursInTurn) {
  EXPECT_EQ(DonnerCouleurGrapheClasse(0), RGB(255, 255, 0));  // not in the list
  EXPECT_EQ(DonnerCouleurGrapheClasse(1), RGB(255, 255, 0));
  EXPECT_EQ(DonnerCouleurGrapheClasse(7), RGB(255, 102, 102));
  EXPECT_EQ(DonnerCouleurGrapheClasse(8), DonnerCouleurGrapheClasse(1));
  EXPECT_EQ(DonnerCouleurGrapheClasse(9), RGB(0, 255, 0));
}

// ---------------------------------------------------------------- chart choice and layout

TEST(ChoixGraphes, Rules) {
  using A = std::array<uint8_t, 4>;
  // The division flag is fixed to true, which leaves PeriodeStandard as the one period condition
  // that varies between cases.
  auto contexte = [](std::size_t classes, std::size_t eleves, bool prof, bool autorise, bool periode) {
    TContexteChoixGraphes c;
    c.Classes = classes;
    c.Eleves = eleves;
    c.ModeProfesseur = prof;
    c.ProfesseurAutorise = autorise;
    c.PeriodeStandard = periode;
    c.DecoupageTrimestresOuSemestres = true;
    return c;
  };
  // Charts are numbered 1 histogram, 2 profile, 3 gaps and 4 evolution, and 0 marks an empty
  // place. Actifs is indexed by that number, so its entry 0 stays false.
  struct Cas {
    const char* nom;
    A choisis;
    TContexteChoixGraphes c;
    A attendus;
    std::array<bool, 5> actifs;
  };
  // Several classes leave room for one chart, taken in the order histogram, gaps, profile whatever
  // the order chosen. Evolution needs exactly one class, at most one student and a standard
  // period. A teacher without rights loses charts 2 and 3, and the remaining ones close up: {2, 3,
  // 1, 4} becomes {1, 4, 0, 0}. An empty choice turns into the histogram once a class is selected.
  const Cas cas[] = {
      {"three classes keep the histogram", {4, 2, 1, 0}, contexte(3, 0, false, false, true), {1, 0, 0, 0},
       {false, true, true, true, false}},
      {"three classes, gaps before profile", {4, 2, 3, 0}, contexte(3, 0, false, false, true), {3, 0, 0, 0},
       {false, true, true, true, false}},
      {"several students, nothing chosen", {0, 0, 0, 0}, contexte(1, 2, false, false, true), {1, 0, 0, 0},
       {false, true, true, true, false}},
      {"one class, nothing chosen", {0, 0, 0, 0}, contexte(1, 0, false, false, true), {1, 0, 0, 0},
       {false, true, true, true, true}},
      {"no period: no evolution", {1, 4, 2, 0}, contexte(1, 0, false, false, false), {1, 2, 0, 0},
       {false, true, true, true, false}},
      {"teacher without rights", {2, 3, 1, 4}, contexte(1, 0, true, false, true), {1, 4, 0, 0},
       {false, true, false, false, true}},
      {"authorised teacher", {2, 3, 0, 0}, contexte(1, 0, true, true, true), {2, 3, 0, 0},
       {false, true, true, true, true}},
      {"no class: nothing chosen", {0, 0, 0, 0}, contexte(0, 0, false, false, true), {0, 0, 0, 0},
       {false, true, true, true, false}},
  };
  for (const Cas& c : cas) {
    const TChoixGraphes r = ChoisirGraphes(c.choisis, c.c);
    EXPECT_EQ(r.Choisis, c.attendus) << c.nom;
    EXPECT_EQ(r.Actifs, c.actifs) << c.nom;
    // Nombre must match the filled places, counted here from the expected array rather than from
    // the result under test.
    EXPECT_EQ(r.Nombre, static_cast<uint16_t>(std::count_if(c.attendus.begin(), c.attendus.end(), [](uint8_t g) { return g; })))
        << c.nom;
  }
  // The period combo goes off only while the evolution is the one chart.
  EXPECT_FALSE(ChoisirGraphes({4, 0, 0, 0}, contexte(1, 0, false, false, true)).ComboPeriodeActif);
  EXPECT_TRUE(ChoisirGraphes({4, 1, 0, 0}, contexte(1, 0, false, false, true)).ComboPeriodeActif);
  // Adding and removing keep the order and the four places.
  EXPECT_EQ(AjouterGraphe({1, 0, 0, 0}, 3), (A{1, 3, 0, 0}));
  // A chart already present is not doubled: it moves to the last place, and the four places stay
  // filled.
  EXPECT_EQ(AjouterGraphe({1, 2, 3, 4}, 3), (A{1, 2, 4, 3}));
  EXPECT_EQ(RetirerGraphe({1, 2, 3, 0}, 1), (A{2, 3, 0, 0}));
}

TEST(ChoixGraphes, LayoutOfOneToFourCharts) {
  struct Cas {
    uint16_t n;
    std::vector<TRect> places;
  };
  // The height of 301 is odd on purpose for these expectations: a single chart uses all of it,
  // while two rows get 301 / 2 = 150 each and stop at 300. With three charts the first spans the
  // full width and the other two share the second row.
  const Cas cas[] = {
      {1, {Rect(0, 0, 400, 301)}},
      {2, {Rect(0, 0, 400, 150), Rect(0, 150, 400, 300)}},
      {3, {Rect(0, 0, 400, 150), Rect(0, 150, 200, 300), Rect(200, 150, 400, 300)}},
      {4, {Rect(0, 0, 200, 150), Rect(200, 0, 400, 150), Rect(0, 150, 200, 300), Rect(200, 150, 400, 300)}},
  };
  for (const Cas& c : cas) {
    const auto r = DisposerGraphes(c.n, 400, 301);
    // Places beyond the number of charts are checked as well and must be all-zero rectangles.
    for (std::size_t k = 0; k < 4; ++k) {
      const TRect attendu = k < c.places.size() ? c.places[k] : TRect{};
      EXPECT_EQ(r[k].Left, attendu.Left) << c.n << " " << k;
      EXPECT_EQ(r[k].Top, attendu.Top) << c.n << " " << k;
      EXPECT_EQ(r[k].Right, attendu.Right) << c.n << " " << k;
      EXPECT_EQ(r[k].Bottom, attendu.Bottom) << c.n << " " << k;
    }
  }
}

TEST(ChoixGraphes, Titles) {
  // Nombre is derived from the chosen charts, so a title case cannot give a count that contradicts
  // its own list.
  auto titre = [](std::size_t classes, std::size_t eleves, std::array<uint8_t, 4> choisis) {
    TContexteTitreGraphes c;
    c.Classes = classes;
    c.Eleves = eleves;
    c.Choisis = choisis;
    c.Nombre = static_cast<uint16_t>(std::count_if(choisis.begin(), choisis.end(), [](uint8_t g) { return g; }));
    c.Eleve = "DUPONT Marie";
    c.Classe = "6A";
    c.Niveau = "6EME";
    return DonnerTitreGraphes(c);
  };
  EXPECT_EQ(titre(0, 0, {}), "S\xC3\xA9lectionnez une classe");
  EXPECT_EQ(titre(1, 0, {1, 0, 0, 0}), "Histogramme de la classe 6A");
  // The literal is split after the accent because a hexadecimal escape takes every hex digit that
  // follows, and the c and a of "carts" would be read as part of it.
  EXPECT_EQ(titre(1, 0, {3, 0, 0, 0}), "\xC3\x89" "carts aux moyennes de la classe 6A et du niveau 6EME");
  EXPECT_EQ(titre(1, 0, {1, 2, 0, 0}), "Moyennes de la classe 6A");
  EXPECT_EQ(titre(1, 1, {3, 0, 0, 0}), "\xC3\x89" "carts aux moyennes de DUPONT Marie / 6A");
  EXPECT_EQ(titre(1, 1, {1, 4, 0, 0}), "Graphes de DUPONT Marie");
  // The profile names one student or one class even when several are selected, whereas the
  // histogram's title speaks of the selection or of compared averages.
  EXPECT_EQ(titre(1, 3, {2, 0, 0, 0}), "Profil de DUPONT Marie");
  EXPECT_EQ(titre(1, 3, {1, 0, 0, 0}), "Moyennes de la s\xC3\xA9lection");
  EXPECT_EQ(titre(2, 0, {1, 0, 0, 0}), "Moyennes compar\xC3\xA9" "es");
  EXPECT_EQ(titre(2, 0, {2, 0, 0, 0}), "Profil de la classe 6A");
}

// ---------------------------------------------------------------- the computation

// The 6A maths service with graded students, the charts' hooks and data given back after each test.
class DonneesGraphes : public essai::MoyennesDeTest {
 protected:
  // Hooks and options are copied before anything changes them. Maths is then attached to a new
  // family, because the result is organised by family, and one assignment gives the three students
  // 12, 20 and 7.50.
  void SetUp() override {
    MoyennesDeTest::SetUp();
    crochets_ = CrochetsGraphesClasse();
    options_ = OptionsGraphesClasse();
    const uint32_t famille = CreerMetaMatiere("SCI", "Sciences", 1) ? TableMetaMatiere().NumeroCourant() : 0;
    TableMatiere().SurReference(maths, [&] { return ModifierMetaMatiereDeMatiere(famille); });
    for (const char* nom : {"ALAIN", "BRUNO", "CLAIRE"}) eleves.push_back(Eleve(nom, classe));
    ASSERT_NE(Devoir(service, {{eleves[0], N(12)}, {eleves[1], N(20)}, {eleves[2], N(7, 50)}}), 0u);
  }
  // The result is emptied and the globals are put back before the parent's teardown, so a hook set
  // by one test does not reach the next.
  void TearDown() override {
    ViderDonneesGraphesClasse();
    CrochetsGraphesClasse() = crochets_;
    OptionsGraphesClasse() = options_;
    MoyennesDeTest::TearDown();
  }
  // Uses at() at each level, so a missing family, resource, subject or service raises an exception
  // that fails the test. The reference points into the shared result and must be fetched again
  // after a new computation.
  const TInfosServiceGraphe& LeService() const {
    const auto& f = DonneesGraphesClasse().Familles;
    return f.at(0).Ressources.at(0).Matieres.at(0).Services.at(0);
  }
  std::vector<uint32_t> eleves;

 private:
  TCrochetsGraphesClasse crochets_;
  TOptionsGraphesClasse options_;
};

// One class: one family, its class resource in the first colour, the maths service's histogram
// over the three students (20.00 in bin 19), the class's general average.
TEST_F(DonneesGraphes, OneClassWithoutStudents) {
  CalculerDonneesGraphesClasse({classe}, {});
  const TDonneesGraphesClasse& d = DonneesGraphesClasse();
  ASSERT_EQ(d.Familles.size(), 1u);
  const TLigneFamilleGraphe& f = d.Familles[0];
  EXPECT_EQ(f.NomFamille, "Sciences");
  EXPECT_FALSE(f.SansValeur);
  ASSERT_EQ(f.Ressources.size(), 1u);
  EXPECT_EQ(f.Ressources[0].Nom, "6A");
  EXPECT_EQ(f.Ressources[0].Couleur, RGB(255, 255, 0));
  const THistogrammeGraphe& h = LeService().Histogramme;
  EXPECT_EQ(LeService().Service, service);
  // The grades 12, 20 and 7.50 give a maximum of 20 and a minimum of 7, with 7.50 in bin 7. The 20
  // is the whole highest grade and so moves down to bin 19.
  EXPECT_EQ(h.Maximum, 20);
  EXPECT_EQ(h.Minimum, 7);
  EXPECT_EQ(h.Compteurs[19], 1);
  EXPECT_EQ(h.Compteurs[12], 1);
  EXPECT_EQ(h.Compteurs[7], 1);
  EXPECT_TRUE(LeService().Eleves.empty());
  EXPECT_TRUE(d.Evolutions.empty());
  EXPECT_EQ(d.MoyennesClasses.nombre, 1);
  EXPECT_EQ(d.NombreNiveaux, 1u);
  // LignesAffichees returns positions in the family list, not family numbers.
  EXPECT_EQ(LignesAffichees(d.Familles), std::vector<std::size_t>{0});
}

// One student in a semester division: his record in the service, and an evolution row with two
// period records labelled by the semester keys.
TEST_F(DonneesGraphes, OneStudentWithSemesters) {
  // Division 2 with period 4 selects the first semester, so the grade of 14 below is filed under
  // period 4 as well.
  SelectionnerPeriode(2, 4);
  ASSERT_EQ(DecoupageSelection(), 2);
  ASSERT_NE(Devoir(service, {{eleves[0], N(14)}}, 4, essai::JourScolaire(10, 1)), 0u);
  // The student is passed twice on purpose: the result must hold him once.
  CalculerDonneesGraphesClasse({classe}, {eleves[0], eleves[0]});
  const TDonneesGraphesClasse& d = DonneesGraphesClasse();
  ASSERT_EQ(d.Eleves, std::vector<uint32_t>{eleves[0]});
  ASSERT_EQ(LeService().Eleves.size(), 1u);
  const TNote moyenne = LeService().Eleves[0].Moyenne;
  EXPECT_TRUE(EstNoteReelle(moyenne));
  ASSERT_EQ(d.Evolutions.size(), 1u);
  ASSERT_EQ(d.Evolutions[0].Services.size(), 1u);
  const auto& periodes = d.Evolutions[0].Services[0].Periodes;
  ASSERT_EQ(periodes.size(), 2u);
  EXPECT_EQ(periodes[0].Libelle, TexteCleVersEcran("KorAffResultatClasseGraphiqueS1", "S1"));
  EXPECT_EQ(periodes[1].Libelle, TexteCleVersEcran("KorAffResultatClasseGraphiqueS2", "S2"));
  EXPECT_EQ(periodes[0].Moyenne, moyenne);  // the selected semester's average
  EXPECT_FALSE(d.Evolutions[0].SansValeur);
}

// Eight selected students: the eighth takes the first colour again; several students build no
// evolution.
TEST_F(DonneesGraphes, TheEighthStudentTakesTheFirstColour) {
  // Five names join the three from SetUp to reach eight, one more than the number of colours.
  for (const char* nom : {"DENIS", "EMILE", "FANNY", "GASTON", "HELENE"}) eleves.push_back(Eleve(nom, classe));
  ASSERT_EQ(eleves.size(), 8u);
  CalculerDonneesGraphesClasse({classe}, eleves);
  const auto& e = LeService().Eleves;
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[7].Eleve, eleves[7]);
  EXPECT_EQ(e[7].Couleur, e[0].Couleur);
  EXPECT_EQ(e[1].Couleur, RGB(0, 255, 0));
  EXPECT_TRUE(DonneesGraphesClasse().Evolutions.empty());
}

// The family's chart settings come from the hook: a hidden family is listed after the shown ones
// and not among the charts' rows.
TEST_F(DonneesGraphes, HiddenFamilyIsNotShown) {
  // Answers for any level and family with the display flag off and order 1.
  CrochetsGraphesClasse().ReglageFamille = [](uint32_t, uint32_t) { return TReglageGrapheFamille{false, 1}; };
  CalculerDonneesGraphesClasse({classe}, {});
  ASSERT_EQ(DonneesGraphesClasse().Familles.size(), 1u);
  EXPECT_TRUE(LignesAffichees(DonneesGraphesClasse().Familles).empty());
}

// The start-up's answer: the class's level gives the family its chart flag and order through
// their relation; a level without that relation leaves the family shown at its display order.
TEST_F(DonneesGraphes, TheLevelGivesTheFamilyItsChartSettings) {
  CrochetsGraphesClasse().ReglageFamille = DonnerReglageGrapheFamilleDuNiveau;
  const uint32_t niveau = CreerNiveau("SIXIEME", 1) ? TableNiveau().NumeroCourant() : 0;
  ASSERT_NE(niveau, 0u);
  TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(niveau); });
  CalculerDonneesGraphesClasse({classe}, {});
  ASSERT_EQ(DonneesGraphesClasse().Familles.size(), 1u);
  const uint32_t famille = DonneesGraphesClasse().Familles[0].Famille;
  const uint32_t rang = CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), famille).Rang;
  // The fallback can be checked only while no relation exists. Once it has been, the relation is
  // created for the cases that follow.
  if (!RechercherRelationNiveauMetaMatiere(niveau, famille)) {
    EXPECT_TRUE(DonneesGraphesClasse().Familles[0].AfficheeDansGraphe);
    EXPECT_EQ(DonneesGraphesClasse().Familles[0].OrdreGraphe, int32_t(rang));
    ASSERT_TRUE(CreerRelationNiveauMetaMatiere(niveau, famille));
  }
  // The order is set along with the flag and must come through even when the family is hidden: {0,
  // 2} gives order 2 and no displayed row.
  const struct {
    uint8_t affichage;
    uint32_t ordre;
  } cas[] = {{1, 3}, {0, 2}};
  for (const auto& c : cas) {
    // The two changes below take no level or family, so they act on the relation this search has
    // made current. It is repeated in each round because the computation in between reads other
    // records.
    ASSERT_TRUE(RechercherRelationNiveauMetaMatiere(niveau, famille));
    ModifierAffichageRelationNiveauMetaMatiere(c.affichage);
    ModifierOrdreRelationNiveauMetaMatiere(c.ordre);
    CalculerDonneesGraphesClasse({classe}, {});
    const TLigneFamilleGraphe& f = DonneesGraphesClasse().Familles.at(0);
    EXPECT_EQ(f.AfficheeDansGraphe, c.affichage != 0) << int(c.affichage);
    EXPECT_EQ(f.OrdreGraphe, int32_t(c.ordre)) << int(c.affichage);
    EXPECT_EQ(LignesAffichees(DonneesGraphesClasse().Familles).size(), c.affichage != 0 ? 1u : 0u);
  }
}

// A computation that throws leaves empty tables, the nested records gone with them.
TEST_F(DonneesGraphes, AThrowingComputationLeavesEmptyTables) {
  // A first successful computation fills the tables, so finding them empty later proves that the
  // failed one cleared them.
  CalculerDonneesGraphesClasse({classe}, {});
  ASSERT_FALSE(DonneesGraphesClasse().Familles.empty());
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // does not fit the hook.
  CrochetsGraphesClasse().ReglageFamille = [](uint32_t, uint32_t) -> TReglageGrapheFamille {
    throw std::runtime_error("settings unreadable");
  };
  EXPECT_THROW(CalculerDonneesGraphesClasse({classe}, {eleves[0]}), std::runtime_error);
  EXPECT_TRUE(DonneesGraphesClasse().Familles.empty());
  EXPECT_TRUE(DonneesGraphesClasse().Evolutions.empty());
  EXPECT_TRUE(DonneesGraphesClasse().Eleves.empty());
}

// Compared with the level: the family carries its level's name and average, the mean over the
// level's classes of each class's average in the family's subjects; an empty class of the level
// counts for nothing.
TEST_F(DonneesGraphes, FamilyCarriesItsLevelAverage) {
  // This option turns the level average on. It is read at computation time, so it must be set
  // before the call.
  OptionsGraphesClasse().ComparerAuNiveau = 1;
  const uint32_t niveau = CreerNiveau("SIXIEME", 1) ? TableNiveau().NumeroCourant() : 0;
  ASSERT_NE(niveau, 0u);
  const uint32_t vide = CreerC("6Z");
  // The second class joins the level without any student. If it counted as zero, the mean would
  // drop to about 13.16 / 2 = 6.58 and fail the check below.
  for (uint32_t c : {classe, vide}) TableClasse().SurReference(c, [&] { return ModifierNiveauClasse(niveau); });
  CalculerDonneesGraphesClasse({classe}, {});
  const TLigneFamilleGraphe& f = DonneesGraphesClasse().Familles.at(0);
  EXPECT_EQ(f.Niveau, niveau);
  EXPECT_EQ(f.NomNiveau, "SIXIEME");
  ASSERT_TRUE(EstNoteReelle(f.MoyenneNiveau));
  // The tolerance of one unit covers the rounding of 39.50 / 3 = 13.1666, which the two
  // calculations may cut or round up.
  EXPECT_NEAR(f.MoyenneNiveau, LeService().Histogramme.MoyenneService, 1);  // 13.16 or 13.17
  // With the option off, a fresh computation must leave no level average behind, even though the
  // class still has its level.
  OptionsGraphesClasse().ComparerAuNiveau = 0;
  CalculerDonneesGraphesClasse({classe}, {});
  EXPECT_EQ(DonneesGraphesClasse().Familles.at(0).MoyenneNiveau, NOTE_AUCUNE);
}

// The gap scale: with students the largest whole gap to the service's average, doubled, plus 4.
TEST_F(DonneesGraphes, GapScale) {
  // The 12 stays out of the selection but still counts in the service average. The gaps are 20 -
  // 13.16 = 6.84, taken as 7, and 13.16 - 7.50 = 5.66, taken as 6. The larger one gives a scale of
  // 18.
  CalculerDonneesGraphesClasse({classe}, {eleves[1], eleves[2]});
  // Service average (12 + 20 + 7.50) / 3 = 13.16: 20 is 7 whole points above, 7.50 6 below.
  EXPECT_EQ(CalculerEchelleEcartsGraphe(DonneesGraphesClasse()), 2 * 7 + 4);
  EXPECT_EQ(CompterValeursElevesGraphe(DonneesGraphesClasse(), true), 2u);
  // Without data the largest gap is 0, and the added 4 keeps the scale from being zero.
  TDonneesGraphesClasse vide;
  EXPECT_EQ(CalculerEchelleEcartsGraphe(vide), 4);
}

}  // namespace
}  // namespace korvale
