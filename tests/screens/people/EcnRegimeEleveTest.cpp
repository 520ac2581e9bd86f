/*
 * Checks what happens to regimes and to the students who have them when meals, boarding, labels
 * and codes are edited. Some tests call the switching functions directly, others go through the
 * parameter list object, and the rest drive the real window in a headless session. The regime
 * table has one cursor, and the switches and texts work on the regime it stands on, so tests
 * position it before acting. A typical test attaches students by RegimeCourant, then compares the
 * regime's flags, the students' canteen bytes and the number of questions asked.
 */
#include "screens/people/EcnRegimeEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdresEleve.h"
#include "domain/orders/KorOrdresRegimeEleve.h"
#include "domain/reference/KorRegimeEleve.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnParametre.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Students and regimes in one base; the regime table starts empty.
class RegimesEcran : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserRegimeEleve();
    InitialiserOrdresEleve();
  }
  // The base class must have run its own set-up before the regime table can be walked. The
  // callback deletes the regime the walk stands on, so later row numbers and counts depend only on
  // what a test creates.
  void SetUp() override {
    essai::Eleve::SetUp();
    ParcourirRegimesEleve([] { return TableRegimeEleve().Supprimer(); });
  }
  void TearDown() override {
    essai::Eleve::TearDown();
    EnregistrerFamilleRequetes(0x240000, 0, nullptr);
  }
  // Gives the new regime's record number by reading the table's cursor, which creation leaves on
  // the new record; 0 means that creation failed. The false argument makes a regime without the
  // boarding flag.
  static uint32_t Regime(const std::string& libelle, uint8_t prestations) {
    return CreerRegimeEleve(libelle, prestations, false) ? TableRegimeEleve().NumeroCourant() : 0;
  }
  // Returns void because ASSERT_TRUE needs it. A failed read ends this helper only, not the test
  // that called it.
  static void Positionner(uint32_t regime) { ASSERT_TRUE(LireArticleXi(TableRegimeEleve().Xi(), regime)); }
  essai::TDossierEssai dossier{"regimes_ecran"};
};

TEST_F(RegimesEcran, TurningAMealOffAsksWhileStudentsHaveTheRegimeAndClearsTheirMeals) {
  // PRESTATION_DEMI_PENSION is the lunch flag and PRESTATION_HEBERGEMENT the evening meal flag, as
  // the RM and RS texts below show. Boarding is a separate field, Internat.
  const uint32_t demi = Regime("Demi-pensionnaire", PRESTATION_DEMI_PENSION | PRESTATION_HEBERGEMENT);
  const uint32_t externe = Regime("Externe", 0);
  TArticleEleve a = Modele("Durand", "Anne");
  a.RegimeCourant = demi;
  const uint32_t anne = Creer(a);
  ASSERT_NE(anne, 0u);
  Positionner(demi);
  // Writes the current regime's lunch into its students. A canteen byte holds lunch in bit 1 and
  // the evening meal in bit 2, so each of the seven days becomes 1 and not 3, although the regime
  // also gives the evening meal.
  AppliquerRepasMidiRegimeAuxEleves();
  ASSERT_EQ(Cantine(anne), std::vector<uint8_t>(7, 1));
  EXPECT_EQ(TexteRepasMidiRegimeEleve(), "RM");
  EXPECT_EQ(TexteRepasSoirRegimeEleve(), "RS");

  int questions = 0;
  // The comma operator counts the question first and then returns the answer, so the counter shows
  // whether the callback was consulted at all.
  const auto non = [&](const std::string&) { return ++questions, false; };
  const auto oui = [&](const std::string&) { return ++questions, true; };
  Positionner(demi);
  EXPECT_FALSE(InverserRepasMidiRegimeEleve(non));  // No: nothing changes
  EXPECT_EQ(questions, 1);
  // Read again through the index, so that the checks look at the stored regime and not at what the
  // refused call left current.
  Positionner(demi);
  EXPECT_EQ(RegimeEleveCourant().Prestations, PRESTATION_DEMI_PENSION | PRESTATION_HEBERGEMENT);
  EXPECT_EQ(Cantine(anne), std::vector<uint8_t>(7, 1));
  EXPECT_TRUE(InverserRepasMidiRegimeEleve(oui));
  EXPECT_EQ(questions, 2);
  Positionner(demi);
  // Only the lunch flag is gone: the two flags together become PRESTATION_HEBERGEMENT alone.
  // Anne's days go from 1 to 0 in the same call.
  EXPECT_EQ(RegimeEleveCourant().Prestations, PRESTATION_HEBERGEMENT);
  EXPECT_EQ(TexteRepasMidiRegimeEleve(), "");
  EXPECT_EQ(Cantine(anne), std::vector<uint8_t>(7, 0));
  // Turning a meal on, or off on a regime nobody has, asks nothing.
  EXPECT_TRUE(InverserRepasMidiRegimeEleve(non));
  Positionner(externe);
  // The first call turns the evening meal on and the second turns it off. The callback would
  // answer no, so two true results and a counter still at 2 show that it was not consulted.
  EXPECT_TRUE(InverserRepasSoirRegimeEleve(non));
  EXPECT_TRUE(InverserRepasSoirRegimeEleve(non));
  EXPECT_EQ(questions, 2);
  // The boarding flag goes through its order.
  Positionner(externe);
  EXPECT_EQ(TexteInternatRegimeEleve(), "");
  EXPECT_TRUE(InverserInternatRegimeEleve());
  Positionner(externe);
  EXPECT_EQ(RegimeEleveCourant().Internat, 1);
  EXPECT_EQ(TexteInternatRegimeEleve(), "I");
}

