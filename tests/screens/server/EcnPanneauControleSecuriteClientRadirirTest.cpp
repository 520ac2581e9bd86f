/*
 * Loads the security panel with a text of records and checks what it keeps and how a blacklisted
 * line is painted, then follows a change of level between the parameter page, the parameters and
 * the panel. The first two tests embed the panel in a bare window held by a small struct; the last
 * one connects both pages to a parameter object and counts the calls made when it changes.
 */
#include <gtest/gtest.h>

#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/server/EcnPanneauControleSecuriteClientRadirir.h"
#include "screens/server/EcnParametreSecuriteClientRadirir.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/grids/GrilleDeTest.h"

namespace korvale {
namespace {

struct Panneau {
  THoteEcransEssai hote;
  TForm* fenetre;
  TFichePanneauControleSecuriteClientRadirir* p;
  Panneau() {
    InitialiserComposantsUI();
    fenetre = new TForm(&Application());
    fenetre->SetName("FenetrePanneau");
    fenetre->SetBorderStyle(bsNone);
    fenetre->SetBounds(0, 0, 1000, 260);
    p = EmbarquerPanneauControle(fenetre);
    fenetre->Show();
  }
  // The panel and the forms waiting to be freed go before the window, which must still exist while
  // what it hosts is taken down.
  ~Panneau() {
    LibererPanneauControle();
    LibererFichesALiberer();
    delete fenetre;
  }
};

// Three sections, each with its name, a question mark, its records and a closing question mark. An
// address record has five fields and an identification record seven. COURT has x where a number is
// expected, so two identifications out of three remain.
const std::string Donnees =
    "IPPosteConnecte?No Black-Liste;10.0.0.5;10:15:00;0;0;En Black-Liste;10.0.0.9;10:20:00;3;12;"
    "No Black-Liste;300.0.0.1;10:21:00;0;0;No Black-Liste;10.0.0.7;25:00:00;0;0;No Black-Liste;10.0.0.8;?"
    "PosteConnecteIdentifie?En Black-Liste;DUPONT;10:22:00;2;5;10.0.0.9;4;No Black-Liste;MARTIN;09:00:00;0;0;10.0.0.5;1;"
    "No Black-Liste;COURT;09:00:00;x;0;10.0.0.5;1;?"
    "DateHeureSaturation?12/05/2026 10:30:00;31/02/2026 10:00:00;?";

TEST(PanneauControleSecurite, MalformedRecordsAreSkipped) {
  TSessionHeadless s;
  Panneau d;
  d.p->NiveauSecurite = 4;
  d.p->ChargerDonnees(Donnees);
  ASSERT_EQ(d.p->Adresses.size(), 2u);   // the bad address, the bad time and the short record go
  EXPECT_TRUE(d.p->Adresses[1].Blackliste);
  EXPECT_EQ(d.p->Adresses[1].Suspensions, 3);
  ASSERT_EQ(d.p->Identifications.size(), 2u);
  EXPECT_EQ(d.p->Identifications[0].Texte, "DUPONT");
  EXPECT_EQ(d.p->Identifications[0].Changements, 4);
  EXPECT_EQ(d.p->Saturations.size(), 1u);   // 31 February does not exist
  // One title row and the two addresses kept.
  EXPECT_EQ(d.p->LumSortedStringListIPPosteConnecte->Liste()->RowCount(), 1 + 2);
  // A text with empty fields and an unfinished section must not throw, and the addresses of the
  // previous load must not stay behind.
  EXPECT_NO_THROW(d.p->ChargerDonnees("IPPosteConnecte?;;;?PosteConnecteIdentifie"));
  EXPECT_TRUE(d.p->Adresses.empty());
}

TEST(PanneauControleSecurite, ABlacklistedIdentificationShowsARedState) {
  TSessionHeadless s;
  Panneau d;
  d.p->ChargerDonnees(Donnees);
  s.processMessages();
  // Sorted by time: MARTIN (09:00) then DUPONT (10:22), blacklisted.
  TLumStringList* l = d.p->LumSortedStringListSignaturePosteConnecte->Liste();
  const int32_t col = l->DonnerPositionAffichageColonne(l->DonnerNumeroColonne("ColEtat")) - 1;
  essai::ImageFiche image(s, *d.fenetre);
  const TRect martin = l->DonnerRectCellule(col, 1), dupont = l->DonnerRectCellule(col, 2);
  // The colour is taken at the centre of each state cell, away from its borders.
  EXPECT_EQ(image(l, (martin.Left + martin.Right) / 2, (martin.Top + martin.Bottom) / 2), clWhite);
  EXPECT_EQ(image(l, (dupont.Left + dupont.Right) / 2, (dupont.Top + dupont.Bottom) / 2), clRed);
  VerifierImageReference(s, *d.fenetre, "panneau_controle_securite");
}

TEST(PanneauControleSecurite, TheHostPageAppliesTheTextsAndKeepsThePreviousOneOnARefusal) {
  TSessionHeadless s;
  THoteEcransEssai hote;
  InitialiserComposantsUI();
  TForm* fenetre = new TForm(&Application());
  fenetre->SetBounds(0, 0, 760, 420);
  TClassParametreSecuriteClientRadirir parametres;
  parametres.RepertoireBase = ::testing::TempDir();
  parametres.NomFichier = "radirir-essai.txt";
  int appliques = 0;
  ConnecterEcransSecurite(fenetre, parametres, [&] { ++appliques; });
  ASSERT_NE(FicheParametreSecurite, nullptr);
  EXPECT_EQ(FicheParametreSecurite->TrackBarNiveau->Position(), parametres.NiveauSecurite);
  FicheParametreSecurite->TrackBarNiveau->SetPosition(2);
  EXPECT_EQ(parametres.NiveauSecurite, 2);
  // Moving the bar once must call the function given at connection once.
  EXPECT_EQ(appliques, 1);
  // The connections page refreshes the panel from the parameters.
  FicheParametreSecurite->PageControlSecurite->SelectPage(FicheParametreSecurite->PageControlSecurite->Pages(1));
  EXPECT_EQ(FichePanneauControleSecurite->NiveauSecurite, 2);
  // A text the parameters refuse: reported, the previous one back in force and on screen.
  s.script("message", [](TSessionHeadless& x) { x.topModalForm()->ModalResult = mrOk; });
  FicheParametreSecurite->SurTexteModifie(FicheParametreSecurite, "version 1.0;NiveauSecurite:x;");
  EXPECT_EQ(parametres.NiveauSecurite, 2);
  EXPECT_EQ(FicheParametreSecurite->TrackBarNiveau->Position(), 2);
  // Disconnected while the window, the parameters and the counter captured by reference all still
  // exist.
  DeconnecterEcransSecurite();
  LibererFichesALiberer();
  delete fenetre;
}

}  // namespace
}  // namespace korvale
