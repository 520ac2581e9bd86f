#include "screens/grades/EcnAffProfilClasse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffProfilClasse.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/PageEcranDeTest.h"
#include "tests/screens/grades/ProfilClasseDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

using essai::N;

// The profile's school with the screens' installers started, the results tab current and a
// window whose panel the page docks into.
class PageProfilClasse : public essai::ProfilClasseDeTest {
 protected:
  void SetUp() override {
    ProfilClasseDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    essai::OuvrirPageEcran(hote, fenetre, zone, 900, 560);
    ongletAvant = OngletCourant;
    genreAvant = GenreListeAnnexe;
    OngletCourant = 5;
  }
  void TearDown() override {
    DesactiverProfilClasse();
    FermerFicheInfosEleve();
    PageInfosEleve = 0;
    OngletCourant = ongletAvant;
    GenreListeAnnexe = genreAvant;
    LibererFichesALiberer();
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    fenetre.reset();
    hote.reset();
    TerminerEcrans();
    FinaliserComposantsUI();
    LibererProfilClasses(ProfilCourant, true);
    FamillesProfilMemorisees().clear();
    BornesProfil() = TBornesProfil{};
    ProfilClasseDeTest::TearDown();
  }
  TFicheProfilClasse& Page() { return *FicheProfilClasse; }
  // The page shown through its hook, on level `n` chosen in its combo.
  void Ouvrir(uint32_t n) {
    CrochetsEcrans().PageProfilClasse.Afficher(zone);
    ASSERT_NE(FicheProfilClasse, nullptr);
    const auto& niveaux = Page().NiveauxCombo;
    const auto i = std::find(niveaux.begin(), niveaux.end(), n);
    ASSERT_NE(i, niveaux.end());
    Page().CBNiveau->SetItemIndex(int(i - niveaux.begin()));
    Page().CBNiveauChange(Page().CBNiveau);
    fenetre->Show();
    s.processMessages();
  }
  static const TRubriqueProfil& Bande(int32_t b) {
    for (const TRubriqueProfil& r : ProfilCourant.Rubriques)
      if (r.Categorie == cpBandeMoyenne && r.Element == b) return r;
    static const TRubriqueProfil aucune;
    return aucune;
  }

  TSessionHeadless s;
  std::unique_ptr<THoteEcransEssai> hote;
  std::unique_ptr<TForm> fenetre;
  TPanel* zone = nullptr;
  uint8_t ongletAvant = 0, genreAvant = 0;
};

