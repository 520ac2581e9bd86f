/*
 * Drives two entry windows of the import: one picks a base file and ticks the kinds of data to
 * take, the other shows a notice and goes on to the import assistant. A test that shows a window
 * queues its scripts or clicks first, because ShowModal returns only when they have closed it. The
 * fixture gives each test its own folder and a settings store inside it, so that the session's
 * last import folder can be written and read back without touching real settings.
 */
#include "exchange/bases/windows/FichesEntreeImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/bases/FicheBasesGEP1.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class FichesEntreeImport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test runs going on at the same time apart, and the removal clears
    // what an interrupted run with the same number may have left.
    dossier = fs::temp_directory_path() / ("entree-import-" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier / "bases");
    std::ofstream(dossier / "bases" / "Autre.KOR") << "x";
    registre = std::make_unique<TBaseRegistre>(dossier / "registre");
    InitialiserRegistreProduit(
        [](TInfosProduit& i) {
          i.nom = "KORVALE Radirir";
          i.majeur = 10;
        },
        20, registre.get());
  }
  void TearDown() override {
    // The product's settings are released while the store behind them still exists, and before the
    // folder that holds the store is removed.
    LibererRegistreProduit();
    fs::remove_all(dossier);
  }
  fs::path dossier;
  std::unique_ptr<TBaseRegistre> registre;
  TSessionHeadless s;
};

TEST_F(FichesEntreeImport, ImportDonnees_BrowseThenTickedBoxesGiveTheirTables) {
  TFicheImportDonnees f(nullptr);
  EXPECT_FALSE(ControleFiche<TButton>(f, "BtnValider").Enabled());
  // Seven boxes of 17 pixels: 7 * 20 + 40; the window's client area adds the file box, the buttons
  // and 30, and the data box ends above the button bar.
  const TGroupBox& donnees = ControleFiche<TGroupBox>(f, "GroupBoxDonnees");
  EXPECT_EQ(donnees.Height(), 180);
  EXPECT_EQ(f.ClientHeight(), 60 + 180 + 41 + 30);
  EXPECT_LE(donnees.Top() + donnees.Height(), ControleFiche<TPanel>(f, "PanelBoutons").Top());
  // Written after the window was built, so the dialogue finds this folder only if the window reads
  // the session value when the browse button is clicked.
  EcrireValeurSession("Base d 'import", (dossier / "bases").string() + "/");
  const std::string choisi = (dossier / "bases" / "Autre.KOR").string();
  s.script("fiche", [&](TSessionHeadless& x) {
    // This click opens the file dialogue, which the second script answers; the checks below it run
    // once a file has been chosen.
    x.click("BtnParcourir");
    EXPECT_TRUE(ControleFiche<TButton>(f, "BtnValider").Enabled());
    EXPECT_EQ(ControleFiche<TLabel>(f, "LabelNomFichier").Caption(), choisi);
    x.click("CBInternetAliment");
    x.click("CBSMSType");
    x.click("BtnValider");
  });
  s.script("dialogue", [&](TSessionHeadless& x) {
    EXPECT_EQ(fs::path(f.DialogueImport().Dossier()), dossier / "bases");
    x.find<TEdit>("NomFichier").SetText("Autre.KOR");
    x.click("OK");
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(s.failures().empty());
  EXPECT_EQ(f.NomFichier(), choisi);
  EXPECT_EQ(f.Selection(), (std::set<std::string>{".IAL", ".STY"}));
  EXPECT_EQ(LireValeurSession("Base d 'import"), (dossier / "bases").string() + "/");
}

// Ticking a box is not a condition for validating: the chosen file is enough. The dialogue gets a
// full path here, as no last folder was stored.
TEST_F(FichesEntreeImport, ImportDonnees_NoBoxTickedGivesAnEmptySet) {
  TFicheImportDonnees f(nullptr);
  s.script("fiche", [&](TSessionHeadless& x) {
    x.click("BtnParcourir");
    x.click("BtnValider");
  });
  s.script("dialogue", [&](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText((dossier / "bases" / "Autre.KOR").string());
    x.click("OK");
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_TRUE(f.Selection().empty());
}

TEST_F(FichesEntreeImport, Notice_KindThreeHidesTheSecondLine) {
  TFicheMessageConstruireBaseLum f(nullptr, 3);
  const TLabel& l1 = ControleFiche<TLabel>(f, "LabelMessage1");
  const TLabel& l2 = ControleFiche<TLabel>(f, "LabelMessage2");
  const TLabel& l3 = ControleFiche<TLabel>(f, "LabelMessage3");
  EXPECT_EQ(l1.Top(), 15);
  EXPECT_FALSE(l2.Visible());
  EXPECT_EQ(l3.Top(), l1.Top() + l1.Height() + 10);
}

TEST_F(FichesEntreeImport, Notice_ContinueOpensTheAssistantOfTheKind) {
  TFicheMessageConstruireBaseLum f(nullptr, 2);
  EXPECT_TRUE(ControleFiche<TLabel>(f, "LabelMessage2").Visible());
  VerifierImageReference(s, f, "message_construire_base_lum");

  int genreVu = -1;
  AfficherAssistantImport().Installer("essai", [&](TFicheBasesGEP1& assistant) {
    genreVu = assistant.Genre();
    return false;  // the assistant closed by the script without importing
  });
  s.scriptClick("BtnValiderConstruire");
  // False is the handler's own answer passed on, not a sign that the assistant failed to open.
  EXPECT_FALSE(AfficherMessageConstruireBaseLum(5, dossier.string()));
  EXPECT_EQ(genreVu, 5);
  EXPECT_EQ(TypeImportBase(), 5);

  // Back to a value no kind uses, so that the check after the cancel shows the handler was not
  // called.
  genreVu = -1;
  s.scriptClick("BtnAnnulerFermer");
  EXPECT_FALSE(AfficherMessageConstruireBaseLum(6, dossier.string()));
  EXPECT_EQ(genreVu, -1);
  AfficherAssistantImport().Retirer("essai");
}

}  // namespace
}  // namespace korvale
