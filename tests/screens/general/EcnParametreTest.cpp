#include "screens/general/EcnParametre.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/Traduction.h"

namespace korvale {
namespace {

TEST(ListesParametre, PurgeCaptionsAndTitlesCountWhatCanGo) {
  // Only levels, equivalences and disciplines have a purge button.
  for (uint8_t g : {ParametreRegimes, ParametreFilieres, ParametreMentions}) EXPECT_EQ(LibellePurgeParametre(g, 3), "") << int(g);
  EXPECT_EQ(LibellePurgeParametre(ParametreNiveaux, 0), Traduire("EcnParametreSupprimerNiveauxNonUtilises"));
  EXPECT_EQ(LibellePurgeParametre(ParametreNiveaux, 1), Traduire("EcnParametreSupprimerNiveauNonUtilise"));
  EXPECT_EQ(LibellePurgeParametre(ParametreDisciplines, 4),
            Traduire("EcnParametreSupprimerLes") + " 4 " + Traduire("EcnParametreDisciplinexNonUtilises"));
  // The hidden first level is not counted; an empty table shows 0.
  EXPECT_EQ(TitreListeParametre(ParametreNiveaux, 0, 0), Traduire("EcnParametreNiveaux") + " : 0 / 0");
  EXPECT_EQ(TitreListeParametre(ParametreNiveaux, 5, 6), Traduire("EcnParametreNiveaux") + " : 5 / 5");
  EXPECT_EQ(TitreListeParametre(ParametreMentions, 2, 2), Traduire("EcnParametreMentions") + " : 2 / 2");
}

TEST(ListesParametre, ARegimeCodeIsAlwaysTwoCharacters) {
  for (auto [saisi, stocke] : {std::pair{"3", "3 "}, {"12", "12"}, {"123", "12"}, {"", ""}})
    EXPECT_EQ(CodeRegimeSaisi(saisi), stocke) << saisi;
}

TEST(ListesParametre, CreationColumnsExistInTheirList) {
  for (const TDescriptionListeParametre& d : DESCRIPTIONS_LISTES_PARAMETRE) {
    bool debut = false, suite = *d.ColonneCreationSuivante == '\0';
    for (int32_t i = 0; i < d.NombreColonnes; ++i) {
      debut |= std::string(d.Colonnes[size_t(i)].Nom) == d.ColonneCreation;
      suite |= std::string(d.Colonnes[size_t(i)].Nom) == d.ColonneCreationSuivante;
    }
    EXPECT_TRUE(debut && suite) << d.CleOnglet;
  }
}

}  // namespace
}  // namespace korvale
