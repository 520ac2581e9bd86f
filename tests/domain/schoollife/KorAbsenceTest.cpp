/*
 * Feeds the absence table from file records built byte by byte, then checks what it holds in
 * memory, what it writes back and what it refuses. Reading depends on a process-wide selective
 * flag, which has to be set before the read and cleared afterwards. The later tests follow
 * absences beyond their own table: they go with their student through a hook, and an import
 * replaces those it overlaps. In that import a translator turns the other base's references into
 * local ones and also gives the number of the absence created.
 */
#include "domain/schoollife/KorAbsence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorEleveCreation.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/IndicateursChargement.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"

namespace korvale {
namespace {

class Absences : public essai::AbsencesDeTest {
 protected:
  // Both flags outlive a test. One that stops at a failed ASSERT after setting the selective flag
  // would otherwise change how the next test's records are read.
  void TearDown() override {
    DefinirLectureSelective(false);
    DefinirLectureFichierEchouee(false);
    AbsencesDeTest::TearDown();
  }
  // A file record of `taille` bytes (64 or 72); the bytes no field holds are 0xEE.
  static std::string Fichier(uint16_t taille, uint32_t ident, uint32_t debut, uint32_t fin, uint32_t eleve,
                             uint32_t motif) {
    std::vector<uint8_t> f(taille, 0xEE);
    octets_le::EcrireU32(f.data(), ident);
    octets_le::EcrireU32(f.data() + 4, debut);
    octets_le::EcrireU32(f.data() + 8, fin);
    octets_le::EcrireU32(f.data() + 12, eleve);
    octets_le::EcrireU32(f.data() + 16, motif);
    octets_le::EcrireU32(f.data() + 20, 250);
    f[24] = 1, f[25] = 0, f[26] = 1, f[27] = 1;
    octets_le::EcrireU32(f.data() + 28, 0);
    octets_le::EcrireDouble(f.data() + 32, 1.0);
    f[40] = 1;
    octets_le::EcrireU32(f.data() + 44, 0);
    f[48] = 1;
    EcrireTexteCourt(f.data() + 49, 8, "IMP1");
    // The fields from 60 on belong to the 72-byte layout. Writing at 64 or 68 in a 64-byte record
    // would run past the vector.
    if (taille == 72) {
      octets_le::EcrireU32(f.data() + 60, 0);
      octets_le::EcrireU32(f.data() + 64, 0);
      f[68] = 1;
    }
    return std::string(f.begin(), f.end());
  }
};

TEST_F(Absences, TheBlankRecordHoldsHEAlone) {
  TArticleAbsence a;
  // The 0xAA fill exposes a field the initialiser forgets. Once HE is put back to 0 the whole
  // record is compared with a zeroed one, so a single leftover byte fails the test.
  std::memset(&a, 0xAA, sizeof a);
  InitialiserArticleAbsence(a);
  EXPECT_EQ(a.HE, 1);
  a.HE = 0;
  const TArticleAbsence zero{};
  EXPECT_EQ(std::memcmp(&a, &zero, sizeof a), 0);
}

TEST_F(Absences, AVersion8RecordReadsWithoutTeacherNorSecondLetterAndIsWrittenIn72BytesOpenEndKept) {
  const uint32_t eleve = NouvelEleve("DURAND");
  // The file names a student by ident, the record in memory by table number. Reading must turn
  // identEleve into eleve, and saving must turn it back at offset 12.
  const uint32_t identEleve = table->DonnerIdent(eleve);
  TTableDomaine& t = TableAbsence();
  const std::string v8 = Fichier(64, 5, 10, PLACE_ABSENCE_OUVERTE, identEleve, 3);
  TFluxMemoire flux(v8);
  t.FormeMonoFichier().Lire(flux, 1, TypeVersion{"", 8, 0, 0, 0});
  ASSERT_EQ(t.Nombre(), 1u);
  ASSERT_TRUE(RechercherAbsence(5));
  const TArticleAbsence a = AbsenceCourante();
  EXPECT_EQ(a.Eleve, eleve);
  EXPECT_EQ(a.Motif, TableMotifAbsence().DonnerReference(3));
  EXPECT_EQ(a.PlaceFin, PLACE_ABSENCE_OUVERTE);
  EXPECT_EQ(a.DemiJournees, 250);
  // With weights 1, 2, 4 and 8 one sum checks four flags: 13 = 1 + 4 + 8, so Recevable alone is 0,
  // like the single zero among bytes 24 to 27.
  EXPECT_EQ(a.Sante + a.Recevable * 2 + a.HE * 4 + a.Reglee * 8, 13);
  EXPECT_EQ(a.Echeance, 1.0);
  EXPECT_EQ(a.MarqueImport.Lire(), "IMP1");
  EXPECT_EQ(a.Professeur, 0u);
  EXPECT_EQ(a.LettreType2, 0u);
  EXPECT_EQ(a.Selection2, 0);

  // Saved in the current layout: the first 58 bytes as read, zeros after them.
  std::vector<uint8_t> f(TAILLE_FICHIER_ABSENCE, 0xAA);
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), t.Article(), f.data(), 1));
  EXPECT_EQ(t.DispositionCourante().Taille, 72u);
  EXPECT_EQ(octets_le::LireU32(f.data() + 8), PLACE_ABSENCE_OUVERTE);
  EXPECT_EQ(octets_le::LireU32(f.data() + 12), identEleve);
  // A short text is a length byte followed by its characters. It starts at 49 and has room for 8
  // characters, so it ends at 57, and the zeros checked next start at 58.
  EXPECT_EQ(std::string(f.begin() + 49, f.begin() + 54), std::string("\x04IMP1"));
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 58, f.end()), std::vector<uint8_t>(14, 0));
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 41, f.begin() + 44), std::vector<uint8_t>(3, 0));
}

