/*
 * Exercises the check that looks for missing grades and appreciations before report cards go out.
 * Row sort keys are tested on hand-built rows. The run itself is tested by filling a SourceEssai,
 * giving it to a TVerificationBulletins and calling VerifierBulletins, after which rows are looked
 * up by identity in Table(). The source has to be configured before the run. An interrupted object
 * keeps its table and its resume position, so the same object must be used to carry on.
 */
#include "screens/grades/KorAffVerificationBulletin.h"
#include "tests/screens/grades/VerificationBulletinDeTest.h"

#include <gtest/gtest.h>

#include "screens/grades/KorAffService.h"

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvale {
namespace {

using essai::SourceEssai;
using essai::ProgressionEssai;

// The arguments go teacher, student, class, subject, which is not the order in which a column
// compares them. The subject defaults to 1 so that only a case about a missing subject has to pass
// 0.
TLigneVerification LigneCle(int32_t p, int32_t e, int32_t c, int32_t m = 1) {
  TLigneVerification l;
  l.PositionProfesseur = p;
  l.PositionEleve = e;
  l.PositionClasse = c;
  l.PositionMatiere = m;
  return l;
}

// Pairs (a, b) that a column must order a < b, among them those whose 32-bit products of the
// old key overlap (a student's 1000th position into the class digits, 300 teachers into the
// student's), and the rows a column puts last.
TEST(CleTriVerification, ColumnsOrderTheirFieldsWithoutOverlap) {
  // a is the row that must come strictly first, so the order inside each pair is part of the
  // expectation.
  struct Cas {
    const char* colonne;
    TLigneVerification a, b;
  };
  // The row with missing grades has the larger positions throughout, so it can only come first
  // because of NotesManquantes.
  TLigneVerification sansNote = LigneCle(1, 1, 1), avecNotes = LigneCle(9, 900, 9);
  avecNotes.NotesManquantes = 3;
  TLigneVerification sansMatiere = LigneCle(1, 1, 1, 0);
  // Again the row expected first has the larger positions (9 against 1), and the two items differ
  // only in their second value. That value must therefore outweigh all the positions.
  TLigneVerification aSaisir = LigneCle(9, 9, 9), ailleurs = LigneCle(1, 1, 1);
  aSaisir.Items[ivServiceA] = {0, 1};
  ailleurs.Items[ivServiceA] = {0, 0};
  TLigneVerification decisionManquante = LigneCle(5, 5, 5), decisionAilleurs = LigneCle(1, 1, 1);
  decisionManquante.Items[3] = {0, 1};  // kind 4, the decision, column 14
  decisionAilleurs.Items[3] = {1, 0};
  // The teacher pairs fix the ranking inside a key: teacher, then class, then student. Student 5
  // of class 1 precedes student 1 of class 2, and teacher 2 with student 70000 and class 900 still
  // precedes teacher 3 with zeros. Under the class column the student outranks the teacher:
  // teacher 400 with student 1 comes before teacher 1 with student 2.
  const std::vector<Cas> cas = {
      {"ColVerifProfesseur", LigneCle(3, 999, 2), LigneCle(3, 1500, 2)},
      {"ColVerifProfesseur", LigneCle(3, 5, 1), LigneCle(3, 1, 2)},
      {"ColVerifProfesseur", LigneCle(2, 70000, 900), LigneCle(3, 0, 0)},
      {"ColVerifClasse", LigneCle(400, 1, 1), LigneCle(1, 2, 1)},
      {"ColVerifEleve", LigneCle(9, 1, 999), LigneCle(1, 2, 1)},
      {"ColVerifMatiere", LigneCle(9, 1, 1, 3), sansMatiere},
      {"ColVerifAppreciationProfA", LigneCle(300, 1, 1), LigneCle(0, 2, 1)},
      {"ColVerifAppreciationProfA", aSaisir, ailleurs},
      {"ColVerifOrientationDecisionT3", decisionManquante, decisionAilleurs},
      {"ColVerifNoteManquante", avecNotes, sansNote},
  };
  for (const Cas& c : cas) {
    // Column numbers start at 1 and 0 means an unknown name, while the key function takes an index
    // from 0. A misspelt column thus gives -1 and stops at the assertion.
    const int32_t k = NumeroColonneVerification(c.colonne) - 1;
    ASSERT_GE(k, 0) << c.colonne;
    const int64_t a = CleTriVerification(c.a, k), b = CleTriVerification(c.b, k);
    EXPECT_LT(a, b) << c.colonne << " " << c.a.PositionEleve << " / " << c.b.PositionEleve;
    // Checking a is enough: b has just been shown to be greater, so neither key has gone negative.
    EXPECT_GE(a, 0);
  }
  // The row without missing grades gets exactly the reserved last key, not one built from its
  // positions.
  EXPECT_EQ(CleTriVerification(sansNote, 15), CLE_TRI_VERIFICATION_DERNIERE);
  // With every position at its maximum, a key whose parts overflowed into the sign bit would come
  // out negative.
  EXPECT_EQ(CleTriVerification(LigneCle(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX), 3) > 0, true);
  EXPECT_EQ(NumeroColonneVerification("ColVerifInconnue"), 0);
}

// Sorting makes two tables comparable whatever their row order. A vector keeps duplicates, so a
// row added twice would show up as a difference. The principal teacher flag is not part of the
// tuple.
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> Identites(const TTableVerification& t) {
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> v;
  for (size_t i = 0; i < t.Nombre(); ++i) {
    const TLigneVerification& l = t.Ligne(i);
    v.emplace_back(l.PositionProfesseur, l.PositionEleve, l.PositionClasse, l.PositionMatiere);
  }
  std::sort(v.begin(), v.end());
  return v;
}

TEST(VerificationBulletins, MissingGradesAndServiceAppreciationsMakeOneRowPerServiceAndStudent) {
  SourceEssai source;
  source.NombreClasses = 1;
  source.UsageClasses.Service = {true, true, false};
  // The pair is grades entered, then assignments: 3 of 5 leaves the 2 missing grades expected
  // below.
  source.DevoirsParDefaut = {3, 5};
  // Slot 3 is reported missing although UsageClasses.Service turns it off, which lets the last two
  // expectations show that the usage wins over the source.
  source.ServicesManquants = {{SourceEssai::Eleve(1, 1), 1}, {SourceEssai::Eleve(1, 1), 2},
                              {SourceEssai::Eleve(1, 1), 3}};
  TVerificationBulletins v(source);
  EXPECT_TRUE(v.VerifierBulletins(0, 0, 0, nullptr));
  // The three missing appreciations add no rows of their own: they join the missing grades of the
  // same student and service.
  ASSERT_EQ(v.Table().Nombre(), 2u);
  TTableVerification::TIdent id;
  id.PositionProfesseur = 11;
  id.PositionEleve = int32_t(SourceEssai::Eleve(1, 1));
  id.PositionClasse = 1;
  id.PositionMatiere = 1;
  id.EstProfesseurPrincipal = 1;
  const TLigneVerification* l = v.Table().Trouver(id);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->NotesManquantes, 2);
  EXPECT_EQ(l->NombreDevoirs, 5);
  EXPECT_EQ(l->Items[ivServiceA].ASaisir, 1);
  EXPECT_EQ(l->Items[ivServiceA + 1].ASaisir, 1);
  // Slot C is not used by the kind: neither concerned nor marked.
  EXPECT_EQ(l->Items[ivServiceA + 2].NonConcerne, 1);
  EXPECT_EQ(l->Items[ivServiceA + 2].ASaisir, 0);
}

// Administration session: the general appreciations and orientation go to the administration's
// row (no teacher) unless the principal teacher may enter them; the CPE's to a row of its own.
TEST(VerificationBulletins, GeneralItemsGoToTheRowOfWhoMayEnterThem) {
  SourceEssai source;
  source.NombreClasses = 1;
  source.ElevesParClasse = 1;
  source.UsageClasses.Generale = {true, false, false};
  source.UsageClasses.CPE = true;
  source.UsageClasses.Orientation = {true, false, false, false};
  const uint32_t e = SourceEssai::Eleve(1, 1);
  // The second number is the kind of appreciation: 1 ends up in the general A item and 7 in the
  // CPE item.
  source.GeneralesManquantes = {{e, 1}, {e, 7}};
  source.OrientationsManquantes = {e};

  TVerificationBulletins sansDroit(source);
  sansDroit.VerifierBulletins(0, 0, 0, nullptr);
  TTableVerification::TIdent administration;
  administration.PositionEleve = int32_t(e);
  administration.PositionClasse = 1;
  administration.EstProfesseurPrincipal = 1;
  // The two identities differ only in the principal flag, which is what keeps the CPE's items out
  // of the administration's row.
  TTableVerification::TIdent cpe = administration;
  cpe.EstProfesseurPrincipal = 0;
  const TLigneVerification* a = sansDroit.Table().Trouver(administration);
  const TLigneVerification* c = sansDroit.Table().Trouver(cpe);
  ASSERT_TRUE(a && c);
  EXPECT_EQ(a->Items[ivGeneraleA].ASaisir, 1);
  EXPECT_EQ(a->Items[ivOrientation1].ASaisir, 1);
  EXPECT_EQ(c->Items[ivCPE].NonConcerne, 0);
  EXPECT_EQ(c->Items[ivCPE].ASaisir, 1);
  // The general appreciation and the orientation share one row, so with the CPE's there are two,
  // not three.
  EXPECT_EQ(sansDroit.Table().Nombre(), 2u);

  source.Droit = true;
  // A second object gives this run its own table, so the rows found below cannot be left over from
  // the run without the right.
  TVerificationBulletins avecDroit(source);
  avecDroit.VerifierBulletins(0, 0, 0, nullptr);
  TTableVerification::TIdent principal = administration;
  principal.PositionProfesseur = 11;
  principal.PositionMatiere = 0;
  const TLigneVerification* p = avecDroit.Table().Trouver(principal);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Items[ivGeneraleA].ASaisir, 1);
  EXPECT_EQ(p->Items[ivGeneraleA].NonConcerne, 0);
  // Once the principal teacher may enter the items, the administration's row is not merely empty,
  // it is not created.
  EXPECT_EQ(avecDroit.Table().Trouver(administration), nullptr);
}

