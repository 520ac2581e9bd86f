// The school-life absences page of the student file: the attendance state it borrows and gives
// back, the display kept across activations, the class recap case, the totals display, and the
// follow-up list driven through real input (the add icon, the action dialog, Delete) with its
// editors' rules.
#include "screens/attendance/EcnAffAbsenceVS.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "domain/reference/KorRegimeEleve.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/system/ListeNumeros.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/EcnAffListeSuivisParEleve.h"
#include "screens/attendance/EcnDoubleSelection.h"
#include "screens/attendance/EcnSaisieActionDeSuivi.h"
#include "screens/attendance/KorAffAbsenceVS.h"
#include "screens/attendance/KorAffListeSuivis.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "tests/ui/ChoixCombo.h"
#include "tests/screens/attendance/LignesAbsRetDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The heights of the four class recap parents: an empty panel keeps 80, the panels with rows
// share the rest; none with rows leaves each as it was.
TEST(RecapitulatifsClasseAbsencesVS, TheClassRecapPanelsShareTheHeightLeftByTheEmptyOnes) {
  const std::vector<int32_t> actuelles = {85, 85, 85, 85};
  struct Cas {
    std::vector<int32_t> lignes, attendues;
  };
  const Cas cas[] = {
      {{3, 0, 2, 5}, {106, 80, 106, 106}},   // lateness empty: 80; 400 - 80 shared by three
      {{3, 4, 2, 5}, {100, 100, 100, 100}},
      {{0, 0, 0, 0}, {80, 80, 80, 80}},
      {{-1, -1, -1, -1}, {85, 85, 85, 85}},  // no panel yet: nothing shared, no division by zero
      {{2, 0, -1, -1}, {160, 80, 160, 160}},  // hidden parents leave 80 each, as the empty ones
  };
  for (const Cas& c : cas)
    EXPECT_EQ(RepartirHauteursRecapitulatifsClasse(400, c.lignes, actuelles), c.attendues) << c.lignes[0] << c.lignes[1];
}

