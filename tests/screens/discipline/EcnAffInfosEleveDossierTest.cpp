#include "screens/discipline/EcnAffInfosEleveDossier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/discipline/NewEcnCreationDossier.h"
#include "screens/general/EcnPeriode.h"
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

// A dossier's picture says whether it is expanded; a dossier without elements and an element row
// have none.
TEST(DossierEleveDessin, TheCategoryPictureFollowsTheExpansion) {
  struct Cas {
    uint8_t dossier, avecElements, deploye;
    int32_t image;
  };
  const Cas cas[] = {{1, 1, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, -1}, {1, 0, 0, -1}, {0, 1, 1, -1}};
  for (const Cas& c : cas) {
    TLigneDossierEleve l{};
    l.EstLigneDossier = c.dossier;
    l.AvecElements = c.avecElements;
    l.Deploye = c.deploye;
    EXPECT_EQ(DonnerImageCategorieDossier(l), c.image) << int(c.dossier) << int(c.avecElements) << int(c.deploye);
  }
  // The two pictures of a strip differ, and each leaves its corners transparent.
  TBitmap b = DessinerImagesCategorieDossier(0);
  ASSERT_EQ(b.Width(), 32);
  ASSERT_EQ(b.Height(), 16);
  bool differentes = false;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) differentes |= b.Pixel(x, y) != b.Pixel(16 + x, y) || b.Alpha(x, y) != b.Alpha(16 + x, y);
  EXPECT_TRUE(differentes);
  for (int32_t x : {0, 15, 16, 31}) EXPECT_EQ(b.Alpha(x, 15), 0) << x;
}

// The group frame: the element rows draw its sides (the first column the left one, the web column
// the right one) and the last element row its bottom; a dossier row only draws the web cell's side;
// the selected dossier's frame takes the highlight colour.
TEST(DossierEleveDessin, TheFrameClosesEachDossierGroup) {
  const TColor categorie = DonnerCouleurCategorieDossier(0);
  auto ligne = [&](bool dossier, bool derniere) {
    TLigneDossierEleve l{};
    l.NumeroDossier = 7;
    l.EstLigneDossier = dossier;
    l.EstDerniereLigneDossier = derniere;
    l.CouleurCategorie = categorie;
    return l;
  };
  struct Cas {
    bool dossier, derniere;
    int32_t colonne;
    uint32_t surligne;
    TCadreCelluleDossier attendu;
  };
  const Cas cas[] = {
      {false, false, 0, 0, {true, false, false, categorie}},
      {false, false, 2, 0, {false, false, false, categorie}},
      {false, false, 5, 0, {false, true, false, categorie}},
      {false, true, 0, 0, {true, false, true, categorie}},
      {false, true, 3, 0, {false, false, true, categorie}},
      {false, true, 5, 0, {false, true, true, categorie}},
      {true, false, 0, 0, {}},
      {true, false, 4, 0, {}},
      {true, false, 5, 0, {false, true, false, categorie}},
      {false, true, 0, 7, {true, false, true, clHighlight}},
      {true, false, 5, 7, {false, true, false, clHighlight}},
      {false, false, 0, 8, {true, false, false, categorie}},
  };
  for (const Cas& c : cas) {
    const TCadreCelluleDossier cadre = DonnerCadreCelluleDossier(ligne(c.dossier, c.derniere), c.colonne, c.surligne);
    EXPECT_EQ(cadre, c.attendu) << c.dossier << c.derniere << " col " << c.colonne << " surligne " << c.surligne;
  }
}

// The list's title names the period only on the class and group lists, and the criteria when
// they apply.
TEST(DossierEleveTitre, TheListTitleNamesThePeriodOnTheClassAndGroupLists) {
  struct Cas {
    TFaitsTitreListeDossier faits;
    std::string titre;
  };
  const std::string base = "Liste des dossiers";
  const Cas cas[] = {
      {{5, 2, "1er trimestre", false}, base},
      {{3, 1, "", false}, base + " de l'ann\xC3\xA9" "e"},
      {{4, 2, "1er trimestre", false}, base + " du 1er trimestre"},
      {{3, 3, "Du 02/09/26 au 30/09/26", false}, base + "  Du 02/09/26 au 30/09/26"},
      {{3, 4, "Conseil", false}, base},
      {{3, 0, "", false}, base},
      {{5, 0, "", true}, base + " selon crit\xC3\xA8res"},
      {{3, 1, "", true}, base + " de l'ann\xC3\xA9" "e selon crit\xC3\xA8res"},
  };
  for (const Cas& c : cas) EXPECT_EQ(DonnerTitreListeDossier(c.faits), c.titre);
}