// Interrupted after the third class, the run resumes at the second: the rows of classes 2 and 3
// are found again, none is added twice, and the end result is the uninterrupted run's.
TEST(VerificationBulletins, InterruptedRunResumesAtThePreviousElementWithoutDuplicates) {
  // Both ways of walking are covered: a first argument of 0 resumes through RepriseClasse, the
  // value 7 through RepriseService.
  for (const bool parProfesseur : {false, true}) {
    SourceEssai source;
    // One grade of two is missing by default, so each class produces rows without any listed
    // appreciation. The 6 rows after three classes are two per class.
    source.DevoirsParDefaut = {1, 2};
    TVerificationBulletins complete(source);
    ASSERT_TRUE(complete.VerifierBulletins(parProfesseur ? 7 : 0, 0, 0, nullptr));

    TVerificationBulletins v(source);
    ProgressionEssai progression;
    progression.InterrompreApres = 3;
    EXPECT_FALSE(v.VerifierBulletins(parProfesseur ? 7 : 0, 0, 0, &progression));
    EXPECT_FALSE(v.VerificationTerminee);
    // The stored position is one step behind the last one done, so that element is walked again
    // and its rows must be found rather than added.
    EXPECT_EQ(parProfesseur ? v.RepriseService : v.RepriseClasse, 2);
    EXPECT_EQ(v.Table().Nombre(), 6u);
    EXPECT_EQ(progression.Maximum, 4);
    EXPECT_FALSE(progression.Texte.empty());

    // Resetting the progression also clears InterrompreApres; otherwise the second run would still
    // carry the request to stop.
    progression = ProgressionEssai{};
    EXPECT_TRUE(v.VerifierBulletins(parProfesseur ? 7 : 0, 0, 0, &progression));
    EXPECT_TRUE(v.VerificationTerminee);
    EXPECT_EQ(progression.Position, 4);  // the first step counts the classes already done
    EXPECT_EQ(Identites(v.Table()), Identites(complete.Table()));
    // A completed run puts both resume positions back to 1, so a later run starts from the
    // beginning.
    EXPECT_EQ(v.RepriseClasse, 1);
    EXPECT_EQ(v.RepriseService, 1);
  }
}

