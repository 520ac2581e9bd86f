// The administration's menus window as the screens' host: its command bar follows the session's
// rights, its save timer saves the base, a display tab and a side list dock into its areas.
#include <gtest/gtest.h>

#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/GenerationFichierProf.h"
#include "netbase/NotificationsModification.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "server/EcnRadirirPrincipal.h"
#include "server/FicheGlobale.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "tests/netbase/FormatterEssai.h"
#include "tests/server/MoteurDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

PXi g_tablesMenus[NOMBRE_BASES];

struct FenetreMenus : ::testing::Test {
  TSessionHeadless s;
  essai::TDossierEssai dossier{"fenetre-menus"};
  TFicheMenus* f = nullptr;
  void SetUp() override {
    // The teachers' unit is started before the test base is declared, as the program starts it:
    // started later (by the window's first look at the teachers' table), it would declare its
    // tables for the bases opened after, and the base reloaded would miss their files.
    essai::InitialiserMoteurDeTest();
    TableProfesseur();
    essai::DeclarerBaseElevesDeTest(dossier.chemin.string(), g_tablesMenus);
    InitialiserComposantsUI();
    InitialiserEcrans();
    ReinitialiserOngletsAffichage();
    TDroitsAdministration d;
    d.AccesNoteResultat = d.AccesBulletin = 1;
    ModifierDroitsSession(d);
    f = new TFicheMenus(&Application());
    f->Show();
    s.processMessages();
  }
  void TearDown() override {
    delete f;
    ReinitialiserOngletsAffichage();
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    essai::OublierMoteurDeTest();
  }
};

TEST_F(FenetreMenus, AWithdrawnRightHidesItsCommandBarButton) {
  EXPECT_EQ(HoteEcrans(), f);
  EXPECT_TRUE(f->BarreBoutons->Bouton(2).Visible);   // grades and results
  VerifierImageReference(s, *f, "fenetre_menus_barre");
  TDroitsAdministration d = DonnerDroitsSession();
  d.AccesNoteResultat = 0;
  ModifierDroitsSession(d);
  s.processMessages();   // the idle turn
  EXPECT_FALSE(f->BarreBoutons->Bouton(2).Visible);
  EXPECT_TRUE(f->BarreBoutons->Bouton(0).Visible);   // the others stay
}

TEST_F(FenetreMenus, TheSaveTimerSavesTheBaseAfterItsInterval) {
  TMoteurRadirir moteur;
  TCommandesRadirirPrincipal commandes(moteur);
  const std::string chemin = dossier / "Lycee.KOR";
  ASSERT_TRUE(commandes.NouvelleBase(chemin).Fait);
  auto eleves = [&] {
    TNetXi* t = essai::TableElevesDeTest(*moteur.DonnerBase());
    return t ? t->DonnerNombreArticles() : 9999u;
  };
  essai::AjouterEleveDeTest(essai::TableElevesDeTest(*moteur.DonnerBase()), 5, 0);
  TFicheGlobale::SignalerBaseModifiee();
  ASSERT_TRUE(f->TimerSauvegarde->Enabled());
  EXPECT_EQ(f->TimerSauvegarde->Interval(), 900000u);
  s.advance(899000);   // not yet
  ASSERT_TRUE(moteur.FermerBase(false));
  ASSERT_TRUE(commandes.RadirirChargerLaBase(chemin).Fait);
  EXPECT_EQ(eleves(), 0u);
  essai::AjouterEleveDeTest(essai::TableElevesDeTest(*moteur.DonnerBase()), 6, 0);
  TFicheGlobale::SignalerBaseModifiee();
  s.advance(900000);   // one interval: the timer saved the base
  ASSERT_TRUE(moteur.FermerBase(false));
  ASSERT_TRUE(commandes.RadirirChargerLaBase(chemin).Fait);
  EXPECT_EQ(eleves(), 1u);
  moteur.FermerBase(false);
}