// The page over the attendance tables, the follow-ups, their actions and the letter types; the
// screens' installers started; DURAND selected; the school-life absences right.
class PageAbsencesVS : public essai::LignesAbsRetDeTest, public IAfficheurMessages {
 protected:
  void AvantBase() override {
    LignesAbsRetDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
    InitialiserRegimeEleve();
    InitialiserResponsable();
    InitialiserLettreType();
    InitialiserSMSType();
  }
  void SetUp() override {
    LignesAbsRetDeTest::SetUp();
    TraiterApresChargementTables();
    InitialiserComposantsUI();
    InitialiserEcrans();
    DefinirAfficheurMessages(this);
    Droits(true);
    ModeAffichageAbsencesVS = 0;
    // A student without class keeps the period scheme of the last computation: none here.
    NombrePeriodesAbsencesVS = 0;
    OngletCourant = 1;
    genreAvant_ = GenreListeAnnexe;
    GenreListeAnnexe = 5;
    Selectionner({durand});
    hote_ = new TForm(&Application());
    hote_->SetBounds(0, 0, 980, 520);
    hote_->Show();
  }
  void TearDown() override {
    DesactiverAbsencesElevesVS();
    delete hote_;
    LibererFichesALiberer();
    FicheDoubleSelection = nullptr;
    GenreListeAnnexe = genreAvant_;
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    ModeAffichageAbsencesVS = 0;
    DefinirAfficheurMessages(nullptr);
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    LignesAbsRetDeTest::TearDown();
  }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponseOui;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}

  static void Droits(bool gestion) {
    TDroitsAdministration d;
    d.AccesAbsences = d.AccesDossierEleveAbsence = 1;
    d.SaisieAbsence = gestion ? 1 : 0;
    ModifierDroitsSession(d);
  }
  static void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterEnFinDeListeNumeros(e, ListesAnnexes[5].Selection);
  }
  TFicheAbsencesElevesVS& Activer() {
    CrochetsEcrans().PageAbsencesElevesVS.Afficher(hote_);
    s.processMessages();
    EXPECT_TRUE(AbsencesElevesVSActif);
    return *FicheAbsencesElevesVS;
  }
  // A click drops the display combo, a click on the item chooses it.
  void ChoisirAffichage(int32_t item) { essai::ChoisirDansCombo(s, *FicheAbsencesElevesVS->CBAffichage, item); }
  TLumStringList& Liste() { return *FicheAbsencesElevesVS->ListeAbsencesPeriodesOuSuivis; }
  // A click at `x` pixels from the list's left on data row `ligne` (from 1).
  void CliquerLigne(int32_t ligne, int32_t x) {
    const TRect r = Liste().DonnerRectCellule(0, ligne + 1);
    s.advance(600);
    s.click(&Liste(), {x, (r.Top + r.Bottom) / 2});
    s.processMessages();
  }
  int32_t LignesDonnees() { return Liste().RowCount() - Liste().FixedRows(); }
  // The event's header follow-up (made when its creation made none).
  static uint32_t Entete(uint8_t genre, uint32_t source) {
    if (CompterSuivisDeSource(genre, source) == 0) {
      TArticleSuivi vide{};
      vide.GenreSource = genre;
      vide.Source = source;
      TModificationBase m;
      EXPECT_TRUE(CreerSuivi(vide));
    }
    return DonnerPremierSuiviDeSource(source, genre);
  }
  // A follow-up with a response only (or an outgoing action only).
  static uint32_t Suivi(uint32_t absence, bool envoi) {
    TArticleSuivi a{};
    a.GenreSource = GSS_Absence;
    a.Source = absence;
    const uint32_t action = DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi::Telephone, envoi ? 1 : 0);
    (envoi ? a.ActionEnvoi : a.ActionReponse) = action;
    (envoi ? a.DateEnvoi : a.DateReponse) = EncoderDate(2008, 11, 20);
    TModificationBase m;
    EXPECT_TRUE(CreerSuivi(a));
    return TableSuivi().NumeroCourant();
  }
  static void Deployer(uint32_t entete) {
    TTableDomaine::TPosition p(TableSuivi());
    ASSERT_TRUE(LireArticleXi(TableSuivi().Xi(), entete));
    TArticleSuivi a = SuiviCourant();
    a.Indicateur = 1;
    TModificationBase m;
    ASSERT_TRUE(ModifierSuivi(a));
  }
  // The centre of data row `ligne` of a dual-list dialog's list.
  static TPoint LigneDialogue(TLumStringList& l, int32_t ligne) {
    const TRect r = l.DonnerRectCellule(1, ligne - 1 + l.FixedRows());
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  TSessionHeadless s;
  THoteEcransEssai hoteEcrans_;
  TForm* hote_ = nullptr;
  std::vector<std::string> messages;
  uint8_t genreAvant_ = 0;
};

// The program's own installers fill the page's hooks; the filter hook keeps every student while
// the follow-up filter is off.
TEST_F(PageAbsencesVS, TheInstallersFillThePagesHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.PageAbsencesElevesVS.Afficher && c.PageAbsencesElevesVS.Masquer && c.PageAbsencesElevesVS.Actualiser);
  ASSERT_TRUE(c.ActualiserSuivisParEleveSurSelection && c.EleveGardeParFiltreSuivis);
  EXPECT_TRUE(c.EleveGardeParFiltreSuivis(durand, Jour(0), Jour(300)));
  // The filter on, with absences chosen: a student without absence over the range goes.
  const uint32_t absence = NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  FiltreSuivisActif = true;
  ChoixFiltreSuivis = carAbsences;
  EXPECT_TRUE(c.EleveGardeParFiltreSuivis(durand, Jour(0), Jour(300)));
  EXPECT_FALSE(c.EleveGardeParFiltreSuivis(martin, Jour(0), Jour(300)));
  FiltreSuivisActif = false;
  // The selection hook refreshes the follow-ups for the students now picked.
  Entete(GSS_Absence, absence);
  Selectionner({martin});
  Activer();
  ChoisirAffichage(1);
  EXPECT_EQ(LignesDonnees(), 0);
  Selectionner({durand});
  c.ActualiserSuivisParEleveSurSelection();
  EXPECT_EQ(LignesDonnees(), 1) << "the absence's event row";
}

