/*
 * Checks the report-card verification against records in a real test base instead of a simulated
 * source. The first two tests call the query functions directly, for assignments without a grade
 * and for missing appreciations. The last one passes a source over the base to the verification,
 * runs it for all classes and then for one teacher, and reads the resulting rows. The selected
 * period drives the outcome, as it decides which classes and services are concerned.
 */
#include "screens/grades/KorVerificationBulletinDomaine.h"

#include <gtest/gtest.h>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::N;

// Class 6A with its maths service and the first term selected.
class VerificationDansBase : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserBulletin();
    InitialiserAppreciation();
  }
  void TearDown() override {
    for (uint32_t famille : {0x100000u, 0x390000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    MoyennesDeTest::TearDown();
  }
};

TEST_F(VerificationDansBase, FiveAssignmentsOfWhichThreeGradedLeaveTwoMissing) {
  const uint32_t eleve = Eleve("ALBERT", classe);
  const uint32_t autre = Eleve("BERNARD", classe);
  ASSERT_NE(eleve, 0u);
  // ALBERT is graded in assignments 0 to 2 only and BERNARD in all five, so ALBERT has 3 grades
  // out of 5.
  for (int32_t i = 0; i < 5; ++i)
    ASSERT_NE(Devoir(service, i < 3 ? std::vector<std::pair<uint32_t, TNote>>{{eleve, N(12)}, {autre, N(10)}}
                                   : std::vector<std::pair<uint32_t, TNote>>{{autre, N(10)}}),
              0u);
  const TDevoirsEleveVerifie d = DevoirsEleveDansBase(service, eleve);
  // The total counts the assignments of the service, including those where the student has no
  // grade; the missing ones are the difference, 5 - 3 = 2.
  EXPECT_EQ(d.Total, 5);
  EXPECT_EQ(d.Total - d.Notes, 2);
  EXPECT_EQ(DevoirsEleveDansBase(service, autre).Notes, 5);
}

TEST_F(VerificationDansBase, AppreciationsOfBlanksAreMissing) {
  const uint32_t eleve = Eleve("ALBERT", classe);
  // The last argument is the slot of a service appreciation, or the kind of a general one when the
  // service is 0. Slot 1 and kind 7 get only blanks, slot 2 and kind 1 a real text.
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "   ", 1, 1));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Bon travail", 1, 2));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "  ", 1, 7));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "Assidu", 1, 1));
  EXPECT_TRUE(AppreciationServiceManquanteDansBase(service, eleve, 1, 1, classe));
  EXPECT_FALSE(AppreciationServiceManquanteDansBase(service, eleve, 2, 1, classe));
  // Slot 3 has no record at all, which counts as missing just like a blank text; the same holds
  // for kind 2 below.
  EXPECT_TRUE(AppreciationServiceManquanteDansBase(service, eleve, 3, 1, classe));
  EXPECT_TRUE(AppreciationGeneraleManquanteDansBase(eleve, 7, classe, 1));
  EXPECT_FALSE(AppreciationGeneraleManquanteDansBase(eleve, 1, classe, 1));
  EXPECT_TRUE(AppreciationGeneraleManquanteDansBase(eleve, 2, classe, 1));
}

