#include "screens/discipline/EcnAffInfosEleveDossier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// What the selection makes of the title: the class mode only on the classes list without a
// student, red when nothing is selected, blue and no recap for a student without information.
TEST(DossierEleveTitre, TheSelectionDecidesTheTitleAndTheMode) {
  struct Cas {
    TFaitsDossierEleve faits;
    std::string texte;
    TCouleurTitreDossier couleur;
    bool modeClasse, recapitulatifs;
  };
  using C = TCouleurTitreDossier;
  const Cas cas[] = {
      {{false, 0, 0, "", "", false}, "   S\xE9lectionnez un \xE9l\xE8ve", C::Rouge, false, true},
      {{false, 2, 0, "", "", false}, "   S\xE9lectionnez un \xE9l\xE8ve", C::Rouge, false, true},
      {{false, 0, 1, "", "DURAND Paul", false}, "   Dossiers de DURAND Paul", C::Noir, false, true},
      {{false, 0, 1, "", "DURAND Paul", true}, "   Aucune information disponible", C::Bleu, false, false},
      {{false, 0, 3, "", "", false}, "   Dossiers des 3 \xE9l\xE8ves s\xE9lectionn\xE9s", C::Noir, false, true},
      // The classes list: students selected keep the student mode.
      {{true, 1, 2, "6A", "", false}, "   Dossiers des 2 \xE9l\xE8ves s\xE9lectionn\xE9s", C::Noir, false, true},
      {{true, 0, 0, "", "", false}, "   S\xE9lectionnez une classe", C::Rouge, true, true},
      {{true, 1, 0, "6A", "", false}, "   Vie scolaire des \xE9l\xE8ves de la classe 6A", C::Noir, true, true},
      {{true, 2, 0, "", "", false}, "   Vie scolaire des \xE9l\xE8ves des 2 classes s\xE9lectionn\xE9" "es", C::Noir, true,
       true},
  };
  for (const Cas& c : cas) {
    const TTitreDossierEleve t = DeciderTitreDossierEleve(c.faits);
    EXPECT_EQ(t.Texte, c.texte);
    EXPECT_EQ(t.Couleur, c.couleur) << c.texte;
    EXPECT_EQ(t.ModeClasse, c.modeClasse) << c.texte;
    EXPECT_EQ(t.RecapitulatifsVisibles, c.recapitulatifs) << c.texte;
  }
}

