/*
 * Checks the sheet of service settings against the stored session values and the records of the
 * selected service. A test stores whether the sheet is visible and detached, then calls
 * ActualiserFicheService, which creates, shows, hides or updates the single shared sheet. Clicks
 * and typed values go through the headless session, and the result is read both from the record
 * and from the control. The sheet depends on shared lists and selections: after a change to the
 * service itself, the tests refill the list, match the selection to it again and then refresh.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnFicheService.h"
#include "screens/grades/KorAffFicheService.h"
#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "screens/grades/KorAffNote.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// Callback handed to InitialiserRegistreProduit to fill in the product name and major version for
// the test's settings store.
void EcnFicheServiceTestInfos(TInfosProduit& i) {
  i.nom = "KORVALE";
  i.majeur = 10;
}

// The 6A maths service selected in the default service list, the first trimester, a settings
// store of its own.
class FicheServiceEssai : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    InstallerConversionsNotesEcrans();
    // The process id keeps test processes running at the same time out of each other's settings.
    // Clearing the directory first removes what an earlier process with the same id may have left.
    dossier = fs::temp_directory_path() / ("korvale_fiche_service_" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    registre = std::make_unique<TBaseRegistre>((dossier / "registre").string());
    // The product registry receives a plain pointer while the fixture keeps ownership, so the
    // store must live until LibererRegistreProduit in TearDown.
    InitialiserRegistreProduit(EcnFicheServiceTestInfos, 20, registre.get());
    ContexteListeServices = &ListeServicesParDefaut;
    GenreListeAnnexe = GenreListeServicesClasses;
    // The list is filled before the service is selected, because the resynchronisation matches the
    // selected numbers with the rows present.
    RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
    ServicesSelectionnes = {service};
    ResynchroniserSelectionServices();
    // The tests read and write the settings that link period 1 to the service, so that record must
    // exist. It is created just when the search fails, which avoids a second one.
    if (!RechercherRelationPeriodeService(1, service)) CreerRelationPeriodeService(1, service);
  }
  void TearDown() override {
    // The sheet goes first, while the lists, the registry and the UI components are still there.
    // Clearing the pointer matters too: the next test must find no sheet, and
    // StoredValuesDecideTheSheet asserts it.
    delete FicheParametresService;
    FicheParametresService = nullptr;
    LibererListeServices();
    ViderSelectionServices();
    ContexteListeServices = nullptr;
    GenreListeAnnexe = 0;
    // The registry is released before the directory that holds its store is removed.
    LibererRegistreProduit();
    fs::remove_all(dossier);
    DonnerConversionsNotes() = {};
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  fs::path dossier;
  std::unique_ptr<TBaseRegistre> registre;
  TSessionHeadless s;
};

// Absent or "0": no sheet at all; "1" detached: the window shows.
TEST_F(FicheServiceEssai, StoredValuesDecideTheSheet) {
  ActualiserFicheService();
  EXPECT_EQ(FicheParametresService, nullptr);
  EcrireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES, "0");
  ActualiserFicheService();
  EXPECT_EQ(FicheParametresService, nullptr);
  EcrireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES, "1");
  ActualiserFicheService();
  ASSERT_NE(FicheParametresService, nullptr);
  // Visible but not detached: the sheet object is created, yet its window stays hidden until the
  // detached mode is stored as well.
  EXPECT_FALSE(FicheParametresService->Visible());
  EcrireValeurSession(CLE_MODE_FICHE_DETACHE, "1");
  ActualiserFicheService();
  EXPECT_TRUE(FicheParametresService->Visible());
  EXPECT_TRUE(FicheParametresService->PanelFicheParametres->Visible());
  EXPECT_EQ(FicheParametresService->PanelCoefficient->Caption(), "1,00");
  EXPECT_EQ(FicheParametresService->LabelInfoEleves->Caption(), "6A");
  // Closing the window hides the sheet for the next refreshes.
  FicheParametresService->Close();
  // Lets the messages left by the close be handled before the stored visibility is read.
  s.processMessages();
  EXPECT_FALSE(LireParametresServiceVisibles());
  ActualiserFicheService();
  // The sheet was hidden, not destroyed, so the pointer can still be followed after the refresh.
  EXPECT_FALSE(FicheParametresService->Visible());
}

// A co-taught row names its teachers joined by ", " and repeats them as the hint when they are
// wider than the label.
TEST_F(FicheServiceEssai, CoTaughtTeachersAndTheirHint) {
  EcrireParametresServiceVisibles(true);
  EcrireModeFicheDetache(true);
  ActualiserFicheService();
  ASSERT_NE(FicheParametresService, nullptr);
  // The reference is taken once and read again after later refreshes, which requires the sheet to
  // update its label in place rather than rebuild it.
  const TLabel& l = *FicheParametresService->LabelInfoProf;
  EXPECT_FALSE(l.ShowHint);  // one teacher: no hint
  // The name is long on purpose: the hint appears when the joined names are wider than the label.
  const uint32_t autre = CreerP("DE LA ROCHEFOUCAULD-MONTMORENCY");
  // SurReference makes the service the current record for the call. Just the added teacher is
  // passed; the caption must still name MARTIN as well.
  ASSERT_TRUE(TableService().SurReference(service, [&] { return PasserEnCoEnseignement({autre}); }));
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  ResynchroniserSelectionServices();
  ActualiserFicheService();
  EXPECT_NE(l.Caption().find("MARTIN"), std::string::npos) << l.Caption();
  EXPECT_NE(l.Caption().find(", "), std::string::npos) << l.Caption();
  EXPECT_NE(l.Caption().find("ROCHEFOUCAULD"), std::string::npos) << l.Caption();
  EXPECT_EQ(l.Hint, l.Caption());
  EXPECT_TRUE(l.ShowHint);
}

// A click on "bonus" writes the setting of the selected service for the period and shows it.
TEST_F(FicheServiceEssai, BonusBoxWritesThePeriodSetting) {
  EcrireParametresServiceVisibles(true);
  EcrireModeFicheDetache(true);
  ActualiserFicheService();
  ASSERT_NE(FicheParametresService, nullptr);
  s.processMessages();
  TFicheService& f = *FicheParametresService;
  ASSERT_TRUE(f.CheckBoxBonus->Visible());
  // The state is read rather than assumed, so the test checks that a click inverts it whatever the
  // default is.
  const bool avant = f.CheckBoxBonus->Checked();
  s.click(f.CheckBoxBonus);
  // The search makes the record current again, so the next line reads the settings of period 1 for
  // this service.
  ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
  EXPECT_EQ(RelationPeriodeServiceCourante().PrendreEnCompteBonus != 0, !avant);
  EXPECT_EQ(f.CheckBoxBonus->Checked(), !avant);
  s.click(f.CheckBoxOptionnel);
  ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
  EXPECT_NE(RelationPeriodeServiceCourante().DevoirsOptionnels, 0);
}

// The general coefficient and a weight typed over their panels are written for the period.
TEST_F(FicheServiceEssai, CoefficientsTypedOverTheirPanels) {
  EcrireParametresServiceVisibles(true);
  EcrireModeFicheDetache(true);
  ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
  // Coefficients hold the whole part times 256 plus the hundredths: 2 * 256 shows as "2,00", and 2
  // * 256 + 50 as "2,50" in the class period test.
  ASSERT_TRUE(ModifierCoefficientMeilleureNoteRelationPeriodeService(2 * 256));
  ActualiserFicheService();
  ASSERT_NE(FicheParametresService, nullptr);
  s.processMessages();
  TFicheService& f = *FicheParametresService;
  EXPECT_EQ(f.PanelCoeffHaute->Caption(), "2,00");
  // Stops here if the panel is disabled, since the click below would then have no entry to open.
  ASSERT_TRUE(f.PanelCoeffHaute->Enabled());
  // Queued before the click because the click returns after the entry has ended; the pending count
  // is checked straight after it.
  s.script("poids", [](TSessionHeadless& x) {
    x.typeText("3");
    x.key(VK_RETURN);
  });
  s.click(f.PanelCoeffHaute);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
  EXPECT_EQ(RelationPeriodeServiceCourante().CoefficientMeilleureNote, 3 * 256);
  EXPECT_EQ(f.PanelCoeffHaute->Caption(), "3,00");

  s.script("coefficient", [](TSessionHeadless& x) {
    x.typeText("2");
    x.key(VK_RETURN);
  });
  s.click(f.PanelCoefficient);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // The weight above is checked straight after its click, but the general coefficient is checked
  // once the list has been refilled and the sheet refreshed, so the caption comes from the stored
  // value.
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  ResynchroniserSelectionServices();
  ActualiserFicheService();
  EXPECT_EQ(f.PanelCoefficient->Caption(), "2,00");
}

// The year with one class in trimesters: a period coefficient typed over its panel is the class's
// for that period; the value typed again writes nothing and reports nothing.
TEST_F(FicheServiceEssai, ClassPeriodCoefficientTypedOverItsPanel) {
  EcrireParametresServiceVisibles(true);
  EcrireModeFicheDetache(true);
  SelectionnerPeriode(1, 0);
  // The period coefficients belong to a class, so the class must be selected in the side list
  // besides choosing the year.
  AjouterDansListeNumeros(classe, ListesAnnexes[GenreListeServicesClasses].Selection);
  ActualiserFicheService();
  ASSERT_NE(FicheParametresService, nullptr);
  s.processMessages();
  TFicheService& f = *FicheParametresService;
  ASSERT_TRUE(f.PanelPeriodeClasse->Visible());
  // The array counts from 0 and periods from 1, so CoeffT[1] is the panel of period 2.
  ASSERT_TRUE(f.CoeffT[1]->Visible());
  EXPECT_EQ(f.CoeffT[1]->Caption(), "1,00");
  s.script("coefficient", [](TSessionHeadless& x) {
    x.typeText("2,5");
    x.key(VK_RETURN);
  });
  s.click(f.CoeffT[1]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // "2,5" becomes 2 * 256 + 50 = 562 for period 2, while period 1 keeps 256, that is 1,00.
  EXPECT_EQ(DonnerValeurPeriodeDeClasse(classe, 2), 2 * 256 + 50);
  EXPECT_EQ(DonnerValeurPeriodeDeClasse(classe, 1), 256);
  EXPECT_EQ(f.CoeffT[1]->Caption(), "2,50");
  // Return alone validates the value the entry opened with, so the coefficient is unchanged.
  s.script("meme valeur", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  s.click(f.CoeffT[1]);
  EXPECT_EQ(s.pendingScripts(), 0u);  // no message box waits for an answer
  EXPECT_EQ(DonnerValeurPeriodeDeClasse(classe, 2), 2 * 256 + 50);
  // The side list selection is shared between tests and TearDown does not reset it by name, so it
  // is emptied here.
  ReinitialiserListeNumeros(ListesAnnexes[GenreListeServicesClasses].Selection);
}

// The first trimester, and the year with 6A selected in the side list: only the year shows the
// class's period coefficients.
TEST_F(FicheServiceEssai, Snapshot) {
  EcrireParametresServiceVisibles(true);
  EcrireModeFicheDetache(true);
  // The order of the cases matters: the year and the class selection are set in the second pass
  // and not undone in between, so the trimester must come first.
  const struct {
    bool annee;
    const char* image;
  } cas[] = {{false, "fiche_service"}, {true, "fiche_service_annee"}};
  for (const auto& c : cas) {
    // Adds the image name to a failure message, which tells the two passes apart.
    SCOPED_TRACE(c.image);
    if (c.annee) {
      SelectionnerPeriode(1, 0);
      AjouterDansListeNumeros(classe, ListesAnnexes[GenreListeServicesClasses].Selection);
    }
    ActualiserFicheService();
    ASSERT_NE(FicheParametresService, nullptr);
    // Pending messages are handled before the comparison, so the image shows the refreshed sheet.
    s.processMessages();
    EXPECT_EQ(FicheParametresService->PanelPeriodeClasse->Visible(), c.annee);
    VerifierImageReference(s, *FicheParametresService, c.image);
  }
  ReinitialiserListeNumeros(ListesAnnexes[GenreListeServicesClasses].Selection);
}

}  // namespace
}  // namespace korvale