// The first activation shows the recap per student; the attendance period is the school year and
// the kind choice every kind while the page is active, both put back when it goes; the display
// chosen comes back at the next activation.
TEST_F(PageAbsencesVS, ThePageBorrowsTheAttendanceStateAndKeepsItsDisplay) {
  Periode(14, 20);
  EtatAbsRet().ChoixAbsRet = carRetards;
  const TEtatAbsRet avant = EtatAbsRet();
  TFicheAbsencesElevesVS& f = Activer();
  EXPECT_EQ(ModeAffichageAbsencesVS, 1);
  EXPECT_EQ(f.CBAffichage->ItemIndex(), 0);
  EXPECT_TRUE(RecapAbsRetOuvert);
  EXPECT_EQ(EtatAbsRet().PeriodeAbsencesDebut, ParametresBase().DebutAnneeScolaire);
  EXPECT_EQ(EtatAbsRet().PeriodeAbsencesFin, ParametresBase().FinAnneeScolaire);
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carAbsencesEtRetards);
  // The follow-up list's companion form is made with the page, hidden, with the kind now chosen.
  ASSERT_NE(FicheListeSuivisParEleve, nullptr);
  EXPECT_FALSE(FicheListeSuivisParEleve->Visible());
  EXPECT_EQ(FicheListeSuivisParEleve->CBChoixAbsRet->ItemIndex(), 0);
  EXPECT_NE(ListeSuivis, nullptr);
  CrochetsEcrans().PageAbsencesElevesVS.Masquer();
  EXPECT_EQ(ListeSuivis, nullptr);
  EXPECT_FALSE(AbsencesElevesVSActif);
  EXPECT_FALSE(RecapAbsRetOuvert);
  EXPECT_EQ(EtatAbsRet().PeriodeAbsencesDebut, avant.PeriodeAbsencesDebut);
  EXPECT_EQ(EtatAbsRet().PeriodeAbsencesFin, avant.PeriodeAbsencesFin);
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, avant.ChoixAbsRet);
  // Display 3 chosen, then the page goes and comes back in it.
  Activer();
  ChoisirAffichage(2);
  EXPECT_EQ(ModeAffichageAbsencesVS, 3);
  CrochetsEcrans().PageAbsencesElevesVS.Masquer();
  TFicheAbsencesElevesVS& g = Activer();
  EXPECT_EQ(ModeAffichageAbsencesVS, 3);
  EXPECT_EQ(g.CBAffichage->ItemIndex(), 2);
  EXPECT_TRUE(g.ListeAbsencesMois->Visible());
  EXPECT_FALSE(RecapAbsRetOuvert);
}

// A refresh that throws while the page comes: the page does not stay half there and the
// attendance state is back.
TEST_F(PageAbsencesVS, AFailedActivationGivesTheStateBack) {
  Periode(14, 20);
  EtatAbsRet().ChoixAbsRet = carRetards;
  GenreListeAnnexe = 3;
  Selectionner({});
  const auto avant = CrochetExecuterMethodeAvecPatience;
  CrochetExecuterMethodeAvecPatience = [](const std::string&, const std::function<void()>&) {
    throw std::runtime_error("calcul");
  };
  EXPECT_THROW(CrochetsEcrans().PageAbsencesElevesVS.Afficher(hote_), std::runtime_error);
  CrochetExecuterMethodeAvecPatience = avant;
  EXPECT_FALSE(AbsencesElevesVSActif);
  EXPECT_EQ(EtatAbsRet().PeriodeAbsencesDebut, Jour(14));
  EXPECT_EQ(EtatAbsRet().PeriodeAbsencesFin, Jour(20));
  EXPECT_EQ(EtatAbsRet().ChoixAbsRet, carRetards);
}

