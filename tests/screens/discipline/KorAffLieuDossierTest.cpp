#include "screens/discipline/KorAffLieuDossier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "tests/screens/discipline/EditeurDossierDeTest.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"
#include "toolkit/ui/Combos.h"

namespace korvale {
namespace {

// The places of a kind in label order.
std::vector<std::string> Noms(uint8_t genre) {
  std::vector<std::string> v;
  ParcourirLieuxDossierDuGenre(genre, [&] {
    v.push_back(DonnerNomLieuDossierCourant());
    return false;
  });
  return v;
}

class AffichageLieuxDossier : public essai::DossiersDeTest {
 protected:
  static std::vector<std::pair<std::string, intptr_t>> Items(TComboBox& c) { return essai::ItemsCombo(c); }
};

// What a label entered comes to: trimmed and cut to 40, an empty one ignored, a label the kind
// already holds (whatever its case) refused with its message, on creation with a beep.
TEST_F(AffichageLieuxDossier, ALabelEnteredIsTrimmedCutAndUniqueInItsKind) {
  SupprimerTousLesLieuxDossier();
  TGestionAffichageLieuDossier g;
  struct Cas {
    bool creation;
    std::string texte;
    TIssueEdition issue;
    std::string cle;
    bool bip;
  };
  const Cas cas[] = {
      {true, "  Cour  ", TIssueEdition::Fait, "", false},
      {true, std::string(41, 'x'), TIssueEdition::Fait, "", false},
      {true, "   ", TIssueEdition::Rien, "", false},
      {true, "COUR", TIssueEdition::Refuse, "KorAffLieuDossierDejaDansListe", true},
      {false, std::string(40, 'x'), TIssueEdition::Refuse, "KorAffLieuDossierDejaDansListe", false},
      {false, "Cantine", TIssueEdition::Fait, "", false},
  };
  for (const Cas& c : cas) {
    if (!c.creation) {
      ASSERT_TRUE(ExisteLieuDossier(GLD_VieScolaire, "Cour"));
    }
    const TResultatEdition r = EnregistrerLibelleLieuDossier(g, c.creation, c.texte);
    EXPECT_EQ(r.Issue, c.issue) << c.texte;
    EXPECT_EQ(std::string(r.Cle), c.cle) << c.texte;
    EXPECT_EQ(r.Bip, c.bip) << c.texte;
    if (c.creation && c.issue == TIssueEdition::Fait) {
      EXPECT_EQ(g.LieuCourant, TableLieuDossier().NumeroCourant());
    }
  }
  EXPECT_EQ(Noms(GLD_VieScolaire), (std::vector<std::string>{"Cantine", std::string(40, 'x')}));
  // The same label is free in the other kind.
  g.Genre = GLD_Stage;
  EXPECT_EQ(EnregistrerLibelleLieuDossier(g, true, "Cantine").Issue, TIssueEdition::Fait);
}

// A place a dossier names is not deleted; another one is asked about, then deleted on yes.
TEST_F(AffichageLieuxDossier, AUsedPlaceStaysAndAnUnusedOneIsAskedAbout) {
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Salle 12"));
  const uint32_t salle = TableLieuDossier().NumeroCourant();
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Labo 3"));
  const uint32_t labo = TableLieuDossier().NumeroCourant();
  TArticleDossier d;
  InitialiserArticleDossier(d);
  d.NumeroEleve = NouvelEleve("DURAND");
  d.NumeroObjetDossier = Objet(GOD_Comportement, "Bagarre");
  d.DateDossier = Jour(1);
  d.NumeroLieuDossier = salle;
  ASSERT_TRUE(TableDossier().Creer(OctetsArticle(d)));

  ASSERT_TRUE(LireArticleXi(TableLieuDossier().Xi(), salle));
  const TResultatEdition utilise = DemanderSuppressionLieuDossier();
  EXPECT_EQ(utilise.Issue, TIssueEdition::Refuse);
  EXPECT_EQ(std::string(utilise.Cle), "KorAffLieuDossierUtilise");
  ASSERT_TRUE(LireArticleXi(TableLieuDossier().Xi(), labo));
  const TResultatEdition libre = DemanderSuppressionLieuDossier();
  EXPECT_EQ(libre.Issue, TIssueEdition::Question);
  EXPECT_EQ(std::string(libre.Cle), "KorConstSupprimerSelection");
  TGestionAffichageLieuDossier g{GLD_VieScolaire, labo};
  SupprimerLieuDossierConfirme(g);
  EXPECT_EQ(g.LieuCourant, 0u);
  EXPECT_FALSE(ExisteLieuDossier(GLD_VieScolaire, "Labo 3"));
  EXPECT_TRUE(ExisteLieuDossier(GLD_VieScolaire, "Salle 12"));
}

// Each combo: the empty item, then its kind's places in label order, each with its record.
TEST_F(AffichageLieuxDossier, EachComboListsItsKindAfterTheEmptyItem) {
  SupprimerTousLesLieuxDossier();
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Preau"));
  const uint32_t preau = TableLieuDossier().NumeroCourant();
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Cour"));
  const uint32_t cour = TableLieuDossier().NumeroCourant();
  ASSERT_TRUE(CreerLieuDossier(GLD_Stage, "Atelier"));
  const uint32_t atelier = TableLieuDossier().NumeroCourant();
  TComboBox combo(nullptr);
  TUtilitaireAffichageLieuDossierVieScolaire::Remplir(combo);
  using V = std::vector<std::pair<std::string, intptr_t>>;
  EXPECT_EQ(Items(combo), (V{{"", 0}, {"Cour", intptr_t(cour)}, {"Preau", intptr_t(preau)}}));
  TUtilitaireAffichageLieuDossierStage::Remplir(combo);
  EXPECT_EQ(Items(combo), (V{{"", 0}, {"Atelier", intptr_t(atelier)}}));
}


// The place editor through real input: a label typed on the creation row makes a place of the
// kind (trimmed); a label the kind holds is refused with its message; the new place, selected,
// is what "Valider" answers; "Annuler" answers nothing and leaves the variable.
using EditeurLieuxDossier = essai::EditeurDossierDeTest;

TEST_F(EditeurLieuxDossier, ATypedPlaceIsCreatedSelectedAndAnswered) {
  SupprimerTousLesLieuxDossier();
  ASSERT_TRUE(CreerLieuDossier(GLD_VieScolaire, "Cour"));
  SaisirCreation("nouveau", 0, "  Gymnase  ");
  SaisirCreation("doublon", 0, "cour");
  Valider();
  uint32_t lieu = 0;
  ASSERT_TRUE(EditerEtSelectionnerLieuDossierVieScolaire(lieu));
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(DonnerNomLieuDossier(lieu), "Gymnase");
  EXPECT_EQ(messages.size(), 1u) << "the duplicate refused, said once";
  EXPECT_EQ(Noms(GLD_VieScolaire), (std::vector<std::string>{"Cour", "Gymnase"}));

  // Cancelled: nothing answered, the variable kept.
  session->script("annuler", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  uint32_t garde = 77;
  EXPECT_FALSE(EditerEtSelectionnerLieuDossierVieScolaire(garde));
  EXPECT_EQ(garde, 77u);
}

}  // namespace
}  // namespace korvale
