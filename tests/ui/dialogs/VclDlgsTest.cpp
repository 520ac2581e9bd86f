/*
 * Tests file and folder dialogs that add their own panels, options and buttons to the standard
 * window, on a real temporary folder created for each test. Execute returns only when its window
 * closes, so what the user does is queued first with s.script; the scripts are used in order, each
 * by the next window or entry that opens. Expectations inside a script check the open window, and
 * those after Execute check the result. A script that did not run would hide its expectations, so
 * several tests end by checking that none is pending.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/LumPanel.h"
#include "ui/dialogs/VclDlgs.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test: "Lycee.KOR", "Ecole.KOR", "notes.txt", "copie.qzt" and the
// sub-folders "Copies" and "Sauvegardes".
class DialoguesTest : public ::testing::Test {
 protected:
  DialoguesTest() {
    racine = fs::temp_directory_path() / ("korvale_vcldlgs_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(racine);
    fs::create_directories(racine / "Copies");
    fs::create_directories(racine / "Sauvegardes");
    // Each temporary stream closes at the end of its statement, so the files are complete before a
    // dialog lists them.
    for (const char* n : {"Lycee.KOR", "Ecole.KOR", "notes.txt", "copie.qzt"}) std::ofstream(racine / n) << "x";
  }
  ~DialoguesTest() override {
    std::error_code ec;
    // The error code form does not throw, which matters in a destructor.
    fs::remove_all(racine, ec);
  }
  // Normalised so that it can be compared as text with the paths the dialogs return.
  std::string chemin(const std::string& n = "") const { return (racine / n).lexically_normal().string(); }
  // Clicks the row of a name in the dialog's list.
  static void ChoisirDansListe(TSessionHeadless& x, const std::string& nom) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    for (int32_t i = 0; i < liste.Count(); ++i)
      if (liste.Items()[static_cast<size_t>(i)] == nom) {
        // The row's rectangle is asked for at the time of the click; 3 pixels below its top is
        // inside the row.
        x.click(&liste, {40, liste.ItemRect(i).Top + 3});
        return;
      }
    // Records the failure without leaving the script, so the steps that close the window still run
    // and Execute can return.
    ADD_FAILURE() << nom << " is not listed";
  }
  fs::path racine;
  TSessionHeadless s;
};

TEST(NomArchive, TheRealExtensionGoesBetweenBrackets) {
  struct Cas {
    const char* base;
    const char* archive;
  } cas[] = {
      {"/d/Lycee.KOR", "/d/Lycee(KOR).zip"},
      {"/d/Base.KORX", "/d/Base(KORX).zip"},
      {"/d/Base", "/d/Base.zip"},
      {"/d/Ecole.2024.KOR", "/d/Ecole.2024(KOR).zip"},
  };
  // Only the last extension goes between brackets: "Ecole.2024.KOR" keeps ".2024" in its name.
  // Without an extension there are no brackets.
  for (const Cas& c : cas) EXPECT_EQ(NomArchiveBase(c.base), c.archive) << c.base;
}

TEST_F(DialoguesTest, TheOptionCountIsBoundedAndSizesTheMiddlePanel) {
  TCheckBoxOpenDialog d(nullptr);
  d.InitialDir = racine.string();
  d.SetNombreDeParametre(12);
  // 12 is cut to 10, the number of options the dialog holds.
  EXPECT_EQ(d.NombreDeParametre(), 10u);
  d.SetNombreDeParametre(0);
  s.script("aucune option", [&](TSessionHeadless& x) {
    // The height is 20 for each option plus 30, so 30 remain with no option.
    EXPECT_EQ(d.PanelMilieuConteneur()->Height(), 30);
    // The middle panel belongs to the window only while it is open; after Execute it has no parent
    // again. The top panel is not used by this dialog.
    EXPECT_EQ(d.PanelMilieuConteneur()->Parent(), x.topModalForm());
    EXPECT_EQ(d.PanelHautConteneur()->Parent(), nullptr);
    for (int32_t i = 1; i <= 10; ++i) EXPECT_FALSE(d.Parametre(i)->Visible()) << i;
    x.click("Cancel");
  });
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(d.PanelMilieuConteneur()->Parent(), nullptr);
}

TEST_F(DialoguesTest, FourOptionsAreShownAndReadAfterTheChoice) {
  TCheckBoxOpenDialog d(nullptr);
  d.InitialDir = racine.string();
  d.Filter = "Bases (*.KOR)|*.KOR";
  const char* options[] = {"MEF", "Enseignants", "Classe", "Services"};
  for (int32_t i = 1; i <= 4; ++i) d.Parametre(i)->SetCaption(options[i - 1]);
  int notifications = 0;
  // Each notification appends its digit, so 12 shows that both fired once and in order. A repeat
  // of the first would give 112.
  d.OnNotification1 = [&](TComponent*) { notifications = notifications * 10 + 1; };
  d.OnNotification2 = [&](TComponent*) { notifications = notifications * 10 + 2; };
  s.script("choisir", [&](TSessionHeadless& x) {
    EXPECT_EQ(notifications, 12);
    // SetNombreDeParametre is not called here, and four options are expected: 20 * 4 + 30 = 110.
    EXPECT_EQ(d.PanelMilieuConteneur()->Height(), 20 * 4 + 30);
    EXPECT_TRUE(d.Parametre(4)->Visible());
    EXPECT_FALSE(d.Parametre(5)->Visible());
    EXPECT_EQ(d.Parametre(3)->Top(), 60);
    EXPECT_EQ(d.Parametre(1)->Width(), d.GroupBoxParametre->Width() - 15);
    // Only the text shown changes. The file chosen below is still found in the test folder, as the
    // expected FileName shows.
    x.find<TEdit>("Dossier").SetText("/home/ecole/Bases");   // the test folder's name varies
    VerifierImageReference(x, *x.topModalForm(), "dialogue_options");
    x.click(d.Parametre(2));
    ChoisirDansListe(x, "Lycee.KOR");
    x.click("OK");
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, chemin("Lycee.KOR"));
  // The options keep their state once the window is closed, so the caller can read them after
  // Execute.
  EXPECT_FALSE(d.Parametre(1)->Checked());
  EXPECT_TRUE(d.Parametre(2)->Checked());
}

TEST_F(DialoguesTest, BrowsingABaseProposesItsArchiveInTheSameFolder) {
  TParametreZipSaveDialog d(nullptr);
  d.InitialDir = chemin("Sauvegardes");
  s.script("parcourir", [&](TSessionHeadless& x) {
    EXPECT_EQ(d.Parametre(1)->Caption(), "Avec les photos");
    EXPECT_EQ(d.GroupBoxParametre->Caption(), "Options de compactage");
    EXPECT_EQ(d.LabelBase->Top(), 5);
    // The click opens a second window, handled by the script "la base". It returns when that
    // window closes, so the lines below already see the chosen base.
    x.click(d.BoutonParcourir);
    EXPECT_EQ(d.PanelFichier->Caption(), " " + chemin("Ecole.KOR"));
    // The field shows the bare archive name, while FileName gives the full path after validation.
    EXPECT_EQ(x.find<TEdit>("NomFichier").Text(), "Ecole(KOR).zip");
    x.click("OK");
  });
  s.script("la base", [&](TSessionHeadless& x) {
    TCustomForm* f = x.topModalForm();
    // The browse window is expected with its left edge at the middle of the screen and its top a
    // quarter of the way down.
    EXPECT_EQ(f->Left(), Screen().Width / 2);
    EXPECT_EQ(f->Top(), Screen().Height / 4);
    // The base lies in the test folder and the dialog started in "Sauvegardes". This difference
    // shows that the archive goes beside the base and not into the starting folder.
    x.find<TEdit>("NomFichier").SetText(chemin("Ecole.KOR"));
    x.click("OK");
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, chemin("Ecole(KOR).zip"));
  EXPECT_TRUE(d.ParcourirOpenDialog->Options & ofEnableSizing);
}

TEST_F(DialoguesTest, TheFolderPickerReturnsTheSelectedSubFolderOrTheShownOne) {
  // Kept to check at the end that browsing has not changed the process's current folder.
  const fs::path avant = fs::current_path();
  TChoixRepertoireDialog d(nullptr);
  d.InitialDir = racine.string();
  d.LabelToButtonAction = "Choisir";
  s.script("un sous-dossier", [&](TSessionHeadless& x) {
    // The action button takes the place of the usual OK, including its role as default button.
    EXPECT_FALSE(x.find("OK").Visible());
    EXPECT_EQ(x.find("ButtonAction").Caption(), "Choisir");
    EXPECT_TRUE(x.find<TButton>("ButtonAction").Default());
    ChoisirDansListe(x, "Copies");
    x.click("ButtonAction");
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FullPath(), chemin("Copies"));
  // The same dialog is run again with nothing selected. It opens on the initial folder, not on
  // "Copies", and returns it with a final slash, which a selected sub-folder does not have.
  s.script("le dossier montre", [&](TSessionHeadless& x) { x.click("ButtonAction"); });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FullPath(), racine.string() + "/");
  EXPECT_EQ(fs::current_path(), avant);
}

TEST_F(DialoguesTest, TheActionButtonIsDisabledForAMissingFolder) {
  TChoixRepertoireDialog d(nullptr);
  d.InitialDir = chemin("Copies");
  fs::create_directories(racine / "Copies" / "Classe");
  s.script("le dossier disparait", [&](TSessionHeadless& x) {
    EXPECT_TRUE(x.find("ButtonAction").Enabled());
    // The folder goes while the window is open, so the list still shows "Classe". Selecting it
    // makes the dialog look at the disk again and disable the button.
    fs::remove_all(racine / "Copies");
    ChoisirDansListe(x, "Classe");
    EXPECT_FALSE(x.find("ButtonAction").Enabled());
    x.click("ButtonAction");   // disabled: nothing happens
    x.click("Cancel");
  });
  EXPECT_FALSE(d.Execute());
}

TEST_F(DialoguesTest, TheCopiesPickerDimsItsFilesAndRefusesABadStartNumber) {
  TChoixRepTavisendDialog d(nullptr, 12);
  d.InitialDir = racine.string();
  // Five scripts are queued here and they nest. This one opens the number entry twice: "abc"
  // answers the first and "format non valide" closes the warning it causes, then "5" answers the
  // second. "toujours ouvert" is left for the same window after its refused close.
  s.script("options", [&](TSessionHeadless& x) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    std::vector<std::string> vus(liste.Items().begin(), liste.Items().end());
    // Sub-folders come first, then the one file ending in .qzt; the bases and the text file are
    // left out.
    EXPECT_EQ(vus, (std::vector<std::string>{"Copies", "Sauvegardes", "copie.qzt"}));
    EXPECT_EQ(x.find("ButtonAction").Caption(), "Générer");
    EXPECT_FALSE(d.PanelNumeroDepart->Enabled());
    EXPECT_EQ(d.PanelNumeroDepart->Caption(), " 2");
    // The start number can be edited only with this choice, so its panel is disabled until the
    // click.
    x.click(d.RadioRenumerotation);
    EXPECT_TRUE(d.PanelNumeroDepart->Enabled());
    x.click(d.PanelNumeroDepart);   // "abc": refused
    // The refused text leaves the former number in place. The leading space is part of the
    // caption.
    EXPECT_EQ(d.PanelNumeroDepart->Caption(), " 2");
    x.click(d.PanelNumeroDepart);   // "5": kept
    EXPECT_EQ(d.PanelNumeroDepart->Caption(), " 5");
    x.click(d.CheckEnvoyerParEmail);
    EXPECT_FALSE(d.MemoMessageEmail->Enabled());
    x.topModalForm()->Close();   // the window's close request is refused
  });
  s.script("abc", [](TSessionHeadless& x) {
    x.typeText("abc");
    x.key(VK_RETURN);
  });
  s.script("format non valide", [](TSessionHeadless& x) {
    EXPECT_EQ(x.topModalForm()->Caption(), "Avertissement");
    x.click("OK");
  });
  s.script("5", [](TSessionHeadless& x) {
    x.typeText("5");
    x.key(VK_RETURN);
  });
  s.script("toujours ouvert", [&](TSessionHeadless& x) {
    // With the file selected, the result is the folder shown, final slash included, as if nothing
    // had been selected.
    ChoisirDansListe(x, "copie.qzt");   // a file is never chosen
    x.click("ButtonAction");
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FullPath(), racine.string() + "/");
  EXPECT_TRUE(d.RadioRenumerotation->Checked());
  EXPECT_FALSE(d.CheckEnvoyerParEmail->Checked());
  // Proves that all five scripts ran, and so that the window was still open after its close
  // request.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The archive dialog as designed: the base's label, value and browse button above the files, the
// compacting options below.
TEST_F(DialoguesTest, TheArchiveDialogShowsItsBaseAndOptionsWhereDesigned) {
  TParametreZipSaveDialog d(nullptr);
  d.InitialDir = chemin("Sauvegardes");
  s.script("options", [&](TSessionHeadless& x) {
    // Replaced before the image is taken and followed by Cancel, so the invented folder is not
    // used for anything else.
    x.find<TEdit>("Dossier").SetText("/home/ecole/Sauvegardes");   // the test folder's name varies
    VerifierImageReference(x, *x.topModalForm(), "dialogue_archive");
    x.click("Cancel");
  });
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The copies picker's options as designed: the title above the list, the numbering choices, the
// start number beside the second one, the e-mail box and its message below.
TEST_F(DialoguesTest, TheCopiesPickerShowsItsOptionsWhereDesigned) {
  TChoixRepTavisendDialog d(nullptr, 12);
  d.InitialDir = racine.string();
  // Nothing is clicked before the image, so it shows the options in their initial state.
  s.script("options", [&](TSessionHeadless& x) {
    x.find<TEdit>("Dossier").SetText("/home/ecole/Copies");   // the test folder's name varies
    VerifierImageReference(x, *x.topModalForm(), "dialogue_copies");
    x.click("Cancel");
  });
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
