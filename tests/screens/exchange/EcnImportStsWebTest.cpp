/*
 * Drives the window that picks an STSWEB export with scripted clicks in a headless session. Each
 * test builds its initial choice from a temporary folder holding one XML file and one text file,
 * queues a script, and only then makes the call that opens the window, since the script acts on
 * the modal window while that call waits. One test calls the chooser directly, the other goes
 * through the service hook set by the screen's start-up.
 */
#include "screens/exchange/EcnImportStsWeb.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class EcnImportStsWebTest : public ::testing::Test {
 protected:
  // The process number keeps parallel runs apart; a leftover folder of the same name is removed so
  // that the file count stays exact.
  EcnImportStsWebTest() {
    dossier = fs::temp_directory_path() / ("korvale_stsweb_" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    for (const char* n : {"sts_emp_0750002B_2008.xml", "notes.txt"}) std::ofstream(dossier / n) << "x";
  }
  ~EcnImportStsWebTest() override {
    // The error code overload reports a failed removal without throwing, which would end the
    // program from a destructor.
    std::error_code ec;
    fs::remove_all(dossier, ec);
    ServicesImportStsWeb().ChoisirFichier.Vider();
  }
  fs::path dossier;
  TSessionHeadless s;
};

TEST_F(EcnImportStsWebTest, TheFileAndTheBoxesLeftCheckedAreTheChoice) {
  TChoixFichierStsWeb choix = ChoixFichierStsWebInitial(dossier.string());
  s.script("choisir", [&](TSessionHeadless& x) {
    TCustomForm& f = *x.topModalForm();
    EXPECT_EQ(f.Caption(), "R\xC3\xA9" "cup\xC3\xA9rer les donn\xC3\xA9" "es depuis STSWEB");
    EXPECT_EQ(x.find<TGroupBox>("GroupBoxParametres").Caption(),
              "Donn\xC3\xA9" "es STSWEB que vous souhaitez r\xC3\xA9" "cup\xC3\xA9rer dans KORVALE");
    const char* libelles[] = {"MEF", "Enseignants", "Classe", "Services", "Groupes"};
    for (int32_t i = 1; i <= 5; ++i) {
      auto& c = x.find<TCheckBox>(("Parametre0" + std::to_string(i)).c_str());
      EXPECT_EQ(c.Caption(), libelles[i - 1]);
      EXPECT_TRUE(c.Checked() && c.Visible()) << i;
    }
    EXPECT_FALSE(x.find<TCheckBox>("Parametre06").Visible());
    // Only the XML files are listed.
    auto& liste = x.find<TListeTextes>("Fichiers");
    ASSERT_EQ(liste.Count(), 1);
    // Only the displayed path changes: the file chosen below is still expected under the real
    // folder.
    x.find<TEdit>("Dossier").SetText("/home/ecole/STSWEB");  // the test folder's name varies
    VerifierImageReference(x, f, "dialogue_import_stsweb");
    // Unticks "Services", hence the false at index 3 of the cases.
    x.click(&x.find<TCheckBox>("Parametre04"));
    x.click(&liste, {40, liste.ItemRect(0).Top + 3});
    x.click("OK");
  });
  ASSERT_TRUE(ChoisirFichierStsWeb(choix));
  EXPECT_EQ(choix.NomFichier, (dossier / "sts_emp_0750002B_2008.xml").string());
  EXPECT_EQ(choix.Cases, (std::vector<bool>{true, true, true, false, true}));
}

TEST_F(EcnImportStsWebTest, CancellingChoosesNothing) {
  InitialiserEcranImportStsWeb();
  ASSERT_TRUE(ServicesImportStsWeb().ChoisirFichier);
  TChoixFichierStsWeb choix = ChoixFichierStsWebInitial(dossier.string());
  s.script("annuler", [](TSessionHeadless& x) { x.click("Cancel"); });
  EXPECT_FALSE(ServicesImportStsWeb().ChoisirFichier(choix));
  EXPECT_TRUE(choix.NomFichier.empty());
}

}  // namespace
}  // namespace korvale
