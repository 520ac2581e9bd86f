/*
 * Checks the content of a grade transcript in two stages: rules applied to hand-made
 * TContenuReleve values, then builds read from a test school's base. The rule tests fill rows and
 * cells directly and check column counts, cell texts, group numbers, display order and the action
 * chosen for an appreciation. The ContenuReleve fixture gives the class a transcript template, and
 * its tests write options, orders or appreciations into the tables, call ConstruireContenuReleve
 * and read the rows. A built content is a snapshot, so a change in the tables shows after the next
 * build.
 */
#include "screens/grades/KorAffReleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/reference/KorServiceOperations.h"
#include "foundation/text/Traduction.h"
#include "tests/screens/grades/BulletinDeTest.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

// ---------------------------------------------------------------- rules without a base

TEST(ContenuReleveRegles, AverageColumnsFollowTheCellsThatAreBuilt) {
  // With both year flags set, the count is one year column plus one per period: 1 + 3 = 4 for
  // division 1, 1 + 2 = 3 for division 2. Division 3 has no periods and loses the year column too,
  // giving 0. Outside the whole year, moyenneDevoirs alone decides between one column and none.
  struct Cas {
    bool annee, anneeEtPeriode, moyenneDevoirs;
    uint8_t decoupage;
    int32_t colonnes;
  } const cas[] = {
      {true, true, false, 1, 4},  {true, true, true, 2, 3},   {true, true, true, 3, 0},
      {false, true, true, 1, 1},  {false, false, false, 1, 0},
      // The whole year with the service average but no year-and-period averages: no average cell
      // is built, so no column is counted over the first grade.
      {true, false, true, 1, 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CompterColonnesMoyennesReleve(c.annee, c.anneeEtPeriode, c.moyenneDevoirs, c.decoupage), c.colonnes)
        << c.annee << c.anneeEtPeriode << c.moyenneDevoirs << int(c.decoupage);
  // Periods are numbered across both divisions, trimesters 1 to 3 and then semesters 4 and 5, so a
  // semester never shares a number with a trimester.
  EXPECT_EQ(PeriodesMoyennesReleve(1), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(PeriodesMoyennesReleve(2), (std::vector<uint32_t>{4, 5}));
  EXPECT_TRUE(PeriodesMoyennesReleve(3).empty());
}

// A number as the locale writes it: "8.00" with its decimal separator.
std::string Local(std::string texte) {
  // Expected texts are written with a dot and converted here, so the tests hold whatever decimal
  // separator the machine's locale uses. A text without a dot comes back unchanged.
  for (char& ch : texte)
    if (ch == '.') ch = SeparateurDecimalParDefaut();
  return texte;
}

TEST(ContenuReleveRegles, GradeTextsParenthesesAndCoefficientLines) {
  // Defaults to a real grade out of twenty, so a case names its scale or its nature when that is
  // the point being tested.
  auto note = [](TNote valeur, bool facultatif, TNote bareme = NOTE_VINGT, bool estNote = true) {
    TCaseReleve c;
    c.Valeur = valeur;
    c.Facultatif = facultatif;
    c.Bareme = bareme;
    c.EstNote = estNote;
    return c;
  };
  // Parentheses mark an optional grade that does not exceed half of its own scale. The limit
  // itself is included: 10 out of 20 and 5 out of 10 are in parentheses, 12 out of 20 and 6 out of
  // 10 are not. An average stays bare even at 8.00, and an absence code keeps its plain text.
  struct Cas {
    TCaseReleve cellule;
    bool parametrePeriode;
    std::string texte;
  } const cas[] = {
      {note(N(8), true), false, Local("(8.00)")},
      {note(N(12), true), false, Local("12.00")},
      {note(N(10), true), false, Local("(10.00)")},
      {note(N(8), false), false, Local("8.00")},
      {note(N(8), false), true, Local("(8.00)")},  // the row asks it
      {note(N(5), true, N(10)), false, Local("(5.00)")},
      {note(N(6), true, N(10)), false, Local("6.00")},
      {note(N(8), true, NOTE_VINGT, false), false, Local("8.00")},  // an average
      {note(NOTE_ABSENT, true), false, TexteBaseVersEcran(NoteVersChaine(NOTE_ABSENT, false, false))},
  };
  for (const Cas& c : cas) EXPECT_EQ(TexteNoteCaseReleve(c.cellule, c.parametrePeriode), c.texte) << c.texte;

  // The scale is written when it differs from twenty, the coefficient when it is asked for and
  // differs from one. The dash appears when both parts are present, as in 2.00 - /10.00.
  TCaseReleve surDix = note(N(7), false, N(10));
  surDix.Coefficient = N(2);
  EXPECT_EQ(TexteCoefficientCaseReleve(surDix, true), Local("2.00 - /10.00"));
  EXPECT_EQ(TexteCoefficientCaseReleve(surDix, false), Local("/10.00"));
  TCaseReleve surVingt = note(N(7), false);
  surVingt.Coefficient = N(2);
  EXPECT_EQ(TexteCoefficientCaseReleve(surVingt, true), Local("2.00"));
  // A coefficient of one on a scale of twenty leaves neither part to write, hence the empty text.
  surVingt.Coefficient = NOTE_UN;
  EXPECT_EQ(TexteCoefficientCaseReleve(surVingt, true), "");
  // The same cell as above, turned into an average: it keeps its scale of ten and its coefficient
  // of 2, yet prints nothing.
  surDix.EstNote = false;
  EXPECT_EQ(TexteCoefficientCaseReleve(surDix, true), "");
  TCaseReleve date = note(N(7), false);
  // JourScolaire's two arguments come out in reverse order in the text: (10, 3) is printed as
  // 03/10. An average has no date text, even when the Date field is filled.
  date.Date = JourScolaire(10, 3);
  EXPECT_EQ(TexteDateCaseReleve(date), "03/10/24");
  date.EstNote = false;
  EXPECT_EQ(TexteDateCaseReleve(date), "");
}

// Rows given by (group, main service row, visible, order).
TContenuReleve ContenuDeLignes(const std::vector<std::tuple<int32_t, uint32_t, bool, int32_t>>& lignes) {
  // LigneService is numbered from 1 in list order, so a row is a main service when its second
  // tuple value equals its own position. In {3, 3, true, 0} twice in third and fourth place, the
  // third row is the main one and the fourth its sub-service.
  TContenuReleve c;
  uint32_t numero = 0;
  for (const auto& [groupe, pere, visible, ordre] : lignes) {
    TLigneContenuReleve l;
    l.Groupe = groupe;
    l.LigneServicePere = pere;
    l.LigneService = ++numero;
    l.Visible = visible;
    l.Ordre = ordre;
    c.Lignes.push_back(l);
  }
  return c;
}

TEST(ContenuReleveRegles, ReportCardGroupsAreNumberedByRunsWithOneRankPerService) {
  // Raw groups 0, 0, 3, 3, 7 become 1, 1, 2, 2, 3, because the number goes up each time the raw
  // value changes. The third and fourth rows share main row 3 and therefore share rank 1, while
  // the two distinct services of the first group get ranks 1 and 2.
  TContenuReleve c = ContenuDeLignes({{0, 1, true, 0}, {0, 2, true, 0}, {3, 3, true, 0}, {3, 3, true, 0}, {7, 5, true, 0}});
  NumeroterGroupesReleve(c);
  std::vector<int32_t> groupes, rangs;
  for (const TLigneContenuReleve& l : c.Lignes) groupes.push_back(l.Groupe), rangs.push_back(l.RangDansGroupe);
  EXPECT_EQ(groupes, (std::vector<int32_t>{1, 1, 2, 2, 3}));
  EXPECT_EQ(rangs, (std::vector<int32_t>{1, 2, 1, 1, 1}));
  // The last argument narrows the count to the given rank: rank 2 of group 1 holds one row, the
  // whole group holds two.
  EXPECT_EQ(CompterLignesDuGroupeReleve(c, 1, 2, true), 1);
  EXPECT_EQ(CompterLignesDuGroupeReleve(c, 1, 2, false), 2);
  EXPECT_EQ(CompterLignesDuGroupeReleve(c, 2, 1, true), 2);
  // The 2 is a zero-based row index, meaning the third row, whose service has two rows.
  EXPECT_EQ(CompterLignesDuServiceReleve(c, 2), 2);
}

TEST(ContenuReleveRegles, HiddenRowsComeLastAndAreNotCounted) {
  // Visible rows come first by Ordre, then hidden rows by Ordre. Index 2 (order 2) precedes index
  // 1 (order 3), and the hidden index 0 comes after both although its order is 1.
  TContenuReleve c = ContenuDeLignes({{0, 1, false, 1}, {0, 2, true, 3}, {0, 3, true, 2}, {0, 3, false, 2}});
  EXPECT_EQ(OrdreAffichageReleve(c), (std::vector<size_t>{2, 1, 0, 3}));
  EXPECT_EQ(DonnerNombreLignesReleve(c), 2);
  EXPECT_EQ(CompterLignesDuServiceReleve(c, 2), 1);  // its hidden sibling is not counted
}

TEST(ContenuReleveRegles, AppreciationLinesAndMaskedLines) {
  // Line numbers start at 1, and a number outside the list, such as 0 or 3 here, gives an empty
  // text instead of an error.
  TContenuReleve c;
  c.Lignes.resize(1);
  c.Lignes[0].LignesAppreciation = {"Très bien", "Continue"};
  c.LignesAppreciationGenerale = {"Bon trimestre"};
  EXPECT_EQ(DonnerLigneAppreciationLigneReleve(c, 0, 1, false), "Très bien");
  EXPECT_EQ(DonnerLigneAppreciationLigneReleve(c, 0, 1, true), "*********");
  EXPECT_EQ(DonnerLigneAppreciationLigneReleve(c, 0, 3, false), "");
  EXPECT_EQ(DonnerLigneAppreciationLigneReleve(c, 0, 0, false), "");
  EXPECT_EQ(DonnerLigneAppreciationGeneraleReleve(c, 1), "Bon trimestre");
  EXPECT_EQ(DonnerLigneAppreciationGeneraleReleve(c, 2), "");
  // Half-days of absence are rounded for display: 3.6 gives 4, where truncation would give 3.
  c.NombreDemiJourneesAbsence = 3.6f;
  c.NombreRetards = 2;
  EXPECT_EQ(DonnerTexteAbsencesReleve(c), "4");
  EXPECT_EQ(DonnerTexteRetardsReleve(c), "2");
}

TEST(ContenuReleveRegles, AnEmptyTextDeletesAnAppreciationAndCreatesNone) {
  using A = TActionAppreciationReleve;
  // A text made of spaces and line breaks counts as empty, so it deletes an existing appreciation
  // and creates none. The six cases cross the presence of a record with blank and real texts.
  struct Cas {
    bool existe;
    std::string texte;
    A action;
  } const cas[] = {
      {false, "", A::Rien},     {false, "  \r\n", A::Rien}, {true, "", A::Supprimer}, {true, " ", A::Supprimer},
      {false, "Bien", A::Creer}, {true, "Bien", A::Modifier},
  };
  for (const Cas& k : cas) EXPECT_EQ(DeciderActionAppreciationReleve(k.existe, k.texte), k.action) << k.existe << k.texte;
}

// ---------------------------------------------------------------- builds over a base

// The report-card school (BulletinDeTest.h) with the transcript templates: 6A's maths has two
// graded assignments (one of them in the second trimester) and an oral sub-service, french has
// none, the optional latin one.
class ContenuReleve : public essai::BulletinDeTest {
 protected:
  // The parent's preparation runs first, then the template table gets its own, since SetUp creates
  // a record in that table.
  void AvantBase() override {
    BulletinDeTest::AvantBase();
    InitialiserMaquetteReleve();
  }
  // A fatal assertion here makes GoogleTest skip the test body, so no test runs on a class left
  // without its template.
  void SetUp() override {
    BulletinDeTest::SetUp();
    maquette = CreerMaquette("Releve");
    ASSERT_NE(maquette, 0u);
    ASSERT_TRUE(TableClasse().SurReference(classe, [&] {
      TArticleClasse a = ClasseCourante();
      a.Maquette = maquette;
      return ModifierArticleClasse(a, false);
    }));
  }
  // Returns the new record's number, or 0 when the creation fails. Callers must check for 0, as
  // SetUp does.
  static uint32_t CreerMaquette(const std::string& libelle) {
    TArticleMaquetteReleve a;
    InitialiserArticleMaquetteReleve(a);
    a.Libelle.Ecrire(libelle);
    return TableMaquetteReleve().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableMaquetteReleve().NumeroCourant() : 0;
  }
  // A fatal assertion in a helper leaves the helper, not the calling test: the test is marked as
  // failed but goes on.
  void Option(TOptionMaquetteReleve option, bool valeur) {
    ASSERT_TRUE(TableMaquetteReleve().SurReference(maquette, [&] { return EcrireOptionMaquetteReleve(option, valeur); }));
  }
  static void Notation(uint32_t c, uint8_t notation) {
    ASSERT_TRUE(TableClasse().SurReference(c, [&] {
      TArticleClasse a = ClasseCourante();
      a.Notation = notation;
      return ModifierArticleClasse(a, false);
    }));
  }
  // Returns the first row of the service, or null when it has none. The pointer aims into
  // c.Lignes, so it must not be used after c is rebuilt or destroyed.
  const TLigneContenuReleve* LigneDe(const TContenuReleve& c, uint32_t s) const {
    for (const TLigneContenuReleve& l : c.Lignes)
      if (l.Service == s) return &l;
    return nullptr;
  }
  uint32_t maquette = 0;
};

TEST_F(ContenuReleve, TheRowsOfAStudentCarryHisGradesInDateOrder) {
  const uint32_t albert = elevesA[0];
  TContenuReleve c;
  ConstruireContenuReleve(c, classe, albert);
  EXPECT_EQ(c.LettrePeriode, "T");
  EXPECT_EQ(c.NombreColonnesMoyennes, 0);
  EXPECT_EQ(MessageReleveSansNote(c), "");
  // Maths has sub-services: its row gives way to them (the template does not apply the report
  // card's order).
  EXPECT_TRUE(c.AvecSousServices);
  EXPECT_EQ(LigneDe(c, service), nullptr);
  const TLigneContenuReleve* latinLigne = LigneDe(c, latin);
  ASSERT_NE(latinLigne, nullptr);
  ASSERT_EQ(latinLigne->Cases.size(), 1u);
  EXPECT_TRUE(latinLigne->Cases[0].EstNote);
  EXPECT_EQ(latinLigne->Cases[0].Valeur, N(12));
  const TLigneContenuReleve* francaisLigne = LigneDe(c, francais);
  ASSERT_NE(francaisLigne, nullptr);
  EXPECT_TRUE(francaisLigne->Cases.empty());
  // The function wants a row index, recovered here from the pointer's distance to the start of
  // c.Lignes.
  EXPECT_EQ(DonnerLibelleMatiereLigneReleve(c, size_t(latinLigne - c.Lignes.data()), false), "LATIN");
}

TEST_F(ContenuReleve, AStudentWithoutGradesOrAssignmentsGetsItsMessage) {
  // A new student of 6A: the class has assignments, he has no grade.
  const uint32_t nouveau = Eleve("ZOE", classe);
  TContenuReleve c;
  ConstruireContenuReleve(c, classe, nouveau);
  EXPECT_EQ(c.NombreNotes, 0);
  EXPECT_GT(c.NombreDevoirs, 0);
  EXPECT_EQ(MessageReleveSansNote(c), TraduireCleOuDefaut("KorAffReleveAucuneNoteSaisie", "Aucune note saisie"));
  // A class with a service and no assignment.
  const uint32_t vide = CreerC("5A");
  Service(CreerM("HISTOIRE"), prof, vide, 0);
  const uint32_t seul = Eleve("YVES", vide);
  // Reuses the content filled by the first build. The zero below therefore also shows that a build
  // resets the assignment count.
  ConstruireContenuReleve(c, vide, seul);
  EXPECT_EQ(c.NombreDevoirs, 0);
  EXPECT_EQ(MessageReleveSansNote(c), TraduireCleOuDefaut("KorAffReleveAucunDevoirDefini", "Aucun devoir défini"));
}

TEST_F(ContenuReleve, TheWholeYearStartsEachRowWithTheYearThenThePeriods) {
  Option(OptionAfficheMoyennesAnneeEtPeriode, true);
  // Period 0 selects the whole year. The selection stays in division 1 for both cases, so the
  // change to semesters comes from the class's own Notation.
  SelectionnerPeriode(1, 0);
  ASSERT_LE(DescriptionSelection().Genre, 1);
  struct Cas {
    uint8_t notation;
    std::string lettre;
    std::vector<uint32_t> periodes;
  } const cas[] = {{1, "T", {0, 1, 2, 3}}, {2, "S", {0, 4, 5}}};
  for (const Cas& k : cas) {
    Notation(classe, k.notation);
    TContenuReleve c;
    ConstruireContenuReleve(c, classe, elevesA[0]);
    EXPECT_EQ(c.LettrePeriode, k.lettre);
    EXPECT_EQ(c.NombreColonnesMoyennes, int32_t(k.periodes.size()));
    const TLigneContenuReleve* l = LigneDe(c, latin);
    ASSERT_NE(l, nullptr);
    // Guards the index used after the loop: the first grade sits right behind the averages, at
    // index 4 with trimesters and 3 with semesters.
    ASSERT_GT(l->Cases.size(), k.periodes.size());
    for (size_t i = 0; i < k.periodes.size(); ++i) {
      EXPECT_FALSE(l->Cases[i].EstNote);
      EXPECT_EQ(l->Cases[i].Periode, k.periodes[i]) << i;
    }
    EXPECT_TRUE(l->Cases[k.periodes.size()].EstNote);
  }
}

// The appreciations written from the transcript: an empty text where there is none stores no
// empty record; a text creates, then changes, and an empty text deletes.
TEST_F(ContenuReleve, AppreciationsAreWrittenByTheEntryRule) {
  const uint32_t albert = elevesA[0];
  // Rebuilds the content at each call so that the comparison sees what the tables now hold. The
  // "?" answer keeps a missing latin row from passing for a row with an empty appreciation.
  const auto lignes = [&] {
    TContenuReleve c;
    ConstruireContenuReleve(c, classe, albert);
    for (const TLigneContenuReleve& l : c.Lignes)
      if (l.Service == latin) return l.LignesAppreciation;
    return std::vector<std::string>{"?"};
  };
  Option(OptionAfficherAppreciations, true);
  const uint32_t avant = DonnerNombreArticlesXi(TableAppreciation().Xi());
  EXPECT_TRUE(EnregistrerAppreciationReleve(albert, classe, latin, ""));
  EXPECT_EQ(DonnerNombreArticlesXi(TableAppreciation().Xi()), avant);
  EXPECT_TRUE(lignes().empty());
  EXPECT_TRUE(EnregistrerAppreciationReleve(albert, classe, latin, "Assez bien"));
  EXPECT_EQ(lignes(), (std::vector<std::string>{"Assez bien"}));
  EXPECT_TRUE(EnregistrerAppreciationReleve(albert, classe, latin, "Bien"));
  EXPECT_EQ(lignes(), (std::vector<std::string>{"Bien"}));
  // One record more than at the start, not two: the second text changed the record created by the
  // first.
  EXPECT_EQ(DonnerNombreArticlesXi(TableAppreciation().Xi()), avant + 1);
  EXPECT_TRUE(EnregistrerAppreciationReleve(albert, classe, latin, ""));
  EXPECT_TRUE(lignes().empty());
  EXPECT_EQ(DonnerNombreArticlesXi(TableAppreciation().Xi()), avant);
}

TEST_F(ContenuReleve, HiddenServicesSortLastAndTheEditorsOrderIsFollowed) {
  TContenuReleve c;
  ModifierOrdreServices({latin}, 1);
  ModifierOrdreServices({francais}, 2);
  ConstruireContenuReleve(c, classe, elevesA[0]);
  std::vector<uint32_t> services;
  for (size_t i : OrdreAffichageReleve(c)) services.push_back(c.Lignes[i].Service);
  ASSERT_GE(services.size(), 2u);
  EXPECT_EQ(services[0], latin);
  EXPECT_EQ(services[1], francais);
  const int32_t avant = DonnerNombreLignesReleve(c);
  // Latin holds the lowest order, so being hidden is what moves it from first place to last. The
  // row remains in the content and leaves the displayed count.
  ModifierVisibiliteServices({latin}, false);
  ConstruireContenuReleve(c, classe, elevesA[0]);
  services.clear();
  for (size_t i : OrdreAffichageReleve(c)) services.push_back(c.Lignes[i].Service);
  EXPECT_EQ(services.back(), latin);
  EXPECT_EQ(DonnerNombreLignesReleve(c), avant - 1);
}

}  // namespace
}  // namespace korvale
