#include "screens/orientation/KorAffSujetDeStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/general/EcnLstSelection.h"
#include "screens/orientation/KorAffDomaineProfessionnel.h"
#include "tests/screens/general/ListeSelectionDeTest.h"
#include "tests/screens/orientation/StagesEcransDeTest.h"
#include "toolkit/ui/Combos.h"

namespace korvale {
namespace {

class ListesLibellesStage : public essai::StagesEcrans {
 protected:
  static std::vector<std::string> Libelles(const TListeLibellesStage& l) {
    std::vector<std::string> v;
    l.Table().Parcourir([&] { return v.push_back(l.Libelle()), false; }, 3);
    return v;
  }
  static bool Positionner(const TListeLibellesStage& l, const std::string& libelle) {
    return l.Table().Parcourir([&] { return l.Libelle() == libelle; }, 3);
  }
  uint32_t Utiliser(const TListeLibellesStage& l) {
    const uint32_t numero = l.Table().NumeroCourant();
    if (&l == &ListeDomainesProfessionnels) {
      const uint32_t societe = Entreprise("Menuiserie");
      return LireArticleXi(TableEntreprise().Xi(), societe) && ModifierDomaineProfessionnelEntreprise(numero) ? numero : 0;
    }
    return CreerOffreDeStage(entreprise, DonnerTypeDeStageParDefaut(), numero) ? numero : 0;
  }
};

const TListeLibellesStage* const kListes[] = {&ListeSujetsDeStage, &ListeDomainesProfessionnels};

// The same rules for both lists: a label sent trimmed and cut to the list's length, an empty one
// making nothing, a label already there refused (a beep on creation), a used record not deleted,
// with its list's message, another deleted and forgotten when it was the chosen one.
TEST_F(ListesLibellesStage, LabelsEnteredAndDeletionsByTheListsTable) {
  for (const TListeLibellesStage* liste : kListes) {
    const TListeLibellesStage& l = *liste;
    SCOPED_TRACE(l.CleTitre);
    TGestionAffichageLibellesStage g{&l, 0};
    EXPECT_EQ(EnregistrerLibelleStage(g, true, "  Soudure  ").Issue, TIssueEdition::Fait);
    const uint32_t soudure = g.Choisi;
    ASSERT_NE(soudure, 0u);
    EXPECT_EQ(EnregistrerLibelleStage(g, true, "   ").Issue, TIssueEdition::Rien);
    EXPECT_EQ(g.Choisi, soudure);
    const TResultatEdition doublon = EnregistrerLibelleStage(g, true, "SOUDURE");
    EXPECT_EQ(doublon.Issue, TIssueEdition::Refuse);
    EXPECT_EQ(std::string(doublon.Cle), l.CleDoublon);
    EXPECT_TRUE(doublon.Bip);
    EXPECT_EQ(EnregistrerLibelleStage(g, true, std::string(300, 'z')).Issue, TIssueEdition::Fait);
    const uint32_t long_ = g.Choisi;
    EXPECT_EQ(Libelles(l), (std::vector<std::string>{"Soudure", std::string(size_t(l.Longueur), 'z')}));
    // A renaming to a label already there: refused without a beep.
    ASSERT_TRUE(LireArticleXi(l.Table().Xi(), long_));
    const TResultatEdition renomme = EnregistrerLibelleStage(g, false, "soudure");
    EXPECT_EQ(renomme.Issue, TIssueEdition::Refuse);
    EXPECT_FALSE(renomme.Bip);
    ASSERT_TRUE(LireArticleXi(l.Table().Xi(), long_));
    EXPECT_EQ(EnregistrerLibelleStage(g, false, " Peinture ").Issue, TIssueEdition::Fait);

    ASSERT_TRUE(LireArticleXi(l.Table().Xi(), soudure));
    ASSERT_EQ(Utiliser(l), soudure);
    ASSERT_TRUE(LireArticleXi(l.Table().Xi(), soudure));
    const TResultatEdition utilise = DemanderSuppressionLibelleStage(l);
    EXPECT_EQ(utilise.Issue, TIssueEdition::Refuse);
    EXPECT_EQ(std::string(utilise.Cle), l.CleUtilise);
    ASSERT_TRUE(LireArticleXi(l.Table().Xi(), long_));
    EXPECT_EQ(DemanderSuppressionLibelleStage(l).Issue, TIssueEdition::Question);
    g.Choisi = long_;
    EXPECT_TRUE(SupprimerLibelleStageConfirme(g));
    EXPECT_EQ(g.Choisi, 0u);
    EXPECT_EQ(Libelles(l), (std::vector<std::string>{"Soudure"}));
  }
}

// The column narrows by the scroll bar once the rows overflow, widens back once they fit.
TEST(LargeurColonneLibelles, FollowsTheScrollBar) {
  EXPECT_EQ(AjusterLargeurColonneLibelles(300, true, false, 17), 283);
  EXPECT_EQ(AjusterLargeurColonneLibelles(283, false, true, 17), 300);
  EXPECT_EQ(AjusterLargeurColonneLibelles(300, true, true, 17), 300);
  EXPECT_EQ(AjusterLargeurColonneLibelles(283, false, false, 17), 283);
}

// Each combo: the empty item, then the labels in label order with their records.
TEST_F(ListesLibellesStage, CombosListTheLabelsAfterTheEmptyItem) {
  ASSERT_TRUE(CreerSujetDeStage("Vente"));
  const uint32_t vente = TableSujetDeStage().NumeroCourant();
  ASSERT_TRUE(CreerSujetDeStage("accueil"));
  const uint32_t accueil = TableSujetDeStage().NumeroCourant();
  ASSERT_TRUE(CreerDomaineProfessionnel("B\xE2timent"));
  const uint32_t batiment = TableDomaineProfessionnel().NumeroCourant();
  TComboBox combo(nullptr);
  using V = std::vector<std::pair<std::string, intptr_t>>;
  const auto items = [&] {
    V v;
    for (int i = 0; i < combo.Items().Count(); ++i) v.push_back({combo.Items()[i], combo.Items().Objects(i)});
    return v;
  };
  TUtilitaireAffichageSujetDeStage::Remplir(combo);
  EXPECT_EQ(items(), (V{{"", 0}, {"accueil", intptr_t(accueil)}, {"Vente", intptr_t(vente)}}));
  TUtilitaireAffichageDomaineProfessionnel::Remplir(combo);
  EXPECT_EQ(items(), (V{{"", 0}, {"B\xC3\xA2timent", intptr_t(batiment)}}));
}

// The editor through real input: a subject typed on the creation row is created, selected and
// answered; deleting the chosen subject leaves no row selected and "Valider" off; creations that
// make the list overflow narrow its column so that it never scrolls sideways.
TEST_F(ListesLibellesStage, TheEditorCreatesSelectsDeletesAndNarrows) {
  essai::SaisirListeSelection(*session, "creation", 0, 1, "  Soudure  ");
  session->script("valider", [](TSessionHeadless& x) {
    TFicheListeSelection& f = essai::FicheListeSelectionScript(x);
    EXPECT_EQ(f.Liste().DonnerNombreLignesSelectionnees(), 1);
    x.click("BtnValider");
  });
  uint32_t sujet = 0;
  ASSERT_TRUE(ChoisirSujetDeStage(sujet));
  EXPECT_EQ(DonnerLibelleSujetDeStageDeReference(sujet), "Soudure");

  session->script("supprimer", [](TSessionHeadless& x) {
    TFicheListeSelection& f = essai::FicheListeSelectionScript(x);
    essai::CliquerListeSelection(x, 0, 2);
    EXPECT_TRUE(f.BtnValider->Enabled());
    // Selecting a row moves the focus to "Valider"; the delete key belongs to the list.
    f.Liste().SetFocus();
    x.key(VK_DELETE);
    EXPECT_EQ(f.Liste().DonnerNombreLignesSelectionnees(), 0);
    EXPECT_FALSE(f.BtnValider->Enabled());
    x.click("BtnAnnuler");
  });
  uint32_t garde = 77;
  EXPECT_FALSE(ChoisirSujetDeStage(garde));
  EXPECT_EQ(garde, 77u);
  EXPECT_EQ(TableSujetDeStage().Nombre(), 0u);

  // Ten subjects fill the window; the eleventh, typed, makes the list overflow.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(CreerSujetDeStage("Sujet " + std::to_string(10 + i)));
  session->script("dix", [](TSessionHeadless& x) {
    TLumStringList& l = essai::FicheListeSelectionScript(x).Liste();
    EXPECT_EQ(l.DonnerLargeurColonneParNom(NomColonneLibelleStage), LargeurColonneLibelleStage);
  });
  essai::SaisirListeSelection(*session, "onzieme", 0, 1, "Sujet 99");
  session->script("onze", [](TSessionHeadless& x) {
    TLumStringList& l = essai::FicheListeSelectionScript(x).Liste();
    EXPECT_EQ(l.DonnerLargeurColonneParNom(NomColonneLibelleStage), LargeurColonneLibelleStage - LargeurBarreDefilement);
    EXPECT_EQ(l.BarresVisibles(), ssVertical);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirSujetDeStage(garde));
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(TableSujetDeStage().Nombre(), 11u);
}

}  // namespace
}  // namespace korvale