// The program's installers fill the page's hooks: shown, the level's two classes stand in
// columns with the total row and column; a click on band 3's upper bound, "13" and Enter
// recompute the profile with the new band; 25 changes nothing; hidden, the panel goes home.
TEST_F(PageProfilClasse, TheUpperBoundTypedOverItsPanelRecomputesTheProfile) {
  TCrochetsPageEcran& page = CrochetsEcrans().PageProfilClasse;
  ASSERT_TRUE(page.Afficher && page.Masquer && page.Actualiser);
  Ouvrir(niveau);
  EXPECT_EQ(Page().PanelAffichageProfilClasse->Parent(), zone);
  EXPECT_TRUE(Page().ListeProfils->Visible());
  EXPECT_EQ(Page().ListeProfils->RowCount(), 2 + 13);
  EXPECT_EQ(Page().ListeTotal->RowCount(), 2 + 13);
  EXPECT_EQ(Page().ListeTotalClasse->RowCount(), 1);
  EXPECT_EQ(Page().LabelMatieresChoisies->Caption(), "toutes");
  EXPECT_TRUE(Page().BtnSelectionMatiere->Enabled());
  EXPECT_FALSE(Page().PanelTitreOngletDonnee->Visible()) << "the class header is the students tab's";
  EXPECT_TRUE(Page().PanelBornesSup[2]->Visible());
  EXPECT_EQ(Page().PanelBornesSup[2]->Caption(), "12");
  VerifierImageReference(s, *fenetre, "profil_classe_niveau");
  EXPECT_EQ(Bande(3).Nombres, (std::vector<int32_t>{1, 0}));

  s.script("borne", [](TSessionHeadless& x) {
    x.typeText("13");
    x.key(VK_RETURN);
  });
  s.click(Page().PanelBornesSup[2]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(BornesProfil().Sup[2], 13);
  EXPECT_EQ(Page().PanelBornesSup[2]->Caption(), "13");
  EXPECT_EQ(Bande(3).Nombres, (std::vector<int32_t>{1, 1})) << "12.50 is now in band 3";

  // Out of range, or an upper bound not above its lower bound: nothing changes.
  for (const char* texte : {"25", "8"}) {
    s.script(texte, [texte](TSessionHeadless& x) {
      x.typeText(texte);
      x.key(VK_RETURN);
    });
    s.click(Page().PanelBornesSup[2]);
    EXPECT_EQ(BornesProfil().Sup[2], 13) << texte;
    EXPECT_EQ(Page().PanelBornesSup[2]->Caption(), "13") << texte;
  }
  page.Masquer();
  EXPECT_FALSE(ProfilClasseActif);
  EXPECT_NE(Page().PanelAffichageProfilClasse->Parent(), zone);
}

// "..." lists the level's two families, both chosen; keeping one of them counts only the students
// of its services, says "(1/2)" with its name as hint, and the choice is kept for the run.
TEST_F(PageProfilClasse, TheFamiliesChosenInTheListDecideWhoCounts) {
  Ouvrir(niveau);
  s.script("familles", [](TSessionHeadless& x) {
    TFicheListeSelection& f = x.find<TFicheListeSelection>("FicheListeSelection");
    TLumStringList& l = f.Liste();
    ASSERT_EQ(l.RowCount() - l.FixedRows(), 2);
    EXPECT_EQ(CompterCoches(), 2u) << "every family ticked";
    const TRect r = l.DonnerRectCellule(0, l.FixedRows());
    x.doubleClick(&l, {r.Left + 5, r.Top + 5});
    EXPECT_EQ(CompterCoches(), 1u);
    x.click("BtnValider");
  });
  s.click(Page().BtnSelectionMatiere);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(ProfilCourant.FamillesSelectionnees.size(), 1u);
  EXPECT_EQ(FamillesProfilMemorisees(), ProfilCourant.FamillesSelectionnees);
  EXPECT_EQ(Page().LabelMatieresChoisies->Caption(), "(1/2)");
  const bool sciencesGardees = ProfilCourant.FamillesSelectionnees[0] == sciences;
  EXPECT_EQ(Page().LabelMatieresChoisies->Hint, sciencesGardees ? "SCIENCES" : "ARTS");
  EXPECT_EQ(Page().BtnSelectionMatiere->Hint, Page().LabelMatieresChoisies->Hint);
  // ARTS has no service: nobody counts and the page says there is no grade.
  EXPECT_EQ(Page().ListeProfils->Visible(), sciencesGardees);
  EXPECT_EQ(Page().LabelMessageProfil->Visible(), !sciencesGardees);
}

// A level without subject families: the selection button is disabled, the label says so, and no
// list shows.
TEST_F(PageProfilClasse, ALevelWithoutFamiliesDisablesTheSelection) {
  const uint32_t quatrieme = CreerN("QUATRE");
  ASSERT_NE(CreerC("4A", quatrieme), 0u);
  Ouvrir(quatrieme);
  EXPECT_FALSE(Page().BtnSelectionMatiere->Enabled());
  EXPECT_EQ(Page().LabelMatieresChoisies->Caption(), "aucune mati\xC3\xA8re pour ce niveau");
  EXPECT_FALSE(Page().ListeProfils->Visible());
  EXPECT_TRUE(Page().LabelMessageProfil->Visible());
}

// On the students tab the page follows the one class selected in the classes list: its level,
// the class named in the header; without a class the header asks for one in red.
TEST_F(PageProfilClasse, OnTheStudentsTabTheSelectedClassDecidesTheLevel) {
  OngletCourant = 1;
  AjouterEnFinDeListeNumeros(c5B, ListesAnnexes[3].Selection);
  CrochetsEcrans().PageProfilClasse.Afficher(zone);
  ASSERT_NE(FicheProfilClasse, nullptr);
  EXPECT_TRUE(Page().PanelTitreOngletDonnee->Visible());
  EXPECT_NE(Page().TitreAffichage->Caption().find("5B"), std::string::npos);
  EXPECT_EQ(Page().TitreAffichage->Font().Color, clBlack);
  EXPECT_EQ(ProfilCourant.Classes, (std::vector<uint32_t>{c5A, c5B}));
  ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
  CrochetsEcrans().PageProfilClasse.Actualiser(false);
  EXPECT_EQ(Page().TitreAffichage->Font().Color, clRed);
  EXPECT_TRUE(ProfilCourant.Classes.empty());
  EXPECT_FALSE(Page().ListeProfils->Visible());
}

// The class layout of the student file (its entry over the classes list on the students tab)
// offers the profile page: a click on its tab docks the page for the class picked, its header
// naming the class, its level, size, templates, division and principal teacher.
TEST_F(PageProfilClasse, TheClassFilesProfileTabShowsThePickedClass) {
  ASSERT_TRUE(TableClasse().SurReference(c5B, [this] { return ModifierPremierProfesseurPrincipalClasse(prof); }));
  OngletCourant = 1;
  GenreListeAnnexe = 3;
  AjouterEnFinDeListeNumeros(c5B, ListesAnnexes[3].Selection);
  const TEcranEnregistre* ecran = EcranEnregistre("FicheClasse");
  ASSERT_NE(ecran, nullptr);
  EXPECT_EQ(ecran->Onglet, 1);
  EXPECT_EQ(ecran->ListeAnnexe, 3);
  ecran->Afficher(zone);
  ASSERT_NE(FicheAffichageInfosEleve, nullptr);
  TFicheAffichageInfosEleve& f = *FicheAffichageInfosEleve;
  EXPECT_FALSE(f.AvecDispositionEleve);
  EXPECT_FALSE(f.Onglets[PageFicheIdentite]->TabVisible());
  ASSERT_TRUE(f.Onglets[PageFicheProfil]->TabVisible());
  fenetre->Show();
  s.processMessages();
  const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheProfil);
  ASSERT_GT(onglet.Width(), 0);
  s.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
  s.processMessages();
  EXPECT_EQ(PageInfosEleve, PageFicheProfil);
  ASSERT_TRUE(ProfilClasseActif);
  EXPECT_EQ(Page().PanelAffichageProfilClasse->Parent(), f.Panneaux[PageFicheProfil]);
  EXPECT_FALSE(PanneauPeriodeAffiche) << "the students tab brings no period selector of the page";
  EXPECT_EQ(Page().TitreAffichage->Caption(), "  Profil de la classe 5B");
  EXPECT_EQ(Page().LabelNiveau->Caption(), "Niveau CINQ");
  EXPECT_EQ(Page().LabelNotation->Caption().rfind("Notation : ", 0), 0u) << Page().LabelNotation->Caption();
  EXPECT_GT(Page().LabelNotation->Caption().size(), std::string("Notation : ").size());
  EXPECT_NE(Page().LabelProfPrinc->Caption().find("MARTIN"), std::string::npos) << Page().LabelProfPrinc->Caption();
  EXPECT_EQ(Page().LabelReleve->Caption().rfind("Mod\xC3\xA8le de relev\xC3\xA9 :", 0), 0u);
  EXPECT_EQ(Page().LabelBulletin->Caption().rfind("Mod\xC3\xA8le de bulletin :", 0), 0u);
  EXPECT_EQ(ProfilCourant.Classes, (std::vector<uint32_t>{c5A, c5B}));
  EXPECT_FALSE(Page().ListeProfils->EstColonneVisibleParNom("1a")) << "5A is not the class picked";
  EXPECT_TRUE(Page().ListeProfils->EstColonneVisibleParNom("2b"));
  EXPECT_FALSE(Page().ListeTotalClasse->EstColonneVisibleParNom("1b"));
  EXPECT_FALSE(Page().CBNiveau->Visible()) << "the level is the class's";
  VerifierImageReference(s, *fenetre, "profil_classe_fiche_classe");
  ecran->Fermer();
  EXPECT_FALSE(ProfilClasseActif) << "the page goes with the file";
  EXPECT_NE(Page().PanelAffichageProfilClasse->Parent(), f.Panneaux[PageFicheProfil]);
}