// Classes 6A (trimesters) and 6S (semesters) of one level, each with a maths service of MARTIN;
// the first trimester selected. Only 6A is checked, and its rows name their teacher, class,
// student and subject; the semester service is not taught in the trimester.
TEST_F(VerificationDansBase, RunOverTheBaseChecksTheClassesOfThePeriodsDivision) {
  const uint32_t niveau = CreerN("NIVX");
  ASSERT_NE(niveau, 0u);
  // Puts 6A in the same level as 6S, so that filtering by level cannot be what separates them
  // later.
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(niveau); }));
  const uint32_t semestres = CreerC("6S", niveau);
  // Takes no class argument and applies to the current record, so it has to follow the creation of
  // 6S directly.
  ASSERT_TRUE(ModifierNotationClasse(2));
  const uint32_t serviceSemestres = Service(maths, prof, semestres, 0);
  ASSERT_NE(serviceSemestres, 0u);
  const uint32_t albert = Eleve("ALBERT", classe);
  ASSERT_NE(Eleve("ZOE", semestres), 0u);
  // Three of the five assignments grade ALBERT and the last two grade nobody, which gives the 2
  // missing grades expected below.
  for (int32_t i = 0; i < 5; ++i)
    ASSERT_NE(Devoir(service, i < 3 ? std::vector<std::pair<uint32_t, TNote>>{{albert, N(12)}}
                                   : std::vector<std::pair<uint32_t, TNote>>{}),
              0u);
  ASSERT_NE(DonnerBulletinDeClasse(classe), 0u);

  TSourceVerificationBulletinDomaine source;
  // No orientation item in the first trimester; the first phase's in the second.
  EXPECT_EQ(source.OrientationsDeLaPeriode(), (std::array<bool, 4>{}));
  SelectionnerPeriode(2, 2);
  EXPECT_EQ(source.OrientationsDeLaPeriode(), (std::array<bool, 4>{true, false, true, false}));
  // Back to the first trimester before the runs, because the class choice and the checks depend on
  // the selected period.
  SelectionnerPeriode(2, 1);
  // The source filters by the level's position in its table, not by its id.
  const int32_t positionNiveau = int32_t(DonnerPositionArticleXi(TableNiveau().Xi(), niveau, 2));
  EXPECT_EQ(source.ChoixClasses(positionNiveau), (std::vector<TChoixVerification>{{"6A", int64_t(classe)}}));

  TVerificationBulletins verification(source);
  ASSERT_TRUE(verification.VerifierBulletins(0, 0, 0, nullptr));
  const TTableVerification& t = verification.Table();
  ASSERT_GE(t.Nombre(), 1u);
  // Only rows about a service carry a teacher position, which is how the service row is told from
  // the others. The pointer refers to a row inside the verification's table, so it is read before
  // the table is started again.
  const TLigneVerification* service6A = nullptr;
  for (size_t i = 0; i < t.Nombre(); ++i) {
    EXPECT_EQ(source.TexteIdentite(2, t.Ligne(i)), "6A");
    EXPECT_EQ(source.TexteIdentite(3, t.Ligne(i)), "ALBERT P");
    if (t.Ligne(i).PositionProfesseur != 0) service6A = &t.Ligne(i);
  }
  ASSERT_NE(service6A, nullptr);
  EXPECT_EQ(source.TexteIdentite(1, *service6A), "MARTIN P");
  EXPECT_EQ(source.TexteIdentite(4, *service6A), "MATHS");
  EXPECT_EQ(service6A->NotesManquantes, 2);
  EXPECT_EQ(service6A->NombreDevoirs, 5);
  // The standard kind shows the first appreciation section only.
  EXPECT_EQ(service6A->Items[ivServiceA].ASaisir, 1);
  // The second section counts as not concerned instead of to be entered, although it has no
  // appreciation either.
  EXPECT_EQ(service6A->Items[ivServiceA + 1].NonConcerne, 1);

  // MARTIN's services: the trimester one only.
  verification.Recommencer();
  const int32_t martin = int32_t(DonnerPositionArticleXi(TableProfesseur().Xi(), prof, 2));
  EXPECT_EQ(source.ChoixProfesseurs().size(), 1u);
  ASSERT_TRUE(verification.VerifierBulletins(martin, 0, 0, nullptr));
  // MARTIN also teaches the 6S service, so a single row shows that the semester service was left
  // out.
  ASSERT_EQ(verification.Table().Nombre(), 1u);
  EXPECT_EQ(source.TexteIdentite(2, verification.Table().Ligne(0)), "6A");
}

}  // namespace
}  // namespace korvale