// The comment column takes what the fixed columns, the lines and the scroll bar leave; never less
// than nothing; the size classes past the table's end keep its last widths.
TEST(DossierEleveColonnes, TheCommentTakesTheRest) {
  struct Cas {
    int32_t classe, largeur;
    bool debordement;
    std::vector<int32_t> attendu;
  };
  const Cas cas[] = {
      {1, 800, false, {90, 110, 90, 90, 800 - 5 - 4 - 90 - 110 - 90 - 90 - 40, 40}},
      {5, 800, true, {115, 110, 125, 125, 800 - 5 - 4 - 115 - 110 - 125 - 125 - 40 - 17, 40}},
      {10, 1000, false, {115, 110, 130, 130, 1000 - 5 - 4 - 115 - 110 - 130 - 130 - 40, 40}},
      {12, 1000, false, {115, 110, 130, 130, 1000 - 5 - 4 - 115 - 110 - 130 - 130 - 40, 40}},
      {3, 200, false, {100, 110, 100, 100, 0, 40}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(DonnerLargeursColonnesDossier(c.classe, c.largeur, 1, c.debordement, 17), c.attendu) << c.classe;
}

// The student file over the school-life base, the screens' installers started, the follow-up
// right granted, one student of class 6A selected on the students list: an expanded dossier with
// an absence and a lateness, a collapsed one with a lateness, two absences and a lateness in the
// year.
class PageDossierEleve : public essai::DossiersDeTest {
 protected:
  void SetUp() override {
    DossiersDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    TDroitsAdministration droits{};
    droits.AccesSuiviAdministratif = 1;
    ModifierDroitsSession(droits);
    PageInfosEleve = 0;
    genreAvant = GenreListeAnnexe;
    GenreListeAnnexe = 5;
    classe = NouvelleClasse("6A");
    eleve = NouvelEleve("DURAND");
    Inscrire(classe, eleve, Jour(0), Jour(300));
    const uint32_t bagarre = Objet(GOD_Comportement, "Bagarre"), sante = Objet(GOD_Sante, "Asthme");
    deploye = Dossier(eleve, bagarre, Jour(1));
    replie = Dossier(eleve, sante, Jour(2), false);
    const uint32_t absence = NouvelleAbsence(eleve, Place(1, 0), Place(2, 19), 0, 400);
    ASSERT_NE(NouvelleAbsence(eleve, Place(5, 0), Place(5, 9), 0, 100), 0u);
    const uint32_t retard = NouveauRetard(eleve, Place(1, 3));
    ASSERT_NE(Element(deploye, GED_Absence, absence), 0u);
    ASSERT_NE(Element(deploye, GED_Retard, retard), 0u);
    ASSERT_NE(Element(replie, GED_Retard, retard), 0u);
    Selectionner(5, {eleve});
  }
  void TearDown() override {
    FermerFicheInfosEleve();
    PageInfosEleve = 0;
    GenreListeAnnexe = genreAvant;
    for (uint8_t genre : {uint8_t(3), uint8_t(5)}) ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    ReinitialiserOngletsAffichage();
    LibererFichesALiberer();
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    FinaliserComposantsUI();
    DossiersDeTest::TearDown();
  }
  static void Selectionner(uint8_t genre, const std::vector<uint32_t>& elements) {
    ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (uint32_t e : elements) AjouterEnFinDeListeNumeros(e, ListesAnnexes[genre].Selection);
  }
  // Opens the student file and clicks its follow-up tab.
  TFicheAffichageInfosEleve& OuvrirSuivis() {
    TFicheAffichageInfosEleve& f = OuvrirFicheInfosEleve(&Application());
    f.SetBounds(0, 0, 900, 560);
    f.Show();
    session.processMessages();
    const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheSuivis);
    EXPECT_GT(onglet.Width(), 0);
    session.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
    session.processMessages();
    return f;
  }
  TFicheAffichageInfosEleveDossier& Page() { return *FicheAffichageInfosEleveDossier; }
  void DoubleCliquerLigne(int32_t row) {
    TLumStringList& l = *Page().ListeDossierEleve;
    const TRect r = l.DonnerRectCellule(1, row);
    session.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session.processMessages();
  }

  TSessionHeadless session;
  THoteEcransEssai hoteEcrans;
  uint8_t genreAvant = 0;
  uint32_t classe = 0, eleve = 0, deploye = 0, replie = 0;
};

// A click on the follow-up tab docks the page in the tab's panel: the expanded dossier's band,
// its two elements and the collapsed dossier's band; the recap panels count the year and take
// their kind's colour when they count something; a double click on the collapsed dossier expands
// it; another tab hides the page and frees its rows.
TEST_F(PageDossierEleve, TheFollowUpTabListsTheDossiersAndTheirElements) {
  TFicheAffichageInfosEleve& f = OuvrirSuivis();
  ASSERT_EQ(PageInfosEleve, PageFicheSuivis);
  ASSERT_TRUE(FicheDossierEleveAffichee);
  ASSERT_NE(FicheAffichageInfosEleveDossier, nullptr);
  EXPECT_EQ(Page().PanelInfosEleveDossier->Parent(), f.Panneaux[PageFicheSuivis]);
  EXPECT_EQ(Page().PanelTitreEleveDossier->Caption(), "   Dossiers de " + TexteBaseVersEcran(
                                                                           DonnerNomEleveDeReference(eleve, 3)));
  EXPECT_EQ(Page().PanelTitreEleveDossier->Font().Color, clBlack);
  EXPECT_FALSE(Page().ModeClasse);
  EXPECT_TRUE(Page().GBListe->Visible());
  EXPECT_FALSE(Page().PanelRecapitulatifClasse->Visible());
  TLumStringList& l = *Page().ListeDossierEleve;
  ASSERT_EQ(l.RowCount(), 1 + 4);
  ASSERT_EQ(Page().Lignes.size(), 4u);
  EXPECT_EQ(Page().Lignes[0].NumeroDossier, deploye);
  EXPECT_EQ(Page().Lignes[3].NumeroDossier, replie);
  EXPECT_EQ(l.DonnerHauteurLigne(1), 26);
  EXPECT_EQ(l.DonnerHauteurLigne(2), 19);
  EXPECT_EQ(l.DonnerHauteurLigne(4), 26);
  // The recap panels: the counts of the year, coloured when not 0.
  EXPECT_EQ(Page().PanelsRecap[GED_Absence]->Caption(), "2 absences");
  EXPECT_EQ(Page().PanelsRecap[GED_Retard]->Caption(), "1 retard");
  EXPECT_EQ(Page().PanelsRecap[GED_Absence]->Color(), DonnerCouleurGenreElement(GED_Absence));
  EXPECT_EQ(Page().PanelsRecap[GED_Absence]->Cursor, crHandPoint);
  EXPECT_EQ(Page().PanelsRecap[GED_Sanction]->Color(), clBtnFace);
  EXPECT_EQ(Page().PanelsRecap[GED_Sanction]->Cursor, crDefault);
  // The screen order: absence, lateness, communication, exemption, punishment, sanction.
  EXPECT_LT(Page().PanelsRecap[GED_Retard]->Left(), Page().PanelsRecap[GED_Communication]->Left());
  EXPECT_LT(Page().PanelsRecap[GED_Communication]->Left(), Page().PanelsRecap[GED_Dispense]->Left());
  EXPECT_LT(Page().PanelsRecap[GED_Punition]->Left(), Page().PanelsRecap[GED_Sanction]->Left());
  VerifierImageReference(session, f, "dossier_eleve_suivis");

  // The collapsed dossier's row expands on a double click; again collapses.
  DoubleCliquerLigne(4);
  ASSERT_EQ(l.RowCount(), 1 + 5);
  EXPECT_EQ(Page().Lignes[4].GenreElement, GED_Retard);
  EXPECT_TRUE(Page().Lignes[4].EstDerniereLigneDossier);
  DoubleCliquerLigne(4);
  EXPECT_EQ(l.RowCount(), 1 + 4);
  // An element row toggles nothing.
  DoubleCliquerLigne(2);
  EXPECT_EQ(l.RowCount(), 1 + 4);

  // Another tab hides the page and frees the rows.
  const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheIdentite);
  ASSERT_GT(onglet.Width(), 0);
  session.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
  session.processMessages();
  EXPECT_FALSE(FicheDossierEleveAffichee);
  EXPECT_EQ(TableLignesDossierEleve, nullptr);
}