// Row 0 of the list creates a regime, and rows from 1 show the existing ones in label order, here
// Externe then Interne. Columns are named by strings: "1" is the national code, "2" the label and
// "5" the boarding mark. On a refusal, cle receives the key of the message to show.
TEST_F(RegimesEcran, TheRegimesListCreatesBoardersByLabelPadsCodesAndRefusesDuplicates) {
  TListeValeursParametre l(ParametreRegimes);
  std::string cle;
  ASSERT_EQ(l.Editer(0, "Externe", cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.Editer(0, "Interne", cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.NombreLignes(), 2);
  EXPECT_EQ(l.TexteColonne(2, "5"), "I");  // the boarders' label makes a boarding regime
  EXPECT_EQ(l.TexteColonne(1, "5"), "");
  // The duplicate check ignores case, both when creating and when renaming. A refused rename
  // leaves the row's label as it was.
  EXPECT_EQ(l.Editer(0, "externe", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "KorConstNomDejaDansListe");
  EXPECT_EQ(l.Editer(2, "EXTERNE", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(l.TexteColonne(2, "2"), "Interne");
  // A one-character national code is stored with a blank.
  EXPECT_EQ(l.EditerCode(1, " 3 ", cle), TResultatEditionParametre::Fait);
  // The entry " 3 " loses its outer blanks and is then filled up to two characters, giving "3 ".
  EXPECT_EQ(l.TexteColonne(1, "1"), "3 ");
  EXPECT_FALSE(l.EstRouge(1));  // no regime is drawn red
}

TEST_F(RegimesEcran, TheRegimesTabListsEachRegimeWithItsParts) {
  Regime("Demi-pensionnaire", PRESTATION_DEMI_PENSION);
  Regime("Externe", 0);
  ASSERT_TRUE(CreerRegimeEleve("Interne", PRESTATION_DEMI_PENSION | PRESTATION_HEBERGEMENT, true));
  // Needs no positioning: creation leaves the cursor on the new regime, so the code goes to
  // Interne.
  ASSERT_TRUE(ModifierCodeSconetRegimeEleve("3 "));
  TSessionHeadless s;
  InitialiserComposantsUI();
  TForm* hote = new TForm(&Application());
  hote->SetName("HoteRegimes");
  hote->SetBorderStyle(bsNone);
  // The size is fixed and the border removed because the window is compared with a reference image
  // below.
  hote->SetBounds(0, 0, 760, 300);
  AfficherFicheParametre(hote, ParametreRegimes);
  hote->Show();
  TFicheParametre& f = *FicheParametre;
  EXPECT_EQ(f.OngletParametre->ActivePage(), f.Onglets[ParametreRegimes]);
  // The fixed rows include the creation row, so subtracting them leaves one row for each regime.
  EXPECT_EQ(f.ListeRegimeEleve->RowCount() - f.ListeRegimeEleve->FixedRows(), 3);
  VerifierImageReference(s, *hote, "fiche_parametre_regimes");
  // The parameter window is closed and the forms waiting to be freed are released before their
  // host is deleted; the UI components go last.
  FermerFicheParametre();
  LibererFichesALiberer();
  delete hote;
  FinaliserComposantsUI();
}

// Answers every question as told and keeps what was asked.
struct TAfficheurRegimes : IAfficheurMessages {
  std::vector<std::string> messages;
  bool oui = false;
  int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
    messages.push_back(m);
    return oui ? reponseOui : 7;  // 7: No
  }
  // Deferred messages are dropped, so the counts in the tests cover only messages that wait for an
  // answer.
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

TEST_F(RegimesEcran, DeletingARegimeAStudentHasAsksFirstAndNoKeepsIt) {
  const uint32_t demi = Regime("Demi-pensionnaire", PRESTATION_DEMI_PENSION);
  Regime("Externe", 0);
  TArticleEleve a = Modele("Durand", "Anne");
  a.RegimeCourant = demi;
  const uint32_t anne = Creer(a);
  ASSERT_NE(anne, 0u);
  TSessionHeadless s;
  InitialiserComposantsUI();
  TForm* hote = new TForm(&Application());
  hote->SetBounds(0, 0, 760, 300);
  AfficherFicheParametre(hote, ParametreRegimes);
  hote->Show();
  TAfficheurRegimes afficheur;
  // The display is a local object, so it is unregistered at the end of the test, before it goes
  // out of scope.
  DefinirAfficheurMessages(&afficheur);
  TFicheParametre& f = *FicheParametre;
  TLumStringList& l = *f.ListeRegimeEleve;
  // Deletes a row as a user would. The old selection is cleared so that one row alone is
  // concerned, the list is notified because the row is chosen from code, and the focus sends the
  // Delete key to the list.
  const auto supprimer = [&](int32_t ligne) {
    l.ViderSelection();
    l.AjouterLigneSelectionnee(ligne);
    l.NotifierSelection();
    l.SetFocus();
    s.key(VK_DELETE);
  };
  ASSERT_EQ(f.Regimes().Texte(1), "Demi-pensionnaire");
  supprimer(1);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 2);
  afficheur.oui = true;
  supprimer(1);
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 1);
  EXPECT_EQ(Lire(anne).RegimeCourant, 0u);  // the student no longer has it
  // The caption ends with the number of regimes left. Comparing the blank as well keeps a count
  // such as 11 from passing for 1.
  EXPECT_EQ(f.LabelRegime->Caption().substr(f.LabelRegime->Caption().size() - 2), " 1");
  // A regime nobody has goes without a question.
  supprimer(1);
  // Externe had moved up to row 1 when the first regime went, so the same row number now deletes
  // it.
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 0);
  DefinirAfficheurMessages(nullptr);
  FermerFicheParametre();
  LibererFichesALiberer();
  delete hote;
  FinaliserComposantsUI();
}

// A meal turned on or off reaches the students whose current regime it is, on all seven days;
// a student who had the regime only last year is left alone and asks nothing.
TEST_F(RegimesEcran, AMealSwitchReachesOnlyTheStudentsOfTheCurrentRegime) {
  // The label brings no meal by itself: the flags start at 0, so the first lunch switch below
  // turns lunch on.
  const uint32_t demi = Regime("Demi-pensionnaire", 0);
  const uint32_t externe = Regime("Externe", 0);
  TArticleEleve a = Modele("Durand", "Anne");
  a.RegimeCourant = demi;
  const uint32_t anne = Creer(a);
  a = Modele("Martin", "Paul");
  a.RegimeCourant = externe;
  a.RegimePrecedent = demi;
  // Paul starts with evening meals only. If the lunch switch reached him by mistake, turning lunch
  // on would make his days 3.
  for (uint8_t& jour : a.Cantine) jour = 2;
  const uint32_t paul = Creer(a);
  // The product is 0 as soon as either creation returned 0.
  ASSERT_NE(anne * paul, 0u);
  int questions = 0;
  const auto oui = [&](const std::string& q) {
    // The question must spread over more than one line.
    EXPECT_NE(q.find("\r\n"), std::string::npos);
    return ++questions, true;
  };
  Positionner(demi);
  EXPECT_TRUE(InverserRepasMidiRegimeEleve(oui));  // on: no question
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(Cantine(anne), std::vector<uint8_t>(7, 1));
  EXPECT_EQ(Cantine(paul), std::vector<uint8_t>(7, 2));
  Positionner(demi);
  EXPECT_TRUE(InverserRepasMidiRegimeEleve(oui));  // off: Anne has it, so the question
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Cantine(anne), std::vector<uint8_t>(7, 0));
  EXPECT_EQ(Cantine(paul), std::vector<uint8_t>(7, 2));

  // Only last year's regime: off without a question, Paul's evening meals kept.
  const uint32_t soir = Regime("Internat", PRESTATION_HEBERGEMENT);
  TArticleEleve b = Lire(paul);
  // ModifierArticle writes to the current record, so the cursor is put on Paul first. The index is
  // searched by his reference, which is not the record number that Creer returned.
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), TableEleve().DonnerReference(paul)));
  b.RegimePrecedent = soir;
  ASSERT_TRUE(TableEleve().ModifierArticle(reinterpret_cast<const uint8_t*>(&b)));
  Positionner(soir);
  EXPECT_TRUE(InverserRepasSoirRegimeEleve(oui));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Cantine(paul), std::vector<uint8_t>(7, 2));
}

