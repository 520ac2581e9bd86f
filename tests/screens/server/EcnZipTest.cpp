#include <gtest/gtest.h>

#include <filesystem>

#include "screens/server/EcnZip.h"
#include "server/backup/FauxGestionnaire.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/dialogs/VclDlgs.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// The routines over the real zip engine: a program folder, an open base and another one beside it.
struct DialoguesZip : ::testing::Test {
  test::TDossierTemporaire Dossier;
  TSessionHeadless s;
  bool modifiee = false;
  std::vector<bool> enregistrements;
  std::vector<std::string> chargees;
  TOptionsZipBase optionsRecues;

  TSourceZip Source() {
    TSourceZip z;
    z.FichierBaseCourante = [this] { return Dossier / "Lycee.KOR"; };
    z.EstBaseOuverte = [this](const std::string& c) { return c == Dossier / "Lycee.KOR"; };
    z.BaseModifiee = [this] { return modifiee; };
    z.CheminJournal = [this] { return Dossier / "donnees/journal.htm"; };
    z.Compacter = [this](const std::string& base, const std::string& zip, const TOptionsZipBase& o, bool enregistrer) {
      enregistrements.push_back(enregistrer);
      optionsRecues = o;
      TResultatZip r;
      r.Fait = CompacterBase(base, zip, Dossier / "prog", 3, o, r.Message);
      return r;
    };
    z.Decompacter = [this](const std::string& zip, const std::string& cible) {
      TResultatZip r;
      r.Fait = DecompacterBase(zip, cible, Dossier / "prog", r.Message);
      return r;
    };
    z.Charger = [this](const std::string& base) {
      chargees.push_back(base);
      return TResultatZip{true, {}};
    };
    return z;
  }
  void SetUp() override {
    InitialiserComposantsUI();
    test::EcrireFichier(Dossier / "Lycee.KOR", "ouverte");
    test::EcrireFichier(Dossier / "Autre.KOR", "autre");
    test::EcrireFichier(Dossier / "Autre.DEV", "devoirs");
    test::EcrireFichier(Dossier / "donnees/journal.htm", "evenements");
  }
  // Answers a file dialog with a full path.
  void ScriptFichier(const std::string& chemin, std::string* propose = nullptr) {
    s.script("fichier", [chemin, propose](TSessionHeadless& x) {
      if (propose) *propose = x.find<TEdit>("NomFichier").Text();
      x.find<TEdit>("NomFichier").SetText(chemin);
      x.click("OK");
    });
  }
};

TEST(NomCibleZip, TheArchiveNameIsFollowedByTheArchiveMark) {
  EXPECT_EQ(NomCibleDecompactage("/d/Sauv/Lycee(KOR).zip"), "/d/Sauv/Lycee(KOR)_Archive.kor");
}

// Another base than the open one packs its own files, with the journal when its box is checked;
// the open base is not asked about.
TEST_F(DialoguesZip, AnotherBasePacksItsOwnFilesWithTheJournal) {
  ScriptFichier(Dossier / "Autre.KOR");
  s.script("zip", [&](TSessionHeadless& x) {
    auto& d = x.find<TCheckBox>("Parametre05");
    EXPECT_EQ(d.Caption(), "Avec le journal d'\xC3\xA9v\xC3\xA8nements");
    EXPECT_EQ(x.find<TEdit>("NomFichier").Text(), "Autre(KOR).zip");
    x.click(&d);
    x.click("OK");
  });
  ASSERT_TRUE(CompacterOuDecompacter(1, Source()));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(enregistrements, std::vector<bool>{false});
  EXPECT_TRUE(optionsRecues.AvecJournal);
  EXPECT_FALSE(optionsRecues.AvecPhotos);

  // Unpacked back: the other base's files and the journal beside them.
  std::string erreur;
  ASSERT_TRUE(DecompacterBase(Dossier / "Autre(KOR).zip", Dossier / "r/R.KOR", Dossier / "prog", erreur)) << erreur;
  EXPECT_EQ(test::LireFichier(Dossier / "r/R.KOR"), "autre");
  EXPECT_EQ(test::LireFichier(Dossier / "r/R.DEV"), "devoirs");
  EXPECT_EQ(test::LireFichier(Dossier / "r/R.log"), "evenements");
}

// The open, modified base: the save question's answer reaches the command; an existing zip
// answered No is left byte-identical and nothing is packed.
TEST_F(DialoguesZip, TheOpenBaseAsksToSaveAndAnExistingZipAnsweredNoStays) {
  modifiee = true;
  test::EcrireFichier(Dossier / "Lycee(KOR).zip", "ancien zip");
  ScriptFichier(Dossier / "Lycee.KOR");
  s.scriptResult(mrYes);   // save first
  s.scriptClick("OK");     // the proposed zip
  s.scriptResult(mrNo);    // do not replace it
  EXPECT_FALSE(CompacterOuDecompacter(1, Source()));
  EXPECT_TRUE(enregistrements.empty());
  EXPECT_EQ(test::LireFichier(Dossier / "Lycee(KOR).zip"), "ancien zip");

  ScriptFichier(Dossier / "Lycee.KOR");
  s.scriptResult(mrNo);    // packed as it stands on disk
  s.scriptClick("OK");
  s.scriptResult(mrYes);   // replace it
  ASSERT_TRUE(CompacterOuDecompacter(1, Source()));
  EXPECT_EQ(enregistrements, std::vector<bool>{false});
  EXPECT_NE(test::LireFichier(Dossier / "Lycee(KOR).zip"), "ancien zip");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Extraction proposes the archive's name; an existing base answered No stays byte-identical;
// Yes unpacks, then the load question decides.
TEST_F(DialoguesZip, ExtractionAsksBeforeReplacingABaseThenOffersToLoadIt) {
  std::string erreur;
  ASSERT_TRUE(CompacterBase(Dossier / "Autre.KOR", Dossier / "a.zip", Dossier / "prog", 3, {}, erreur)) << erreur;
  test::EcrireFichier(Dossier / "x/Cible.KOR", "existante");
  std::string propose;
  ScriptFichier(Dossier / "a.zip");
  ScriptFichier(Dossier / "x/Cible.KOR", &propose);
  s.scriptResult(mrNo);
  EXPECT_FALSE(CompacterOuDecompacter(0, Source()));
  EXPECT_EQ(propose, "a_Archive.kor");
  EXPECT_EQ(test::LireFichier(Dossier / "x/Cible.KOR"), "existante");
  EXPECT_FALSE(fs::exists(Dossier / "x/Cible.DEV"));

  ScriptFichier(Dossier / "a.zip");
  ScriptFichier(Dossier / "x/Cible.KOR");
  s.scriptResult(mrYes);   // replace the base
  s.scriptResult(mrYes);   // load it
  ASSERT_TRUE(CompacterOuDecompacter(0, Source()));
  EXPECT_EQ(test::LireFichier(Dossier / "x/Cible.KOR"), "autre");
  EXPECT_EQ(test::LireFichier(Dossier / "x/Cible.DEV"), "devoirs");
  EXPECT_EQ(chargees, std::vector<std::string>{Dossier / "x/Cible.KOR"});
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
