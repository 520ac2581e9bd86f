#include "screens/discipline/EcnAffInfosEleveDossier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorPunition.h"
#include "foundation/text/ComparaisonChaines.h"
#include "platform/AffichageMessage.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/ListeNumeros.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/discipline/EcnCreationElementDossier.h"
#include "screens/discipline/EcnExtractionDossier.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "screens/discipline/EcnMotifDossier.h"
#include "screens/discipline/NewEcnCreationDossier.h"
#include "toolkit/ui/Menus.h"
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
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisie.h"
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

// The zone under the cursor decides the click and the hint alike: the add mark with the right,
// the expansion picture only on a dossier with elements (whatever the right), the detail mark
// near the right edge with the right, the comment cell's detail mark without it.
TEST(DossierEleveActions, TheZoneDecidesTheClickAndTheHint) {
  using Z = TZoneLigneDossier;
  struct Cas {
    int32_t x;
    bool droit, elements, marque;
    Z zone;
  };
  const Cas cas[] = {
      {1, true, true, false, Z::AjoutElement},   {10, true, false, false, Z::AjoutElement},
      {18, true, true, false, Z::AjoutElement},  {10, false, true, false, Z::Aucune},
      {19, true, true, false, Z::Aucune},        {20, true, true, false, Z::Deploiement},
      {39, false, true, false, Z::Deploiement},  {25, true, false, false, Z::Aucune},
      {40, true, true, false, Z::Aucune},        {531, true, true, false, Z::Modification},
      {530, true, true, false, Z::Aucune},       {569, true, true, false, Z::Modification},
      {570, true, true, false, Z::Aucune},       {550, false, true, false, Z::Aucune},
      {590, false, true, true, Z::Detail},       {590, true, true, true, Z::Aucune},
      {0, true, true, false, Z::Aucune},
  };
  for (const Cas& c : cas) {
    TFaitsZoneLigneDossier f;
    f.X = c.x;
    f.LargeurListe = 600;
    f.Droit = c.droit;
    f.AvecElements = c.elements;
    f.SurMarqueDetail = c.marque;
    const Z zone = DonnerZoneLigneDossier(f);
    EXPECT_EQ(zone, c.zone) << c.x << " " << c.droit << c.elements << c.marque;
    EXPECT_EQ(DonnerBulleZoneLigneDossier(zone).empty(), zone == Z::Aucune) << c.x;
  }
  EXPECT_NE(DonnerBulleZoneLigneDossier(Z::AjoutElement), DonnerBulleZoneLigneDossier(Z::Deploiement));
}

// The removal question and what it does, by the row's kind: a dossier warns of its sanction first,
// else names its punishments that require a dossier; an absence, lateness or exemption is only
// taken out of the dossier; a punishment too unless its reason requires a dossier (then it goes);
// a sanction or communication itself goes.
TEST(DossierEleveActions, TheRemovalQuestionAndItsActionFollowTheKind) {
  using A = TActionSuppressionDossier;
  struct Cas {
    TFaitsSuppressionLigneDossier faits;
    std::string question;
    A action;
  };
  const auto dossier = [](bool sanction, uint32_t punitions) {
    TFaitsSuppressionLigneDossier f;
    f.EstLigneDossier = true;
    f.Titre = "Bagarre";
    f.DossierAvecSanction = sanction;
    f.PunitionsNecessitantDossier = punitions;
    return f;
  };
  const auto element = [](uint8_t genre, uint8_t genrePunition = 4, bool necessite = false) {
    TFaitsSuppressionLigneDossier f;
    f.GenreElement = genre;
    f.NomElement = "Retenue du mercredi";
    f.GenrePunition = genrePunition;
    f.PunitionNecessitantDossier = necessite;
    return f;
  };
  const std::string dossierQ = "Voulez-vous supprimer le dossier Bagarre ?";
  const Cas cas[] = {
      {dossier(false, 0), dossierQ, A::SupprimerDossier},
      {dossier(false, 1), dossierQ + "\r\rAttention, cette suppression concerne aussi la punition li\xC3\xA9" "e \xC3\xA0 ce dossier.",
       A::SupprimerDossier},
      {dossier(false, 3), dossierQ + "\r\rAttention, cette suppression concerne aussi les 3 punitions li\xC3\xA9" "es \xC3\xA0 ce dossier.",
       A::SupprimerDossier},
      {dossier(true, 2), dossierQ + "\r\rAttention, la sanction de ce dossier sera supprim\xC3\xA9" "e avec lui.",
       A::SupprimerDossier},
      {element(GED_Absence), "Voulez-vous enlever cette absence du dossier ?", A::EnleverElement},
      {element(GED_Retard), "Voulez-vous enlever ce retard du dossier ?", A::EnleverElement},
      {element(GED_Dispense), "Voulez-vous enlever cette dispense du dossier ?", A::EnleverElement},
      {element(GED_Punition, 0), "Voulez-vous enlever cette exclusion du dossier ?", A::EnleverElement},
      {element(GED_Punition, 1), "Voulez-vous enlever cette retenue du dossier ?", A::EnleverElement},
      {element(GED_Punition, 2), "Voulez-vous enlever ce TIG du dossier ?", A::EnleverElement},
      {element(GED_Punition, 3), "Voulez-vous enlever ce devoir du dossier ?", A::EnleverElement},
      {element(GED_Punition, 4), "Voulez-vous supprimer l'\xC3\xA9l\xC3\xA9ment Retenue du mercredi du dossier ?",
       A::EnleverElement},
      {element(GED_Punition, 1, true),
       "Voulez-vous enlever cette retenue du dossier ?\r\rLe motif de cette punition demande un dossier : la punition "
       "elle-m\xC3\xAAme sera supprim\xC3\xA9" "e.",
       A::SupprimerPunition},
      {element(GED_Sanction), "Voulez-vous supprimer cette sanction ?", A::SupprimerSanction},
      {element(GED_Communication), "Voulez-vous enlever cette correspondance du dossier ?", A::SupprimerCommunication},
      {element(GED_Aucun), "Voulez-vous supprimer l'\xC3\xA9l\xC3\xA9ment Retenue du mercredi du dossier ?",
       A::EnleverElement},
  };
  for (const Cas& c : cas) {
    const TSuppressionLigneDossier s = DonnerSuppressionLigneDossier(c.faits);
    EXPECT_EQ(s.Question, c.question);
    EXPECT_EQ(s.Action, c.action) << c.question;
  }
}