// Only the boarders' label itself makes a boarding regime.
TEST_F(RegimesEcran, OnlyTheExactBoardersLabelMakesABoardingRegime) {
  // Covers a change of case, a trailing blank and a longer label. Unlike the duplicate check of
  // the list, this comparison is exact.
  const struct {
    const char* libelle;
    bool internat;
  } cas[] = {{"Interne", true}, {"interne", false}, {"Interne ", false}, {"INTERNE", false}, {"Interne externe", false}};
  for (const auto& c : cas) {
    // Emptied for each case, because labels that differ only by case count as duplicates when the
    // list is edited.
    ParcourirRegimesEleve([] { return TableRegimeEleve().Supprimer(); });
    ASSERT_TRUE(CreerRegimeEleveDeLibelle(c.libelle)) << c.libelle;
    EXPECT_EQ(RegimeEleveCourant().Internat != 0, c.internat) << c.libelle;
  }
}

// The regime combo: an empty item, then one per regime in label order; regime 0 selects the
// empty item. The regimes' cursor is kept.
TEST_F(RegimesEcran, TheRegimeComboHasOneItemMoreThanTheRegimes) {
  TSessionHeadless s;
  TForm fiche(nullptr);
  auto* combo = new TComboBox(&fiche);
  combo->SetParent(&fiche);
  RemplirComboRegimes(*combo);
  ASSERT_EQ(combo->Items().Count(), 1);
  const uint32_t externe = Regime("Externe", 0);
  // Created after Externe although it sorts before it, so the item order checked below comes from
  // the labels and not from the order of creation.
  const uint32_t demi = Regime("Demi-pensionnaire", PRESTATION_DEMI_PENSION);
  Positionner(externe);
  RemplirComboRegimes(*combo);
  EXPECT_EQ(TableRegimeEleve().NumeroCourant(), externe);
  ASSERT_EQ(combo->Items().Count(), 3);
  EXPECT_EQ(combo->Items()[1], "Demi-pensionnaire");
  SelectionnerRegimeDansCombo(externe, *combo);
  // Index 0 is the empty item, 1 is Demi-pensionnaire and 2 is Externe.
  EXPECT_EQ(combo->ItemIndex(), 2);
  SelectionnerRegimeDansCombo(0, *combo);
  EXPECT_EQ(combo->ItemIndex(), 0);
  SelectionnerRegimeDansCombo(demi, *combo);
  EXPECT_EQ(TUtilitaireAffichageRegimeEleve::DonnerArticleSelectionne(*combo), demi);
}