TEST_F(Absences, TwoAbsencesAtOneStudentsStartPlaceStopTheLoad) {
  const uint32_t identEleve = table->DonnerIdent(NouvelEleve("DURAND"));
  // The idents and the end places differ, so the clash comes from the pair of student and start
  // place. It raises an exception instead of skipping the second record.
  TFluxMemoire flux(Fichier(72, 5, 10, 12, identEleve, 0) + Fichier(72, 6, 10, 20, identEleve, 0));
  EXPECT_THROW(TableAbsence().FormeMonoFichier().Lire(flux, 2, TypeVersion{"", 10, 0, 0, 0}), EReadLumError);
}

TEST_F(Absences, ASelectiveReadDropsTheAbsencesWithoutStudentAndAPlainReadKeepsThem) {
  const uint32_t identEleve = table->DonnerIdent(NouvelEleve("DURAND"));
  const std::string octets = Fichier(72, 5, 10, 12, identEleve, 0) + Fichier(72, 6, 10, 12, 0, 0);
  DefinirLectureSelective(true);
  TFluxMemoire selective(octets);
  TableAbsence().FormeMonoFichier().Lire(selective, 2, TypeVersion{"", 10, 0, 0, 0});
  EXPECT_EQ(DonnerNombreAbsences(), 1u);
  EXPECT_TRUE(RechercherAbsence(5));
  DefinirLectureSelective(false);
  // The table is emptied between the two reads, since absence 5 would otherwise meet its own copy
  // at the same student and start place.
  TableAbsence().Parcourir(SupprimerAbsenceCourante);
  TFluxMemoire pleine(octets);
  TableAbsence().FormeMonoFichier().Lire(pleine, 2, TypeVersion{"", 10, 0, 0, 0});
  ASSERT_TRUE(RechercherAbsence(6));
  EXPECT_EQ(AbsenceCourante().Eleve, 0u);
  // A file read into an existing base is a selective read.
  CreerCorrespondances();
  // The flag was cleared before the second read, so it is the creation of the correspondences that
  // raises it here.
  EXPECT_TRUE(EstLectureSelective());
  DetruireCorrespondances();
  EXPECT_FALSE(EstLectureSelective());
}

