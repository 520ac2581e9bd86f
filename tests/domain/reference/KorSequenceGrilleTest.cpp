// The timetable's named sequences (".SQG"): their two file layouts, the stream form, the family's
// requests, and the drop and re-creation of the table by the timetable import.
#include "domain/reference/KorSequenceGrille.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/objects/Flux.h"
#include "netbase/NotificationsModification.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class SequencesGrille : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserSequenceGrille(); }
  void TearDown() override {
    Eleve::TearDown();
    EnregistrerFamilleRequetes(0x490000, 0, nullptr);
  }
  static std::vector<uint8_t> Creation(const std::string& code, uint8_t ecran, uint8_t imprimer) {
    std::vector<uint8_t> o(6, 0);
    o[0] = uint8_t(std::min<size_t>(code.size(), 3));
    std::memcpy(&o[1], code.data(), o[0]);
    o[4] = ecran;
    o[5] = imprimer;
    return o;
  }
};

TEST_F(SequencesGrille, ABaseBeforeVersion10ReadsTwoCharacterCodesIntoTheThreeCharacterField) {
  TTableDomaine& t = TableSequenceGrille();
  const uint8_t ancien[12] = {7, 0, 0, 0, 2, 'M', '1', 1, 0, 0xEE, 0xEE, 0xEE};
  TArticleSequenceGrille a{};
  ASSERT_TRUE(t.VersMemoire(t.DispositionDeVersion({"", 9, 0, 0, 0}), ancien, reinterpret_cast<uint8_t*>(&a), CM_Creation));
  EXPECT_EQ(a.Ident, 7u);
  EXPECT_EQ(a.Code.Lire(), "M1");
  EXPECT_EQ(a.AfficherEcran, 1);
  EXPECT_EQ(a.Imprimer, 0);
  // Version 10 and later: the code takes four bytes, the flags follow it.
  const uint8_t recent[12] = {8, 0, 0, 0, 3, 'S', '1', '2', 0, 1, 0, 0};
  ASSERT_TRUE(t.VersMemoire(t.DispositionDeVersion({"", 10, 0, 1, 0}), recent, reinterpret_cast<uint8_t*>(&a), CM_Creation));
  EXPECT_EQ(a.Code.Lire(), "S12");
  EXPECT_EQ(a.AfficherEcran, 0);
  EXPECT_EQ(a.Imprimer, 1);
}

TEST_F(SequencesGrille, TheFamilyCreatesAndChangesButNeverDeletes) {
  EXPECT_EQ(Requete(0x80490000, 0, {}), 1);
  EXPECT_EQ(DonnerNombreSequences(), 0u);
  ASSERT_EQ(Requete(0x80490100, 0, Creation("M1", 1, 0)), 1);
  const uint32_t ident = TableSequenceGrille().IdentCourant();
  std::vector<uint8_t> fichier(12, 0);
  octets_le::EcrireU32(fichier.data(), 999);  // the ident of the record is kept
  fichier[4] = 3;
  std::memcpy(&fichier[5], "S12", 3);
  fichier[8] = 0;
  fichier[9] = 1;
  EXPECT_EQ(Requete(0x80490200, ident, fichier), 1);
  EXPECT_EQ(Requete(0x80490200, ident + 1, fichier), 0);
  ASSERT_TRUE(PositionnerSequenceSurIdent(ident));
  EXPECT_EQ(SequenceGrilleCourante().Code.Lire(), "S12");
  EXPECT_EQ(SequenceGrilleCourante().AfficherEcran, 0);
  EXPECT_EQ(SequenceGrilleCourante().Imprimer, 1);
  for (uint32_t code : {0x80490300u, 0x80490301u, 0x80490201u}) EXPECT_EQ(Requete(code, ident, {}), 0) << std::hex << code;
  EXPECT_EQ(DonnerNombreSequences(), 1u);
}

TEST_F(SequencesGrille, AListOfEverySequenceIsWrittenAsTheWholeTableAndAShorterListAsItsRecords) {
  std::vector<uint32_t> idents;
  for (const char* code : {"M1", "M2", "S10"}) {
    ASSERT_TRUE(CreerSequenceGrille(code, 1, 1));
    idents.push_back(TableSequenceGrille().IdentCourant());
  }
  EXPECT_EQ(DonnerTailleFluxSequences(), 36);
  TFluxMemoire tout, liste, un;
  ASSERT_TRUE(EcrireSequencesFlux(tout));
  const TListePerimetre toutes(idents.begin(), idents.end()), seule{int32_t(idents[2])};
  ASSERT_TRUE(EcrireSequencesFlux(liste, &toutes));
  ASSERT_TRUE(EcrireSequencesFlux(un, &seule));
  ASSERT_EQ(tout.Donnees().size(), 36u);
  EXPECT_EQ(liste.Donnees(), tout.Donnees());
  EXPECT_EQ(un.Donnees(), std::vector<uint8_t>(tout.Donnees().begin() + 24, tout.Donnees().end()));
  // Read back into a table the import dropped and made again.
  DetruireTableSequences();
  EXPECT_EQ(TableSequenceGrille().Xi(), nullptr);
  CreerTableSequences();
  ASSERT_NE(TableSequenceGrille().Xi(), nullptr);
  EXPECT_EQ(DonnerNombreSequences(), 0u);
  tout.DefinirPosition(0);
  LireSequencesFlux(tout, 3, {"", 10, 0, 1, 0});
  ASSERT_EQ(DonnerNombreSequences(), 3u);
  ASSERT_TRUE(PositionnerSequenceSurIdent(idents[2]));
  EXPECT_EQ(SequenceGrilleCourante().Code.Lire(), "S10");
}

}  // namespace
}  // namespace korvale
