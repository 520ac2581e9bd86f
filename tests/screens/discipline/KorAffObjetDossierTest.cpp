#include "screens/discipline/KorAffObjetDossier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/schoollife/KorDossier.h"
#include "tests/screens/discipline/EditeurDossierDeTest.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"
#include "toolkit/ui/Combos.h"

namespace korvale {
namespace {

class AffichageObjetsDossier : public essai::DossiersDeTest {
 protected:
  static std::vector<std::pair<std::string, intptr_t>> Items(TComboBox& c) { return essai::ItemsCombo(c); }
  static std::string Nom(uint32_t objet) { return DonnerNomObjetDossier(objet); }
};

// A new subject is white, a new follow-up event sky blue; the fixed event's cell is grey unless
// selected.
TEST(ObjetDossierNouveau, ANewEventIsSkyBlueAndAnyOtherSubjectWhite) {
  for (uint8_t genre : {GOD_Comportement, GOD_Sante, GOD_Social, GOD_Divers})
    EXPECT_EQ(NouvelArticleObjetDossier(genre).Couleur, int32_t(clWhite)) << int(genre);
  EXPECT_EQ(NouvelArticleObjetDossier(GOD_SuiviStage).Couleur, 0xF0CAA6);
  EXPECT_EQ(NouvelArticleObjetDossier(GOD_Sante).Genre, GOD_Sante);
  EXPECT_EQ(DonnerCouleurLibelleObjetDossier(true, false), TColor(0xE1E1E1));
  EXPECT_EQ(DonnerCouleurLibelleObjetDossier(true, true), clWhite);
  EXPECT_EQ(DonnerCouleurLibelleObjetDossier(false, false), clWhite);
}

// Creation and renaming: trimmed and cut to 40; a label the kind holds refused with the kind's
// message; the same label free in another kind; a change of case or accents only is no change.
TEST_F(AffichageObjetsDossier, ALabelEnteredIsCutUniqueInItsKindAndCaseOnlyIsNoChange) {
  TGestionAffichageObjetDossier comportement{GOD_Comportement, 0}, evenements{GOD_SuiviStage, 0};
  EXPECT_EQ(EnregistrerLibelleObjetDossier(comportement, true, "  Insolence  ").Issue, TIssueEdition::Fait);
  const uint32_t insolence = comportement.ObjetCourant;
  EXPECT_EQ(Nom(insolence), "Insolence");
  EXPECT_EQ(DonnerCouleurObjetDossier(insolence), int32_t(clWhite));
  EXPECT_EQ(EnregistrerLibelleObjetDossier(comportement, true, std::string(41, 'y')).Issue, TIssueEdition::Fait);
  EXPECT_EQ(Nom(comportement.ObjetCourant), std::string(40, 'y'));
  EXPECT_EQ(EnregistrerLibelleObjetDossier(comportement, true, "").Issue, TIssueEdition::Rien);
  const TResultatEdition double1 = EnregistrerLibelleObjetDossier(comportement, true, "Insolence");
  EXPECT_EQ(double1.Issue, TIssueEdition::Refuse);
  EXPECT_EQ(std::string(double1.Cle), "KorAffObjetDossierMotifDejaDansListe");
  EXPECT_TRUE(double1.Bip);
  EXPECT_EQ(EnregistrerLibelleObjetDossier(evenements, true, "Insolence").Issue, TIssueEdition::Fait);
  EXPECT_EQ(DonnerCouleurObjetDossier(evenements.ObjetCourant), 0xF0CAA6);
  EXPECT_EQ(std::string(EnregistrerLibelleObjetDossier(evenements, true, "Insolence").Cle),
            "KorAffObjetDossierEvenementDejaDansListe");

  // Renaming the current subject.
  const uint32_t nombre = TableObjetDossier().Nombre();
  struct Cas {
    std::string texte, nom;
    TIssueEdition issue;
  };
  const Cas cas[] = {
      {"INSOLENCE", "Insolence", TIssueEdition::Rien},
      {" insol\xE9nce ", "Insolence", TIssueEdition::Rien},
      {std::string(40, 'y'), "Insolence", TIssueEdition::Refuse},
      {"Insolences", "Insolences", TIssueEdition::Fait},
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), insolence));
    EXPECT_EQ(EnregistrerLibelleObjetDossier(comportement, false, c.texte).Issue, c.issue) << c.texte;
    EXPECT_EQ(Nom(insolence), c.nom) << c.texte;
  }
  EXPECT_EQ(TableObjetDossier().Nombre(), nombre);
}

