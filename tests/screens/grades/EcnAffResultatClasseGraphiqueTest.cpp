#include "screens/grades/EcnAffResultatClasseGraphique.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"
#include "screens/grades/VclGraphesResultatClasse.h"
#include "screens/people/EcnLstEleve.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/grids/VclGrapheBarre.h"
#include "ui/lists/LumSortedStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::N;

// A fixture class 6A: sciences (maths, physics) and letters (French), five students graded in
// the first trimester and one also in the second; the UI started, the charts' state given back.
class FicheGraphes : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    InstallerConversionsNotesEcrans();
    options_ = OptionsGraphesClasse();
    const uint32_t sciences = Famille("SCI", "Sciences", 0x60C060);
    const uint32_t lettres = Famille("LET", "Lettres", 0xE0A040);
    TableMatiere().SurReference(maths, [&] { return ModifierMetaMatiereDeMatiere(sciences); });
    const uint32_t physique = CreerMatiere("PHYSIQUE", "PHYS", sciences, false, 0) ? TableMatiere().NumeroCourant() : 0;
    const uint32_t francais = CreerMatiere("FRANCAIS", "FRAN", lettres, false, 0) ? TableMatiere().NumeroCourant() : 0;
    const uint32_t arts = Famille("ART", "Arts", 0x9060D0);
    const uint32_t plastiques = CreerMatiere("ARTS PLASTIQUES", "ARPL", arts, false, 0) ? TableMatiere().NumeroCourant() : 0;
    const uint32_t sPhysique = Service(physique, prof, classe, 0), sFrancais = Service(francais, prof, classe, 0);
    const uint32_t sArts = Service(plastiques, prof, classe, 0);
    for (const char* nom : {"ALAIN", "BRUNO", "CLAIRE", "DENIS", "EMMA"}) eleves.push_back(Eleve(nom, classe));
    const std::vector<TNote> m = {N(12), N(20), N(7, 50), N(15, 25), N(9)}, p = {N(11), N(16), N(8), N(13), N(14, 50)},
                             f = {N(14), N(17, 50), N(10), N(12), N(6)};
    auto notes = [&](const std::vector<TNote>& v) {
      std::vector<std::pair<uint32_t, TNote>> r;
      for (std::size_t i = 0; i < eleves.size(); ++i) r.emplace_back(eleves[i], v[i]);
      return r;
    };
    ASSERT_NE(Devoir(service, notes(m)), 0u);
    ASSERT_NE(Devoir(sPhysique, notes(p)), 0u);
    ASSERT_NE(Devoir(sFrancais, notes(f)), 0u);
    ASSERT_NE(Devoir(sArts, notes({N(16), N(13), N(11, 50), N(18), N(15)})), 0u);
    ASSERT_NE(Devoir(service, {{eleves[0], N(15)}}, 2, essai::JourScolaire(1, 10)), 0u);
    ASSERT_NE(Devoir(sFrancais, {{eleves[0], N(11)}}, 2, essai::JourScolaire(1, 10)), 0u);
  }
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    SuivreDroitsUtilisateurConnecte();
    CrochetAfficherFichePhoto = nullptr;
    CrochetSelectionGraphesClasse = nullptr;
    OptionsGraphesClasse() = options_;
    LibererFichesALiberer();
    DonnerConversionsNotes() = {};
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  static uint32_t Famille(const char* code, const char* libelle, uint32_t couleur) {
    if (!CreerMetaMatiere(code, libelle, 1)) return 0;
    ModifierCouleurMetaMatiere(couleur);
    return TableMetaMatiere().NumeroCourant();
  }
  // The form shown at the designed size, computed for the selection.
  void Ouvrir(TFicheAffichageResultatClasseGraphique& f, const TSelectionGraphesClasse& selection) {
    f.Show();
    s.processMessages();
    f.Actualiser(selection);
    s.processMessages();
  }
  static TRect Bornes(const TControl* c) { return Rect(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()); }

  // The screens' start-up, run by another test of the program, ties the charts to the results
  // tab's mode and the families to their levels' settings; these tests dock the window alone,
  // the families in their display order.
  TRestaurationCrochets<TCrochetUnique<uint8_t()>> affichage_{CrochetAffichageGraphesClasse()};
  TRestaurationCrochets<TCrochetsGraphesClasse> reglages_{CrochetsGraphesClasse()};
  TSessionHeadless s;
  std::vector<uint32_t> eleves;

 private:
  TOptionsGraphesClasse options_;
};

