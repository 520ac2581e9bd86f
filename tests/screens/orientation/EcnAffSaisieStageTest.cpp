/*
 * Drives the internship entry window, SaisirStage, through scripts queued before each call and
 * played while the window is open, then checks what the call answers, what was stored and which
 * messages were shown. The fixture prepares a student, a class, a session of the default type and
 * a subject, but no offer, so a test that needs one creates it. The scripts read the open form
 * through its global pointer, so they make sense only while the window is up. Tests close with a
 * check that no script is left waiting, which proves that the expected windows did open.
 */
#include "screens/orientation/EcnAffSaisieStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/structure/KorProfesseur.h"
#include "screens/orientation/EcnAffSaisieMaitreDeStage.h"
#include "tests/screens/orientation/StagesEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"

namespace korvale {
namespace {

class FenetreStage : public essai::StagesEcrans {
 protected:
  // SetUp creates the class and the other records after the base fixture is ready; the teacher
  // domain is added here, once the base's own preparation has run.
  void AvantBase() override {
    essai::StagesEcrans::AvantBase();
    InitialiserProfesseur();
  }
  void SetUp() override {
    essai::StagesEcrans::SetUp();
    eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
    classe = Classe("3A");
    type = DonnerTypeDeStageParDefaut();
    // ModifierTypeDeStageSessionDeStage is given no session number: it works on the current
    // record, the session just created. The && keeps it from running if the creation failed, and
    // the number is read before another session becomes current.
    ASSERT_TRUE(CreerSessionDeStage("Mai") && ModifierTypeDeStageSessionDeStage(type));
    mai = TableSessionDeStage().NumeroCourant();
    ASSERT_TRUE(CreerSujetDeStage("Vente"));
    sujet = TableSujetDeStage().NumeroCourant();
  }
  // Answers the new offer's number, or 0 when the creation is refused, so callers can assert on
  // it. It uses type and sujet, hence works only after SetUp has filled them.
  uint32_t Offre(uint32_t societe) {
    return CreerOffreDeStage(societe, type, sujet) ? TableOffreDeStage().NumeroCourant() : 0;
  }
  static std::vector<std::string> Textes(TComboBox& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.Items().Count(); ++i) v.push_back(c.Items()[i]);
    return v;
  }
  uint32_t eleve = 0, classe = 0, type = 0, mai = 0, sujet = 0;
};

// No offer of the session's type has a place: a new internship opens in free mode, the no-offer
// label shown and no choice; with a free offer it opens on the offers.
TEST_F(FenetreStage, TheOfferChoiceFollowsTheFreeOffers) {
  session->script("sans offre", [](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    EXPECT_FALSE(f.ModeOffre);
    EXPECT_TRUE(f.LabelAucuneOffre->Visible());
    EXPECT_FALSE(f.RBOffreDeStage->Visible() || f.RBNouveau->Visible());
    EXPECT_TRUE(f.BtnEntreprise->Visible());
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(SaisirStage(false, 0, classe, eleve, mai));
  // Creating this offer is the only change between the two openings, so the switch from free mode
  // to offer mode comes from it alone.
  ASSERT_NE(Offre(entreprise), 0u);
  session->script("offre", [](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    EXPECT_TRUE(f.ModeOffre);
    EXPECT_TRUE(f.RBOffreDeStage->Visible() && f.RBOffreDeStage->Checked());
    EXPECT_FALSE(f.LabelAucuneOffre->Visible());
    EXPECT_EQ(Textes(*f.CBEntreprise), (std::vector<std::string>{"", "Garage Petit"}));
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(SaisirStage(false, 0, classe, eleve, mai));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// A new internship of a class with two sessions shows their choice in place of the session; the
// session chosen gives the internship its dates.
TEST_F(FenetreStage, ANewInternshipOfAClassWithTwoSessionsChoosesOne) {
  ASSERT_TRUE(CreerSessionDeStage("Juin") && ModifierTypeDeStageSessionDeStage(type));
  const uint32_t juin = TableSessionDeStage().NumeroCourant();
  ASSERT_TRUE(ModifierDateDebutSessionDeStage(46900) && ModifierDateFinSessionDeStage(46904));
  // Both sessions are tied to the class, and the window is opened below with session 0, which
  // leaves the choice to the user. With mai passed, as in the test above, the session would
  // already be settled.
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(mai, classe) && CreerRelationSessionDeStageClasse(juin, classe));
  session->script("deux sessions", [&](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    EXPECT_FALSE(f.LigneSession->Visible());
    ASSERT_TRUE(f.LigneChoixSession->Visible());
    EXPECT_EQ(Textes(*f.CBSession), (std::vector<std::string>{"Mai", "Juin"}));
    // The list has no empty item, so "nothing chosen yet" is index -1 and not 0. Index 1 is then
    // "Juin".
    EXPECT_EQ(f.CBSession->ItemIndex(), -1);
    f.CBSession->SetItemIndex(1);
    // The index is set from code, so the test calls the change handler itself to carry the choice
    // into Saisie and the date panels.
    f.CBSessionChange(f.CBSession);
    EXPECT_EQ(f.Saisie.Saisie.NumeroSessionDeStage, juin);
    EXPECT_EQ(f.CBSession->ItemIndex(), 1);
    // Day 46900, counted from 30/12/1899, is 27 May 2028. The caption starts with a space, which
    // the comparison includes.
    EXPECT_EQ(f.PanelDateDebut->Caption(), " 27/05/28");
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(SaisirStage(false, 0, classe, eleve, 0));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// An internship taken from an offer now full still lists that offer and its company; with two
// masters, the designed state. Annuler after an edit asks; after an edit back it does not.
TEST_F(FenetreStage, AFullOfferStaysListedAndAnnulerAsksOnlyForAChange) {
  const uint32_t offre = Offre(entreprise);
  // The model is zeroed first, so fields not set here stay empty. It names the offer as well as
  // the company and subject, which is what makes the internship take the offer's place.
  TArticleStage s{};
  s.NumeroEleve = eleve;
  s.NumeroSessionDeStage = mai;
  s.NumeroOffreDeStage = offre;
  s.NumeroEntreprise = entreprise;
  s.NumeroSujetDeStage = sujet;
  s.DateDebut = 46000;
  s.DateFin = 46004;
  ASSERT_TRUE(CreerStageSurModele(s));
  const uint32_t stage = TableStage().NumeroCourant();
  ASSERT_FALSE(EstOffreDeStageDisponibleDeReference(offre)) << "its one place taken";
  for (const auto& [nom, prenoms] : {std::pair{"MARTIN", "Jean"}, std::pair{"DURAND", "Luc"}}) {
    ASSERT_TRUE(CreerMaitreDeStage(entreprise, nom, prenoms));
    // The relation takes its master from the current record, so it has to follow the creation of
    // that master directly, inside the same turn of the loop.
    ASSERT_TRUE(CreerRelationStageMaitreDeStage(stage, TableMaitreDeStage().NumeroCourant()));
  }
  session->script("offre pleine", [&](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    EXPECT_TRUE(f.ModeOffre);
    EXPECT_EQ(Textes(*f.CBEntreprise), (std::vector<std::string>{"", "Garage Petit"}));
    EXPECT_EQ(Textes(*f.CBSujetDeStage), (std::vector<std::string>{"Vente"}));
    // One title row plus the two masters gives 3; the last test finds 2 rows with a single master.
    EXPECT_EQ(f.ListeMaitreDeStage->RowCount(), 3);
    // The picture is compared before the edits below, while the window still shows the stored
    // internship.
    VerifierImageReference(x, f, "saisie_stage_offre_deux_maitres");
    // An edit, then the same value again: no question.
    f.RBEtat[1]->SetChecked(true);
    f.RBEtatClick(f.RBEtat[1]);
    f.RBEtat[0]->SetChecked(true);
    f.RBEtatClick(f.RBEtat[0]);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(SaisirStage(false, stage, classe, eleve, 0));
  EXPECT_TRUE(messages.empty());
  session->script("modifie", [](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    // Unlike the edit above, this one is not undone before Annuler, so the question is expected.
    // The messages are not cleared between openings: the count goes from 0 to 1 here and must
    // still be 1 after the third opening.
    x.click(f.CBSignatureConvention);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(SaisirStage(false, stage, classe, eleve, 0));
  EXPECT_EQ(messages.size(), 1u) << "asked before losing the change";
  // "Créer un autre stage": a new internship of the same student and session.
  session->script("autre", [](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    ASSERT_TRUE(f.BtnAutreStage->Visible());
    x.click(f.BtnAutreStage);
    EXPECT_TRUE(f.Nouveau);
    EXPECT_FALSE(f.BtnAutreStage->Visible());
    // The sum equals its second term only when Origine's session number is 0: the new internship
    // starts from an empty original, whatever session Saisie now carries.
    EXPECT_EQ(f.Saisie.Saisie.NumeroSessionDeStage, f.Saisie.Origine.NumeroSessionDeStage + f.Saisie.Saisie.NumeroSessionDeStage);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the caption free.
    EXPECT_EQ(f.Caption().rfind("Nouveau stage", 0), 0u) << f.Caption();
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(SaisirStage(true, stage, classe, eleve, 0));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// Through real input: a company chosen, a click on the title's image opens the master window
// (scripted), whose master joins the list; the subject chosen, "Valider" saves the internship.
TEST_F(FenetreStage, AMasterAddedAndTheInternshipSaved) {
  // The scripts follow the windows in order: a click on the image with no company, which gives a
  // message; the company chosen and the same spot clicked again; the master window; then back to
  // the internship to save.
  session->script("entreprise", [](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    x.click(f.ListeMaitreDeStage, {3, 5});
  });
  session->script("choix", [](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    x.click(f.CBEntreprise);
    // One Down leaves the empty choice for the first company. The stored internship is compared
    // with entreprise at the end, so this must be the item reached.
    x.key(VK_DOWN);
    x.key(VK_RETURN);
    EXPECT_NE(f.Saisie.Saisie.NumeroEntreprise, 0u);
    x.click(f.ListeMaitreDeStage, {3, 5});
  });
  session->script("maitre", [](TSessionHeadless& x) {
    x.click("ComboBoxNom");
    x.typeText("DUPONT");
    // Enter takes the name and moves to the first names. No script is queued for an identification
    // window, so the name must not match an existing master.
    x.key(VK_RETURN);
    x.typeText("Anne");
    x.click("MaskFixe");
    x.click("BtnValider");
  });
  session->script("valider", [](TSessionHeadless& x) {
    TFicheAffichageSaisieStage& f = *FicheAffichageSaisieStage;
    EXPECT_EQ(f.Saisie.DonnerNombreMaitresDeStage(), 1);
    EXPECT_EQ(f.ListeMaitreDeStage->RowCount(), 2);
    x.click(f.CBSujetDeStage);
    x.key(VK_DOWN);
    x.key(VK_RETURN);
    x.click("BtnValider");
  });
  EXPECT_TRUE(SaisirStage(false, 0, classe, eleve, mai));
  EXPECT_EQ(session->pendingScripts(), 0u);
  // The single message belongs to the first script. Adding the master and saving the internship
  // must show none.
  ASSERT_EQ(messages.size(), 1u) << "a master needs a company first";
  // SaisirStage answers only true or false, so the saved internship is found again through its
  // student; exactly one proves that the save created no duplicate.
  const std::vector<uint32_t> stages = DonnerStagesDeEleve(eleve);
  ASSERT_EQ(stages.size(), 1u);
  const TArticleStage s = CopieArticle<TArticleStage>(TableStage(), stages[0]);
  EXPECT_EQ(s.NumeroEntreprise, entreprise);
  EXPECT_EQ(s.NumeroSujetDeStage, sujet);
  const std::vector<uint32_t> maitres = DonnerMaitresDeStageDuStage(stages[0]);
  ASSERT_EQ(maitres.size(), 1u);
  EXPECT_EQ(DonnerNomMaitreDeStageDeReference(maitres[0]), "DUPONT");
}

}  // namespace
}  // namespace korvale