// The fixed follow-up event keeps its label and is never deleted; a used subject stays; another
// is asked about, then deleted on yes.
TEST_F(AffichageObjetsDossier, TheFixedEventAndUsedSubjectsStay) {
  CreerArticlesParDefautObjetDossier();
  const uint32_t fixe = DonnerObjetDossierCourrierEnvoye();
  ASSERT_NE(fixe, 0u);
  const std::string nomFixe = Nom(fixe);
  TGestionAffichageObjetDossier evenements{GOD_SuiviStage, 0};
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), fixe));
  EXPECT_TRUE(EstObjetDossierFixe());
  EXPECT_EQ(EnregistrerLibelleObjetDossier(evenements, false, "Autre texte").Issue, TIssueEdition::Rien);
  EXPECT_EQ(Nom(fixe), nomFixe);
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), fixe));
  const TResultatEdition fixeRefuse = DemanderSuppressionObjetDossier(GOD_SuiviStage);
  EXPECT_EQ(fixeRefuse.Issue, TIssueEdition::Refuse);
  EXPECT_EQ(std::string(fixeRefuse.Cle), "KorAffObjetDossierSuppressionImpossibleEvenement");

  const uint32_t bagarre = Objet(GOD_Comportement, "Bagarre"), retard = Objet(GOD_Comportement, "Retards");
  ASSERT_NE(Dossier(NouvelEleve("DURAND"), bagarre, Jour(1)), 0u);
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), bagarre));
  const TResultatEdition utilise = DemanderSuppressionObjetDossier(GOD_Comportement);
  EXPECT_EQ(utilise.Issue, TIssueEdition::Refuse);
  EXPECT_EQ(std::string(utilise.Cle), "KorAffObjetDossierImpossibleSupprimerMotifUtilise");
  ASSERT_TRUE(LireArticleXi(TableObjetDossier().Xi(), retard));
  EXPECT_EQ(DemanderSuppressionObjetDossier(GOD_Comportement).Issue, TIssueEdition::Question);
  TGestionAffichageObjetDossier g{GOD_Comportement, retard};
  SupprimerObjetDossierConfirme(g);
  EXPECT_EQ(g.ObjetCourant, 0u);
  EXPECT_FALSE(EstObjetDossier(retard) && Nom(retard) == "Retards");
  EXPECT_EQ(Nom(bagarre), "Bagarre");
}