// A click in a meal cell of the regimes list's creation row switches no meal and makes no regime.
TEST_F(RegimesEcran, TheCreationRowsMealCellsChangeNothing) {
  Regime("Externe", 0);
  TSessionHeadless s;
  InitialiserComposantsUI();
  TForm* hote = new TForm(&Application());
  hote->SetBounds(0, 0, 760, 300);
  AfficherFicheParametre(hote, ParametreRegimes);
  hote->Show();
  TAfficheurRegimes afficheur;
  DefinirAfficheurMessages(&afficheur);
  TLumStringList& l = *FicheParametre->ListeRegimeEleve;
  for (int32_t col : {2, 3}) {
    s.advance(600);
    // The creation row is the last of the fixed rows, just above the first regime.
    const TRect r = l.DonnerRectCellule(col, l.FixedRows() - 1);
    // The row's creation starts with its text entry, which is left.
    s.script("abandon", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
    s.click(&l, {r.Left + 5, r.Top + 5});
  }
  // Both scripts have run, so each click did open the text entry that Escape then left.
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(TableRegimeEleve().Nombre(), 1u);
  EXPECT_EQ(RegimeEleveCourant().Prestations, 0);
  EXPECT_TRUE(afficheur.messages.empty());
  DefinirAfficheurMessages(nullptr);
  FermerFicheParametre();
  LibererFichesALiberer();
  delete hote;
  FinaliserComposantsUI();
}

}  // namespace
}  // namespace korvale