// The selection's refreshes: nobody gives the red title, only the title row and six zero counts;
// the classes list without a student shows the class recap in place of the list.
TEST_F(PageDossierEleve, TheSelectionRefreshesTheTitleTheListAndTheClassRecap) {
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TCrochetsEcrans& c = CrochetsEcrans();
  Selectionner(5, {});
  c.ActualiserDossierEleveSurSelection();
  EXPECT_EQ(Page().PanelTitreEleveDossier->Font().Color, clRed);
  EXPECT_EQ(Page().ListeDossierEleve->RowCount(), 1);
  for (TLumPanel* p : Page().PanelsRecap) EXPECT_EQ(p->Color(), clBtnFace);
  EXPECT_EQ(Page().PanelsRecap[GED_Absence]->Caption(), "0 absence");

  GenreListeAnnexe = 3;
  Selectionner(3, {classe});
  c.ActualiserRecapitulatifElevesClasse();  // in student mode: nothing
  EXPECT_FALSE(Page().ModeClasse);
  c.ActualiserDossierEleveSurSelection();
  ASSERT_TRUE(Page().ModeClasse);
  EXPECT_FALSE(Page().GBListe->Visible());
  EXPECT_TRUE(Page().PanelRecapitulatifClasse->Visible());
  ASSERT_NE(Page().RecapitulatifClasse, nullptr);
  EXPECT_GT(Page().RecapitulatifClasse->NombreLignes(), 0) << "the class's two marked dossiers";
  EXPECT_EQ(Page().PanelTitreEleveDossier->Caption(), "   Vie scolaire des \xC3\xA9l\xC3\xA8ves de la classe 6A");
  // The class recap refresh follows the classes list once in class mode.
  Selectionner(3, {});
  c.ActualiserRecapitulatifElevesClasse();
  EXPECT_EQ(Page().PanelTitreEleveDossier->Font().Color, clRed);
}

}  // namespace
}  // namespace korvale
