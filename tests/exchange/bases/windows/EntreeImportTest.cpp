/*
 * Checks the rules behind an import window: which tables the ticked boxes select, how tall the
 * group and window become, which text keys each import kind uses, and where the message lines sit.
 * The tests call plain functions with literal values and open no window. Box names go through
 * RangCase and Selection, which turn them into the positional flags the selection function takes.
 */
#include "exchange/bases/windows/EntreeImport.h"

#include <gtest/gtest.h>

#include <string_view>

namespace korvale {
namespace {

size_t RangCase(std::string_view nom) {
  const auto cases = CasesImportDonnees();
  for (size_t i = 0; i < cases.size(); ++i)
    if (nom == cases[i].Nom) return i;
  // A misspelt name fails the test without stopping it; 0 is returned so that the caller still has
  // an index to use.
  ADD_FAILURE() << nom;
  return 0;
}

std::set<std::string> Selection(std::initializer_list<std::string_view> cochees) {
  // Flags follow the order of CasesImportDonnees(), so each rank must stay below 7.
  bool etats[7] = {};
  for (std::string_view nom : cochees) etats[RangCase(nom)] = true;
  return SelectionCasesImportDonnees(etats);
}

TEST(EntreeImport, TheBoxesTicked_GiveTheUnionOfTheirTables) {
  struct Cas {
    std::initializer_list<std::string_view> cochees;
    std::set<std::string> attendu;
  };
  const Cas cas[] = {
      {{}, {}},
      // The canteen and SMS-type boxes each give their own table, not the canteen's twice.
      {{"CBInternetAliment", "CBSMSType"}, {".IAL", ".STY"}},
      {{"CBAppreciations", "CBMotifAbsence"}, {".AGN", ".FGN", ".MOS", ".MOR"}},
      {{"CBBulletin", "CBMotifPunitionSanctionVS"}, {"BULLETIN", ".ODO"}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Selection(c.cochees), c.attendu);
  // Orientation brings its reference lists, the first foreign language among them.
  const std::set<std::string> orientation = Selection({"CBOrientation"});
  // Only presence is checked here: a further table in the set would not fail, unlike the exact
  // comparisons above.
  for (const char* t : {".ZON", ".OPT", ".ETC", ".ORI", ".SAC", ".SPE", ".ROE", ".REL", ".RSE", ".RSO", ".RON", ".LV1"})
    EXPECT_TRUE(orientation.contains(t)) << t;
}

TEST(EntreeImport, GroupAndWindowHeights) {
  const int32_t hauteurs[] = {17, 17, 17, 17, 17, 17, 17};
  // Each box of height 17 counts for 20, so 3 of spacing, and 40 is added once, even with no box.
  EXPECT_EQ(HauteurGroupeDonnees(hauteurs), 7 * 20 + 40);
  EXPECT_EQ(HauteurGroupeDonnees({}), 40);
  // 60 + 180 + 41 = 281, so 30 more is expected around the three heights.
  EXPECT_EQ(HauteurFicheImportDonnees(60, 180, 41), 311);
}

TEST(EntreeImport, EachKindHasItsKeysAndHiddenLines) {
  struct Cas {
    uint8_t genre;
    const char* titre;
    const char* lignes[4];  // "-": hidden
  };
  const Cas cas[] = {
      {2, "EcnMessageConstruireBaseLumTitreFenetre",
       {"EcnMessageConstruireBaseLumMessage1", "EcnMessageConstruireBaseLumMessage2",
        "EcnMessageConstruireBaseLumMessage3", "EcnMessageConstruireBaseLumMessage4"}},
      {3, "EcnMessageConstruireBaseLumQVTitreFenetre",
       {"EcnMessageConstruireBaseLumQVMessage1", "-", "EcnMessageConstruireBaseLumQVMessage3",
        "EcnMessageConstruireBaseQVMessage4"}},
      {5, "EcnMessageConstruireBaseLumImportDonneesLum",
       {"EcnMessageConstruireBaseLumImportDonneesLumM1", "EcnMessageConstruireBaseLumImportDonneesLumM2",
        "EcnMessageConstruireBaseLumImportDonneesLumM3", ""}},
      {6, "EcnMessageConstruireBaseLumQVTitreFenetrePourImport",
       {"EcnMessageConstruireBaseLumQVMessage1PourImport", "-", "EcnMessageConstruireBaseLumQVMessage3",
        "EcnMessageConstruireBaseQVMessage4"}},
  };
  for (const Cas& c : cas) {
    const TMessageConstruire* m = MessageConstruire(c.genre);
    // Must stop the test on null, since m is dereferenced just below.
    ASSERT_NE(m, nullptr) << int(c.genre);
    EXPECT_STREQ(m->Titre.Cle, c.titre);
    for (size_t i = 0; i < 4; ++i) {
      if (std::string_view(c.lignes[i]) == "-")
        EXPECT_EQ(m->Lignes[i].Cle, nullptr) << int(c.genre) << " " << i;
      else
        EXPECT_STREQ(m->Lignes[i].Cle, c.lignes[i]) << int(c.genre) << " " << i;
    }
  }
  EXPECT_EQ(MessageConstruire(4), nullptr);
}

// A hidden line still gets a position, 45 here, but its height of 30 moves nothing: the fourth
// lands at 45 + 12 + 10 = 67.
TEST(EntreeImport, LinesStackUnderTheVisibleOnes) {
  // All shown: 15, then each 10 under the previous one's bottom.
  EXPECT_EQ(EmpilerLignesMessage({20, 30, 12, 12}, {true, true, true, true}), (std::array<int32_t, 4>{15, 45, 85, 107}));
  // The second hidden: the third sits 10 under the first's bottom.
  EXPECT_EQ(EmpilerLignesMessage({20, 30, 12, 12}, {true, false, true, true}), (std::array<int32_t, 4>{15, 45, 45, 67}));
}

}  // namespace
}  // namespace korvale
