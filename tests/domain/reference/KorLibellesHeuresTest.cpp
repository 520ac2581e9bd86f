#include "domain/reference/KorLibellesHeures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"

namespace korvale {
namespace {

TEST(LibellesHeures, TimeTextsAreWrittenAndReadWithAnH) {
  EXPECT_EQ(FormaterHeure(1.0 / 3), "08h00");
  EXPECT_EQ(FormaterHeure(0.75 + 0.5 / 24), "18h30");
  for (auto [texte, normal] : std::vector<std::pair<std::string, std::string>>{
           {"8h30", "08h30"}, {"08:30", "08h30"}, {"8H00", "08h00"}, {"08h30", "08h30"}, {"8X", "8X"}, {"", ""}})
    EXPECT_EQ(NormaliserTexteHeure(texte), normal) << texte;
  struct Cas {
    std::string texte;
    int32_t heures, minutes;
  };
  for (const Cas& c : std::vector<Cas>{{"9h", 9, 0}, {"9h15", 9, 15}, {" 8 h 05", 8, 0}, {"14", 14, 0},
                                       {"ab", 0, 0}, {"9hxx", 0, 0}}) {
    int32_t h = -1, m = -1;
    DecomposerTexteHeure(c.texte, h, m);
    EXPECT_EQ(h, c.heures) << c.texte;
    EXPECT_EQ(m, c.minutes) << c.texte;
  }
  EXPECT_NEAR(HeureTexteVersDateTime("10h30"), 10.5 / 24, 1e-9);
  EXPECT_EQ(HeureTexteVersDateTime(""), 0);
  EXPECT_EQ(HeureTexteVersDateTime("99h00"), 0);
}

TEST(LibellesHeures, LabelsOfTheDaysPlacesAreBoundedByTheArrays) {
  TypeInfosBase sauve = DonnerInfosBase(0);
  TypeInfosBase& infos = DonnerInfosBase(0);
  ParametresBase(0).GrilleHoraire.PlacesParJour = 20;
  infos.Tableau1.assign(21 * sizeof(TEntreeHeurePlace), 0);
  infos.Tableau2.assign(21 * sizeof(TEntreeHeurePlace), 0);
  for (int32_t i = 0; i <= 20; ++i) {
    EntreeHeurePlace(i, false, 0)->Libelle.Ecrire(FormaterHeure((16 + i) / 48.0));
    EntreeHeurePlace(i, true, 0)->Libelle.Ecrire(FormaterHeure((17 + i) / 48.0));
  }
  EXPECT_EQ(DonnerLibelleHeurePlace(0), "08h00");
  EXPECT_EQ(DonnerLibelleHeurePlace(20), "18h00");
  EXPECT_EQ(DonnerLibelleFinPlace(0), "08h30");
  EXPECT_EQ(DonnerLibelleFinPlace(19), "18h00");
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("09h30"), 3);
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("9h30"), 3);
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("18h00"), 20);
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("18h30"), -1);
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire(""), -1);
  // A grid that claims more places than its arrays hold reads nothing past them.
  ParametresBase(0).GrilleHoraire.PlacesParJour = 40;
  EXPECT_EQ(DonnerLibelleHeurePlace(40), "");
  EXPECT_EQ(DonnerLibelleHeurePlace(-1), "");
  EXPECT_EQ(RechercherPlaceDeLibelleHoraire("17h30"), 19);
  DonnerInfosBase(0) = sauve;
}

}  // namespace
}  // namespace korvale
