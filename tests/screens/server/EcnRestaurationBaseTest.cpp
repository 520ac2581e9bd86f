/*
 * Runs the restore window against a fake source whose callbacks stand in for the archive list, the
 * clock, the service state, the target choice and the restore itself. The callbacks read the
 * fixture's fields when they are called, so a test can change the situation while the window is
 * open. A selection enables the button; a click then goes through the target choice and the
 * scripted dialogs before the restore callback records what it was given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/system/DateHeure.h"
#include "screens/server/EcnRestaurationBase.h"
#include "server/backup/FauxGestionnaire.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Makes an entry of March 2026 at 18:30. The number of marks is derived from the number of
// assignments, so 12 assignments give 36 marks.
TypeInfosArchive EntreeRestauration(uint8_t sauvegarde, int jour, const std::string& nom, int32_t devoirs) {
  TypeInfosArchive e;
  e.EstSauvegarde = sauvegarde;
  e.Date = EncoderDate(2026, 3, jour) + EncoderHeure(18, 30, 0, 0);
  e.Nom = nom;
  e.NombreDevoirs = devoirs;
  e.NombreNotes = 3 * devoirs;
  return e;
}

struct Restauration : ::testing::Test {
  test::TDossierTemporaire Dossier;
  bool enService = false;
  std::vector<std::pair<std::string, std::string>> restaurees;   // name, target
  // Empty means that the user cancels the target choice.
  std::string cibleChoisie;
  bool echec = false;
  TSourceRestauration Source() {
    TSourceRestauration s;
    // The entries come as 14, 13 and 12 March, and the tests address them by that position: the
    // middle one is the archive.
    s.Lister = [] {
      return std::vector<TypeInfosArchive>{EntreeRestauration(1, 14, "BASE_SAUV2.KOR", 12),
                                           EntreeRestauration(0, 13, "2026-03-13/BASE_ARCH.KOR", 11),
                                           EntreeRestauration(1, 12, "BASE_SAUV1.KOR", 10)};
    };
    s.CompterBaseActuelle = [] { return std::array<int32_t, 4>{15, 4, 45, 2}; };
    // A fixed time, so nothing computed from it changes from one run to the next.
    s.Maintenant = [] { return EncoderDate(2026, 3, 15) + EncoderHeure(9, 5, 0, 0); };
    s.EnService = [this] { return enService; };
    s.FichierBaseCourante = [this] { return Dossier / "BASE.KOR"; };
    // The path goes in as the proposal and comes out as the choice. On false it is left as
    // proposed.
    s.ChoisirCible = [this](std::string& chemin) {
      EXPECT_EQ(chemin, Dossier / "BASE.KOR");   // the current base is proposed
      if (cibleChoisie.empty()) return false;
      chemin = cibleChoisie;
      return true;
    };
    // A failure fills the error text and records nothing, so restaurees holds successful restores
    // only. No file is written in either case.
    s.Restaurer = [this](const TypeInfosArchive& e, const std::string& cible, std::string& erreur) {
      if (echec) {
        erreur = "Ouverture impossible";
        return false;
      }
      restaurees.emplace_back(e.Nom, cible);
      return true;
    };
    return s;
  }
  // The four bytes written here are the size checked after a refused restore.
  void SetUp() override {
    InitialiserComposantsUI();
    std::ofstream(Dossier / "BASE.KOR") << "base";
  }
};

TEST_F(Restauration, ListsNewestFirstAndRestoresOverTheBaseOnlyWhenConfirmed) {
  TSessionHeadless s;
  TFicheRestaurationBase f(&Application(), Source());
  f.Show();
  s.processMessages();
  EXPECT_EQ(TexteCelluleArchive(f.Entrees[0], 1), "Sauvegarde");
  EXPECT_EQ(TexteCelluleArchive(f.Entrees[1], 1), "Archive");
  EXPECT_EQ(TexteCelluleArchive(f.Entrees[0], 2), "14/03/26  18:30");
  EXPECT_EQ(f.BaseActuelle[0].NombreNotes, 45);
  EXPECT_EQ(TexteCelluleArchive(f.BaseActuelle[0], 1), "Base actuelle");
  EXPECT_TRUE(f.BtnRestauBase->Visible());
  EXPECT_FALSE(f.BtnRestauBase->Enabled());
  EXPECT_EQ(f.BtnClose->Caption(), "Annuler");
  // FixedRows() is the first entry's row, so adding 1 selects the second entry, the archive of 13
  // March. The click handler is then called by hand to make the window take the selection into
  // account.
  f.ListeArchives->Liste()->SelectionnerLigne({0, f.ListeArchives->Liste()->FixedRows() + 1});
  f.ListeArchivesClick(nullptr);
  ASSERT_NE(f.Selection(), nullptr);
  EXPECT_EQ(f.Selection()->Nom, "2026-03-13/BASE_ARCH.KOR");
  ASSERT_TRUE(f.BtnRestauBase->Enabled());
  VerifierImageReference(s, f, "restauration_liste");

  // Over the current base, answered No: nothing restored, the file unchanged.
  cibleChoisie = Dossier / "BASE.KOR";
  s.scriptResult(mrNo);
  s.click(f.BtnRestauBase);
  EXPECT_TRUE(restaurees.empty());
  EXPECT_EQ(std::filesystem::file_size(Dossier / "BASE.KOR"), 4u);
  // A failure is shown and the window stays.
  echec = true;
  s.scriptResult(mrYes);
  // Two answers for one click: Yes to the confirmation, then OK to the error message. They are
  // used in the order they were queued.
  s.scriptResult(mrOk);
  s.click(f.BtnRestauBase);
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.ModalResult, mrNone);
  // Yes: restored over the base.
  echec = false;
  s.scriptResult(mrYes);
  s.click(f.BtnRestauBase);
  EXPECT_EQ(restaurees, (std::vector<std::pair<std::string, std::string>>{{"2026-03-13/BASE_ARCH.KOR", Dossier / "BASE.KOR"}}));
  EXPECT_EQ(f.ModalResult, mrOk);
  // No answer is left over, so each dialog the test expected did open.
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The service state matters at two moments: when the window is built, where it decides the
// buttons, and again at the click.
TEST_F(Restauration, InServiceOuvrirIsHiddenAndARestoreIsRefusedOnClick) {
  TSessionHeadless s;
  enService = true;
  {
    TFicheRestaurationBase f(&Application(), Source());
    EXPECT_FALSE(f.BtnRestauBase->Visible());
    EXPECT_EQ(f.BtnClose->Caption(), "Fermer");
  }
  // Started after the window opened: the click is refused.
  enService = false;
  // Built while the service is off, so the restore button is there to be clicked. The state
  // changes only after the selection.
  TFicheRestaurationBase f(&Application(), Source());
  f.Show();
  f.ListeArchives->Liste()->SelectionnerLigne({0, f.ListeArchives->Liste()->FixedRows() + 1});
  f.ListeArchivesClick(nullptr);
  enService = true;
  // A target is set so that a cancelled choice cannot be the reason why nothing is restored.
  cibleChoisie = Dossier / "AUTRE.KOR";
  s.scriptResult(mrOk);
  s.click(f.BtnRestauBase);
  EXPECT_TRUE(restaurees.empty());
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