// The classes side list with no student picked: the class recap replaces the display and the
// combo hides; with no class selected the title asks for one and the recap panels hide.
TEST_F(PageAbsencesVS, TheClassesListWithoutStudentShowsTheClassRecap) {
  GenreListeAnnexe = 3;
  Selectionner({});
  TFicheAbsencesElevesVS& f = Activer();
  EXPECT_TRUE(f.FRecapitulatifClasseAffiche);
  EXPECT_FALSE(f.CBAffichage->Visible());
  EXPECT_FALSE(f.PanelAbsencesVS->Visible());
  EXPECT_FALSE(f.PanelRecapitulatifClasse->Visible());
  EXPECT_TRUE(f.PanelTitreAbsencesVS->Visible());
  EXPECT_EQ(f.PanelTitre->Caption(), "   S\xC3\xA9lectionnez une classe");
  EXPECT_EQ(f.PanelTitre->Font().Color, clRed);
  ASSERT_NE(f.FRecapRetards, nullptr);
  // A student picked again: the chosen display, the combo back.
  Selectionner({durand});
  ActualiserAbsencesElevesVS();
  EXPECT_FALSE(f.FRecapitulatifClasseAffiche);
  EXPECT_TRUE(f.CBAffichage->Visible());
}

// The totals display: one student, both lists (periods and twelve months); two, the lists hide
// and the title counts the students.
TEST_F(PageAbsencesVS, TheTotalsShowForOneStudentOnly) {
  NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  NouveauRetard(durand, Y(16, 1));
  TFicheAbsencesElevesVS& f = Activer();
  ChoisirAffichage(2);
  EXPECT_TRUE(Liste().Visible());
  EXPECT_TRUE(f.ListeAbsencesMois->Visible());
  EXPECT_EQ(Liste().RowCount(), NombrePeriodesAbsencesVS + 2);
  EXPECT_EQ(f.ListeAbsencesMois->RowCount(), 14);
  EXPECT_EQ(f.PanelTitre->Caption(), "  Absences et retards de DURAND P.");
  VerifierImageReference(s, *hote_, "absences_vs_cumuls");
  Selectionner({durand, martin});
  ActualiserAbsencesElevesVS();
  EXPECT_FALSE(Liste().Visible());
  EXPECT_FALSE(f.ListeAbsencesMois->Visible());
  EXPECT_EQ(f.PanelTitre->Caption(), "  2 \xC3\xA9l\xC3\xA8ves s\xC3\xA9lectionn\xC3\xA9s");
  Selectionner({});
  ActualiserAbsencesElevesVS();
  EXPECT_FALSE(f.PanelAbsencesVS->Visible());
  EXPECT_EQ(f.PanelTitre->Font().Color, clRed);
}