// The list's font and default row height grow with the window's width class, one point more
// with the large fonts; classes past the table keep its last values.
TEST(DossierEleveColonnes, TheFontAndTheRowHeightFollowTheSizeClass) {
  struct Cas {
    int32_t classe;
    bool grande;
    TPoliceListeDossier attendu;
  };
  const Cas cas[] = {{1, false, {6, 16}}, {1, true, {7, 16}}, {4, false, {7, 19}},
                     {6, false, {8, 20}}, {6, true, {9, 20}}, {0, false, {6, 16}}, {12, false, {8, 20}}};
  for (const Cas& c : cas) EXPECT_EQ(DonnerPoliceListeDossier(c.classe, c.grande), c.attendu) << c.classe << c.grande;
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
    classeLargeurAvant = ClasseLargeurFenetre;
    ClasseLargeurFenetre = 4;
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
    ClasseLargeurFenetre = classeLargeurAvant;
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
  void CliquerLigne(int32_t row) {
    TLumStringList& l = *Page().ListeDossierEleve;
    const TRect r = l.DonnerRectCellule(1, row);
    session.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session.processMessages();
  }

  TSessionHeadless session;
  THoteEcransEssai hoteEcrans;
  uint8_t genreAvant = 0;
  int32_t classeLargeurAvant = 1;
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
  // Without the right to change dossiers: the title row only, no entry option, no add mark.
  EXPECT_FALSE(Page().DroitModification);
  TLumStringList& l = *Page().ListeDossierEleve;
  EXPECT_EQ(l.FixedRows(), 1);
  EXPECT_EQ(l.LumOptions(), 0);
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

// With the right to change dossiers (and a student) a creation row follows the title row, the list takes the entry options and the
// bands draw the add-element mark. A click on a dossier band highlights that dossier's frame; a
// click on an element row highlights none.
TEST_F(PageDossierEleve, TheRightAddsTheCreationRowAndAClickHighlightsTheDossier) {
  TDroitsAdministration droits{};
  droits.AccesSuiviAdministratif = 1;
  droits.ModifSuiviAdministratif = 1;
  ModifierDroitsSession(droits);
  TFicheAffichageInfosEleve& f = OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  EXPECT_TRUE(Page().DroitModification);
  TLumStringList& l = *Page().ListeDossierEleve;
  ASSERT_EQ(l.FixedRows(), 2);
  ASSERT_EQ(l.RowCount(), 2 + 4);
  EXPECT_TRUE(l.LumOptions() & AvecCreation);
  EXPECT_EQ(l.DonnerHauteurLigne(2), 26);
  EXPECT_EQ(l.DonnerHauteurLigne(3), 19);
  VerifierImageReference(session, f, "dossier_eleve_suivis_creation");
  // The title of a band starts 50 pixels into it.
  EXPECT_EQ(Page().AbscisseTitreDossier, l.DonnerRectCellule(0, 2).Left + 50);

  CliquerLigne(2);
  EXPECT_EQ(DossierSurligne, deploye);
  CliquerLigne(3);
  EXPECT_EQ(DossierSurligne, 0u);
  CliquerLigne(5);
  EXPECT_EQ(DossierSurligne, replie);

  // No student: no creation row even with the right.
  Selectionner(5, {});
  CrochetsEcrans().ActualiserDossierEleveSurSelection();
  EXPECT_EQ(l.FixedRows(), 1);
  EXPECT_EQ(l.RowCount(), 1);
  EXPECT_EQ(DossierSurligne, 0u);
}

// The creation row opens the dossier form for the selected student, its dates within the displayed
// year; validated, the new dossier shows in the list; cancelled, nothing changes.
TEST_F(PageDossierEleve, TheCreationRowOpensTheDossierForm) {
  TDroitsAdministration droits{};
  droits.AccesSuiviAdministratif = 1;
  droits.ModifSuiviAdministratif = 1;
  ModifierDroitsSession(droits);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  ASSERT_EQ(Page().Lignes.size(), 4u);
  const uint32_t social = DonnerPremierObjetDossierDuGenre(GOD_Social);
  ASSERT_NE(social, 0u);
  session.script("annule", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  session.advance(600);  // not a double click
  CliquerLigne(1);
  EXPECT_EQ(Page().Lignes.size(), 4u);
  session.script("dossier", [&](TSessionHeadless& x) {
    ASSERT_NE(NewFicheCreationDossier, nullptr);
    TNewFicheCreationDossier& f = *NewFicheCreationDossier;
    EXPECT_EQ(f.DateMin, Page().DebutPeriodeAffichee);
    EXPECT_EQ(f.DateMax, Page().FinPeriodeAffichee);
    f.ComboCategorie->SetFocus();
    for (int i = 0; i < 3; ++i) x.key(VK_DOWN);
    EXPECT_EQ(f.ObjetDossier, social);
    x.click(f.BtnValider);
  });
  session.advance(600);
  CliquerLigne(1);
  EXPECT_EQ(session.pendingScripts(), 0u);
  ASSERT_EQ(DonnerDossiersEleve(eleve).size(), 3u);
  ASSERT_EQ(Page().Lignes.size(), 5u);
  int32_t sociaux = 0;
  for (const TLigneDossierEleve& l : Page().Lignes) sociaux += l.EstLigneDossier && l.Categorie == GOD_Social;
  EXPECT_EQ(sociaux, 1);
}

// On the group list the page lists the dossiers of the period chosen in the period panel (here
// dates chosen freely, which leave out the first dossier) and its title names that period.
TEST_F(PageDossierEleve, TheGroupListShowsTheChosenPeriod) {
  TSelectionPeriodeSauvee selection;
  TParametresBase& p = ParametresBase();
  const double debutAvant = p.DebutSelectionDates, finAvant = p.FinSelectionDates;
  const TEtatSelectionPeriode ecransAvant = SelectionPeriodeEcrans();
  const TContextePeriodeEcrans contexteAvant = ContextePeriodeEcrans();
  p.DebutSelectionDates = ContextePeriodeEcrans().DebutPeriodeAuChoix = Jour(2);
  p.FinSelectionDates = ContextePeriodeEcrans().FinPeriodeAuChoix = Jour(10);
  SelectionnerPeriode(3, 0);
  SelectionPeriodeEcrans().Genre = 3;
  GenreListeAnnexe = 4;
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  EXPECT_FALSE(Page().ModeClasse);
  EXPECT_EQ(Page().DebutPeriodeAffichee, Jour(2));
  EXPECT_EQ(Page().FinPeriodeAffichee, Jour(10));
  ASSERT_EQ(Page().Lignes.size(), 1u);
  EXPECT_EQ(Page().Lignes[0].NumeroDossier, replie);
  std::string libelle;
  DonnerLibellePeriodeSelectionnee(libelle);
  EXPECT_EQ(Page().TitreListe->Caption(), "Liste des dossiers  " + TexteBaseVersEcran(libelle));
  // The student list shows the school year whatever the period panel holds.
  GenreListeAnnexe = 5;
  CrochetsEcrans().ActualiserDossierEleveSurSelection();
  EXPECT_EQ(Page().Lignes.size(), 4u);
  EXPECT_EQ(Page().TitreListe->Caption(), "Liste des dossiers");
  FermerFicheInfosEleve();
  SelectionPeriodeEcrans() = ecransAvant;
  ContextePeriodeEcrans() = contexteAvant;
  p.DebutSelectionDates = debutAvant;
  p.FinSelectionDates = finAvant;
}

}  // namespace
}  // namespace korvale