// One class: the histogram alone; a click on the profile button adds the profile below it, the
// two charts each W x H/2; a second click takes it away again.
TEST_F(FicheGraphes, ProfileButtonAddsASecondChart) {
  TFicheAffichageResultatClasseGraphique f(&Application());
  Ouvrir(f, {{classe}, {}});
  EXPECT_EQ(f.NombreGraphesChoisis, 1);
  EXPECT_EQ(f.LabelTitre->Caption(), "Histogramme de la classe 6A");
  EXPECT_TRUE(f.BtnGraphe[GenreGrapheHistogramme]->Down());
  EXPECT_EQ(f.GrapheBarre->NombreColonnes(), 3);
  const int32_t W = f.PanelFondGraphe->ClientWidth(), H = f.PanelFondGraphe->ClientHeight();
  EXPECT_EQ(Bornes(f.PanelGraphe[0]).Right, W);
  EXPECT_EQ(Bornes(f.PanelGraphe[0]).Bottom, H);

  s.click(f.BtnGraphe[GenreGrapheProfil]);
  s.processMessages();
  EXPECT_EQ(f.GraphesChoisis, (std::array<uint8_t, 4>{1, 2, 0, 0}));
  EXPECT_TRUE(f.BtnGraphe[GenreGrapheProfil]->Down());
  EXPECT_EQ(f.LabelTitre->Caption(), "Moyennes de la classe 6A");
  for (int k = 0; k < 2; ++k) {
    const TRect r = Bornes(f.PanelGraphe[static_cast<std::size_t>(k)]);
    EXPECT_TRUE(f.PanelGraphe[static_cast<std::size_t>(k)]->Visible());
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.Top, k * (H / 2));
    EXPECT_EQ(r.Right - r.Left, W);
    EXPECT_EQ(r.Bottom - r.Top, H / 2);
  }
  EXPECT_FALSE(f.PanelGraphe[2]->Visible());
  EXPECT_EQ(f.GrapheSecteur->Parent(), f.PanelGraphe[1]);
  EXPECT_TRUE(f.GrapheSecteur->Visible());
  EXPECT_EQ(f.GrapheSecteur->Width(), W);

  s.click(f.BtnGraphe[GenreGrapheProfil]);
  s.processMessages();
  EXPECT_EQ(f.NombreGraphesChoisis, 1);
  EXPECT_FALSE(f.GrapheSecteur->Visible());
  EXPECT_FALSE(f.BtnGraphe[GenreGrapheProfil]->Down());

  // The results grid's refresh with nothing selected in a side list: the nine buttons of the
  // histogram, profile and gaps go off, the evolution's stay.
  ASSERT_TRUE(CrochetActualiserGraphesResultats);
  CrochetActualiserGraphesResultats();
  for (uint8_t g = GenreGrapheHistogramme; g <= GenreGrapheEcarts; ++g)
    for (TLumSpeedButton* b : {f.BtnGraphe[g], f.BtnPlus[g], f.BtnMoins[g]}) EXPECT_FALSE(b->Enabled()) << int(g);
  EXPECT_TRUE(f.BtnGraphe[GenreGrapheEvolution]->Enabled());
}

// A teacher who is neither principal teacher of the class nor authorised: the profile and gaps
// buttons are disabled, the histogram's and evolution's are not; a click on a disabled button
// does nothing.
TEST_F(FicheGraphes, TeacherWithoutTheRightGetsNoProfile) {
  ModifierProfesseurConnecte(prof);
  ASSERT_TRUE(EstModeProfesseur());
  TFicheAffichageResultatClasseGraphique f(&Application());
  Ouvrir(f, {{classe}, {}});
  for (TLumSpeedButton* b : {f.BtnGraphe[GenreGrapheProfil], f.BtnPlus[GenreGrapheProfil], f.BtnMoins[GenreGrapheProfil],
                             f.BtnGraphe[GenreGrapheEcarts]})
    EXPECT_FALSE(b->Enabled());
  EXPECT_TRUE(f.BtnGraphe[GenreGrapheHistogramme]->Enabled());
  EXPECT_TRUE(f.BtnGraphe[GenreGrapheEvolution]->Enabled());
  s.click(f.BtnGraphe[GenreGrapheProfil]);
  s.processMessages();
  EXPECT_EQ(f.NombreGraphesChoisis, 1);
  // The results grid's refresh in simulation, with a class selected in the side list, gives no
  // right back.
  TLumSortedStringList liste(&f);
  liste.SetParent(&f);
  liste.Liste()->DefinirNombreLignes(2, 0, 1);
  liste.Liste()->AjouterLigneSelectionnee(1);
  ListesAnnexes[3].Liste = &liste;
  GenreListeAnnexe = 3;
  ASSERT_TRUE(CrochetActualiserGraphesResultats);
  CrochetActualiserGraphesResultats();
  ListesAnnexes[3].Liste = nullptr;
  GenreListeAnnexe = 0;
  EXPECT_FALSE(f.BtnGraphe[GenreGrapheProfil]->Enabled());
  EXPECT_TRUE(f.BtnGraphe[GenreGrapheHistogramme]->Enabled());
}