// Through real input: the follow-ups display, a click 25 pixels from the left of the absence's
// row adds nothing, one at 10 pixels opens the action dialog, whose double click adds a
// follow-up; Delete on it asks and removes it.
TEST_F(PageAbsencesVS, TheAddIconAddsAFollowUpAndDeleteRemovesIt) {
  const uint32_t absence = NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  const uint32_t entete = Entete(GSS_Absence, absence);
  Deployer(entete);
  Suivi(absence, true);
  Activer();
  ChoisirAffichage(1);
  ASSERT_EQ(ModeAffichageAbsencesVS, 2);
  ASSERT_EQ(LignesDonnees(), 2) << "the event row and its follow-up";
  EXPECT_TRUE(Liste().LumOptions() & AvecSuppression);
  const std::vector<TElementActionSuivi> envois = ListerActionsSuivi(true, false);
  s.script("action", [&](TSessionHeadless& x) {
    TFicheDoubleSelection& d = *FicheDoubleSelection;
    x.advance(600);
    x.doubleClick(d.ListeDoubleSelection, LigneDialogue(*d.ListeDoubleSelection, 2));
  });
  CliquerLigne(1, 25);
  EXPECT_EQ(s.pendingScripts(), 1u) << "25 pixels: not the add icon";
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, absence), 2u);
  CliquerLigne(1, 10);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, absence), 3u);
  ASSERT_EQ(LignesDonnees(), 3);
  // The new follow-up: the chosen outgoing action, today, first under its event.
  ASSERT_TRUE(PositionnerLigneSuivi(2));
  const TLigneSuivi nouvelle = LigneSuiviCourante();
  EXPECT_EQ(uint32_t{nouvelle.ActionEnvoi}, PositionDeNumeroSuivis(".ADS", 1, envois[1].Numero));
  EXPECT_EQ(double{nouvelle.DateEnvoi}, horloge.maintenant);
  VerifierImageReference(s, *hote_, "absences_vs_suivis");
  // Delete on it: the question, answered yes, and the row goes.
  CliquerLigne(2, 300);
  EXPECT_EQ(Liste().DonnerLigneSelectionnee(1), 2);
  s.key(VK_DELETE);
  s.processMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Voulez-vous supprimer ce suivi ?");
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, absence), 2u);
  EXPECT_EQ(LignesDonnees(), 2);
  EXPECT_FALSE(TableSuivi().Existe(nouvelle.Suivi));
  // The event row itself cannot be deleted.
  CliquerLigne(1, 300);
  s.key(VK_DELETE);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, absence), 2u);
}

// Two events selected: a plain click on the first one's "+" keeps both selected and opens the
// entry of one action for both, as a Ctrl-click there does.
TEST_F(PageAbsencesVS, APlainClickOnTheAddIconActsOnEverySelectedEvent) {
  Entete(GSS_Absence, NouvelleAbsence(durand, Y(15, 0), Y(15, 9)));
  Entete(GSS_Absence, NouvelleAbsence(durand, Y(16, 0), Y(16, 9)));
  Activer();
  ChoisirAffichage(1);
  ASSERT_EQ(LignesDonnees(), 2);
  CliquerLigne(1, 300);
  const TRect r = Liste().DonnerRectCellule(0, 2 + 1);
  s.advance(600);
  s.click(&Liste(), {300, (r.Top + r.Bottom) / 2}, mbLeft, ssCtrl);
  s.processMessages();
  ASSERT_EQ(Liste().DonnerNombreLignesSelectionnees(), 2);
  int32_t selectionnees = 0;
  bool saisie = false;
  s.script("entry of one action for both", [&](TSessionHeadless& x) {
    saisie = FicheSaisieActionDeSuivi != nullptr && FicheSaisieActionDeSuivi->Visible();
    selectionnees = Liste().DonnerNombreLignesSelectionnees();
    x.click("BoutonAnnuler");
  });
  CliquerLigne(1, 10);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(saisie);
  EXPECT_EQ(selectionnees, 2);
  // A plain click elsewhere on a row still selects that row alone.
  CliquerLigne(2, 300);
  EXPECT_EQ(Liste().DonnerNombreLignesSelectionnees(), 1);
}