TEST_F(FenetreMenus, ADisplayTabAndASideListDockIntoTheirAreas) {
  auto* panneau = new TPanel(f);
  auto* liste = new TPanel(f);
  int32_t valeur = -1;
  OngletsAffichage[4].Activer = [&](TCustomForm* fenetre, int32_t v) {
    EXPECT_EQ(fenetre, f);
    valeur = v;
    panneau->SetParent(ZoneAffichageEcrans());
    panneau->SetAlign(alClient);
  };
  ListesAnnexes[3].Activer = [&](TWinControl* parent, uint8_t) {
    liste->SetParent(parent);
    liste->SetAlign(alClient);
  };
  ActiverOnglet(4, 7, true);
  EXPECT_EQ(valeur, 7);
  EXPECT_EQ(panneau->Parent(), f->PanelAffichage);
  // The display area stands under the menu bar, the command bar's strip and the mode buttons' strip
  // and takes the rest.
  ASSERT_NE(f->BarreMenu(), nullptr);
  const int32_t barre = f->BarreMenu()->Height(), modes = f->PanelModes->Height();
  EXPECT_EQ(f->PanelModes->Top(), barre + 30);
  EXPECT_EQ(f->PanelAffichage->Top(), barre + 30 + modes);
  EXPECT_EQ(f->PanelAffichage->Height(), f->HauteurClient() - 30 - modes);
  EXPECT_EQ(panneau->Width(), f->PanelAffichage->ClientWidth());
  AfficherListeAnnexe(3, ZoneListeAnnexeEcrans(), 0);
  EXPECT_EQ(liste->Parent(), f->PanelListeAnnexe);
  // The window's size drives the size classes.
  f->SetBounds(0, 0, 640, 480);
  AdapterTaillesALaFenetre(true);
  const int32_t petite = ClasseLargeurFenetre;
  f->SetBounds(0, 0, 1270, 900);
  AdapterTaillesALaFenetre(true);
  EXPECT_GT(ClasseLargeurFenetre, petite);
}

// The side-list area takes its room only once a screen asks for it: hidden, the display area has
// the window's whole width; shown, it stands beside the area's fixed width.
TEST_F(FenetreMenus, TheSideListAreaTakesRoomOnlyWhileShown) {
  const auto largeurs = [&] { return std::pair{f->PanelAffichage->Left(), f->PanelAffichage->Width()}; };
  EXPECT_FALSE(f->PanelListeAnnexe->Visible());
  EXPECT_EQ(largeurs(), std::pair(0, f->ClientWidth()));
  ASSERT_EQ(f->ZoneListeAnnexe()->Parent(), f->PanelListeAnnexe);
  EXPECT_TRUE(f->PanelListeAnnexe->Visible());
  EXPECT_EQ(f->PanelListeAnnexe->Width(), LargeurZoneListeAnnexe);
  EXPECT_EQ(largeurs(), std::pair(LargeurZoneListeAnnexe, f->ClientWidth() - LargeurZoneListeAnnexe));
}

// A run of teachers' copies holds the automatic save off: the window's own timer, back as it was
// after the run (a timer the preferences switched off stays off).
TEST_F(FenetreMenus, ARunOfCopiesSuspendsTheSaveTimer) {
  ASSERT_TRUE(f->TimerSauvegarde->Enabled());
  {
    TSuspensionSauvegardeAutomatique copies;
    EXPECT_FALSE(f->TimerSauvegarde->Enabled());
  }
  EXPECT_TRUE(f->TimerSauvegarde->Enabled());
  f->TimerSauvegarde->SetEnabled(false);
  {
    TSuspensionSauvegardeAutomatique copies;
    EXPECT_FALSE(f->TimerSauvegarde->Enabled());
  }
  EXPECT_FALSE(f->TimerSauvegarde->Enabled());
  // Once the window is gone nothing is left to switch.
  delete f;
  f = nullptr;
  EXPECT_FALSE(static_cast<bool>(SauvegardeAutomatique().Activer));
  TSuspensionSauvegardeAutomatique apres;
}

// The window's start-up makes the shared selection window; its commands reach their windows.
TEST_F(FenetreMenus, TheMenuPathsReachTheirWindows) {
  EXPECT_NE(FicheSelection, nullptr);
  struct Cas {
    std::vector<std::string> chemin;
    std::string fenetre;
  };
  const std::vector<Cas> cas = {
      {{"Param\xC3\xA8tres", "Attribuer automatiquement les photos", "des professeurs"}, "FicheAffichageAttributionPhoto"},
      {{"Param\xC3\xA8tres", "Exporter les photos", "des \xC3\xA9l\xC3\xA8ves"}, "FicheAffichageAttributionPhoto"},
      {{"Fichier", "Assistant de construction de base"}, "FicheAssistantConstructionBase"},
      {{"Param\xC3\xA8tres", "Param\xC3\xA8tres g\xC3\xA9n\xC3\xA9raux"}, "FicheParamGeneraux"},
  };
  for (const Cas& c : cas) {
    std::string ouverte;
    s.script(c.fenetre, [&ouverte](TSessionHeadless& x) {
      ouverte = x.topModalForm() ? x.topModalForm()->Name() : "";
      if (x.topModalForm()) x.topModalForm()->ModalResult = mrCancel;
    });
    s.chooseMenuPath(c.chemin);
    EXPECT_EQ(s.pendingScripts(), 0u) << c.chemin.back();
    EXPECT_EQ(ouverte, c.fenetre) << c.chemin.back();
  }
  // A sub-family's entry of the grade-file menu runs that sub-family's copies.
  EXPECT_TRUE(static_cast<bool>(CrochetsEcrans().EnvoyerFichiersProfesseursSousFamille));
}

}  // namespace
}  // namespace korvale
