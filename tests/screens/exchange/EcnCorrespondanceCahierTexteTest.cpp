#include "screens/exchange/EcnCorrespondanceCahierTexte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationCoursProfesseur.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::Semaines;

// Two contents of an old course of teacher MARTIN and a content of another old course, in the
// homework book; the copy of the courses taken before the import; the user's answers to the
// questions from a message box of the test.
class EcnCorrespondanceCahierTexteTest : public essai::CahierDeTextesDeTest {
 protected:
  struct TAfficheurEssai : IAfficheurMessages {
    std::vector<int32_t> reponses;  // taken in order; none left: yes
    std::vector<std::string> messages;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      messages.push_back(m);
      if (reponses.empty()) return reponseOui;
      const int32_t r = reponses.front();
      reponses.erase(reponses.begin());
      return r;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  };
  void SetUp() override {
    InitialiserComposantsUI();
    CahierDeTextesDeTest::SetUp();
    DefinirAfficheurMessages(&afficheur);
    ancien = NouveauCours(2);
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
    ASSERT_TRUE(CreerRelationCoursProfesseur(ancien, TableProfesseur().NumeroCourant()));
    premier = Contenu(ancien, Semaines({1}), "Chapitre 1");
    second = Contenu(ancien, Semaines({2}), "Chapitre 2");
    ASSERT_NE(Travail(second, "Exercice 3", 45000), 0u);
    autre = Contenu(NouveauCours(6), Semaines({1}), "Seul");
    copie = CopierCoursDeLaBase();
    nouveau = NouveauCours(4, 1);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    CrochetChoixCoursCahierTexte().Vider();
    ServicesFicheCorrespondanceCahierTexte().Executer.Vider();
    CahierDeTextesDeTest::TearDown();
  }
  // The client point of the middle of the cell of column `nom` on list row `row`.
  static TPoint Point(TLumStringList& liste, const std::string& nom, int32_t row) {
    const TRect r = liste.DonnerRectCellule(liste.DonnerPositionAffichageColonne(liste.DonnerNumeroColonne(nom)) - 1, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The list row of the old-course line of `cours`.
  static int32_t RangeeAncienCours(const TFicheCorrespondanceCahierTexte& fiche, uint32_t cours) {
    for (int32_t rang = 0; rang < fiche.NombreLignes(); ++rang)
      if (fiche.Ligne(rang).LigneAncienCours && fiche.Ligne(rang).AncienCours == cours) return rang + 2;
    return -1;
  }

  TAfficheurEssai afficheur;
  uint32_t ancien = 0, premier = 0, second = 0, autre = 0, nouveau = 0;
  TCopieCoursImport copie;
};

TEST_F(EcnCorrespondanceCahierTexteTest, ClicksOpenAnOldCourseAndChooseItsNewCourse) {
  TSessionHeadless s;
  TFicheCorrespondanceCahierTexte fiche(copie, {premier, second, autre});
  TFormCorrespondanceCahierTexte forme(nullptr, fiche);
  TLumStringList& liste = *forme.Liste;
  forme.Show();
  s.processMessages();
  // Two headers (MARTIN's and the one of no teacher), two old courses; the contents folded.
  ASSERT_EQ(fiche.NombreLignes(), 4);
  EXPECT_EQ(liste.RowCount(), 4 + 2);
  const int32_t rangee = RangeeAncienCours(fiche, ancien);
  ASSERT_GE(rangee, 2);
  // The rows leave room below them: the title column takes the scroll bar's width.
  EXPECT_EQ(liste.DonnerLargeurColonneParNom("TitreCDT"), 97 + LargeurBarreDefilement);

  // A click on the old course's description shows its two contents under it.
  s.click(&liste, Point(liste, "TitreCDT", rangee));
  ASSERT_EQ(fiche.NombreLignes(), 6);
  EXPECT_EQ(liste.RowCount(), 6 + 2);
  EXPECT_TRUE(fiche.Ligne(rangee - 2).Ouverte);
  EXPECT_EQ(fiche.TexteCellule(rangee - 2 + 2, "TravailCDT"), "1");  // "Chapitre 2" has one homework
  EXPECT_EQ(fiche.TexteCellule(rangee - 2, "ClasseNouveauCours"), "Ajouter un cours");

  // A click on a new-course cell chooses through the course list, the proposed course first.
  std::vector<uint32_t> proposes;
  CrochetChoixCoursCahierTexte().Installer("essai", [&](uint32_t propose) {
    proposes.push_back(propose);
    return nouveau;
  });
  s.click(&liste, Point(liste, "PlaceNouveauCours", rangee));
  EXPECT_EQ(proposes, std::vector<uint32_t>{ancien});
  for (int32_t rang : {rangee - 2, rangee - 1, rangee})
    EXPECT_EQ(fiche.Ligne(rang).NouveauCours, nouveau) << rang;
  EXPECT_EQ(fiche.TexteCellule(rangee - 2, "ClasseNouveauCours"), "6A");
  EXPECT_EQ(fiche.TexteCellule(rangee - 2, "DureeNouveauCours"), "0h30");
  // A content line's cell does nothing.
  proposes.clear();
  s.click(&liste, Point(liste, "ClasseNouveauCours", rangee + 1));
  EXPECT_TRUE(proposes.empty());
  s.processMessages();
  VerifierImageReference(s, forme, "fiche_correspondance_cahier_texte");
}

// A longer explanation (another language's) takes the lines it needs: the title and the list
// move down under it, and no text is cut.
TEST_F(EcnCorrespondanceCahierTexteTest, ALongerExplanationMovesTheListDownAndStaysWhole) {
  TSessionHeadless s;
  TFicheCorrespondanceCahierTexte fiche(copie, {premier, second, autre});
  TFormCorrespondanceCahierTexte forme(nullptr, fiche);
  forme.Show();
  s.processMessages();
  TLabel& explication = ControleFiche<TLabel>(forme, "Label1");
  TLabel& titre = ControleFiche<TLabel>(forme, "LabelTitre");
  TLumStringList& liste = *forme.Liste;
  const int32_t hauteur = explication.Height(), hautListe = liste.Top();
  const std::string texte = explication.Caption();
  explication.SetCaption(texte + " " + texte + " " + texte + " " + texte);
  ReplacerControles(forme);
  s.processMessages();
  EXPECT_GE(explication.Height(), 3 * hauteur);
  EXPECT_GE(titre.Top(), explication.Top() + explication.Height());
  EXPECT_GE(liste.Top(), titre.Top() + titre.Height());
  EXPECT_EQ(liste.Top() - hautListe, explication.Height() - hauteur);
  EXPECT_EQ(ControlerAjustementFiche(forme), std::vector<std::string>{});
}

TEST_F(EcnCorrespondanceCahierTexteTest, ValidatingWithAnOldCourseLeftAsksAndCancellingCancelsTheImport) {
  TSessionHeadless s;
  InitialiserEcranCorrespondanceCahierTexte();
  // "Valider" asks whether the contents left without new course may go: "no" keeps the window
  // open, which then waits again.
  afficheur.reponses = {7};  // no
  s.scriptClick("BtnValider");
  s.script("annuler", [&](TSessionHeadless& x) {
    ASSERT_EQ(afficheur.messages.size(), 1u);
    EXPECT_EQ(afficheur.messages[0], Traduire("EcnCorrespondanceCahierTexteConfirmeSuppression"));
    EXPECT_EQ(x.topModalForm()->ModalResult, mrNone);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ReassocierCahiersDeTextes(copie, {premier, autre}));
  ASSERT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(afficheur.messages[1], Traduire("EcnCorrespondanceCahierTexteAnnulationImport"));
  // Nothing changed.
  EXPECT_EQ(LireContenu(premier).Cours, ancien);
  EXPECT_TRUE(TableContenuDeCours().Existe(autre));

  // Validated with "yes": the contents without new course go.
  s.script("valider", [&](TSessionHeadless& x) { x.click("BtnValider"); });
  EXPECT_TRUE(ReassocierCahiersDeTextes(copie, {premier, autre}));
  EXPECT_FALSE(TableContenuDeCours().Existe(premier));
  EXPECT_FALSE(TableContenuDeCours().Existe(autre));
}

}  // namespace
}  // namespace korvale
