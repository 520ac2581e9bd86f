// The appreciations, grades and homework-book exports, read back by the independent reader.
#include <string>

#include <gtest/gtest.h>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/PairDBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "exchange/national/Kor2DBase.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"

namespace korvale {
namespace {

// Gives subject `matiere` the long label the exports write.
void DonnerLibelleLong(uint32_t matiere, const std::string& libelle) {
  // Works on the current record inside SurReference: copies it, changes the label and stores the
  // copy, so the other fields keep their values. A failed ASSERT leaves only this helper, not the
  // calling test.
  ASSERT_TRUE(TableMatiere().SurReference(matiere, [&] {
    TArticleMatiere a = MatiereCourante();
    a.LibelleLong.Ecrire(libelle);
    return ModifierMatiere(a);
  }));
}
// A row of `n` blank texts after its ident, as the independent reader gives it.
std::string IdentSeul(uint32_t ident, int n) {
  // IdentSeul(5, 2) gives [5, "", ""]. The closing bracket is part of the text, so a row with any
  // further field doesn't match.
  std::string r = "[" + std::to_string(ident);
  for (int i = 0; i < n; ++i) r += ", \"\"";
  return r + "]";
}

// Adds report cards and appreciations to the grades database, together with an output folder of
// its own. Both initialisers run after the base fixture's AvantBase, and TearDown clears their
// query families before the base fixture is taken down.
class ExportNotesDBase : public essai::MoyennesDeTest {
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
  test::TDossierEchanges sortie;
  test::TMessagesEchanges messages;
};

TEST_F(ExportNotesDBase, AppreciationsOfAServiceOfTheCPEAndOfAnOtherKind) {
  const uint32_t eleve = Eleve("ALBERT", classe);
  ASSERT_NE(eleve, 0u);
  DonnerLibelleLong(maths, "Math\xE9matiques");
  // The last two arguments are the period and the kind. Period 1 is written with its label and
  // period 0 as "Annuelle"; kinds 1, 7 and 8 each fill the row in their own way.
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Bon travail", 1, 1));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "Assidu", 0, 7));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "+", 1, 8));
  // The exports return the names of the files they could not write, so an empty list means
  // success.
  ASSERT_TRUE(ExporterAppreciationsEleves(sortie.Chemin.string()).empty());
  const std::string pair = test::LirePairDBase(sortie / "KOR_APPRECIATIONS.DBF");
  const std::string periode = DonnerLibellePeriode(1);
  // IDENT, PERIODE, ELEVE, CLASSE, MATIERE, S-MATIERE, PROF, APPREC.
  EXPECT_NE(pair.find("\"" + periode + "\", \"ALBERT P\", \"6A\", \"Math\xC3\xA9matiques\", \"\", \"MARTIN P\", \"Bon travail\"]"),
            std::string::npos)
      << pair;
  // For kind 7 the class column stays blank although the appreciation was created with a class,
  // and a fixed label takes the place of the subject.
  EXPECT_NE(pair.find("\"Annuelle\", \"ALBERT P\", \"\", \"Appr\xC3\xA9" "ciation CPE\", \"\", \"\", \"Assidu\"]"),
            std::string::npos)
      << pair;
  // Relies on the last appreciation created, the one of kind 8, still being the current record
  // after the export. Its row holds the ident and seven blanks: neither the period nor the "+" is
  // written.
  EXPECT_NE(pair.find(IdentSeul(TableAppreciation().DonnerIdent(TableAppreciation().NumeroCourant()), 7)), std::string::npos)
      << pair;  // kind 8
  EXPECT_NE(pair.find("\"numrecords\": 3"), std::string::npos);
}

TEST_F(ExportNotesDBase, GradesWithTheirAssignmentsService) {
  const uint32_t a = Eleve("ALBERT", classe), b = Eleve("BRUNO", classe);
  DonnerLibelleLong(maths, "Math\xE9matiques");
  const uint32_t devoir = Devoir(service, {{a, essai::N(12, 50)}, {b, TNote(-3)}});
  ASSERT_NE(devoir, 0u);
  ASSERT_TRUE(ExporterNotesEleves(sortie.Chemin.string()).empty());
  const std::string pair = test::LirePairDBase(sortie / "KOR_NOTEDELEVES.DBF");
  const std::string ident = std::to_string(TableDevoir().DonnerIdent(devoir));
  // Grade and assignment ident are both text fields, hence the quotes around the numbers. The
  // grade always shows its decimals after a point, as in "12.50".
  EXPECT_NE(pair.find("\"ALBERT P\", \"12.50\", \"" + ident + "\", \"MARTIN P\", \"6A\", \"Math\xC3\xA9matiques\", \"\"]"),
            std::string::npos)
      << pair;
  // A negative note goes through the same NoteVersChaine conversion as the expected text, so this
  // test doesn't fix the wording itself.
  EXPECT_NE(pair.find("\"BRUNO P\", \"" + NoteVersChaine(TNote(-3), false, false, '.') + "\", \"" + ident + "\""),
            std::string::npos)
      << pair;
}

class ExportCahierDBase : public essai::CahierDeTextesDeTest {
 protected:
  test::TDossierEchanges sortie;
  test::TMessagesEchanges messages;
};

TEST_F(ExportCahierDBase, TenTeachersAtMostAndAContentWithoutCourseGivesItsIdentAlone) {
  const uint32_t histoire = Matiere("HIST");
  DonnerLibelleLong(histoire, "Histoire");
  const uint32_t cours = NouveauCours(2, 2, histoire);
  ASSERT_NE(cours, 0u);
  // Two teachers more than the export has columns for, so that leaving out the surplus is really
  // put to the test.
  for (int i = 1; i <= 12; ++i) {
    const uint32_t prof = Creer("PROF" + std::to_string(i), "A");
    ASSERT_TRUE(CreerRelationCoursProfesseur(cours, prof));
  }
  const uint32_t contenu = Contenu(cours, essai::Semaines({2, 3}), "Les Gaulois");
  ASSERT_NE(contenu, 0u);
  ASSERT_NE(Travail(contenu, "Lire le chapitre", DonnerDateDePlace(200)), 0u);
  // Course 0 stands for no course. The export then has no subject or teacher to look up, and the
  // row holds the ident followed by 17 blanks, without even the title "Sans cours".
  const uint32_t orphelin = Contenu(0, essai::Semaines({2}), "Sans cours");
  ASSERT_NE(NouveauCours(), 0u);
  // Takes the course that NouveauCours has just made current. It has neither subject nor teacher,
  // which gives the two "AUCUN..." texts checked below.
  const uint32_t sansProfesseur = Contenu(TableCours().NumeroCourant(), essai::Semaines({4}), "Seul");

  ASSERT_TRUE(ExporterCahiersDeTextes(sortie.Chemin.string()).empty());
  const std::string pair = test::LirePairDBase(sortie / "KOR_CAHIERS_DE_TEXTES.DBF");
  // PROF1 ... PROF10, then TITRE: the eleventh and twelfth teachers are left out.
  EXPECT_NE(pair.find("\"PROF9 A\", \"PROF10 A\", \"Les Gaulois\""), std::string::npos) << pair;
  EXPECT_EQ(pair.find("PROF11 A"), std::string::npos);
  // The homework text and its due date share one field, joined by " pour le ".
  EXPECT_NE(pair.find("\"Lire le chapitre pour le "), std::string::npos) << pair;
  EXPECT_NE(pair.find(IdentSeul(IdentContenu(orphelin), 17)), std::string::npos) << pair;
  EXPECT_NE(pair.find("\"Histoire\", \""), std::string::npos);
  EXPECT_NE(pair.find("\"AUCUNE MATIERE\""), std::string::npos);
  EXPECT_NE(pair.find("\"AUCUN PROFESSEUR\", \"\", "), std::string::npos);
  EXPECT_NE(IdentContenu(sansProfesseur), 0u);
}

}  // namespace
}  // namespace korvale