// Off the students tab the page docks the period selector into its own title bar (the host's
// entry carries no side list) and gives it back when it goes.
TEST_F(PageProfilClasse, TheResultsTabsEntryCarriesItsOwnPeriodSelector) {
  const TEcranEnregistre* ecran = EcranEnregistre("ProfilClasses");
  ASSERT_NE(ecran, nullptr);
  EXPECT_EQ(ecran->ListeAnnexe, 0);
  EXPECT_FALSE(ecran->AvecPeriode);
  ecran->Afficher(zone);
  ASSERT_TRUE(ProfilClasseActif);
  ASSERT_TRUE(PanneauPeriodeAffiche);
  ASSERT_NE(FicheAffichagePeriode, nullptr);
  EXPECT_EQ(FicheAffichagePeriode->PanelPeriode->Parent(), Page().LumPanelComboPeriode);
  EXPECT_TRUE(Page().LumPanelComboPeriode->Visible());
  ecran->Fermer();
  EXPECT_FALSE(PanneauPeriodeAffiche);
  EXPECT_FALSE(ProfilClasseActif);
}

// Scrolling the profile scrolls the level totals and back; scrolling the class totals row sideways
// scrolls the profile's class columns; rows clicked in the profile are selected in the totals.
TEST_F(PageProfilClasse, TheListsScrollAndSelectTogether) {
  fenetre->SetBounds(0, 0, 560, 330);
  for (int i = 0; i < 4; ++i) {
    const uint32_t c = CreerC("5" + std::string(1, char('E' + i)), niveau);
    ASSERT_NE(c, 0u);
    const uint32_t service = Service(physique, prof, c, 0);
    const uint32_t e = EleveProfil("ELEVE" + std::to_string(i), c, 0, 2010 + i, false, 0);
    ASSERT_NE(Devoir(service, {{e, N(11)}}), 0u);
  }
  Ouvrir(niveau);
  TLumStringList& profils = *Page().ListeProfils;
  TLumStringList& total = *Page().ListeTotal;
  TLumStringList& totalClasse = *Page().ListeTotalClasse;
  ASSERT_LT(profils.Height(), (profils.RowCount()) * (profils.DefaultRowHeight() + 1)) << "the profile scrolls";
  EXPECT_EQ(total.Height(), profils.Height());
  EXPECT_EQ(totalClasse.Width(), profils.Width());
  EXPECT_EQ(totalClasse.Height(), 2 * (totalClasse.DefaultRowHeight() + 2)) << "cut: room for its scroll bar";

  profils.DeplacerHautGauche(profils.LeftCol(), profils.TopRow() + 3);
  EXPECT_EQ(total.TopRow(), profils.TopRow());
  total.DeplacerHautGauche(total.LeftCol(), total.TopRow() - 1);
  EXPECT_EQ(profils.TopRow(), total.TopRow());
  totalClasse.DeplacerHautGauche(totalClasse.LeftCol() + 2, 0);
  EXPECT_EQ(profils.LeftCol(), totalClasse.LeftCol() + 1) << "the profile has two title columns";

  profils.DeplacerHautGauche(profils.FixedCols(), profils.FixedRows());
  s.processMessages();
  const TRect r = profils.DonnerRectCellule(profils.FixedCols(), profils.FixedRows() + 1);
  s.click(&profils, {r.Left + 5, (r.Top + r.Bottom) / 2});
  s.processMessages();
  ASSERT_EQ(profils.DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(total.DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(total.DonnerLigneSelectionnee(1), profils.DonnerLigneSelectionnee(1));
}

// A known school's item shows the school's name and code as hint, whatever its width; a cell that
// fits shows none. Painting the list leaves the current category where it was.
TEST_F(PageProfilClasse, ASchoolsItemNamesTheSchoolAndItsCode) {
  Ouvrir(niveau);
  TLumStringList& profils = *Page().ListeProfils;
  int32_t ecole = -1, inconnue = -1;
  for (size_t i = 0; i < ProfilCourant.Rubriques.size(); ++i)
    if (ProfilCourant.Rubriques[i].Categorie == cpEtablissement)
      (ProfilCourant.Rubriques[i].Valeur != 0 ? ecole : inconnue) = int32_t(i) + profils.FixedRows();
  ASSERT_GE(ecole, 0);
  ASSERT_GE(inconnue, 0);
  const auto survoler = [&](int32_t col, int32_t row) {
    const TRect r = profils.DonnerRectCellule(col, row);
    s.mouseMove(profils.ClientToScreen({r.Left + 5, (r.Top + r.Bottom) / 2}));
    s.processMessages();
    return profils.Hint;
  };
  EXPECT_EQ(survoler(1, ecole), "COLLEGE PASTEUR - 0450001A");
  EXPECT_EQ(survoler(1, inconnue), "");
  EXPECT_EQ(survoler(2, ecole), "") << "a count that fits";

  PositionnerRubriqueProfil(2);
  profils.InvaliderListe();
  s.processMessages();
  EXPECT_EQ(RubriqueCourante(), 2u);
}

// A school category of one row takes a row twice as high in the profile and in the level totals,
// its title on two lines.
TEST_F(PageProfilClasse, ASingleSchoolRowIsTwiceAsHigh) {
  for (uint32_t e : {basile, david})
    ASSERT_TRUE(TableEleve().SurReference(e, [this] {
      return TableEleve().ModifierChamp(ChampEleve::EtablissementPrecedent, &pasteur, 0);
    }));
  Ouvrir(niveau);
  TLumStringList& profils = *Page().ListeProfils;
  ASSERT_EQ(ProfilCourant.Rubriques.back().Categorie, cpEtablissement);
  ASSERT_NE(ProfilCourant.Rubriques.end()[-2].Categorie, cpEtablissement);
  const int32_t derniere = profils.RowCount() - 1;
  EXPECT_EQ(profils.DonnerHauteurLigne(derniere), 2 * profils.DefaultRowHeight());
  EXPECT_EQ(Page().ListeTotal->DonnerHauteurLigne(derniere), 2 * profils.DefaultRowHeight());
  EXPECT_EQ(profils.DonnerHauteurLigne(derniere - 1), profils.DefaultRowHeight());
  VerifierImageReference(s, *fenetre, "profil_classe_un_etablissement");
}

// The column widths follow the window's width class; class 0 has its own narrow class columns.
TEST(LargeursProfilClasse, TheColumnsFollowTheWidthClass) {
  struct Cas {
    int32_t classe, categorie, element, colonne;
  } cas[] = {{0, 100, 120, 15}, {1, 80, 110, 75}, {4, 80, 110, 75}, {5, 90, 110, 80},
             {6, 100, 110, 90}, {7, 120, 110, 100}, {9, 120, 110, 100}, {12, 120, 110, 100}};
  for (const Cas& c : cas) {
    const TLargeursProfil l = LargeursProfil(c.classe);
    EXPECT_EQ(l.Categorie, c.categorie) << c.classe;
    EXPECT_EQ(l.Element, c.element) << c.classe;
    EXPECT_EQ(l.Classe, c.colonne) << c.classe;
  }
}

// The lists' places: the profile as high as its rows within the body less 40, a single school
// row counting twice; as wide as its columns within the room the totals leave; the class totals
// row under it, doubled when the profile is cut; the level totals beside it.
TEST(DispositionProfilClasse, TheListsTakeTheirRowsWithinTheRoomLeft) {
  struct Cas {
    const char* nom;
    TMesuresListesProfil m;
    int32_t largeurListes, hauteurProfils, hauteurTotalClasse;
  } cas[] = {
      {"room enough", {900, 500, 22, 2, 13, 600, 130, false}, 600, 15 * 23 + 3, 24},
      {"one school row", {900, 500, 22, 2, 11, 600, 130, true}, 600, 14 * 23 + 3, 24},
      {"low body", {900, 200, 22, 2, 13, 600, 130, false}, 600, 160, 24},
      {"narrow body", {500, 500, 22, 2, 13, 600, 130, false}, 350, 15 * 23 + 3, 48},
      {"no room beside the totals", {120, 500, 22, 2, 13, 600, 130, false}, 10, 15 * 23 + 3, 48},
      {"room for one pixel", {140, 500, 22, 2, 13, 600, 130, false}, 1, 15 * 23 + 3, 48},
  };
  for (const Cas& c : cas) {
    const TDispositionListesProfil d = DispositionListesProfil(c.m);
    EXPECT_EQ(d.Listes.Width(), c.largeurListes) << c.nom;
    EXPECT_EQ(d.Listes.Height(), c.m.Hauteur) << c.nom;
    EXPECT_EQ(d.Profils.Width(), c.largeurListes) << c.nom;
    EXPECT_EQ(d.Profils.Height(), c.hauteurProfils) << c.nom;
    EXPECT_EQ(d.TotalClasse.Top, d.Profils.Bottom) << c.nom;
    EXPECT_EQ(d.TotalClasse.Width(), c.largeurListes) << c.nom;
    EXPECT_EQ(d.TotalClasse.Height(), c.hauteurTotalClasse) << c.nom;
    EXPECT_EQ(d.Listes1.Left, c.largeurListes + 10) << c.nom;
    EXPECT_EQ(d.Listes1.Width(), c.m.LargeurTotal) << c.nom;
    EXPECT_EQ(d.Total.Height(), d.Profils.Height()) << c.nom;
  }
}

}  // namespace
}  // namespace korvale
