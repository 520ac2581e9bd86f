#include "screens/orientation/EcnAffSaisieMaitreDeStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/orientation/EcnAffIdentificationEnregistrement.h"
#include "tests/screens/orientation/StagesEcransDeTest.h"

namespace korvale {
namespace {

using SaisieMaitre = essai::StagesEcrans;

TArticleMaitreDeStage LireMaitre(uint32_t numero) { return CopieArticle<TArticleMaitreDeStage>(TableMaitreDeStage(), numero); }

// What "Valider" comes to: the identified master; a master of the company with the same names as
// labels, unchanged (the e-mail typed is not written); a new master created with every field, his
// coded login and password kept; a creation the base refuses answers none and says why.
TEST_F(SaisieMaitre, TheValidationByCases) {
  const uint32_t martin = Maitre(entreprise, "MARTIN", "Jean");
  TArticleMaitreDeStage article;
  InitialiserArticleMaitreDeStage(article);
  article.NumeroEntreprise = entreprise;
  article.Nom.Ecrire(" martin");
  article.Prenoms.Ecrire("J\xE9" "an ");
  article.Email.Ecrire("j@x.fr");
  const uint32_t avant = TableMaitreDeStage().Nombre();

  EXPECT_EQ(EnregistrerSaisieMaitreDeStage(article, 1234).Maitre, 1234u);
  const TIssueSaisieMaitreDeStage meme = EnregistrerSaisieMaitreDeStage(article, 0);
  EXPECT_EQ(meme.Maitre, martin);
  EXPECT_EQ(LireMaitre(martin).Email.Lire(), "");
  EXPECT_EQ(TableMaitreDeStage().Nombre(), avant);

  article.Nom.Ecrire("DURAND");
  article.TelephoneFixe.Ecrire("0123456789");
  article.EmailAutorise = 1;
  const TIssueSaisieMaitreDeStage cree = EnregistrerSaisieMaitreDeStage(article, 0);
  ASSERT_NE(cree.Maitre, 0u);
  EXPECT_FALSE(cree.CreationRefusee || cree.ModeleRefuse);
  const TArticleMaitreDeStage m = LireMaitre(cree.Maitre);
  EXPECT_EQ(m.Email.Lire(), "j@x.fr");
  EXPECT_EQ(m.TelephoneFixe.Lire(), "0123456789");
  EXPECT_EQ(+m.EmailAutorise, 1);
  EXPECT_EQ(uint32_t{m.NumeroEntreprise}, entreprise);
  ASSERT_TRUE(LireArticleXi(TableMaitreDeStage().Xi(), cree.Maitre));
  EXPECT_FALSE(DonnerLoginMaitreDeStage().empty()) << "the login the creation gave him";
  EXPECT_EQ(DonnerMotDePasseMaitreDeStage().size(), 12u);

  article.NumeroEntreprise = 987654;
  const TIssueSaisieMaitreDeStage refuse = EnregistrerSaisieMaitreDeStage(article, 0);
  EXPECT_TRUE(refuse.CreationRefusee);
  EXPECT_EQ(refuse.Maitre, 0u);
}

// Through real input: a refused creation answers false and is shown.
TEST_F(SaisieMaitre, ARefusedCreationAnswersFalseAndIsShown) {
  session->script("noms", [](TSessionHeadless& x) {
    x.click("ComboBoxNom");
    x.typeText("DURAND");
    x.key(VK_RETURN);
    x.typeText("Luc");
    x.click("MaskFixe");
    x.click("BtnValider");
  });
  uint32_t maitre = 77;
  EXPECT_FALSE(SaisirMaitreDeStage(987654, maitre));
  EXPECT_EQ(maitre, 0u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("n'a pas pu"), std::string::npos);
}

// Through real input: "mart" typed offers Martin and MARTINEZ of the company; the telephone typed
// "01.23-45 67/89" is stored "0123456789"; Enter in the fax with the first names empty says they
// are mandatory and goes to them.
TEST_F(SaisieMaitre, IdentificationTelephoneAndMandatoryFields) {
  const uint32_t martin = Maitre(entreprise, "Martin", "Jean");
  ASSERT_NE(Maitre(entreprise, "MARTINEZ", "Paco"), 0u);
  ASSERT_NE(Entreprise("Autre"), 0u);
  ASSERT_NE(Maitre(TableEntreprise().NumeroCourant(), "Martin", "Luc"), 0u);
  session->script("nom", [](TSessionHeadless& x) {
    x.click("ComboBoxNom");
    x.typeText("mart");
    x.key(VK_TAB);
  });
  session->script("identification", [](TSessionHeadless& x) {
    TFicheIdentificationEnregistrement& f = *FicheIdentificationEnregistrement;
    EXPECT_EQ(f.Candidats.size(), 3u);
    x.click("BtnAnnuler");
  });
  session->script("telephones", [](TSessionHeadless& x) {
    TFicheSaisieMaitreDeStage& f = *FicheSaisieMaitreDeStage;
    EXPECT_EQ(f.MaitreIdentifie, 0u);
    x.click("MaskFixe");
    x.key(VK_HOME);
    x.typeText("01.23-45 67/89");
    x.click("MaskFax");
    EXPECT_EQ(f.Article.TelephoneFixe.Lire(), "0123456789");
    x.key(VK_RETURN);
    EXPECT_TRUE(f.ComboBoxPrenoms->ContainsControl(Screen().FocusedWindow()));
    x.click("BtnAnnuler");
  });
  uint32_t maitre = 77;
  EXPECT_FALSE(SaisirMaitreDeStage(entreprise, maitre));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("obligatoires"), std::string::npos);
  EXPECT_EQ(LireMaitre(martin).TelephoneFixe.Lire(), "");
  EXPECT_EQ(session->pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
