#include "screens/general/KorAffParametreDossier.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvale {
namespace {

TEST(ParametreDossierRegles, LetterTypeCategoriesFollowThePunishmentKind) {
  const std::pair<uint8_t, uint32_t> cas[] = {{0, 288}, {1, 272}, {2, 320}, {3, 264}, {4, 384}, {5, 256}, {255, 256}};
  for (auto [genre, categories] : cas) EXPECT_EQ(CategoriesLettreTypeNaturePunition(genre), categories) << int(genre);
  EXPECT_EQ(CATEGORIES_LETTRE_TYPE_SANCTION, 512u);
}

TEST(ParametreDossierRegles, PredefinedNaturesKeepLabelKindAndExistenceAndSanctionsAreDeletedOnlyWithKindFour) {
  // An existing predefined nature: label and kind fixed; on the creation row nothing is predefined.
  EXPECT_FALSE(PeutModifierLibelleNaturePunition(true, false));
  EXPECT_FALSE(PeutModifierGenreNaturePunition(true, false));
  EXPECT_TRUE(PeutModifierLibelleNaturePunition(false, false));
  EXPECT_TRUE(PeutModifierGenreNaturePunition(true, true));
  EXPECT_FALSE(PeutSupprimerNaturePunition(true, false));
  EXPECT_FALSE(PeutSupprimerNaturePunition(false, true));
  EXPECT_TRUE(PeutSupprimerNaturePunition(false, false));
  for (uint8_t genre = 0; genre < 6; ++genre) {
    EXPECT_EQ(PeutSupprimerNatureSanction(genre, false), genre == 4) << int(genre);
    EXPECT_FALSE(PeutSupprimerNatureSanction(genre, true)) << int(genre);
  }
}

// The follow-up switch: what is asked and what is made.
struct TEssaiSuivi {
  int questions = 0;
  bool reponse = true;
  std::vector<uint32_t> crees;
  std::optional<bool> Basculer(bool actuel, const std::vector<TPunitionMotif>& punitions) {
    return BasculerDossierSuivi(
        actuel, punitions, [this] { return ++questions, reponse; }, [this](uint32_t p) { crees.push_back(p); });
  }
};

TEST(ParametreDossierRegles, SettingTheFollowUpFlagAsksOnceAndMakesTheMissingDossiersOnly) {
  {  // An unused reason: nothing asked, nothing made, the flag set.
    TEssaiSuivi e;
    EXPECT_EQ(e.Basculer(false, {}), std::optional<bool>(true));
    EXPECT_EQ(e.questions, 0);
    EXPECT_TRUE(e.crees.empty());
  }
  {  // Every punishment already filed: asked once, nothing made.
    TEssaiSuivi e;
    EXPECT_EQ(e.Basculer(false, {{7, true}, {8, true}}), std::optional<bool>(true));
    EXPECT_EQ(e.questions, 1);
    EXPECT_TRUE(e.crees.empty());
  }
  {  // Mixed: asked once, only the unfiled ones get a dossier.
    TEssaiSuivi e;
    EXPECT_EQ(e.Basculer(false, {{7, true}, {8, false}, {9, false}}), std::optional<bool>(true));
    EXPECT_EQ(e.questions, 1);
    EXPECT_EQ(e.crees, (std::vector<uint32_t>{8, 9}));
  }
  {  // No: the flag stays and no dossier is made.
    TEssaiSuivi e;
    e.reponse = false;
    EXPECT_EQ(e.Basculer(false, {{8, false}, {9, false}}), std::nullopt);
    EXPECT_EQ(e.questions, 1);
    EXPECT_TRUE(e.crees.empty());
  }
  {  // Clearing asks nothing.
    TEssaiSuivi e;
    EXPECT_EQ(e.Basculer(true, {{8, false}}), std::optional<bool>(false));
    EXPECT_EQ(e.questions, 0);
    EXPECT_TRUE(e.crees.empty());
  }
}

TEST(ParametreDossierRegles, APendingNatureIsMadeOnlyWhenItsKindIsChosen) {
  std::vector<std::pair<std::string, uint8_t>> crees;
  auto creer = [&](std::string_view l, uint8_t g) { return crees.emplace_back(std::string(l), g), true; };
  auto existe = [](std::string_view l) { return l == "Retenue"; };
  TNaturePunitionEnAttente attente;
  EXPECT_FALSE(attente.Saisir("Retenue", existe));  // a label already held is refused
  EXPECT_FALSE(attente.Saisir("", existe));
  EXPECT_FALSE(attente.EstEnAttente());
  EXPECT_FALSE(attente.ChoisirGenre(2, creer));
  ASSERT_TRUE(attente.Saisir(std::string(60, 'a'), existe));
  EXPECT_EQ(attente.Libelle(), std::string(50, 'a'));
  attente.Abandonner();  // typed, never given a kind
  EXPECT_FALSE(attente.ChoisirGenre(1, creer));
  EXPECT_TRUE(crees.empty());
  ASSERT_TRUE(attente.Saisir("Lignes", existe));
  EXPECT_TRUE(attente.ChoisirGenre(3, creer));
  EXPECT_FALSE(attente.EstEnAttente());
  EXPECT_EQ(crees, (std::vector<std::pair<std::string, uint8_t>>{{"Lignes", 3}}));
}

}  // namespace
}  // namespace korvale
