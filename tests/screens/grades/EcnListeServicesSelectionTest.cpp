#include "screens/grades/EcnListeServicesSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

// Class 6A, selected in the classes side list, with its maths service (MARTIN) and a French
// service (DURAND); the docked list shown over the base.
class ListeServicesSelectionDansBase : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    francais = Service(CreerM("FRANCAIS"), CreerP("DURAND"), classe, 0);
    ASSERT_NE(francais, 0u);
    GenreListeAnnexe = GenreListeServicesClasses;
    AjouterDansListeNumeros(classe, ListesAnnexes[GenreListeServicesClasses].Selection);
    fiche = std::make_unique<TFicheListeServicesSelection>(nullptr);
    fiche->DefinirModesNotation = [this](const std::set<int32_t>& m) { modes = m; };
    CrochetsImpressionBulletins().ActualiserAppreciationsBulletin = [this] { ++appreciations; };
    fiche->Show();
    fiche->ListeServicesAffichee = true;
  }
  void TearDown() override {
    fiche.reset();
    CrochetsImpressionBulletins() = {};
    EtatImpressionBulletins() = {};
    LibererListeServices();
    ViderSelectionServices();
    ContexteListeServices = nullptr;
    GenreListeAnnexe = 0;
    ReinitialiserListeNumeros(ListesAnnexes[GenreListeServicesClasses].Selection);
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  TLumStringList& Liste() const { return *fiche->ListeServicesSelection->Liste(); }
  // The list's grid row of a service's first row.
  int32_t Rangee(uint32_t s) const {
    for (std::size_t i = 0; i < ListeServicesParDefaut.Lignes.size(); ++i)
      if (ListeServicesParDefaut.Lignes[i].Service == s) return Liste().FixedRows() + int32_t(i);
    ADD_FAILURE() << "service " << s << " not listed";
    return -1;
  }
  void Cliquer(uint32_t s) {
    const TRect r = Liste().DonnerRectCellule(0, Rangee(s));
    session.click(&Liste(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  TSessionHeadless session;
  std::unique_ptr<TFicheListeServicesSelection> fiche;
  uint32_t francais = 0;
  std::set<int32_t> modes;
  int32_t appreciations = 0;
};

// The class's services listed with its division offered to the period selector; a click takes
// the service as the selection (the appreciation screens told); a refill keeps it selected.
TEST_F(ListeServicesSelectionDansBase, ClickedServiceIsTakenAndKeptOverARefill) {
  fiche->ActualiserListeServicesSelection(true);
  EXPECT_EQ(Liste().RowCount(), Liste().FixedRows() + 2);
  EXPECT_EQ(modes, (std::set<int32_t>{1}));
  EXPECT_EQ(fiche->TitreSelectionListeServicesSelection->Caption(), "0");
  VerifierImageReference(session, *fiche, "liste_services_selection");

  Cliquer(francais);
  EXPECT_EQ(ServicesSelectionnes, (std::vector<uint32_t>{francais}));
  EXPECT_EQ(fiche->TitreSelectionListeServicesSelection->Caption(), "1");
  EXPECT_GE(appreciations, 1);

  // Through the printing area's dispatcher, page 2 active: refilled, the service selected again.
  EtatImpressionBulletins().ImpressionActive = true;
  EtatImpressionBulletins().PageImpression = 2;
  ActualiserPageImpression(true);
  ASSERT_EQ(Liste().DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(Liste().DonnerLigneSelectionnee(1), Rangee(francais) - Liste().FixedRows() + 1);
  EXPECT_EQ(ServicesSelectionnes, (std::vector<uint32_t>{francais}));

  // Hidden, a refresh leaves the list as it is.
  fiche->Hide();
  EXPECT_FALSE(fiche->ListeServicesAffichee);
  modes = {7};
  fiche->ActualiserListeServicesSelection(true);
  EXPECT_EQ(modes, (std::set<int32_t>{7}));
}

// Over a service inactive in the period the cursor refuses; the layout follows the size class.
TEST_F(ListeServicesSelectionDansBase, CursorOverAnInactiveServiceAndLayoutBySizeClass) {
  fiche->ActualiserListeServicesSelection(true);
  ListeServicesParDefaut.Lignes[size_t(Rangee(francais) - Liste().FixedRows())].Inactif = true;
  const auto survoler = [&](uint32_t s) {
    const TRect r = Liste().DonnerRectCellule(0, Rangee(s));
    session.mouseMove(Liste().ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    return Liste().Cursor;
  };
  EXPECT_EQ(survoler(francais), crNoDrop);
  EXPECT_EQ(survoler(service), crDefault);

  const int32_t largeur = ClasseLargeurFenetre, hauteur = ClasseHauteurFenetre;
  ClasseLargeurFenetre = 9;
  ClasseHauteurFenetre = 9;
  fiche->SetBounds(0, 0, 600, 500);
  EXPECT_EQ(Liste().Font().Size(), TailleFonteListeClasses(9));
  EXPECT_EQ(Liste().DefaultRowHeight(), HauteurLigneListeClasses(9));
  ClasseLargeurFenetre = largeur;
  ClasseHauteurFenetre = hauteur;
}

}  // namespace
}  // namespace korvale
