#include "screens/orientation/KorMiseAJourMaitreDeStage.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/reference/KorTexteLong.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"
#include "users/Login.h"

namespace korvale {
namespace {

using MiseAJourMaitres = essai::MaitresDeStage;

// A creation leaves the new master current: the field routines that follow change him, each text
// cut to its field's width.
TEST_F(MiseAJourMaitres, FieldsOfTheNewMasterCutToTheirWidth) {
  ASSERT_TRUE(CreerMaitreDeStage(entreprise, std::string(30, 'N'), std::string(30, 'p')));
  const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
  EXPECT_EQ(Lire(maitre).Nom.Lire(), std::string(20, 'N'));
  EXPECT_EQ(Lire(maitre).Prenoms.Lire(), std::string(25, 'p'));
  const std::string longue = std::string(55, 'a') + "@x.fr";
  const std::string numero = "01 23 45 67 89 00 11 22";  // 23 characters
  ASSERT_TRUE(ModifierEMailMaitreDeStage(longue));
  EXPECT_EQ(Lire(maitre).Email.Lire(), longue.substr(0, 50));
  const struct {
    const char* champ;
    bool (*modifier)(std::string_view, IPtr<IResultatParCode>*, uint8_t);
    std::string (*lire)(const TArticleMaitreDeStage&);
  } champs[] = {
      {"fixe", ModifierTelFixeMaitreDeStage, [](const TArticleMaitreDeStage& m) { return m.TelephoneFixe.Lire(); }},
      {"portable", ModifierTelPortMaitreDeStage, [](const TArticleMaitreDeStage& m) { return m.TelephonePortable.Lire(); }},
      {"indicatif", ModifierIndicatifMaitreDeStage, [](const TArticleMaitreDeStage& m) { return m.Indicatif.Lire(); }},
      {"fax", ModifierNumeroFaxMaitreDeStage, [](const TArticleMaitreDeStage& m) { return m.Fax.Lire(); }},
  };
  for (const auto& c : champs) {
    ASSERT_TRUE(LireArticleXi(TableMaitreDeStage().Xi(), maitre));
    EXPECT_TRUE(c.modifier(numero, nullptr, 0)) << c.champ;
    EXPECT_EQ(c.lire(Lire(maitre)), numero.substr(0, 20)) << c.champ;
  }
  ASSERT_TRUE(ModifierDestMailMaitreDeStage(0));
  EXPECT_EQ(+Lire(maitre).EmailAutorise, 0);
  ASSERT_TRUE(ModifierDestMailMaitreDeStage(1));
  EXPECT_EQ(+Lire(maitre).EmailAutorise, 1);
}

// The plain login is trimmed and upper-cased (accented letters too) before it is coded: the record
// holds the coded form only.
TEST_F(MiseAJourMaitres, ThePlainLoginIsTrimmedUpperCasedAndCoded) {
  ASSERT_TRUE(CreerMaitreDeStage(entreprise, "MARTIN", "Jean"));
  const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
  struct Cas {
    std::string saisi, stocke;
  };
  for (const Cas& c : {Cas{" j.martin ", "J.MARTIN"}, Cas{"\tr\xE9mi\t", "R\xC9MI"}}) {
    ASSERT_TRUE(LireArticleXi(TableMaitreDeStage().Xi(), maitre));
    ASSERT_TRUE(DefinirLoginMaitreDeStage(c.saisi)) << c.stocke;
    const std::string code = Lire(maitre).Login.Lire();
    EXPECT_NE(code, c.stocke);
    EXPECT_EQ(TLogin::DecoderTexte(code), c.stocke);
  }
}

// A master by record number: the company changed and the table's position given back; an absent
// master answers the module's code 3 for him, the position kept as well.
TEST_F(MiseAJourMaitres, TheCompanyOfAMasterByNumberKeepsTheTablePosition) {
  ASSERT_TRUE(CreerEntreprise("Boulangerie"));
  const uint32_t autre = TableEntreprise().NumeroCourant();
  ASSERT_TRUE(CreerMaitreDeStage(entreprise, "MARTIN", "Jean"));
  const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
  ASSERT_TRUE(CreerMaitreDeStage(entreprise, "DURAND", "Luc"));
  const uint32_t courant = TableMaitreDeStage().NumeroCourant();
  IPtr<IResultatParCode> resultat;
  EXPECT_TRUE(ModifierEntrepriseDeMaitreDeStage(maitre, autre, &resultat));
  EXPECT_FALSE(resultat);
  EXPECT_EQ(+Lire(maitre).NumeroEntreprise, autre);
  EXPECT_EQ(TableMaitreDeStage().NumeroCourant(), courant);

  const uint32_t absent = maitre + 100;
  EXPECT_FALSE(ModifierEntrepriseDeMaitreDeStage(absent, autre, &resultat));
  ASSERT_TRUE(resultat);
  EXPECT_EQ(Code(false, resultat), 3u);
  EXPECT_EQ(Numero(resultat), absent);
  EXPECT_EQ(resultat->DonnerCode(), MODULE_MAITRE_DE_STAGE);
  EXPECT_EQ(TableMaitreDeStage().NumeroCourant(), courant);
  EXPECT_EQ(+Lire(courant).NumeroEntreprise, entreprise);

  // The whole record from a model, the ident kept.
  TArticleMaitreDeStage modele = Lire(maitre);
  const uint32_t ident = modele.Ident;
  modele.Nom.Ecrire("MARTINEAU");
  EXPECT_TRUE(ModifierMaitreDeStageSurModele(maitre, modele));
  EXPECT_EQ(Lire(maitre).Nom.Lire(), "MARTINEAU");
  EXPECT_EQ(+Lire(maitre).Ident, ident);
  EXPECT_FALSE(ModifierMaitreDeStageSurModele(absent, modele, &resultat));
  EXPECT_EQ(Code(false, resultat), 3u);
}

}  // namespace
}  // namespace korvale