// The evolution alone turns the period combo off; three classes: one chart only, the evolution
// buttons disabled and released.
TEST_F(FicheGraphes, ThreeClassesKeepOneChart) {
  TFicheAffichagePeriode periode(&Application());
  FicheAffichagePeriode = &periode;
  TFicheAffichageResultatClasseGraphique f(&Application());
  Ouvrir(f, {{classe}, {eleves[0]}});
  s.click(f.BtnGraphe[GenreGrapheEvolution]);
  s.click(f.BtnGraphe[GenreGrapheHistogramme]);
  s.processMessages();
  EXPECT_EQ(f.GraphesChoisis, (std::array<uint8_t, 4>{4, 0, 0, 0}));
  EXPECT_FALSE(periode.CBPeriode->Enabled());
  EXPECT_EQ(f.LabelTitre->Caption(), "\xC3\x89volution de ALAIN P");
  s.click(f.BtnGraphe[GenreGrapheHistogramme]);
  s.click(f.BtnGraphe[GenreGrapheEcarts]);
  s.processMessages();
  EXPECT_TRUE(periode.CBPeriode->Enabled());
  FicheAffichagePeriode = nullptr;
  ASSERT_EQ(f.NombreGraphesChoisis, 3);
  f.Actualiser({{classe, CreerC("6B"), CreerC("6C")}, {}});
  s.processMessages();
  EXPECT_EQ(f.GraphesChoisis, (std::array<uint8_t, 4>{1, 0, 0, 0}));
  EXPECT_FALSE(f.BtnGraphe[GenreGrapheEvolution]->Enabled());
  EXPECT_FALSE(f.BtnGraphe[GenreGrapheEvolution]->Down());
  EXPECT_EQ(f.LabelTitre->Caption(), "Moyennes compar\xC3\xA9" "es");
  EXPECT_FALSE(f.PanelGraphe[1]->Visible());
}

// Without a selection of its own the chart takes the students compared in the docked student
// list, a place left empty passed over.
TEST_F(FicheGraphes, TheChartShowsTheComparedStudents) {
  TFicheAffichageResultatClasseGraphique f(&Application());
  f.Show();
  ElevesComparesGraphique() = {eleves[1], 0, eleves[0]};
  f.ActualiserResultatClasseGraphique();
  s.processMessages();
  ElevesComparesGraphique().clear();
  EXPECT_EQ(DonneesGraphesClasse().Eleves.size(), 2u);
}

// "+" and "-" show fewer or more rows of the histogram; a double click on a chart shows it alone,
// another gives the charts chosen before back.
TEST_F(FicheGraphes, ZoomButtonsAndDoubleClick) {
  TFicheAffichageResultatClasseGraphique f(&Application());
  Ouvrir(f, {{classe}, {}});
  s.click(f.BtnPlus[GenreGrapheHistogramme]);
  EXPECT_EQ(f.GrapheBarre->NombreLignesVisibles(), 15);
  s.click(f.BtnMoins[GenreGrapheHistogramme]);
  EXPECT_EQ(f.GrapheBarre->NombreLignesVisibles(), 20);
  s.click(f.BtnGraphe[GenreGrapheEcarts]);
  s.processMessages();
  ASSERT_EQ(f.NombreGraphesChoisis, 2);
  s.doubleClick(f.GrapheBloc);
  s.processMessages();
  EXPECT_EQ(f.GraphesChoisis, (std::array<uint8_t, 4>{3, 0, 0, 0}));
  EXPECT_FALSE(f.GrapheBarre->Visible());
  s.doubleClick(f.GrapheBloc);
  s.processMessages();
  EXPECT_EQ(f.GraphesChoisis, (std::array<uint8_t, 4>{1, 3, 0, 0}));
  EXPECT_TRUE(f.GrapheBarre->Visible());
}