// Students 1 and 3 miss an appreciation only, students 2 and 4 grades (4 more than 2): sorted on
// the missing grades, the fewest first and the rows without missing grades last.
TEST(VerificationBulletins, SortOnMissingGradesPutsRowsWithoutThemLast) {
  SourceEssai source;
  source.NombreClasses = 1;
  source.ElevesParClasse = 4;
  source.UsageClasses.Service = {true, false, false};
  source.ServicesManquants = {{SourceEssai::Eleve(1, 1), 1}, {SourceEssai::Eleve(1, 3), 1}};
  // Entered and total grades per student: 5 - 3 = 2 missing for student 2, 5 - 1 = 4 for student
  // 4.
  source.DevoirsParEleve = {{SourceEssai::Eleve(1, 2), {3, 5}}, {SourceEssai::Eleve(1, 4), {1, 5}}};
  TVerificationBulletins v(source);
  v.VerifierBulletins(0, 0, 0, nullptr);
  // This call takes the column number counted from 1, unlike CleTriVerification, which takes the
  // index from 0.
  v.CalculerClesTriVerification(NumeroColonneVerification("ColVerifNoteManquante"));
  std::vector<int32_t> manquantes;
  // The sort result is read through Ordre(), a list of row indices, and not by walking the rows by
  // number.
  for (size_t i : v.Table().Ordre()) manquantes.push_back(v.Table().Ligne(i).NotesManquantes);
  EXPECT_EQ(manquantes, (std::vector<int32_t>{2, 4, 0, 0}));
}

