#include "domain/reference/KorSequence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/reference/JourneeDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// A base whose day has 20 places of 30 minutes from 08h00 (start labels 08h00 to 17h30, the
// last place ending at 18h00), and an import correspondence that records what it is handed.
class Sequence : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserSequence();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    essai::DefinirJourneeDeVingtPlaces();
    TServicesCorrespondanceSequences& s = DonnerServicesCorrespondanceSequences();
    s.EnregistrerCorrespondanceSequence.Installer(
        "essai", [this](const std::string& d, const std::string& f, const std::string& c, const std::string& l) {
          lignes.push_back(d + " " + f + " " + c + " " + l);
        });
    s.EstCodeCorrespondanceSequence.Installer("essai", [this](const std::string& c) { return gardes.count(c) != 0; });
    s.SupprimerCorrespondanceSequence.Installer("essai", [this](const std::string& c) { supprimes.push_back(c); });
  }
  void TearDown() override {
    TServicesCorrespondanceSequences& s = DonnerServicesCorrespondanceSequences();
    s.EnregistrerCorrespondanceSequence.Retirer("essai");
    s.EstCodeCorrespondanceSequence.Retirer("essai");
    s.SupprimerCorrespondanceSequence.Retirer("essai");
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x4A0000, 0, nullptr);
    EnregistrerRequete(0x804A0100, 0, nullptr);
  }
  std::vector<std::string> Codes() {
    std::vector<std::string> v;
    TableSequence().Parcourir([&] {
      v.push_back(ArticleDe<TArticleSequence>(TableSequence()).Code.Lire());
      return false;
    });
    return v;
  }

  essai::TDossierEssai dossier{"sequence"};
  essai::PBaseDomaineDeTest base;
  std::vector<std::string> lignes, supprimes;
  std::set<std::string> gardes;
};

TEST_F(Sequence, GepRowsMapToGridPlacesOrGoToTheCorrespondence) {
  struct Cas {
    const char *code, *debut, *fin;
    int32_t premiere, derniere;
    bool correspondance;
  };
  for (const Cas& c : std::vector<Cas>{{"M1", "08h00", "9h00", 0, 1, false},    // places 0 and 2
                                       {"M2", "8:30", "18h00", 1, 19, false},    // to the end of the last place
                                       {"M3", "07h00", "09h00", -1, -1, true},   // no such place
                                       {"M4", "09h00", "09h00", -1, -1, true},   // the same place
                                       {"M5", "10h00", "09h00", -1, -1, true}})  // an end before its start
  {
    ImporterSequenceGEP(c.code, c.debut, c.fin, "Une sequence au long libelle");
    EXPECT_EQ(DonnerPremierePlaceSequence(c.code), c.premiere) << c.code;
    EXPECT_EQ(DonnerDernierePlaceSequence(c.code), c.derniere) << c.code;
    EXPECT_EQ(!lignes.empty() && lignes.back().find(c.code) != std::string::npos, c.correspondance) << c.code;
  }
  EXPECT_EQ(lignes.front(), "07h00 09h00 M3 Une sequence au");  // the long label cut to 15
  // An unmapped code seen again goes to the correspondence again; a mapped one does not.
  ImporterSequenceGEP("M3", "07h00", "09h00", "");
  ImporterSequenceGEP("m1", "07h00", "09h00", "");
  EXPECT_EQ(lignes.size(), 4u);
  EXPECT_EQ(Codes().size(), 5u);
  EXPECT_EQ(DonnerPremierePlaceSequence("ZZ"), -1);
}

TEST_F(Sequence, CodesAreUniqueWithoutRegardToCase) {
  EtatEnvoiDeTest envoi;
  DefinirRequeteCourante(0x804A0100);
  const int32_t compteur = DonnerInfosBase(0).Compteurs[74];
  EXPECT_TRUE(CreerSequence("ab", 3, 2));
  EXPECT_FALSE(CreerSequence("AB", 0, 1));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[74], compteur + 1);
  EXPECT_EQ(DonnerDernierePlaceSequence("Ab"), 4);
  // The request: code (3), a byte not read, first place (4), number of places (4).
  const uint8_t donnees[12] = {2, 'C', 'D', 0xEE, 5, 0, 0, 0, 3, 0, 0, 0};
  EXPECT_EQ(TraiterRequeteRadirir(0x804A0100, 0, 11, donnees), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x804A0100, 0, 12, donnees), 1);
  EXPECT_EQ(DonnerPremierePlaceSequence("cd"), 5);
  EXPECT_EQ(DonnerDernierePlaceSequence("cd"), 7);
}

TEST_F(Sequence, APurgeKeepsTheCodesTheCorrespondenceHolds) {
  for (const char* code : {"A1", "A2", "A3"}) ASSERT_TRUE(CreerSequence(code, 0, 1));
  gardes = {"A2"};
  PurgerSequencesGEP();
  EXPECT_EQ(Codes(), std::vector<std::string>{"A2"});
  EXPECT_EQ(supprimes, (std::vector<std::string>{"A1", "A3"}));
  // Without the import's table nothing tells what to keep: nothing goes.
  DonnerServicesCorrespondanceSequences().EstCodeCorrespondanceSequence.Retirer("essai");
  PurgerSequencesGEP();
  EXPECT_EQ(Codes(), std::vector<std::string>{"A2"});
}

}  // namespace
}  // namespace korvale