TEST_F(Absences, DeletingAStudentDeletesItsAbsencesThroughTheFullDeletion) {
  InitialiserOperationsAbsence();
  const uint32_t durand = NouvelEleve("DURAND"), martin = NouvelEleve("MARTIN");
  const uint32_t a = NouvelleAbsence(durand, 10, 11), b = NouvelleAbsence(durand, 20, 21);
  // Same places as the first absence of the other student: places may repeat between students, and
  // the deletion must select by student.
  const uint32_t garde = NouvelleAbsence(martin, 10, 11);
  EXPECT_EQ(NouvelleAbsence(durand, 10, 30), 0u);  // the same start place
  ASSERT_TRUE(CrochetsAbsence().SupprimerAbsence);
  // The comma makes the lambda answer true whatever SupprimerEleve does, so the counts below are
  // what prove the deletion.
  ASSERT_TRUE(table->SurReference(durand, [] { return SupprimerEleve(), true; }));
  EXPECT_EQ(DonnerNombreAbsences(), 1u);
  EXPECT_FALSE(LireAbsence(a));
  EXPECT_FALSE(LireAbsence(b));
  EXPECT_TRUE(LireAbsence(garde));
  EXPECT_EQ(Absence(garde).Eleve, martin);
}

TEST_F(Absences, AnImportReplacesTheOverlappedAbsencesAndLeavesAReasonWithoutTranslation) {
  const uint32_t eleve = NouvelEleve("DURAND");
  for (const auto& [debut, fin] : {std::pair{10u, 20u}, {30u, 40u}, {50u, 60u}, {100u, PLACE_ABSENCE_OUVERTE}})
    ASSERT_NE(NouvelleAbsence(eleve, debut, fin), 0u);
  TTranslateurCle translateur;
  // The imported record names its student 900, the other base's reference. Without this entry the
  // import would create nothing, as the case of student 901 shows below.
  translateur.AjouterTraduction(".ELE", 900, eleve);
  translateur.AjouterTraduction(".PRO", 44, 0);
  TImportateurAutreBase import{TFormeImportateur::AbsencesRetards, translateur};
  TArticleAbsence autre{};
  autre.Eleve = 900;
  autre.PlaceDebut = 15;
  autre.PlaceFin = 35;
  autre.Motif = 777;  // the other base's reason, never imported
  autre.DemiJournees = 300;
  autre.MarqueImport.Ecrire("LOT1");
  // Points at the record itself, so the later changes to its fields reach the next imports without
  // a new pointer.
  const auto octets = reinterpret_cast<const uint8_t*>(&autre);
  ASSERT_TRUE(ImporterArticleAutreBase(".ABE", octets, 70, import));
  const uint32_t importee = TraduireReferenceImport(translateur, ".ABE", 70);
  ASSERT_NE(importee, 0u);
  // 777 has no translation: the reason becomes 0 and the absence is still imported.
  EXPECT_EQ(Absence(importee).Motif, 0u);
  EXPECT_EQ(Absence(importee).DemiJournees, 300);
  EXPECT_EQ(Absence(importee).MarqueImport.Lire(), "LOT1");
  // The absences it overlaps went (their record numbers may serve again), the others stay.
  const auto debuts = [&] {
    std::vector<uint32_t> d;
    for (uint32_t a : AbsencesDeEleve(eleve)) d.push_back(Absence(a).PlaceDebut);
    return d;
  };
  // The import covers 15 to 35, which meets 10-20 and 30-40. Those two go, while 50-60 and the
  // open one from 100 stay.
  EXPECT_EQ(debuts(), (std::vector<uint32_t>{15, 50, 100}));
  EXPECT_TRUE(import.AbsencesOuvertes.empty());

  // An open import overlaps everything after its start; the open ones are listed.
  autre.PlaceDebut = 55;
  autre.PlaceFin = PLACE_ABSENCE_OUVERTE;
  ASSERT_TRUE(ImporterArticleAutreBase(".ABE", octets, 71, import));
  // From 55 without end, the import meets 50-60 and the open absence from 100. The earlier import
  // ends at 35 and is kept.
  EXPECT_EQ(debuts(), (std::vector<uint32_t>{15, 55}));
  EXPECT_EQ(import.AbsencesOuvertes, std::vector<uint32_t>{TraduireReferenceImport(translateur, ".ABE", 71)});
  EXPECT_EQ(DonnerNombreAbsences(), 2u);

  // A student the translator does not know, or none: nothing.
  autre.Eleve = 901;
  ImporterArticleAutreBase(".ABE", octets, 72, import);
  autre.Eleve = 0;
  ImporterArticleAutreBase(".ABE", octets, 73, import);
  EXPECT_EQ(DonnerNombreAbsences(), 2u);
}

}  // namespace
}  // namespace korvale