// The absences and photo buttons need one class and the user's right; the photo window of the
// class opens with the refresh while the photo button is usable.
TEST_F(FicheGraphes, AbsencesAndPhotoButtonsFollowTheRights) {
  TDroitsAdministration droits;
  droits.AccesAbsences = 1;
  droits.AccesPhotoEleve = 1;
  ModifierDroitsSession(droits);
  std::vector<std::pair<uint32_t, uint8_t>> photos;
  CrochetAfficherFichePhoto = [&](uint32_t c, uint8_t genre) { photos.emplace_back(c, genre); };
  TFicheAffichageResultatClasseGraphique f(&Application());
  Ouvrir(f, {{classe}, {}});
  EXPECT_TRUE(f.BtnAbsRet->Enabled());
  EXPECT_TRUE(f.BtnPhoto->Enabled());
  EXPECT_EQ(photos, (std::vector<std::pair<uint32_t, uint8_t>>{{classe, 3}}));
  f.Actualiser({{classe, CreerC("6B")}, {}});
  EXPECT_FALSE(f.BtnAbsRet->Enabled());
  EXPECT_FALSE(f.BtnPhoto->Enabled());
  EXPECT_EQ(photos.size(), 1u);
  SuivreDroitsUtilisateurConnecte();
  f.Actualiser({{classe}, {}});
  EXPECT_FALSE(f.BtnAbsRet->Enabled());
  EXPECT_FALSE(f.BtnPhoto->Enabled());
  CrochetAfficherFichePhoto = nullptr;
}

// With the results grid open, the charts' refresh of the grid computes it in simulation for the
// selected classes.
TEST_F(FicheGraphes, ChartsRefreshTheResultsGridInSimulation) {
  TFicheAffichageResultatClasseGraphique f(&Application());
  TFicheAffichageResultatGroupeClasseMoyenne grille(&Application());
  CrochetSelectionGraphesClasse = [this] { return TSelectionGraphesClasse{{classe}, {}}; };
  ActualiserGraphesResultats();
  CrochetSelectionGraphesClasse = nullptr;
  EXPECT_TRUE(grille.Donnees.Simulation);
  EXPECT_EQ(grille.Donnees.Lignes.size(), eleves.size());
}

// One student of the fixture class with the four charts: every text of the drawn charts whole
// inside its chart, the bar graph's labels inside it, and the designed look.
TEST_F(FicheGraphes, SnapshotOfTheFourCharts) {
  TFicheAffichageResultatClasseGraphique f(&Application());
  f.SetClientSize(900, 640);
  Ouvrir(f, {{classe}, {eleves[0]}});
  for (uint8_t g : {GenreGrapheProfil, GenreGrapheEcarts, GenreGrapheEvolution}) s.click(f.BtnGraphe[g]);
  s.processMessages();
  ASSERT_EQ(f.NombreGraphesChoisis, 4);
  EXPECT_EQ(f.LabelTitre->Caption(), "Graphes de ALAIN P");
  for (TLumGrapheResultat* g : std::initializer_list<TLumGrapheResultat*>{f.GrapheSecteur, f.GrapheBloc, f.GrapheEvolution}) {
    ASSERT_FALSE(g->PlacesTextes().empty()) << g->Name();
    for (const TRect& r : g->PlacesTextes()) {
      EXPECT_GE(r.Left, 0) << g->Name();
      EXPECT_GE(r.Top, 0) << g->Name();
      EXPECT_LE(r.Right, g->Width()) << g->Name();
      EXPECT_LE(r.Bottom, g->Height()) << g->Name();
    }
  }
  // The histogram's labels cover no histogram and no other label.
  auto recouvre = [](const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  for (int32_t k = 0; k < f.GrapheBarre->NombreColonnes(); ++k) {
    const TColonneGraphe& o = f.GrapheBarre->ObjetsColonne(k);
    std::vector<TRect> libelles, pleins;
    for (TObjetMultiNote* r : o.Repartitions) {
      pleins.push_back(r->BoundsRect());
      libelles.push_back(r->Libelle->BoundsRect());
    }
    for (TObjetMoyenneObjet* m : o.Moyennes)
      if (m->Libelle->Visible()) libelles.push_back(m->Libelle->BoundsRect());
    for (std::size_t i = 0; i < libelles.size(); ++i) {
      EXPECT_GE(libelles[i].Top, 0) << k << " " << i;
      for (const TRect& p : pleins) EXPECT_FALSE(recouvre(libelles[i], p)) << k << " " << i;
      for (std::size_t j = i + 1; j < libelles.size(); ++j) EXPECT_FALSE(recouvre(libelles[i], libelles[j])) << k;
    }
  }
  for (int32_t i = 0; i <= f.GrapheBarre->NombreLignes(); i += 5) {
    const TLabel* l = f.GrapheBarre->LibelleLigne(i);
    EXPECT_GE(l->Top() + f.GrapheBarre->BandeEchelle()->Top(), 0) << i;
  }
  VerifierImageReference(s, f, "resultat_classe_graphique", 0);
}

}  // namespace
}  // namespace korvale