// The editors' rules on a follow-up with a response only: its empty outgoing date opens the
// action choice; "none" as its response removes it; without the right no click adds; settling
// the absence cancels its programmed letter without a question.
TEST_F(PageAbsencesVS, TheEditorsFollowThePartsAndTheRight) {
  const uint32_t absence = NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  Deployer(Entete(GSS_Absence, absence));
  const uint32_t reponse = Suivi(absence, false);
  Activer();
  ChoisirAffichage(1);
  ASSERT_EQ(LignesDonnees(), 2);
  // The outgoing date of the follow-up: its part is empty, so the action dialog opens (Escape).
  ASSERT_TRUE(PositionnerLigneSuivi(2));
  ASSERT_TRUE(EstPartieVide(true));
  bool dialogue = false;
  s.script("choix", [&](TSessionHeadless& x) {
    dialogue = FicheDoubleSelection != nullptr && FicheDoubleSelection->Visible();
    x.key(VK_ESCAPE);
  });
  TypeToucheDeValidation touche = tvAucune;
  bool continuer = false;
  Liste().EditerCellule(Liste().Colonne(1), 0, 3, touche, continuer);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(dialogue);
  EXPECT_TRUE(TableSuivi().Existe(reponse));
  // "None" as the response (first row of the response list): the follow-up and its row go.
  s.script("aucune", [](TSessionHeadless& x) {
    TFicheDoubleSelection& d = *FicheDoubleSelection;
    EXPECT_EQ(d.Elements2[0].Numero, 0u);
    x.advance(600);
    x.doubleClick(d.ListeDoubleSelection2, LigneDialogue(*d.ListeDoubleSelection2, 1));
  });
  ASSERT_TRUE(PositionnerLigneSuivi(2));
  EXPECT_TRUE(ChoisirEtAppliquerAction(Liste(), false, true, LigneSuiviCourante().ActionReponse, false, true));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(TableSuivi().Existe(reponse));
  EXPECT_EQ(LignesDonnees(), 1);
  EXPECT_EQ(DonnerNombreArticlesXi(ListeSuivis), 1u);
  // Without the right: no add on the icon.
  Droits(false);
  ActualiserAbsencesElevesVS();
  EXPECT_FALSE(AvecModificationSuivis());
  EXPECT_EQ(Liste().LumOptions(), 0);
  CliquerLigne(1, 10);
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, absence), 1u);
  // With it: the absence's programmed letter goes when it is settled, without a question.
  Droits(true);
  ASSERT_TRUE(RechercherLettreTypeParLibelle("1er rappel-Absence"));
  const uint32_t lettre = TableLettreType().NumeroCourant();
  {
    TModificationBase m;
    TTableDomaine::TPosition p(TableAbsence());
    ASSERT_TRUE(LireArticleXi(TableAbsence().Xi(), absence) && ModifierCourrierAbsence(lettre, 1.0, 1));
  }
  ActualiserAbsencesElevesVS();
  ASSERT_TRUE(PositionnerLigneSuivi(1));
  messages.clear();
  EXPECT_TRUE(BasculerRegleEvenement());
  EXPECT_TRUE(messages.empty());
  const TArticleAbsence a = CopieArticle<TArticleAbsence>(TableAbsence(), absence);
  EXPECT_EQ(a.Reglee, 1);
  EXPECT_EQ(a.LettreType, 0u);
  // A settled absence gets no new follow-up.
  ActualiserAbsencesElevesVS();
  CliquerLigne(1, 10);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(CompterSuivisDeSource(GSS_Absence, absence), 1u);
}

// The student file's "Absences et retards" tab docks the page; another tab takes it away.
TEST_F(PageAbsencesVS, TheStudentFilesTabDocksThePage) {
  PageInfosEleve = 0;
  TFicheAffichageInfosEleve& f = OuvrirFicheInfosEleve(&Application());
  f.SetBounds(0, 0, 900, 620);
  f.Show();
  s.processMessages();
  const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheAbsences);
  ASSERT_GT(onglet.Width(), 0);
  s.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
  s.processMessages();
  ASSERT_TRUE(AbsencesElevesVSActif);
  EXPECT_EQ(FicheAbsencesElevesVS->PanelAffichageAbsencesVS->Parent(), f.Panneaux[PageFicheAbsences]);
  const TRect identite = f.OngletInfosEleve->TabRect(PageFicheIdentite);
  s.click(f.OngletInfosEleve, {(identite.Left + identite.Right) / 2, (identite.Top + identite.Bottom) / 2});
  s.processMessages();
  EXPECT_FALSE(AbsencesElevesVSActif);
  FermerFicheInfosEleve();
  PageInfosEleve = 0;
}

}  // namespace
}  // namespace korvale