TEST(VerificationBulletins, TitleAndColumnWidths) {
  // The first argument says whether the check ran to its end. Only an unfinished one turns the
  // title red and appends the interruption notice; the count is shown in both cases.
  EXPECT_FALSE(DonnerTitreVerification(true, 4).Rouge);
  EXPECT_EQ(DonnerTitreVerification(true, 4).Texte, std::string("Appréciations et notes manquantes :") + " 4");
  const TTitreVerification rouge = DonnerTitreVerification(false, 6);
  EXPECT_TRUE(rouge.Rouge);
  EXPECT_EQ(rouge.Texte,
            std::string("Appréciations et notes manquantes :") + " 6     " + std::string("(vérification interrompue)"));
  EXPECT_EQ(LargeurColonneVerification(3, 3, true), 82);
  EXPECT_EQ(LargeurColonneVerification(3, 3, false), 103);
  EXPECT_EQ(LargeurColonneVerification(15, 5, false), 50);
  EXPECT_EQ(LargeurColonneVerification(16, 9, false), 130);
  EXPECT_EQ(ItemDeColonneVerification(12), 2);
  // The item count starts again here: column 12 is item 2 of its group, column 13 item 1 of the
  // next.
  EXPECT_EQ(ItemDeColonneVerification(13), 1);
}

}  // namespace
}  // namespace korvale
