/*
 * Checks how a bank of appreciations is loaded from disk and how the path of such a file is built.
 * Banque makes the bytes of a file in memory and Ecrire puts them on disk; the loader is then
 * judged on its result, the families added, whether the file survives and the shared
 * EchecGenerationCopies flag. The path test works on names alone, after setting the base's
 * parameters.
 */
#include "exchange/bases/FichierAppreciations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/EchangesDeTest.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

class FichierAppreciations : public essai::OrientationDeTest {
 protected:
  void SetUp() override {
    OrientationDeTest::SetUp();
    // The flag is shared by the whole process, so a failure left by an earlier test must not be
    // taken for one of this test.
    EchecGenerationCopies() = false;
  }
  std::string Chemin(const std::string& nom) { return dossier / nom; }
  // A bank file: the signature bytes, the header (writer's version, counts) and one family per name.
  static std::string Banque(uint8_t a, uint8_t b, uint16_t version, const std::vector<std::string>& familles,
                            uint16_t annonces = 0xFFFF) {
    // A header of 66 bytes, 64 bytes for each family, then 4 zero bytes: two families give 66 + 2
    // x 64 + 4 = 198 bytes.
    std::vector<uint8_t> f(66, 0);
    f[0] = a;
    f[1] = b;
    octets_le::EcrireU16(f.data() + 2, version);
    // 0xFFFF stands for the true count. Another value makes the header lie: 3 announced with one
    // family present gives the truncated case.
    octets_le::EcrireU16(f.data() + 10, annonces != 0xFFFF ? annonces : uint16_t(familles.size()));
    uint32_t ident = 80;
    for (const std::string& nom : familles) {
      std::vector<uint8_t> r(64, 0);
      octets_le::EcrireU32(r.data(), ident++);
      r[5] = 1;
      EcrireTexteCourt(r.data() + 6, 50, nom);
      f.insert(f.end(), r.begin(), r.end());
    }
    f.resize(f.size() + 4, 0);
    return std::string(f.begin(), f.end());
  }
  void Ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream f(chemin, std::ios::binary);
    f << octets;
  }
  test::TMessagesEchanges messages;
};

TEST_F(FichierAppreciations, TheSignatureDecidesAndAnUnreadableFileIsDeleted) {
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
  const uint32_t martin = TableProfesseur().NumeroCourant();
  const struct {
    const char* Cas;
    std::string Octets;
    TResultatFichierAppreciations Resultat;
    uint32_t Familles;  // added
    bool Garde, Echec;
  } cas[] = {
      {"FE FF, version 8", Banque(0xFE, 0xFF, 8, {"Travail", "Conduite"}), TResultatFichierAppreciations::Lu, 2, true, false},
      {"FF FE", Banque(0xFF, 0xFE, 8, {"Autre"}), TResultatFichierAppreciations::Inconnu, 0, true, true},
      {"version 7", Banque(0xFE, 0xFF, 7, {"Ancienne"}), TResultatFichierAppreciations::Inconnu, 0, true, true},
      {"truncated", Banque(0xFE, 0xFF, 8, {"Tronquee"}, 3), TResultatFichierAppreciations::Illisible, 0, false, true},
      {"header cut", Banque(0xFE, 0xFF, 8, {}).substr(0, 30), TResultatFichierAppreciations::Illisible, 0, false, true},
  };
  for (const auto& c : cas) {
    const std::string chemin = Chemin("Banque.app");
    // Written again for each case, because an unreadable file is deleted by the loader.
    Ecrire(chemin, c.Octets);
    EchecGenerationCopies() = false;
    // Families of earlier cases stay in the table, so each case is measured from its own starting
    // count.
    const uint32_t avant = TableFamilleGenerique().Nombre();
    EXPECT_EQ(ChargerFichierAppreciations(chemin, true, martin), c.Resultat) << c.Cas;
    EXPECT_EQ(TableFamilleGenerique().Nombre(), avant + c.Familles) << c.Cas;
    EXPECT_EQ(std::filesystem::exists(chemin), c.Garde) << c.Cas;
    EXPECT_EQ(EchecGenerationCopies(), c.Echec) << c.Cas;
  }
  // A missing file changes nothing and leaves the flag alone.
  EchecGenerationCopies() = false;
  EXPECT_EQ(ChargerFichierAppreciations(Chemin("Absente.app"), true, martin), TResultatFichierAppreciations::Absent);
  EXPECT_FALSE(EchecGenerationCopies());
}

TEST_F(FichierAppreciations, NamesFromPeopleStayInsideTheFolder) {
  ASSERT_TRUE(CreerProfesseur("Du:pont", "Je.an"));
  const uint32_t dupont = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("../..", "a/b"));
  const uint32_t intrus = TableProfesseur().NumeroCourant();
  const std::string dossierBase = std::filesystem::path(Chemin("Base.KOR")).parent_path();
  // With a teacher, the folder passed in is ignored in favour of the base's own; the colon and the
  // dot of the names become blanks.
  EXPECT_EQ(DonnerCheminFichierAppreciations("/ailleurs", false, dupont), dossierBase + "/Du pont_Je an.app");
  const std::filesystem::path chemin = DonnerCheminFichierAppreciations("/ailleurs", false, intrus);
  EXPECT_EQ(chemin.parent_path(), dossierBase);
  // The five characters of "../.." each become a blank, so no separator is left to climb out of
  // the folder.
  EXPECT_EQ(chemin.filename(), "     _a b.app");
  // No teacher: the base's name in the caller's folder; a path given keeps its folder.
  ParametresBase().NomBase.Ecrire("Lycee du Port.KOR");
  EXPECT_EQ(DonnerCheminFichierAppreciations("/banques", false, 0), "/banques/Lycee du Port KOR.app");
  ParametresBase().NomFichierDOS = 1;
  // The short form drops the blanks and keeps eight characters: Lycee du Port KOR gives LyceeduP.
  EXPECT_EQ(DonnerCheminFichierAppreciations("/banques", false, 0), "/banques/LyceeduP.app");
  // When the path is given, its extension is replaced and the teacher plays no part in the name.
  EXPECT_EQ(DonnerCheminFichierAppreciations("/x/Banque.txt", true, dupont), "/x/Banque.app");
  EXPECT_EQ(NettoyerNomFichier("a\"*/:<>?\\|.b"), "a          b");
}

}  // namespace
}  // namespace korvale