// The creation menu: punishment, absence, lateness when the students have some, the communication
// always, the exemption last when they have some.
TEST(DossierEleveActions, TheCreationMenuOffersTheKindsTheStudentsHave) {
  struct Cas {
    std::array<int32_t, NOMBRE_GENRES_ELEMENT> nombres;
    std::vector<uint8_t> genres;
  };
  const Cas cas[] = {
      {{0, 0, 0, 0, 0, 0, 0}, {GED_Communication}},
      {{0, 0, 0, 0, 3, 2, 0}, {GED_Communication}},
      {{2, 1, 4, 1, 0, 0, 0}, {GED_Punition, GED_Absence, GED_Retard, GED_Communication, GED_Dispense}},
      {{1, 0, 0, 0, 0, 0, 0}, {GED_Absence, GED_Communication}},
  };
  for (const Cas& c : cas) EXPECT_EQ(DonnerGenresMenuCreationElement(c.nombres), c.genres);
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
  // The element dialog opens on today's date: its pictures are taken on a fixed day of the school year,
  // so they stay the same whatever day the tests run.
  struct THorlogeFixe : IHorlogeMurale {
    TDateTime jour = 0;
    TDateTime Maintenant() const override { return jour; }
  };
  struct TJourFixe {
    THorlogeFixe horloge;
    explicit TJourFixe(TDateTime jour) {
      horloge.jour = jour + 0.5;
      DefinirHorlogeCalendrier(&horloge);
    }
    ~TJourFixe() { DefinirHorlogeCalendrier(nullptr); }
  };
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
  static void CliquerCellule(TSessionHeadless& x, TLumStringList& liste, int32_t col, int32_t row) {
    x.advance(600);
    const TRect r = liste.DonnerRectCellule(col, row);
    x.click(&liste, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    x.processMessages();
  }
  void CliquerLigne(int32_t row) {
    TLumStringList& l = *Page().ListeDossierEleve;
    const TRect r = l.DonnerRectCellule(1, row);
    session.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session.processMessages();
  }

  // The follow-up right, with or without the right to change dossiers.
  static void Droits(bool modification) {
    TDroitsAdministration droits{};
    droits.AccesSuiviAdministratif = 1;
    droits.ModifSuiviAdministratif = modification ? 1 : 0;
    ModifierDroitsSession(droits);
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

// The mouse zones of a dossier row through real clicks: with the right, the expansion picture
// (x 20 to 39) collapses and expands a dossier with elements and does nothing on one without;
// the detail mark near the right edge opens the dossier form on that dossier. Without the right,
// the add mark does nothing and only the comment cell's detail mark opens the form.
TEST_F(PageDossierEleve, TheZonesOfADossierRowExpandAndOpenIt) {
  const uint32_t vide = Dossier(eleve, Objet(GOD_Divers, "Entretien"), Jour(3));
  Droits(true);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TLumStringList& l = *Page().ListeDossierEleve;
  ASSERT_EQ(Page().Lignes.size(), 5u);
  const auto ligneDe = [&](uint32_t dossier) {
    for (size_t i = 0; i < Page().Lignes.size(); ++i)
      if (Page().Lignes[i].EstLigneDossier && Page().Lignes[i].NumeroDossier == dossier)
        return int32_t(i) + Page().ListeDossierEleve->FixedRows();
    return -1;
  };
  const auto cliquer = [&](int32_t x, int32_t row) {
    session.advance(600);
    const TRect r = l.DonnerRectCellule(0, row);
    session.click(&l, {x, (r.Top + r.Bottom) / 2});
    session.processMessages();
  };
  cliquer(25, ligneDe(deploye));
  EXPECT_EQ(Page().Lignes.size(), 3u) << "collapsed";
  cliquer(25, ligneDe(deploye));
  EXPECT_EQ(Page().Lignes.size(), 5u) << "expanded again";
  cliquer(25, ligneDe(vide));
  EXPECT_EQ(Page().Lignes.size(), 5u);
  // The detail mark opens the form on the row's dossier.
  uint32_t ouvert = 0;
  session.script("detail", [&](TSessionHeadless& x) {
    ASSERT_NE(NewFicheCreationDossier, nullptr);
    ouvert = NewFicheCreationDossier->ObjetDossier;
    x.key(VK_ESCAPE);
  });
  cliquer(l.Width() - 50, ligneDe(replie));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(ouvert, DonnerObjetDossierDeDossier(replie)) << "the row's dossier";

  // Without the right: the add mark and the right-edge zone do nothing, the comment cell's detail
  // mark opens the form.
  Droits(false);
  FermerFicheInfosEleve();
  OuvrirSuivis();
  ASSERT_FALSE(Page().DroitModification);
  TLumStringList& m = *Page().ListeDossierEleve;
  const int32_t row = ligneDe(replie);
  session.advance(600);
  session.click(&m, {10, (m.DonnerRectCellule(0, row).Top + m.DonnerRectCellule(0, row).Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(NewFicheCreationDossier, nullptr);
  ouvert = 0;
  session.script("detail sans droit", [&](TSessionHeadless& x) {
    ASSERT_NE(NewFicheCreationDossier, nullptr);
    ouvert = NewFicheCreationDossier->ObjetDossier;
    x.key(VK_ESCAPE);
  });
  const TRect commentaire = m.DonnerRectCellule(4, row);
  session.advance(600);
  session.click(&m, {commentaire.Right - 8, (commentaire.Top + commentaire.Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(ouvert, DonnerObjetDossierDeDossier(replie)) << "the row's dossier";
}

// A click on the add mark (x 10) of a dossier row opens the creation menu; its communication item
// opens the element dialog on the sending list, today's date, the staff's empty line; Valider
// creates the communication with what was chosen and files it in that dossier, and the list shows
// it. Without the right the mark opens nothing.
TEST_F(PageDossierEleve, TheAddMarkCreatesACommunicationInTheDossier) {
  const TJourFixe jour(Jour(20));
  ASSERT_TRUE(CreerActionDeSuivi("Remise en main propre", "RM", 1));
  ASSERT_TRUE(ModifierEnvoiActionDeSuivi(1));
  const uint32_t courrier = TableActionDeSuivi().NumeroCourant();
  ASSERT_TRUE(CreerActionDeSuivi("Visite du pere", "VP", 2));
  ASSERT_TRUE(ModifierEnvoiActionDeSuivi(0));
  Droits(true);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TLumStringList& l = *Page().ListeDossierEleve;
  const int32_t row = l.FixedRows() + 3;  // the collapsed dossier
  ASSERT_EQ(Page().Lignes[3].NumeroDossier, replie);
  const TRect r = l.DonnerRectCellule(0, row);
  session.advance(600);
  ASSERT_NE(Page().PopUpCreationElement, nullptr);
  session.click(&l, {10, (r.Top + r.Bottom) / 2});
  session.processMessages();
  ASSERT_NE(OpenPopup(), nullptr);
  ASSERT_EQ(OpenPopup(), Page().PopUpCreationElement);
  TMenuItem* items = Page().PopUpCreationElement->Items();
  // The student has absences and lateness: they come before the correspondence.
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->Items(2)->Caption, std::string(11, ' ') + "Correspondance");
  // The menu's window, topmost: its item drawn on the kind's colour.
  ASSERT_GT(Screen().FormCount(), 0);
  VerifierImageReference(session, *Screen().Forms(0), "dossier_eleve_menu_creation");
  uint32_t choisie = 0;
  session.script("communication", [&](TSessionHeadless& x) {
    ASSERT_NE(FicheCreationElementDossier, nullptr);
    TFicheCreationElementDossier& d = *FicheCreationElementDossier;
    EXPECT_EQ(d.Caption(), "Ajouter une correspondance au dossier");
    EXPECT_TRUE(d.RBEnvoi->Checked());
    // The sending list only, the first selected.
    const auto liste = [&](uint8_t envoi) {
      bool seule = d.ComboAction->Items().Count() > 0;
      for (int i = 0; i < d.ComboAction->Items().Count(); ++i)
        seule &= CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), uint32_t(d.ComboAction->Items().Objects(i))).Envoi == envoi;
      return seule;
    };
    EXPECT_TRUE(liste(1));
    EXPECT_EQ(d.ComboAction->ItemIndex(), 0);
    choisie = uint32_t(d.ComboAction->Items().Objects(0));
    bool courrierOffert = false;
    for (int i = 0; i < d.ComboAction->Items().Count(); ++i) courrierOffert |= uint32_t(d.ComboAction->Items().Objects(i)) == courrier;
    EXPECT_TRUE(courrierOffert);
    EXPECT_EQ(d.CBAgent->ItemIndex(), 0);
    EXPECT_FALSE(d.LigneResponsable->Visible()) << "no guardian named";
    x.click(d.RBReception);
    EXPECT_TRUE(liste(0));
    x.click(d.RBEnvoi);
    d.EditCommentaire->SetFocus();
    x.typeText("Convocation");
    VerifierImageReference(x, d, "element_dossier_communication");
    x.click(d.BtnValider);
  });
  session.chooseMenuItem(std::string(11, ' ') + "Correspondance");
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  uint32_t communication = 0;
  for (uint32_t e : DonnerElementsDossier(replie)) {
    const TArticleElementDossier a = CopieArticle<TArticleElementDossier>(TableElementDossier(), e);
    if (a.GenreElement == GED_Communication) communication = a.NumeroElement;
  }
  ASSERT_NE(communication, 0u);
  const TArticleCommunication c = CopieArticle<TArticleCommunication>(TableCommunication(), communication);
  EXPECT_EQ(c.Eleve, eleve);
  EXPECT_EQ(c.Action, choisie);
  EXPECT_EQ(c.Agent, 0u);
  EXPECT_EQ(c.Commentaire.Lire(), "Convocation");
  EXPECT_GT(double{c.Date}, 0);
  bool montre = false;
  for (const TLigneDossierEleve& ligne : Page().Lignes) montre |= !ligne.EstLigneDossier && ligne.GenreElement == GED_Communication;
  EXPECT_FALSE(montre) << "the collapsed dossier keeps its elements hidden";
  EXPECT_EQ(DonnerElementsDossier(replie).size(), 2u);

  // Without the right the mark opens nothing.
  Droits(false);
  FermerFicheInfosEleve();
  OuvrirSuivis();
  TLumStringList& m = *Page().ListeDossierEleve;
  const TRect s2 = m.DonnerRectCellule(0, m.FixedRows());
  session.advance(600);
  session.click(&m, {10, (s2.Top + s2.Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(OpenPopup(), nullptr);
}

// A communication's row takes its date, guardian text and comment in place, each saved at once
// (the student has no guardian record: the guardian is typed); an absence's row opens no entry in
// the same cells.
TEST_F(PageDossierEleve, ACommunicationRowIsEditedInPlaceAndOtherRowsIgnoreTheEdits) {
  const TJourFixe jour(Jour(20));
  TArticleCommunication nouvelle{};
  nouvelle.Eleve = eleve;
  nouvelle.Date = Jour(3) + 0.375;  // 09:00
  nouvelle.Commentaire.Ecrire("Appel");
  ASSERT_TRUE(CreerCommunication(nouvelle));
  const uint32_t communication = TableCommunication().NumeroCourant();
  ASSERT_NE(Element(deploye, GED_Communication, communication), 0u);
  Droits(true);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TLumStringList& l = *Page().ListeDossierEleve;
  const auto rangee = [&](uint8_t genre) {
    for (size_t i = 0; i < Page().Lignes.size(); ++i)
      if (!Page().Lignes[i].EstLigneDossier && Page().Lignes[i].GenreElement == genre) return l.FixedRows() + int32_t(i);
    return -1;
  };
  const auto doubleCliquer = [&](int32_t col, int32_t row) {
    session.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    session.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session.processMessages();
  };
  const auto lue = [&] { return CopieArticle<TArticleCommunication>(TableCommunication(), communication); };

  ASSERT_GT(rangee(GED_Communication), 0);
  EXPECT_EQ(Page().Lignes[size_t(rangee(GED_Communication) - l.FixedRows())].CommentaireElement.Lire(), "Appel");
  // An absence row: the four cells open nothing, the communication stays as it was.
  const int32_t absence = rangee(GED_Absence);
  ASSERT_GT(absence, 0);
  for (int32_t col = 1; col <= 4; ++col) doubleCliquer(col, absence);
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(lue().Commentaire.Lire(), "Appel");

  session.script("commentaire", [](TSessionHeadless& x) {
    x.typeText("Rappel du CPE");
    x.key(VK_RETURN);
  });
  doubleCliquer(4, rangee(GED_Communication));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(lue().Commentaire.Lire(), "Rappel du CPE");
  EXPECT_EQ(Page().Lignes[size_t(rangee(GED_Communication) - l.FixedRows())].CommentaireElement.Lire(), "Rappel du CPE");

  session.script("responsable", [](TSessionHeadless& x) {
    x.typeText("Mme Durand");
    x.key(VK_RETURN);
  });
  doubleCliquer(3, rangee(GED_Communication));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(lue().Interlocuteur.Lire(), "Mme Durand");

  // The day changes, the hour of the contact stays; an escaped entry changes nothing.
  session.script("date", [&](TSessionHeadless& x) {
    ASSERT_NE(ChampSaisieDateCourant(), nullptr);
    ChampSaisieDateCourant()->SetDate(Jour(4));
    x.key(VK_RETURN);
  });
  doubleCliquer(1, rangee(GED_Communication));
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_NEAR(lue().Date, Jour(4) + 0.375, 1e-6);
  session.script("date abandonnee", [&](TSessionHeadless& x) {
    ASSERT_NE(ChampSaisieDateCourant(), nullptr);
    ChampSaisieDateCourant()->SetDate(Jour(6));
    x.key(VK_ESCAPE);
  });
  doubleCliquer(1, rangee(GED_Communication));
  EXPECT_NEAR(lue().Date, Jour(4) + 0.375, 1e-6);
  EXPECT_EQ(lue().Commentaire.Lire(), "Rappel du CPE");

  // A cut cell of an element row hints its whole text, a cell that fits hints nothing.
  const std::string longue = "Madame Marie-Christine Durand-Lefebvre de la Roche";
  TArticleCommunication modifiee = lue();
  modifiee.Interlocuteur.Ecrire(longue);
  ASSERT_TRUE(LireCommunication(communication));
  ASSERT_TRUE(ModifierCommunication(modifiee));
  Page().ActualiserListe();
  const auto survoler = [&](int32_t col, int32_t row) {
    const TRect r = l.DonnerRectCellule(col, row);
    session.mouseMove(l.ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    session.processMessages();
    return l.Hint;
  };
  EXPECT_EQ(survoler(3, rangee(GED_Communication)), longue + "    ");
  EXPECT_EQ(survoler(4, rangee(GED_Communication)), "");
  EXPECT_EQ(survoler(1, absence), "");

  // Without the right to change dossiers the cells open nothing.
  Droits(false);
  FermerFicheInfosEleve();
  OuvrirSuivis();
  TLumStringList& m = *Page().ListeDossierEleve;
  const TRect r = m.DonnerRectCellule(4, m.FixedRows() + 1);
  session.advance(600);
  session.doubleClick(&m, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  session.processMessages();
  EXPECT_EQ(lue().Commentaire.Lire(), "Rappel du CPE");
}

// Letters sent for the student are offered above the new contact, by date, the new contact ticked
// first and no letter selectable; ticking the letters' box unticks it and waits for a selection;
// two letters selected give two communications, each filed in the dossier.
TEST_F(PageDossierEleve, TwoLettersBecomeTwoCommunicationsOfTheDossier) {
  const TJourFixe jour(Jour(20));
  TArticleLettreType type{};
  type.Libelle.Ecrire("Convocation");
  ASSERT_TRUE(CreerLettreType(type));
  for (int32_t jour : {4, 2}) {
    TArticleCourrierEnvoye c{};
    c.Destinataire = eleve;
    c.LettreType = TableLettreType().NumeroCourant();
    c.Date = Jour(jour);
    c.Titre.Ecrire("Lettre du jour " + std::to_string(jour));
    ASSERT_TRUE(TableCourrierEnvoye().Creer(OctetsArticle(c)));
  }
  const uint32_t communications = TableCommunication().Nombre();
  Droits(true);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TLumStringList& l = *Page().ListeDossierEleve;
  const TRect r = l.DonnerRectCellule(0, l.FixedRows());
  ASSERT_EQ(Page().Lignes[0].NumeroDossier, deploye);
  session.advance(600);
  session.click(&l, {10, (r.Top + r.Bottom) / 2});
  session.processMessages();
  ASSERT_NE(OpenPopup(), nullptr);
  session.script("courriers", [&](TSessionHeadless& x) {
    ASSERT_NE(FicheCreationElementDossier, nullptr);
    TFicheCreationElementDossier& d = *FicheCreationElementDossier;
    ASSERT_TRUE(d.PanelListe->Visible());
    ASSERT_EQ(d.Candidats.size(), 2u);
    EXPECT_EQ(d.Candidats[0].Interlocuteur, "Lettre du jour 2") << "by date";
    EXPECT_EQ(d.Candidats[0].Lettre, "Convocation");
    EXPECT_TRUE(d.CBChoixCreation->Checked());
    EXPECT_FALSE(d.CBChoixSelection->Checked());
    EXPECT_TRUE(d.BtnValider->Enabled());
    TLumStringList& liste = *d.ListeElement;
    ASSERT_EQ(liste.RowCount(), 3);
    CliquerCellule(x, liste, 1, 1);
    EXPECT_EQ(liste.DonnerNombreLignesSelectionnees(), 0) << "no selection while creating";
    x.click(d.CBChoixSelection);
    EXPECT_TRUE(d.CBChoixSelection->Checked());
    EXPECT_FALSE(d.CBChoixCreation->Checked());
    EXPECT_FALSE(d.PAnelCommunication->Enabled());
    EXPECT_FALSE(d.BtnValider->Enabled());
    VerifierImageReference(x, d, "element_dossier_courriers");
    CliquerCellule(x, liste, 1, 1);
    x.advance(600);
    const TRect deuxieme = liste.DonnerRectCellule(1, 2);
    x.click(&liste, {(deuxieme.Left + deuxieme.Right) / 2, (deuxieme.Top + deuxieme.Bottom) / 2}, mbLeft, ssCtrl);
    EXPECT_EQ(liste.DonnerNombreLignesSelectionnees(), 2);
    EXPECT_TRUE(d.BtnValider->Enabled());
    x.click(d.BtnValider);
  });
  session.chooseMenuItem(std::string(11, ' ') + "Correspondance");
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_EQ(TableCommunication().Nombre(), communications + 2);
  int32_t filees = 0;
  for (uint32_t e : DonnerElementsDossier(deploye)) {
    const TArticleElementDossier a = CopieArticle<TArticleElementDossier>(TableElementDossier(), e);
    if (a.GenreElement != GED_Communication) continue;
    ++filees;
    EXPECT_NE(CopieArticle<TArticleCommunication>(TableCommunication(), a.NumeroElement).CourrierEnvoye, 0u);
  }
  EXPECT_EQ(filees, 2);
  int32_t montrees = 0;
  for (const TLigneDossierEleve& ligne : Page().Lignes) montrees += !ligne.EstLigneDossier && ligne.GenreElement == GED_Communication;
  EXPECT_EQ(montrees, 2) << "the list refilled";
}

// A click on the communications' recap panel lists the student's letters and communications, read
// only: no Ajouter, no choice, "Fermer"; a panel that counts nothing opens nothing.
TEST_F(PageDossierEleve, TheCommunicationsRecapListsThemReadOnly) {
  TArticleCourrierEnvoye courrier{};
  courrier.Destinataire = eleve;
  courrier.Date = Jour(3);
  courrier.Titre.Ecrire("Convocation");
  ASSERT_TRUE(TableCourrierEnvoye().Creer(OctetsArticle(courrier)));
  TArticleCommunication c{};
  c.Eleve = eleve;
  c.Date = Jour(1);
  c.Interlocuteur.Ecrire("Mme DURAND");
  ASSERT_TRUE(TableCommunication().Creer(OctetsArticle(c)));
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  ASSERT_EQ(NombresElementsDossier[GED_Communication], 2);
  bool ouverte = false;
  session.script("consultation", [&](TSessionHeadless& x) {
    ASSERT_NE(FicheCreationElementDossier, nullptr);
    TFicheCreationElementDossier& d = *FicheCreationElementDossier;
    ouverte = true;
    EXPECT_EQ(d.Caption(), "Courriers et communications");
    EXPECT_FALSE(d.BtnValider->Visible());
    EXPECT_FALSE(d.CBChoixSelection->Visible());
    EXPECT_FALSE(d.PAnelCommunication->Visible());
    EXPECT_EQ(d.BtnAnnuler->Caption(), "Fermer");
    ASSERT_EQ(d.Candidats.size(), 2u);
    EXPECT_EQ(d.Candidats[0].Interlocuteur, "Mme DURAND") << "by date";
    EXPECT_EQ(d.Candidats[1].Interlocuteur, "Convocation");
    CliquerCellule(x, *d.ListeElement, 1, 1);
    EXPECT_EQ(d.ListeElement->DonnerNombreLignesSelectionnees(), 0);
    x.click(d.BtnAnnuler);
  });
  TLumPanel& communications = *Page().PanelsRecap[GED_Communication];
  session.advance(600);
  session.click(&communications);
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_TRUE(ouverte);
  ouverte = false;
  session.advance(600);
  session.click(Page().PanelsRecap[GED_Sanction]);
  session.processMessages();
  EXPECT_EQ(FicheCreationElementDossier, nullptr);
}

// A communication whose filing in the dossier fails leaves no communication behind, and the
// failure is told.
TEST_F(PageDossierEleve, ACommunicationThatCannotBeFiledIsNotKept) {
  const uint32_t avant = TableCommunication().Nombre();
  TSaisieCommunicationDossier s;
  s.Eleve = eleve;
  s.Date = Jour(3);
  s.Commentaire = std::string(60, 'x');
  const uint32_t absent = replie + 1000;
  EXPECT_FALSE(CreerCommunicationDossier(absent, s).empty());
  EXPECT_EQ(TableCommunication().Nombre(), avant);
  EXPECT_TRUE(CreerCommunicationDossier(deploye, s).empty());
  ASSERT_EQ(TableCommunication().Nombre(), avant + 1);
  EXPECT_EQ(CommunicationCourante().Commentaire.Lire().size(), 50u) << "cut to the field";
}

// The tools button on the title's right opens the reasons window; a reason renamed there shows in
// the dossier's band once it is closed.
TEST_F(PageDossierEleve, TheToolsButtonOpensTheReasonsWindowAndRefreshes) {
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TLumSpeedButton& b = *Page().BtnOutils;
  ASSERT_TRUE(b.Visible());
  EXPECT_GT(b.Left(), Page().PanelTitreEleveDossier->Width() / 2);
  const uint32_t objet = DonnerObjetDossierDeDossier(deploye);
  bool ouverte = false;
  session.script("motifs", [&](TSessionHeadless& x) {
    ASSERT_NE(FicheMotifDossier, nullptr);
    ouverte = true;
    TArticleObjetDossier a = CopieArticle<TArticleObjetDossier>(TableObjetDossier(), objet);
    a.Nom.Ecrire("Bagarre au self");
    ASSERT_TRUE(TableObjetDossier().SurReference(objet, [&] { return ModifierObjetDossier(a); }));
    x.click(FicheMotifDossier->BtnFermer);
  });
  session.click(&b, {b.Width() / 2, b.Height() / 2});
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_TRUE(ouverte);
  ASSERT_FALSE(Page().Lignes.empty());
  EXPECT_EQ(Page().Lignes[0].Titre.Lire().rfind("Bagarre au self", 0), 0u) << Page().Lignes[0].Titre.Lire();
}

// The page with punishments and sanctions served, to remove them from a dossier.
class SuppressionsDossierEleve : public PageDossierEleve {
 protected:
  void AvantBase() override {
    PageDossierEleve::AvantBase();
    InitialiserPunition();
    InitialiserSanction();
  }
  void SetUp() override {
    PageDossierEleve::SetUp();
    DefinirAfficheurMessages(&afficheur);
    Droits(true);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    PageDossierEleve::TearDown();
    EnregistrerFamilleRequetes(0x8C0000u, 0, nullptr);
  }
  struct TAfficheur : IAfficheurMessages {
    int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
      messages.push_back(message);
      return reponse;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
    std::vector<std::string> messages;
    int32_t reponse = reponseOui;
  };
  // The Delete key on row `row` of the list.
  void Supprimer(int32_t row) {
    TLumStringList& l = *Page().ListeDossierEleve;
    session.advance(600);
    const TRect r = l.DonnerRectCellule(1, row);
    session.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    session.key(VK_DELETE);
    session.processMessages();
  }
  int32_t LigneElement(uint8_t genre) {
    for (size_t i = 0; i < Page().Lignes.size(); ++i)
      if (!Page().Lignes[i].EstLigneDossier && Page().Lignes[i].GenreElement == genre)
        return int32_t(i) + Page().ListeDossierEleve->FixedRows();
    return -1;
  }
  uint32_t Punition(uint32_t objet) {
    TArticlePunition p{};
    p.NumeroEleve = eleve;
    p.NumeroObjetDossier = objet;
    p.DateDemande = Jour(1);
    return TablePunition().Creer(OctetsArticle(p)) ? TablePunition().NumeroCourant() : 0;
  }
  uint32_t Sanction() {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.DateSanction = Jour(1);
    return TableSanction().Creer(OctetsArticle(s)) ? TableSanction().NumeroCourant() : 0;
  }
  static uint32_t ObjetAutomatique(const std::string& nom) {
    TArticleObjetDossier a{};
    a.Genre = GOD_Comportement;
    a.Nom.Ecrire(nom);
    a.DossierAutomatique = 1;
    a.Couleur = COULEUR_OBJET_DOSSIER_BLANC;
    return CreerObjetDossier(a) ? TableObjetDossier().NumeroCourant() : 0;
  }
  TAfficheur afficheur;
};

// Removing an absence element keeps the absence; "Non" removes nothing; removing a sanction or a
// communication element deletes the sanction or the communication itself.
TEST_F(SuppressionsDossierEleve, AnElementLeavesTheDossierAndOnlyASanctionOrCommunicationGoesWithIt) {
  const uint32_t sanction = Sanction();
  ASSERT_NE(sanction, 0u);
  ASSERT_NE(Element(deploye, GED_Sanction, sanction), 0u);
  TArticleCommunication c{};
  c.Eleve = eleve;
  c.Date = Jour(1);
  ASSERT_TRUE(TableCommunication().Creer(OctetsArticle(c)));
  const uint32_t communication = TableCommunication().NumeroCourant();
  ASSERT_NE(Element(deploye, GED_Communication, communication), 0u);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  const uint32_t absences = TableAbsence().Nombre();
  const size_t elements = DonnerElementsDossier(deploye).size();
  ASSERT_EQ(elements, 4u);

  afficheur.reponse = 7;  // "Non"
  Supprimer(LigneElement(GED_Absence));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Voulez-vous enlever cette absence du dossier ?");
  EXPECT_EQ(DonnerElementsDossier(deploye).size(), elements);

  afficheur.reponse = reponseOui;
  Supprimer(LigneElement(GED_Absence));
  EXPECT_EQ(DonnerElementsDossier(deploye).size(), elements - 1);
  EXPECT_EQ(TableAbsence().Nombre(), absences) << "the absence stays";
  EXPECT_EQ(LigneElement(GED_Absence), -1) << "the list refilled";

  Supprimer(LigneElement(GED_Sanction));
  EXPECT_FALSE(TableSanction().Existe(sanction));
  Supprimer(LigneElement(GED_Communication));
  EXPECT_FALSE(TableCommunication().Existe(communication));
  EXPECT_EQ(DonnerElementsDossier(deploye).size(), 1u);
  EXPECT_EQ(afficheur.messages.size(), 4u) << "no failure told";
}

// A dossier holding one punishment whose reason requires a dossier names it in the question; one
// holding a sanction warns of the sanction; yes deletes the dossier.
TEST_F(SuppressionsDossierEleve, TheDossierQuestionWarnsOfItsPunishmentOrSanction) {
  const uint32_t punition = Punition(ObjetAutomatique("Insolence"));
  ASSERT_NE(punition, 0u);
  ASSERT_NE(Element(deploye, GED_Punition, punition), 0u);
  const uint32_t sanction = Sanction();
  ASSERT_NE(Element(replie, GED_Sanction, sanction), 0u);
  EXPECT_EQ(CompterPunitionsNecessitantDossier(deploye), 1u);
  EXPECT_EQ(CompterPunitionsNecessitantDossier(replie), 0u);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  const auto ligneDe = [&](uint32_t dossier) {
    for (size_t i = 0; i < Page().Lignes.size(); ++i)
      if (Page().Lignes[i].EstLigneDossier && Page().Lignes[i].NumeroDossier == dossier)
        return int32_t(i) + Page().ListeDossierEleve->FixedRows();
    return -1;
  };
  afficheur.reponse = 7;
  Supprimer(ligneDe(deploye));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("la punition li\xE9" "e \xE0 ce dossier"), std::string::npos) << afficheur.messages[0];
  Supprimer(ligneDe(replie));
  ASSERT_EQ(afficheur.messages.size(), 2u);
  EXPECT_NE(afficheur.messages[1].find("la sanction de ce dossier"), std::string::npos) << afficheur.messages[1];
  EXPECT_TRUE(EstDossier(replie));
  afficheur.reponse = reponseOui;
  Supprimer(ligneDe(replie));
  EXPECT_FALSE(EstDossier(replie));
  EXPECT_FALSE(TableSanction().Existe(sanction)) << "held by no other dossier";
  EXPECT_EQ(ligneDe(replie), -1);
}

// A click on the publication cell of a dossier row publishes the dossier with its elements; on an
// element row, the element alone; without the right nothing changes.
TEST_F(SuppressionsDossierEleve, ThePublicationCellPublishesADossierWithItsElements) {
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TLumStringList& l = *Page().ListeDossierEleve;
  const auto publies = [&] {
    int32_t n = 0;
    for (uint32_t e : DonnerElementsDossier(deploye))
      n += CopieArticle<TArticleElementDossier>(TableElementDossier(), e).PublicationWeb != 0;
    return n;
  };
  ASSERT_TRUE(Page().Lignes[0].EstLigneDossier);
  CliquerCellule(session, l, 5, l.FixedRows());
  EXPECT_TRUE(DonnerPublicationWebDossier(deploye));
  EXPECT_EQ(publies(), 2);
  EXPECT_TRUE(Page().Lignes[0].Publie);
  CliquerCellule(session, l, 5, l.FixedRows());
  EXPECT_FALSE(DonnerPublicationWebDossier(deploye));
  EXPECT_EQ(publies(), 0);
  // An element row: that element alone.
  CliquerCellule(session, l, 5, l.FixedRows() + 1);
  EXPECT_EQ(publies(), 1);
  EXPECT_TRUE(afficheur.messages.empty());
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


// ---------------------------------------------------------------- the extraction window

// A dossier matches by the day of its date (the last day at any hour), its category and, when
// subjects are ticked, its subject; the three actions set the marks in memory only: the base records
// no modification.
class ExtractionDossiers : public essai::DossiersDeTest {
 protected:
  void SetUp() override {
    DossiersDeTest::SetUp();
    InitialiserCriteresExtractionDossier();
  }
  void TearDown() override {
    InitialiserCriteresExtractionDossier();
    DossiersDeTest::TearDown();
  }
  static uint8_t Marque(uint32_t dossier) { return CopieArticle<TArticleDossier>(TableDossier(), dossier).Extrait; }
};

TEST_F(ExtractionDossiers, ADossierMatchesByDayCategoryAndTickedSubject) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t bagarre = Objet(GOD_Comportement, "Bagarre"), vol = Objet(GOD_Comportement, "Vol");
  const uint32_t asthme = Objet(GOD_Sante, "Asthme");
  const uint32_t dernierJour = Dossier(eleve, bagarre, Jour(3) + 15.0 / 24);  // the last day, 15:00
  const uint32_t volDedans = Dossier(eleve, vol, Jour(2));
  const uint32_t sante = Dossier(eleve, asthme, Jour(2));
  const uint32_t apres = Dossier(eleve, bagarre, Jour(4));
  const uint32_t avant = Dossier(eleve, bagarre, Jour(1) - 0.25);
  ASSERT_NE(dernierJour * volDedans * sante * apres * avant, 0u);
  ASSERT_NE(DonnerRangObjetDossier(bagarre), DonnerRangObjetDossier(vol));
  struct Cas {
    std::vector<uint32_t> objets;
    std::vector<uint32_t> attendus;
  };
  const Cas cas[] = {
      {{}, {dernierJour, volDedans}},
      {{DonnerRangObjetDossier(bagarre)}, {dernierJour}},
      {{DonnerRangObjetDossier(bagarre), DonnerRangObjetDossier(vol)}, {dernierJour, volDedans}},
      // A subject of another category ticked: nothing of this one matches.
      {{DonnerRangObjetDossier(asthme)}, {}},
  };
  for (const Cas& c : cas) {
    TCriteresExtractionDossier criteres;
    criteres.Debut = Jour(1);
    criteres.Fin = Jour(3);
    criteres.Categorie = GOD_Comportement;
    criteres.Objets = c.objets;
    std::vector<uint32_t> trouves;
    ParcourirDossiers([&] {
      if (EstDossierSelonCriteres(DossierCourant(), criteres)) trouves.push_back(TableDossier().NumeroCourant());
      return false;
    });
    std::sort(trouves.begin(), trouves.end());
    std::vector<uint32_t> attendus = c.attendus;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(trouves, attendus) << c.objets.size();
  }

  // "Enlever" clears the matching marks only, "Ajouter" sets them back, "Extraire" leaves exactly
  // the matching ones; with no match "Extraire" clears every mark.
  const int32_t modificationsAvant = modifications;
  TCriteresExtractionDossier vols;
  vols.Debut = Jour(0);
  vols.Fin = Jour(10);
  vols.Categorie = GOD_Comportement;
  vols.Objets = {DonnerRangObjetDossier(vol)};
  using A = TActionExtractionDossier;
  AppliquerCriteresExtractionDossier(vols, A::Enlever);
  EXPECT_EQ(Marque(volDedans), 0);
  EXPECT_EQ(Marque(dernierJour) + Marque(sante) + Marque(apres) + Marque(avant), 4);
  AppliquerCriteresExtractionDossier(vols, A::Ajouter);
  EXPECT_EQ(Marque(volDedans), 1);
  AppliquerCriteresExtractionDossier(vols, A::Extraire);
  EXPECT_EQ(Marque(volDedans), 1);
  EXPECT_EQ(Marque(dernierJour) + Marque(sante) + Marque(apres) + Marque(avant), 0);
  TCriteresExtractionDossier aucun = vols;
  aucun.Categorie = GOD_Divers;
  aucun.Objets.clear();
  AppliquerCriteresExtractionDossier(aucun, A::Extraire);
  for (uint32_t d : {dernierJour, volDedans, sante, apres, avant}) EXPECT_EQ(Marque(d), 0) << d;
  EXPECT_EQ(modifications, modificationsAvant);
}

// The page with two more behaviour dossiers ("Insolence", "Vol") to extract among.
class ExtractionPageDossier : public PageDossierEleve {
 protected:
  void SetUp() override {
    PageDossierEleve::SetUp();
    InitialiserCriteresExtractionDossier();
    insolence = Dossier(eleve, Objet(GOD_Comportement, "Insolence"), Jour(3));
    vol = Dossier(eleve, Objet(GOD_Comportement, "Vol"), Jour(4));
    ASSERT_NE(insolence * vol, 0u);
  }
  void TearDown() override {
    InitialiserCriteresExtractionDossier();
    PageDossierEleve::TearDown();
  }
  // The list row of the behaviour subject named `nom`; 0 when none.
  static int32_t LigneMotif(const std::string& nom) {
    for (int32_t rang = 1; PositionnerSurObjetDossierDeRang(rang, GOD_Comportement); ++rang)
      if (DonnerNomObjetDossierCourant() == nom) return rang;
    return 0;
  }
  // A click at x in the subject list's row.
  static void CliquerMotif(TSessionHeadless& x, TLumStringList& l, int32_t row, int32_t px) {
    x.advance(600);
    const TRect r = l.DonnerRectCellule(1, row);
    x.click(&l, {px, (r.Top + r.Bottom) / 2});
    x.processMessages();
  }
  // Opens the window from the page's button and runs `dans` in it.
  void Extraction(const std::string& nom, const std::function<void(TSessionHeadless&, TFicheExtractionDossier&)>& dans) {
    bool ouverte = false;
    session.script(nom, [&](TSessionHeadless& x) {
      ASSERT_NE(FicheExtractionDossier, nullptr);
      ouverte = true;
      dans(x, *FicheExtractionDossier);
    });
    TLumSpeedButton& b = *Page().BtnExtraction;
    session.click(&b, {b.Width() / 2, b.Height() / 2});
    session.processMessages();
    EXPECT_EQ(session.pendingScripts(), 0u);
    EXPECT_TRUE(ouverte) << nom;
  }
  std::vector<uint32_t> DossiersMontres() {
    std::vector<uint32_t> d;
    for (const TLigneDossierEleve& l : Page().Lignes)
      if (l.EstLigneDossier) d.push_back(l.NumeroDossier);
    std::sort(d.begin(), d.end());
    return d;
  }
  uint32_t insolence = 0, vol = 0;
};

// Through the page's button: the first opening shows the school year, behaviour and nothing ticked;
// a click in the tick column ticks (again: unticks), one on the label changes nothing; "Extraire"
// with Bagarre and Vol ticked leaves their dossiers alone on the page, the title saying so; the
// window opens again on those criteria, and "Annuler" keeps them.
TEST_F(ExtractionPageDossier, TickedSubjectsAndExtraireLeaveOnlyTheirDossiers) {
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  ASSERT_TRUE(Page().BtnExtraction->Visible());
  EXPECT_EQ(DossiersMontres().size(), 4u);
  const TParametresBase& p = ParametresBase();
  const int32_t bagarre = LigneMotif("Bagarre"), insolent = LigneMotif("Insolence"), vols = LigneMotif("Vol");
  ASSERT_GT(bagarre * insolent * vols, 0);
  const TJourFixe jour(Jour(10));
  Extraction("extraire", [&](TSessionHeadless& x, TFicheExtractionDossier& f) {
    EXPECT_EQ(f.Caption(), "Extraction des dossiers");
    EXPECT_EQ(f.DTDebut->Date(), p.DebutAnneeScolaire);
    EXPECT_EQ(f.DTFin->Date(), p.FinAnneeScolaire);
    EXPECT_EQ(f.DTDebut->MinDate(), p.DebutAnneeScolaire);
    EXPECT_EQ(f.DTFin->MaxDate(), p.FinAnneeScolaire);
    EXPECT_EQ(f.Categorie, GOD_Comportement);
    EXPECT_EQ(DonnerCategorieSelectionnee(*f.ComboCategorie), GOD_Comportement);
    EXPECT_TRUE(f.MotifsCoches.empty());
    EXPECT_EQ(f.ListeMotifs->RowCount(), 1 + int32_t(CompterObjetsDossierDuGenre(GOD_Comportement)));
    TLumStringList& l = *f.ListeMotifs;
    CliquerMotif(x, l, bagarre, 15);
    CliquerMotif(x, l, insolent, 15);
    CliquerMotif(x, l, insolent, 15);  // unticked again
    CliquerMotif(x, l, insolent, 120);  // on the label: nothing
    CliquerMotif(x, l, vols, 15);
    EXPECT_EQ(f.MotifsCoches.size(), 2u);
    VerifierImageReference(x, f, "extraction_dossiers");
    x.click(f.ButtonExtraire);
  });
  EXPECT_EQ(DossiersMontres(), (std::vector<uint32_t>{deploye, vol}));
  EXPECT_NE(Page().TitreListe->Caption().find("selon"), std::string::npos) << Page().TitreListe->Caption();
  EXPECT_EQ(CriteresExtractionDossier.Objets.size(), 2u);

  // Reopened: the criteria applied; a category change clears the ticks; "Annuler" keeps the
  // criteria and the marks.
  Extraction("annuler", [&](TSessionHeadless& x, TFicheExtractionDossier& f) {
    EXPECT_EQ(f.MotifsCoches.size(), 2u);
    EXPECT_EQ(f.Categorie, GOD_Comportement);
    f.ComboCategorie->SetFocus();
    x.key(VK_DOWN);
    EXPECT_EQ(f.Categorie, GOD_Sante);
    EXPECT_TRUE(f.MotifsCoches.empty());
    EXPECT_EQ(f.ListeMotifs->RowCount(), 1 + int32_t(CompterObjetsDossierDuGenre(GOD_Sante)));
    x.click(f.ButtonAnnuler);
  });
  EXPECT_EQ(CriteresExtractionDossier.Categorie, GOD_Comportement);
  EXPECT_EQ(CriteresExtractionDossier.Objets.size(), 2u);
  EXPECT_EQ(DossiersMontres(), (std::vector<uint32_t>{deploye, vol}));

  // "Ajouter" over health adds the asthma dossier; "Extraire" over a category without dossiers
  // leaves none shown.
  Extraction("ajouter", [&](TSessionHeadless& x, TFicheExtractionDossier& f) {
    f.ComboCategorie->SetFocus();
    x.key(VK_DOWN);
    x.click(f.ButtonAjouter);
  });
  EXPECT_EQ(DossiersMontres(), (std::vector<uint32_t>{deploye, replie, vol}));
  Extraction("vide", [&](TSessionHeadless& x, TFicheExtractionDossier& f) {
    EXPECT_EQ(f.Categorie, GOD_Sante);
    f.ComboCategorie->SetFocus();
    x.key(VK_DOWN);
    x.key(VK_DOWN);
    EXPECT_EQ(f.Categorie, GOD_Divers);
    x.click(f.ButtonExtraire);
  });
  EXPECT_TRUE(DossiersMontres().empty());
}


// ---------------------------------------------------------------- the dialog's element lists

// The candidates: each student's elements by their first order (an absence or lateness by its
// place); the filter leaves out an absence any dossier already files, never a sanction; the
// columns: the student's name first with several students, the lateness's subject only with a
// timetable.
class ElementsCandidats : public ExtractionDossiers {
 protected:
  void AvantBase() override {
    ExtractionDossiers::AvantBase();
    InitialiserPunition();
    InitialiserSanction();
  }
  void TearDown() override {
    ExtractionDossiers::TearDown();
    EnregistrerFamilleRequetes(0x8C0000u, 0, nullptr);
  }
};

TEST_F(ElementsCandidats, EachStudentsElementsInOrderAndTheFilterLeavesOutTheFiledOnes) {
  const uint32_t durand = NouvelEleve("DURAND"), martin = NouvelEleve("MARTIN");
  const uint32_t tard = NouvelleAbsence(durand, Place(5, 0), Place(5, 9), 0, 150);
  const uint32_t tot = NouvelleAbsence(durand, Place(1, 0), Place(1, 19), 0, 200);
  const uint32_t autre = NouvelleAbsence(martin, Place(2, 0), Place(2, 9), 0, 100);
  ASSERT_NE(tard * tot * autre, 0u);
  const uint32_t dossier = Dossier(durand, Objet(GOD_Comportement, "Bagarre"), Jour(1));
  ASSERT_NE(Element(dossier, GED_Absence, tot), 0u);
  TArticleSanction s;
  InitialiserArticleSanction(s);
  s.NumeroEleve = durand;
  s.DateSanction = Jour(3);
  ASSERT_TRUE(TableSanction().Creer(OctetsArticle(s)));
  const uint32_t sanction = TableSanction().NumeroCourant();
  ASSERT_NE(Element(dossier, GED_Sanction, sanction), 0u);

  auto numeros = [](const std::vector<TElementCandidat>& v) {
    std::vector<uint32_t> n;
    for (const TElementCandidat& k : v) n.push_back(k.Element);
    return n;
  };
  const std::vector<TElementCandidat> tous = DonnerElementsCandidats(GED_Absence, {durand, martin}, false);
  EXPECT_EQ(numeros(tous), (std::vector<uint32_t>{tot, tard, autre}));
  ASSERT_EQ(tous.size(), 3u);
  EXPECT_EQ(tous[0].Libelles[1], "2");
  EXPECT_EQ(tous[1].Libelles[1], "1,5");
  EXPECT_NE(tous[2].NomEleve.find("MARTIN"), std::string::npos);
  EXPECT_EQ(numeros(DonnerElementsCandidats(GED_Absence, {durand}, true)), (std::vector<uint32_t>{tard}));
  EXPECT_EQ(numeros(DonnerElementsCandidats(GED_Sanction, {durand}, true)), (std::vector<uint32_t>{sanction}));
  EXPECT_TRUE(DonnerElementsCandidats(GED_Sanction, {martin}, false).empty());

  auto noms = [](const std::vector<TColonneCandidat>& c) {
    std::vector<std::string> n;
    for (const TColonneCandidat& x : c) n.push_back(x.Nom);
    return n;
  };
  EXPECT_EQ(noms(DonnerColonnesCandidats(GED_Retard, false, false)),
            (std::vector<std::string>{"LibelleDate", "Libelle1", "Libelle2", "LibelleRA"}));
  EXPECT_EQ(noms(DonnerColonnesCandidats(GED_Retard, true, true)),
            (std::vector<std::string>{"NomEleve", "LibelleDate", "Libelle1", "Libelle2", "Libelle3", "LibelleRA"}));
}

// Through real input: the "+" mark of the collapsed dossier, then "Absence": the dialog lists the
// student's two absences; "only those in no dossier" leaves the one the other dossier does not
// file; chosen and added, it becomes the collapsed dossier's element. A click on the absences'
// recap panel lists them read-only, with "Fermer".
TEST_F(PageDossierEleve, TheAddMarkFilesAnAbsenceAndTheRecapListsThemReadOnly) {
  const TJourFixe jour(Jour(20));
  // The later absence carries the "RA" mark: its reason's code.
  ASSERT_TRUE(CreerMotifAbsence("Rendez-vous"));
  TArticleMotifAbsence ra = MotifAbsenceCourant();
  ra.Code.Ecrire("RA");
  ASSERT_TRUE(ModifierMotifAbsence(ra));
  const uint32_t motifRA = TableMotifAbsence().NumeroCourant();
  bool marquee = false;
  TableAbsence().Parcourir([&] {
    if (AbsenceCourante().Eleve != eleve || AbsenceCourante().PlaceDebut != Place(5, 0)) return false;
    return marquee = ModifierMotifDeAbsence(motifRA, false), true;
  });
  ASSERT_TRUE(marquee);
  Droits(true);
  OuvrirSuivis();
  ASSERT_TRUE(FicheDossierEleveAffichee);
  TLumStringList& l = *Page().ListeDossierEleve;
  const int32_t row = l.FixedRows() + 3;  // the collapsed dossier
  ASSERT_EQ(Page().Lignes[3].NumeroDossier, replie);
  const uint32_t elements = TableElementDossier().Nombre();
  bool ouverte = false;
  session.script("absences", [&](TSessionHeadless& x) {
    ASSERT_NE(FicheCreationElementDossier, nullptr);
    TFicheCreationElementDossier& d = *FicheCreationElementDossier;
    ouverte = true;
    ASSERT_EQ(d.Elements.size(), 2u);
    EXPECT_TRUE(d.PanelExtraction->Visible());
    EXPECT_FALSE(d.CBChoixCreation->Visible());
    EXPECT_FALSE(d.BtnValider->Enabled());
    EXPECT_FALSE(ControleFiche<TLabel>(d, "LabelNombreMoyen").Visible()) << "an addition shows no average";
    // The sort cursor stands on the first column; moved, it orders the rows by its column and the
    // selected absence stays selected.
    ASSERT_EQ(d.ListeTriee->NombreTris(), 1);
    EXPECT_EQ(d.ListeTriee->DonnerColonneTri(1), "LibelleDate");
    const TDateTime tardive = d.Elements[1].Date;
    ASSERT_LT(d.Elements[0].Date, tardive);
    CliquerCellule(x, *d.ListeElement, 1, 2);
    const auto selectionnee = [&d] {
      return d.ListeElement->DonnerNombreLignesSelectionnees() == 1 ? d.Elements[size_t(d.ListeElement->DonnerLigneSelectionnee(1)) - 1].Date
                                                                     : TDateTime(-1);
    };
    ASSERT_EQ(selectionnee(), tardive);
    for (const char* colonne : {"Libelle1", "Libelle3", "LibelleDate"}) {
      d.ListeTriee->DefinirColonneTri(1, colonne);
      EXPECT_EQ(d.ListeTriee->DonnerColonneTri(1), colonne);
      EXPECT_EQ(selectionnee(), tardive) << colonne;
      const int32_t libelle = colonne[7] == '1' ? 0 : 2;
      if (colonne[7] != 'D') {
        EXPECT_LE(ComparerTextesSansCasse(TexteEcranVersBase(d.Elements[0].Libelles[libelle]),
                                          TexteEcranVersBase(d.Elements[1].Libelles[libelle])),
                  0)
            << colonne;
      }
    }
    EXPECT_EQ(d.Elements[1].Date, tardive);
    d.ListeElement->ViderSelection();
    x.click(d.CBExtraction);
    ASSERT_EQ(d.Elements.size(), 1u);
    EXPECT_EQ(d.ListeElement->RowCount(), 2);
    CliquerCellule(x, *d.ListeElement, 1, 1);
    EXPECT_TRUE(d.BtnValider->Enabled());
    x.click(d.BtnValider);
  });
  const TRect r = l.DonnerRectCellule(0, row);
  session.advance(600);
  session.click(&l, {10, (r.Top + r.Bottom) / 2});
  session.processMessages();
  ASSERT_NE(OpenPopup(), nullptr);
  session.chooseMenuItem("Absence");
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(TableElementDossier().Nombre(), elements + 1);
  bool filee = false;
  ParcourirElementsDossier(replie, [&] {
    filee |= ElementDossierCourant().GenreElement == GED_Absence;
    return false;
  });
  EXPECT_TRUE(filee);

  ouverte = false;
  session.script("consultation", [&](TSessionHeadless& x) {
    ASSERT_NE(FicheCreationElementDossier, nullptr);
    TFicheCreationElementDossier& d = *FicheCreationElementDossier;
    ouverte = true;
    EXPECT_FALSE(d.BtnValider->Visible());
    EXPECT_FALSE(d.PanelExtraction->Visible());
    EXPECT_EQ(d.BtnAnnuler->Caption(), "Fermer");
    ASSERT_EQ(d.Elements.size(), 2u);
    EXPECT_FALSE(d.Elements[0].RA);
    EXPECT_TRUE(d.Elements[1].RA);
    // The student's class alone has him: its average is his two absences.
    const TLabel& moyenne = ControleFiche<TLabel>(d, "LabelNombreMoyen");
    EXPECT_TRUE(moyenne.Visible());
    EXPECT_EQ(moyenne.Caption(), "  Nombre moyen d'absences de la classe " +
                                     TexteBaseVersEcran(DonnerNomClasseDeReference(classe)) + " : 2");
    CliquerCellule(x, *d.ListeElement, 1, 1);
    EXPECT_EQ(d.ListeElement->DonnerNombreLignesSelectionnees(), 0);
    VerifierImageReference(x, d, "element_dossier_absences");
    x.click(d.BtnAnnuler);
  });
  session.advance(600);
  session.click(Page().PanelsRecap[GED_Absence]);
  session.processMessages();
  EXPECT_EQ(session.pendingScripts(), 0u);
  EXPECT_TRUE(ouverte);
}

}  // namespace
}  // namespace korvale
