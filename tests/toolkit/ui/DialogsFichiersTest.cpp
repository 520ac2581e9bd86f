/*
 * Drives the file, folder, picture and colour dialogs through a headless session and checks what
 * they show and return. In the dialog tests the session comes first, scripts are queued on it, and
 * only then is the blocking Execute or SelectDirectory called. A modal wait takes the oldest
 * queued script, so a message opened by a click in one script is answered by the next script,
 * after which the first resumes. A dialog still open when its script ends takes the following one.
 * The file tests work in a scratch folder built and removed by Dossier, which also supplies the
 * expected paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ImagesDeTest.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/DialogsCouleur.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test: sub-folders, files of several kinds, a hidden file.
struct Dossier {
  fs::path racine;
  // Needs a running test, because current_test_info() is null outside one.
  Dossier() {
    // The process number keeps runs of other work trees apart.
    racine = fs::temp_directory_path() / ("korvale_dlg_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process number may have left, so the listings
    // checked below start from known contents.
    fs::remove_all(racine);
    // The folders must exist before the loop writes Archives/Ancien.kor: an ofstream creates no
    // folder and would fail silently.
    fs::create_directories(racine / "Archives");
    fs::create_directories(racine / "bases");
    for (const char* n : {"Lycee.KOR", "notes.txt", "Zèbre.kor", ".cache.kor", "Archives/Ancien.kor"})
      std::ofstream(racine / n) << "x";
  }
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  ~Dossier() {
    std::error_code ec;
    fs::remove_all(racine, ec);
  }
  // Normalises the text only, so the file need not exist. "Archives/../notes.txt" becomes
  // "notes.txt" under the root, the form in which the dialogs return their names.
  std::string operator/(const std::string& n) const { return (racine / n).lexically_normal().string(); }
};

TEST(DialogsFichiers, FiltersAndMasks) {
  // The parts between bars are read in pairs, label then masks. Five parts give two pairs, and the
  // last label, having no mask, is dropped.
  auto f = AnalyserFiltre("Bases (*.kor)|*.kor|Tous (*.jpg;*.jpeg;*.gif)|*.jpg; *.jpeg;*.gif|Incomplet");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].first, "Tous (*.jpg;*.jpeg;*.gif)");
  // The rules covered: case is ignored even on accented letters, blanks around a semicolon do not
  // count, *.* also takes a name without a dot, ? stands for exactly one character, and an empty
  // mask matches nothing.
  const std::tuple<const char*, const char*, bool> Cas[] = {
      {"Lycee.KOR", "*.kor", true},       {"photo.JPEG", "*.jpg; *.jpeg;*.gif", true},
      {"photo.jpg.txt", "*.jpg", false},  {"Élève.TXT", "élève.*", true},
      {"LISEZMOI", "*.*", true},          {"a1.kor", "a?.kor", true},
      {"a12.kor", "a?.kor", false},       {"notes.txt", "", false},
  };
  for (const auto& [nom, masque, attendu] : Cas) EXPECT_EQ(CorrespondMasque(nom, masque), attendu) << nom << " " << masque;
}

TEST(DialogsFichiers, OpenDialogListsFoldersAndFilteredFilesAndReturnsThePickedFile) {
  TSessionHeadless s;
  Dossier d;
  TOpenDialog dlg(nullptr);
  dlg.InitialDir = d.racine.string();
  dlg.Filter = "Bases (*.kor)|*.kor|Tous les fichiers (*.*)|*.*";
  // Added with |= so that the default options stay set.
  dlg.Options |= ofFileMustExist;
  // The handlers capture these counters by reference and they are not reset between runs, so later
  // checks see totals.
  int dossiersChanges = 0, montre = 0, ferme = 0;
  dlg.OnFolderChange = [&](TComponent*) { ++dossiersChanges; };
  dlg.OnShow = [&](TComponent*) { ++montre; };
  dlg.OnClose = [&](TComponent*) { ++ferme; };
  s.script("pick Zèbre.kor", [&](TSessionHeadless& x) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    // Folders come first and are not filtered. notes.txt fails the mask, while .cache.kor would
    // pass it but is left out as hidden.
    EXPECT_EQ(liste.Items(), (std::vector<std::string>{"Archives", "bases", "Lycee.KOR", "Zèbre.kor"}));
    EXPECT_EQ(x.find<TEdit>("Dossier").Text(), d.racine.lexically_normal().string());
    x.snapshot(*x.topModalForm(), test::CheminTemporaire("korvale_ui_opendialog.png"));
    // Row numbers count the folders too, so row 3 is Zèbre.kor. The point lies 3 pixels below the
    // top of the row to land inside it.
    x.click(&liste, {40, liste.ItemRect(3).Top + 3});
    EXPECT_EQ(x.find<TEdit>("NomFichier").Text(), "Zèbre.kor");
    EXPECT_EQ(dlg.Selection(), "Zèbre.kor");
    x.click("OK");
  });
  // The script runs inside this call, so its checks are made before Execute returns.
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, d / "Zèbre.kor");
  EXPECT_EQ(dlg.Files, std::vector<std::string>{dlg.FileName});
  EXPECT_EQ(montre, 1);
  EXPECT_EQ(ferme, 1);
  // The form exists only while the dialog is up; controls found in a script must not be used after
  // this point.
  EXPECT_EQ(dlg.Form(), nullptr);

  // Into a folder by double click, the other filter, back up, then a typed relative name.
  s.script("browse", [&](TSessionHeadless& x) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    x.doubleClick(&liste, {40, liste.ItemRect(0).Top + 3});
    EXPECT_EQ(dlg.Dossier(), d / "Archives");
    EXPECT_EQ(liste.Items(), std::vector<std::string>{"Ancien.kor"});
    x.key(VK_BACK);
    EXPECT_EQ(dlg.Dossier(), d.racine.lexically_normal().string());
    x.doubleClick(&liste, {40, liste.ItemRect(0).Top + 3});
    x.click("DossierParent");
    auto& types = x.find<TComboBox>("Types");
    EXPECT_EQ(types.Text(), "Bases (*.kor)");
    // The Down key goes to the focused control, so the combo needs the focus first or the filter
    // would not change.
    types.SetFocus();
    x.key(VK_DOWN);
    // FilterIndex counts from 1, so 2 is the *.* filter. The list then holds two folders and three
    // files.
    EXPECT_EQ(dlg.FilterIndex, 2);
    EXPECT_EQ(liste.Count(), 5);   // the hidden file stays hidden
    // A relative name is resolved against the folder shown, then normalised, which is why the
    // result has no trace of Archives.
    x.find<TEdit>("NomFichier").SetText("Archives/../notes.txt");
    x.key(VK_RETURN);
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, d / "notes.txt");
  // Archives, back, Archives, back: four moves over the two runs. Showing the starting folder does
  // not count as a change.
  EXPECT_EQ(dossiersChanges, 4);

  // A missing file is refused with a message, then Cancel keeps the previous name.
  s.script("missing file", [](TSessionHeadless& x) {
    x.find<TEdit>("NomFichier").SetText("absent.kor");
    // This click opens the message and returns only once the script queued below has closed it.
    x.click("OK");
    EXPECT_NE(x.topModalForm()->Name(), "MessageDlg");   // still the dialog after the message
    x.click("Cancel");
  });
  s.script("message", [](TSessionHeadless& x) {
    EXPECT_NE(x.find("Message").Caption().find("absent.kor"), std::string::npos);
    x.click("OK");
  });
  std::string avant = dlg.FileName;
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, avant);
  // Nothing left in the queue proves that the message really appeared and took its script.
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(s.failures().empty());
}

TEST(DialogsFichiers, OpenDialogTakesSeveralFilesWhenAllowed) {
  TSessionHeadless s;
  Dossier d;
  TOpenDialog dlg(nullptr);
  dlg.InitialDir = d.racine.string();
  // The capital mask still takes Zèbre.kor, which makes four rows with the two folders.
  dlg.Filter = "LettresType|*.KOR";
  dlg.Options |= ofAllowMultiSelect | ofFileMustExist;
  s.script("ctrl+click two files, shift+click a range", [&](TSessionHeadless& x) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    // A failed ASSERT here leaves the script only, not the test, as the lambda is a function of
    // its own.
    ASSERT_EQ(liste.Count(), 4);
    x.click(&liste, {40, liste.ItemRect(2).Top + 3});
    x.click(&liste, {40, liste.ItemRect(3).Top + 3}, mbLeft, ssCtrl);
    EXPECT_EQ(liste.SelCount(), 2);
    // With several files the name field puts each one in quotes, separated by a blank; a single
    // name stands bare.
    EXPECT_EQ(x.find<TEdit>("NomFichier").Text(), "\"Lycee.KOR\" \"Zèbre.kor\"");
    x.advance(600);   // not a double click
    x.click(&liste, {40, liste.ItemRect(3).Top + 3}, mbLeft, ssCtrl);   // off again
    EXPECT_EQ(liste.SelCount(), 1);
    // From the line last clicked (3) up to 0; the folders of the range are not files.
    x.click(&liste, {40, liste.ItemRect(0).Top + 3}, mbLeft, ssShift);
    // The selection counts rows, folders included, so it is 4 while the name field lists two
    // files.
    EXPECT_EQ(liste.SelCount(), 4);
    EXPECT_EQ(x.find<TEdit>("NomFichier").Text(), "\"Lycee.KOR\" \"Zèbre.kor\"");
    // A refusal leaves the dialog open, so the same script can type another list and press OK
    // again.
    x.find<TEdit>("NomFichier").SetText("\"Lycee.KOR\" \"absent.kor\"");
    x.click("OK");   // one is missing: refused
    x.find<TEdit>("NomFichier").SetText("\"Lycee.KOR\" \"Archives/Ancien.kor\"");
    x.click("OK");
  });
  // Answers the message about absent.kor. It is queued second because the dialog itself takes the
  // first script.
  s.scriptClick("OK");
  ASSERT_TRUE(dlg.Execute());
  // Files keeps the typed order, and a quoted name may lead into a sub-folder. FileName is the
  // first entry.
  EXPECT_EQ(dlg.Files, (std::vector<std::string>{d / "Lycee.KOR", d / "Archives/Ancien.kor"}));
  EXPECT_EQ(dlg.FileName, d / "Lycee.KOR");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(DialogsFichiers, SaveDialogAddsTheExtensionAsksBeforeReplacingAndCarriesTheCallersPanels) {
  TSessionHeadless s;
  Dossier d;
  TForm* proprietaire = new TForm(&Application());
  proprietaire->SetName("Proprietaire");
  TPanel* haut = new TPanel(proprietaire);
  haut->SetName("MonConteneurHaut");
  haut->SetParent(proprietaire);
  // Explicit bounds, so that the test can tell afterwards whether the dialog gave them back.
  haut->SetBounds(0, 0, 100, 50);
  TPanel* milieu = new TPanel(proprietaire);
  milieu->SetName("MonConteneurMilieu");
  milieu->SetParent(proprietaire);
  milieu->SetHeight(80);
  TCheckBox* option = new TCheckBox(proprietaire);
  option->SetName("Parametre01");
  option->SetCaption("Avec les photos");
  option->SetParent(milieu);
  option->SetBounds(10, 20, 200, 17);
  TSaveDialog dlg(nullptr);
  dlg.InitialDir = d.racine.string();
  dlg.DefaultExt = "kor";
  dlg.Filter = "Bases (*.kor)|*.kor";
  dlg.Options |= ofOverwritePrompt;
  dlg.PanelHaut = haut;
  dlg.PanelMilieu = milieu;
  s.script("existing name: refuse to replace", [&](TSessionHeadless& x) {
    TCustomForm* f = x.topModalForm();
    EXPECT_EQ(f->Name(), "SaveDialog");
    // The dialog borrows the caller's panels: they become its children for the length of Execute
    // and return to their former parent afterwards.
    EXPECT_EQ(haut->Parent(), f);
    EXPECT_EQ(milieu->Parent(), f);
    // The panels stand above the folder line and below the list, as wide as the dialog's inside.
    EXPECT_LT(haut->Top() + haut->Height(), x.find("Dossier").Top());
    auto& liste = x.find("Fichiers");
    EXPECT_GE(milieu->Top(), liste.Top() + liste.Height());
    EXPECT_EQ(haut->Width(), f->ClientWidth() - 16);
    x.snapshot(*f, test::CheminTemporaire("korvale_ui_savedialog.png"));
    x.click(option);
    x.find<TEdit>("NomFichier").SetText("Lycee.KOR");
    x.click("OK");
  });
  // After No the save dialog is still open with its first script finished, so it goes on to the
  // script that types a new name.
  s.script("no", [](TSessionHeadless& x) { x.click("No"); });
  s.script("a new name", [](TSessionHeadless& x) {
    // No extension is typed, so DefaultExt is appended: "bases/Ecole(KOR)" gives
    // "bases/Ecole(KOR).kor". That file does not exist, hence no question about replacing.
    x.find<TEdit>("NomFichier").SetText("bases/Ecole(KOR)");
    x.click("OK");
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, d / "bases/Ecole(KOR).kor");
  EXPECT_FALSE(fs::exists(dlg.FileName));   // a dialog names a file, it never makes one
  EXPECT_TRUE(option->Checked());
  EXPECT_EQ(haut->Parent(), proprietaire);
  EXPECT_EQ(milieu->Parent(), proprietaire);
  // The dialog had widened the panel to its own inside, so this shows that the size is restored
  // along with the parent.
  EXPECT_EQ(haut->BoundsRect(), Bounds(0, 0, 100, 50));

  // Replacing is accepted with Yes; OnCanClose may still refuse.
  int refus = 1;
  // With refus at 1 the first call compares 1 <= 0 and refuses, leaving 0; the second compares 0
  // <= 0 and accepts.
  dlg.OnCanClose = [&](TComponent*, bool& ok) { ok = refus-- <= 0; };
  s.script("twice", [](TSessionHeadless& x) {
    // A full path is accepted as well. The folder field must show the root again here, although
    // the last file chosen was in bases.
    x.find<TEdit>("NomFichier").SetText(x.find<TEdit>("Dossier").Text() + "/Lycee.KOR");
    x.click("OK");
    x.click("OK");
  });
  // Each OK click asks about replacing before OnCanClose is consulted, so the refused first click
  // uses up a Yes too.
  s.script("yes", [](TSessionHeadless& x) { x.click("Yes"); });
  s.script("yes again", [](TSessionHeadless& x) { x.click("Yes"); });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, d / "Lycee.KOR");
  // A panel stays with its owner even when the dialog's wait fails.
  EXPECT_THROW(dlg.Execute(), EAttenteSansScript);
  EXPECT_EQ(haut->Parent(), proprietaire);
}

TEST(DialogsFichiers, PictureDialogPreviewsTheSelectedPicture) {
  TSessionHeadless s;
  Dossier d;
  {
    TBitmap b(30, 20);
    b.Canvas().Brush.Color = clRed;
    b.Canvas().FillRect(Rect(0, 0, 30, 20));
    EcrireFichierSur(d / "rouge.bmp", b.SaveToBytes());
    // Has a picture's extension but plain text inside, so it passes the filter by name and fails
    // only when read.
    std::ofstream(d / "faux.png") << "pas une image";
  }
  // No Filter is set, yet the .kor and .txt files are missing from the list: this dialog brings a
  // filter of its own.
  TOpenPictureDialog dlg(nullptr);
  dlg.InitialDir = d.racine.string();
  s.script("preview", [&](TSessionHeadless& x) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    EXPECT_EQ(liste.Items(), (std::vector<std::string>{"Archives", "bases", "faux.png", "rouge.bmp"}));
    x.click(&liste, {40, liste.ItemRect(3).Top + 3});
    EXPECT_EQ(x.find("TailleImage").Caption(), "30 x 20");
    auto& apercu = x.find<TImage>("Apercu");
    EXPECT_NE(apercu.Picture().Graphic(), nullptr);
    x.snapshot(*x.topModalForm(), test::CheminTemporaire("korvale_ui_picturedialog.png"));
    x.click(&liste, {40, liste.ItemRect(2).Top + 3});   // unreadable: no preview, no error
    EXPECT_EQ(apercu.Picture().Graphic(), nullptr);
    EXPECT_EQ(x.find("TailleImage").Caption(), "");
    // Selects the bitmap again, otherwise OK would apply to the unreadable file.
    x.click(&liste, {40, liste.ItemRect(3).Top + 3});
    x.click("OK");
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, d / "rouge.bmp");
  EXPECT_TRUE(s.failures().empty());
}

TEST(DialogsFichiers, FolderPickerReturnsTheSubFolderOrTheCurrentOneAndCreatesBareNamesOnly) {
  TSessionHeadless s;
  Dossier d;
  // Passed in as the starting folder and overwritten with the result, so each call below starts
  // where the last accepted one ended.
  std::string choisi = d.racine.string();
  s.script("select a sub-folder", [&](TSessionHeadless& x) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    EXPECT_EQ(liste.Items(), (std::vector<std::string>{"Archives", "bases"}));   // folders only
    x.snapshot(*x.topModalForm(), test::CheminTemporaire("korvale_ui_selectdirectory.png"));
    x.click(&liste, {40, liste.ItemRect(1).Top + 3});
    x.click("OK");
  });
  ASSERT_TRUE(SelectDirectory("Dossier des copies", "", choisi));
  EXPECT_EQ(choisi, d / "bases");
  // No selection: the folder shown. A new folder is made inside it; a path is refused.
  s.script("new folders", [&](TSessionHeadless& x) {
    // The first click uses the scripts "a path" and "refused", the second uses "a name". Changing
    // the queue order would hand a script to the wrong window.
    x.click("NouveauDossier");
    x.click("NouveauDossier");
    auto& liste = x.find<TListeTextes>("Fichiers");
    ASSERT_EQ(liste.Items(), std::vector<std::string>{"Copies 2026"});
    EXPECT_EQ(liste.ItemIndex(), 0);   // the new folder is selected
    x.click("OK");
  });
  s.script("a path", [](TSessionHeadless& x) {
    x.find<TEdit>("Saisie").SetText("../evasion");
    x.click("OK");
  });
  s.script("refused", [](TSessionHeadless& x) { x.click("OK"); });
  s.script("a name", [](TSessionHeadless& x) {
    x.find<TEdit>("Saisie").SetText("Copies 2026");
    x.click("OK");
  });
  ASSERT_TRUE(SelectDirectory("Dossier", "", choisi));
  EXPECT_EQ(choisi, d / "bases/Copies 2026");
  EXPECT_TRUE(fs::is_directory(choisi));
  // Where "../evasion" would have landed, seen from bases.
  EXPECT_FALSE(fs::exists(d / "evasion"));
  // The root is a floor: the parent button stops there.
  s.script("up", [&](TSessionHeadless& x) {
    // The start is bases/Copies 2026, two levels below the root, so the third click has nowhere to
    // go.
    for (int i = 0; i < 3; ++i) x.click("DossierParent");
    EXPECT_EQ(x.find<TEdit>("Dossier").Text(), d.racine.lexically_normal().string());
    x.click("Cancel");
  });
  std::string avant = choisi;
  EXPECT_FALSE(SelectDirectory("Dossier", d.racine.string(), choisi));
  EXPECT_EQ(choisi, avant);
  s.script("up to the root", [&](TSessionHeadless& x) {
    // Cancelling left choisi unchanged, so two clicks again lead exactly to the root.
    x.click("DossierParent");
    x.click("DossierParent");
    x.click("OK");
  });
  ASSERT_TRUE(SelectDirectory("Dossier", d.racine.string(), choisi));
  EXPECT_EQ(choisi, d.racine.lexically_normal().string());
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(DialogsFichiers, FolderDialogShowsFilteredFilesDimmedAndNeverReturnsAFile) {
  TSessionHeadless s;
  Dossier d;
  std::ofstream(d / "copie.qzt") << "x";
  TDialogueDossier dlg(nullptr);
  dlg.InitialDir = d.racine.string();
  dlg.Filter = "* |*.qzt";
  dlg.LibelleBouton = "Générer";
  dlg.AvecNouveauDossier = false;
  s.script("a file cannot be chosen", [&](TSessionHeadless& x) {
    auto& liste = x.find<TListeTextes>("Fichiers");
    EXPECT_EQ(liste.Items(), (std::vector<std::string>{"Archives", "bases", "copie.qzt"}));
    // Only the caption changes; the button keeps the name OK, by which the scripts find it.
    EXPECT_EQ(x.find("OK").Caption(), "Générer");
    EXPECT_FALSE(x.find("NouveauDossier").Visible());
    x.snapshot(*x.topModalForm(), test::CheminTemporaire("korvale_ui_dialoguedossier.png"));
    x.click(&liste, {40, liste.ItemRect(2).Top + 3});
    // The file row refuses the selection, so OK falls back on the folder shown.
    EXPECT_EQ(liste.ItemIndex(), -1);
    x.click("OK");
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, d.racine.lexically_normal().string());
}

TEST(DialogsCouleur, ColourDialogIsAnsweredByAScript) {
  TSessionHeadless s;
  TColorDialog dlg(nullptr);
  dlg.Color = clBtnFace;   // a system colour comes in resolved
  // One valid entry, one with bad digits, one lettered past the sixteen slots and one without a
  // value.
  dlg.CustomColors = {"ColorA=0000FF", "ColorB=zz", "ColorQ=123456", "Color"};
  s.script("pick a basic colour, then tune the green", [](TSessionHeadless& x) {
    auto& base = x.find<TGrilleCouleurs>("CouleursDeBase");
    x.snapshot(*x.topModalForm(), test::CheminTemporaire("korvale_ui_colordialog.png"));
    TRect r = base.CellRect(8);   // pure red
    x.click(&base, {r.Left + 3, r.Top + 3});
    EXPECT_EQ(x.find<TEditNumerique>("Rouge").AsInteger(), 255);
    EXPECT_EQ(x.find<TEditNumerique>("Vert").AsInteger(), 0);
    auto& vert = x.find<TEditNumerique>("Vert");
    // Setting the text is enough to update the preview; no key or loss of focus is needed.
    vert.SetText("128");
    EXPECT_EQ(x.find<TShape>("Apercu").Brush.Color, static_cast<TColor>(RGB(255, 128, 0)));
    auto& perso = x.find<TGrilleCouleurs>("CouleursPerso");
    EXPECT_EQ(perso.Couleurs[0], static_cast<TColor>(clRed));
    // Puts the current colour in the first custom slot, replacing the red that came from ColorA.
    x.click("AjouterPerso");
    x.click("OK");
  });
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Color, static_cast<TColor>(RGB(255, 128, 0)));
  ASSERT_EQ(dlg.CustomColors.size(), 16u);
  // The digits run blue, green, red: 00, 80 for 128, FF for 255. The unreadable second entry comes
  // back as white.
  EXPECT_EQ(dlg.CustomColors[0], "ColorA=0080FF");
  EXPECT_EQ(dlg.CustomColors[1], "ColorB=FFFFFF");
  // Escape cancels, and the colour accepted before must survive it.
  s.scriptKey(VK_ESCAPE);
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.Color, static_cast<TColor>(RGB(255, 128, 0)));
}

}  // namespace
}  // namespace korvale
