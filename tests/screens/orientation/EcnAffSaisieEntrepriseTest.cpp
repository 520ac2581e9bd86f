#include "screens/orientation/EcnAffSaisieEntreprise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorPays.h"
#include "screens/orientation/EcnAffIdentificationEnregistrement.h"
#include "tests/screens/orientation/StagesEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {
namespace {

using SaisieEntreprise = essai::StagesEcrans;

std::vector<std::string> Textes(TComboBox& c) {
  std::vector<std::string> v;
  for (int i = 0; i < c.Items().Count(); ++i) v.push_back(c.Items()[i]);
  return v;
}
TArticleEntreprise LireEntreprise(uint32_t numero) { return CopieArticle<TArticleEntreprise>(TableEntreprise(), numero); }

// Names in name order, duplicates kept; postcodes and cities once each, sorted, after the empty item.
TEST_F(SaisieEntreprise, NamesPostcodesAndCitiesLists) {
  ASSERT_NE(Entreprise("Scierie", "", "59000", "Lille"), 0u);
  ASSERT_NE(Entreprise("Boulangerie", "", "13000", "marseille"), 0u);
  ASSERT_NE(Entreprise("Scierie", "", "59000", "Lille"), 0u);
  ASSERT_NE(Entreprise("Atelier", "", "", "Arras"), 0u);
  TComboBox noms(nullptr), codes(nullptr), villes(nullptr);
  RemplirListesEntreprise(noms, codes, villes);
  EXPECT_EQ(Textes(noms), (std::vector<std::string>{"", "Atelier", "Boulangerie", "Garage Petit", "Scierie", "Scierie"}));
  EXPECT_EQ(Textes(codes), (std::vector<std::string>{"", "13000", "59000"}));
  EXPECT_EQ(Textes(villes), (std::vector<std::string>{"", "Arras", "Lille", "marseille"}));
}

// What "Valider" comes to: the identified company unchanged; a new name created with every field;
// an empty name nothing; a model the base refuses (an unknown country) leaves the company with its
// name and says so.
TEST_F(SaisieEntreprise, TheValidationByCases) {
  TArticleEntreprise article{};
  article.RaisonSociale.Ecrire("Forge Neuve");
  article.Adresse1.Ecrire("1 rue Haute");
  article.CodePostal.Ecrire("59000");
  article.Ville.Ecrire("Lille");
  const uint32_t avant = TableEntreprise().Nombre();

  TIssueSaisieEntreprise identifiee = EnregistrerSaisieEntreprise(article, entreprise);
  EXPECT_EQ(identifiee.Entreprise, entreprise);
  EXPECT_EQ(LireEntreprise(entreprise).RaisonSociale.Lire(), "Garage Petit");
  EXPECT_EQ(TableEntreprise().Nombre(), avant);

  const TIssueSaisieEntreprise creee = EnregistrerSaisieEntreprise(article, 0);
  ASSERT_NE(creee.Entreprise, 0u);
  EXPECT_FALSE(creee.ModeleRefuse);
  EXPECT_EQ(LireEntreprise(creee.Entreprise).Adresse1.Lire(), "1 rue Haute");
  EXPECT_EQ(LireEntreprise(creee.Entreprise).Ville.Lire(), "Lille");

  TArticleEntreprise vide{};
  EXPECT_EQ(EnregistrerSaisieEntreprise(vide, 0).Entreprise, 0u);

  TArticleEntreprise refuse = article;
  refuse.RaisonSociale.Ecrire("Pays Perdu");
  refuse.NumeroPays = 987654;
  const TIssueSaisieEntreprise seule = EnregistrerSaisieEntreprise(refuse, 0);
  ASSERT_NE(seule.Entreprise, 0u);
  EXPECT_TRUE(seule.ModeleRefuse);
  EXPECT_EQ(LireEntreprise(seule.Entreprise).RaisonSociale.Lire(), "Pays Perdu");
  EXPECT_EQ(LireEntreprise(seule.Entreprise).Adresse1.Lire(), "");
}

// Through real input: "atel" typed, then Tab: the identification window lists both workshops; a
// double click on "ATELIERS SUD" closes both windows and answers it, unchanged.
TEST_F(SaisieEntreprise, ATypedBeginningIdentifiesAnExistingCompany) {
  ASSERT_NE(Entreprise("Atelier Nord", "1 rue Haute", "59000", "Lille"), 0u);
  const uint32_t sud = Entreprise("ATELIERS SUD", "2 avenue du Port", "13000", "Marseille");
  session->script("nom", [](TSessionHeadless& x) {
    x.click("CBRaisonSociale");
    x.typeText("atel");
    x.key(VK_TAB);
  });
  session->script("identification", [](TSessionHeadless& x) {
    TFicheIdentificationEnregistrement& f = *FicheIdentificationEnregistrement;
    ASSERT_EQ(f.Candidats.size(), 3u);
    EXPECT_EQ(f.Candidats[2].Ligne1, "ATELIERS SUD");
    x.advance(600);
    const TRect r = f.ListeEnregistrements->DonnerRectCellule(0, 2);
    x.doubleClick(f.ListeEnregistrements, {r.Left + 5, r.Top + 5});
  });
  uint32_t choisie = 0;
  EXPECT_TRUE(SaisirEntreprise(choisie));
  EXPECT_EQ(choisie, sud);
  EXPECT_EQ(LireEntreprise(sud).Adresse1.Lire(), "2 avenue du Port");
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// A click on "Annuler" while the name is typed cancels without looking for companies.
TEST_F(SaisieEntreprise, LeavingTheNameForAnnulerCancels) {
  ASSERT_NE(Entreprise("Atelier Nord"), 0u);
  const uint32_t avant = TableEntreprise().Nombre();
  session->script("annuler", [](TSessionHeadless& x) {
    x.click("CBRaisonSociale");
    x.typeText("atel");
    x.click("BtnAnnuler");
    EXPECT_EQ(FicheIdentificationEnregistrement, nullptr);
  });
  uint32_t choisie = 77;
  EXPECT_FALSE(SaisirEntreprise(choisie));
  EXPECT_EQ(choisie, 0u);
  EXPECT_EQ(TableEntreprise().Nombre(), avant);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// A name nobody's begins with goes straight to the first address line; Enter goes on to the next
// line, a click elsewhere validates the line without going on; "Valider" creates the company with
// what was typed.
TEST_F(SaisieEntreprise, ANewNameGoesToTheAddressLines) {
  ASSERT_TRUE(CreerDomaineProfessionnel("M\xE9tallurgie"));
  session->script("nom", [](TSessionHeadless& x) {
    x.click("CBRaisonSociale");
    x.typeText("Forge Neuve");
    x.key(VK_TAB);
  });
  session->script("ligne 1", [](TSessionHeadless& x) {
    EXPECT_TRUE(EstSaisieEnCours());
    EXPECT_TRUE(FicheSaisieEntreprise->BtnValider->Enabled());
    x.typeText("1 rue Haute ");
    x.key(VK_RETURN);
  });
  session->script("ligne 2", [](TSessionHeadless& x) {
    EXPECT_TRUE(EstSaisieEnCours());
    x.typeText("B\xC3\xA2timent B");
    x.click("ComboBoxVille");
  });
  session->script("fin", [](TSessionHeadless& x) {
    TFicheSaisieEntreprise& f = *FicheSaisieEntreprise;
    EXPECT_FALSE(EstSaisieEnCours()) << "no third line after a click elsewhere";
    EXPECT_EQ(f.Article.Adresse2.Lire(), "B\xE2timent B");
    EXPECT_EQ(f.LumPanelAdresse[1]->Caption(), "B\xC3\xA2timent B");
    x.typeText("Lille");
    x.click("ComboBoxCodePostal");
    x.typeText("59000");
    f.ComboBoxActivite->SetItemIndex(1);
    f.ComboBoxActiviteChange(f.ComboBoxActivite);
    VerifierImageReference(x, f, "saisie_entreprise_demi_remplie");
    x.click("BtnValider");
  });
  uint32_t creee = 0;
  ASSERT_TRUE(SaisirEntreprise(creee));
  ASSERT_NE(creee, 0u);
  const TArticleEntreprise e = LireEntreprise(creee);
  EXPECT_EQ(e.RaisonSociale.Lire(), "Forge Neuve");
  EXPECT_EQ(e.Adresse1.Lire(), "1 rue Haute");
  EXPECT_EQ(e.Adresse2.Lire(), "B\xE2timent B");
  EXPECT_EQ(e.Adresse3.Lire(), "");
  EXPECT_EQ(e.CodePostal.Lire(), "59000");
  EXPECT_EQ(e.Ville.Lire(), "Lille");
  EXPECT_EQ(DonnerLibelleDomaineProfessionnelEntrepriseDeReference(creee), "M\xE9tallurgie");
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace korvale