// The combos: the categories with or without the choice item; a category's subjects after the
// empty item, none for category 5; the follow-up events without an empty item.
TEST_F(AffichageObjetsDossier, TheCombosListCategoriesSubjectsAndEvents) {
  using V = std::vector<std::pair<std::string, intptr_t>>;
  TComboBox combo(nullptr);
  RemplirComboCategoriesDossier(combo, true);
  ASSERT_EQ(combo.Items().Count(), 5);
  EXPECT_EQ(combo.Items().Objects(0), 5);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(combo.Items().Objects(i), i - 1);
  EXPECT_EQ(DonnerCategorieSelectionnee(combo), 5);
  combo.SetItemIndex(1);
  EXPECT_EQ(DonnerCategorieSelectionnee(combo), GOD_Comportement);
  TUtilitaireAffichageCategorieDossierVieScolaire::Remplir(combo);
  EXPECT_EQ(combo.Items().Count(), 4);
  EXPECT_EQ(combo.Items()[2], TexteBaseVersEcran(DonnerLibelleGenreObjetDossier(GOD_Social)));

  const uint32_t vol = Objet(GOD_Comportement, "Vol"), bagarre = Objet(GOD_Comportement, "Bagarre");
  Objet(GOD_Sante, "Asthme");
  const uint32_t visite = Objet(GOD_SuiviStage, "Visite");
  // The kind's subjects (the defaults with the two made here) in label order, each with its record.
  const auto sujets = [](uint8_t genre) {
    V v;
    for (uint32_t objet : DonnerObjetsDossierDuGenre(genre)) v.push_back({TexteBaseVersEcran(Nom(objet)), intptr_t(objet)});
    return v;
  };
  RemplirComboObjetsDossier<TUtilitaireAffichageObjetDossierVieScolaire>(GOD_Comportement, true, combo);
  V attendu = {{"", 0}};
  for (const auto& item : sujets(GOD_Comportement)) attendu.push_back(item);
  EXPECT_EQ(Items(combo), attendu);
  const auto position = [&](uint32_t objet) {
    return std::find_if(attendu.begin(), attendu.end(), [&](const auto& i) { return i.second == intptr_t(objet); });
  };
  ASSERT_NE(position(bagarre), attendu.end());
  ASSERT_NE(position(vol), attendu.end());
  EXPECT_LT(position(bagarre), position(vol));
  RemplirComboObjetsDossier<TUtilitaireAffichageObjetDossierVieScolaire>(CategorieDossierAucune, true, combo);
  EXPECT_EQ(Items(combo), (V{{"", 0}}));
  RemplirComboObjetsDossier<TUtilitaireAffichageObjetDossierVieScolaire>(CategorieDossierAucune, false, combo);
  EXPECT_TRUE(Items(combo).empty());
  TUtilitaireAffichageEvenementSuiviStage::Remplir(combo);
  EXPECT_EQ(Items(combo), sujets(GOD_SuiviStage));
  EXPECT_NE(std::find(Items(combo).begin(), Items(combo).end(), std::pair<std::string, intptr_t>{"Visite", visite}),
            Items(combo).end());
}

// The subject editor through real input: a follow-up event typed on the creation row is created
// sky blue and selected, and "Valider" answers it; the fixed event's row takes no new label.
using EditeurObjetsDossier = essai::EditeurDossierDeTest;

TEST_F(EditeurObjetsDossier, ATypedEventIsSkyBlueAndTheFixedOneKeepsItsLabel) {
  CreerArticlesParDefautObjetDossier();
  const uint32_t fixe = DonnerObjetDossierCourrierEnvoye();
  ASSERT_NE(fixe, 0u);
  const std::string nomFixe = DonnerNomObjetDossier(fixe);
  // The fixed event's row: a click opens no entry; were one open, the click on the creation row
  // that follows would end it with the typed label.
  session->script("fixe", [fixe](TSessionHeadless& x) {
    TLumStringList& l = Fiche(x).Liste();
    for (int32_t row = l.FixedRows(); row < l.RowCount(); ++row) {
      ASSERT_TRUE(PositionnerSurObjetDossierDeRang(row - l.FixedRows() + 1, GOD_SuiviStage));
      if (TableObjetDossier().NumeroCourant() != fixe) continue;
      Cliquer(x, 1, row);
      x.typeText("Autre");  // Enter would validate the window: no entry is open on this row
      return;
    }
    ADD_FAILURE() << "no row for the fixed event";
  });
  SaisirCreation("nouveau", 1, "Visite en entreprise");
  Valider();
  uint32_t objet = 0;
  ASSERT_TRUE(EditerEtSelectionnerObjetDossier(GOD_SuiviStage, objet));
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(DonnerNomObjetDossier(objet), "Visite en entreprise");
  EXPECT_EQ(DonnerGenreObjetDossier(objet), GOD_SuiviStage);
  EXPECT_EQ(DonnerCouleurObjetDossier(objet), 0xF0CAA6);
  EXPECT_EQ(DonnerNomObjetDossier(fixe), nomFixe);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace korvale
