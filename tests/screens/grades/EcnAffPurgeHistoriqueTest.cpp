/*
 * Tests the page that lists archived averages by class and year and purges the cells the user
 * marks. The fixture builds on a grade-history school and docks the page in its own host form, so
 * a test archives averages first, then shows the page, then clicks cells and buttons through the
 * headless session. Results are read both from the page's own state and from a freshly built purge
 * list, which tells a stale display from a real deletion.
 */
#include "screens/grades/EcnAffPurgeHistorique.h"

#include <gtest/gtest.h>

#include "tests/screens/grades/HistoriqueDeTest.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// The purge page docked in a host window.
class PagePurgeHistorique : public essai::HistoriqueNotesBase {
 protected:
  void SetUp() override {
    HistoriqueNotesBase::SetUp();
    hote = new TForm(&Application());
    hote->SetBounds(0, 0, 520, 260);
    hote->Show();
  }
  // The page sits inside the host, so it is hidden before the host is deleted. A test may already
  // have hidden it, so this can be a second hide.
  void TearDown() override {
    MasquerPurgeHistorique();
    delete hote;
    HistoriqueNotesBase::TearDown();
  }
  // Archives and host size must be set before this call. The panel is stretched over the host and
  // pending messages run before the refresh, so the list is laid out at its final size.
  void Afficher() {
    AfficherPurgeHistorique(hote);
    FicheAffPurgeHistorique->PanelAffPurgeHistorique->SetAlign(alClient);
    session->processMessages();
    ActualiserPurgeHistorique();
    session->processMessages();
  }
  // Row 0 is the header and column 0 the class names. The clock moves 600 ms first so that
  // successive clicks stay single clicks.
  void Cliquer(int32_t col, int32_t row) {
    TLumStringList& l = *FicheAffPurgeHistorique->ListePurgeHistorique;
    const TRect r = l.DonnerRectCellule(col, row);
    session->advance(600);
    session->click(&l, {r.Left + 5, r.Top + 5});
    session->processMessages();
  }
  TForm* hote = nullptr;
};

TEST_F(PagePurgeHistorique, WithoutHistoryOnlyTheMessageShows) {
  Afficher();
  TFicheAffPurgeHistorique& f = *FicheAffPurgeHistorique;
  EXPECT_FALSE(f.PanelListePurgeHistorique->Visible());
  EXPECT_FALSE(f.PanelBoutons->Visible());
  EXPECT_EQ(f.PanelAffPurgeHistorique->Caption(), "Il n'y a pas de moyennes archivées.");
}

TEST_F(PagePurgeHistorique, AMarkedCellIsPurgedOnYesOnly) {
  const uint32_t a = CreerC("6Z", niveau);
  const uint32_t b = CreerC("5Z", niveau);
  const uint32_t autre = CreerE("MARTIN");
  ASSERT_TRUE(Archiver(a, 2005));
  // The other student carries 5Z because 2005 is already taken by 6Z in the call above.
  ASSERT_TRUE(Archiver(b, 2005, essai::N(11), 0, autre));
  ASSERT_TRUE(Archiver(b, 2006, essai::N(11), 0, autre));
  Afficher();
  TFicheAffPurgeHistorique& f = *FicheAffPurgeHistorique;
  // One header row plus two classes, and one name column plus 2005 and 2006.
  EXPECT_EQ(f.ListePurgeHistorique->RowCount(), 3);
  EXPECT_EQ(f.ListePurgeHistorique->DonnerNombreColonnes(), 3);
  EXPECT_FALSE(f.BtnPurger->Enabled());
  Cliquer(2, 2);  // 6Z in 2006: empty, nothing marked
  EXPECT_TRUE(f.CellulesMarquees.empty());
  Cliquer(2, 1);  // 5Z in 2006
  ASSERT_EQ(f.CellulesMarquees.size(), 1u);
  EXPECT_TRUE(f.BtnPurger->Enabled());
  VerifierImageReference(*session, *hote, "purge_historique");
  const TRect r = f.BtnPurger->ClientRect();
  // The answer is queued before the click, which opens the confirmation and consumes it.
  session->scriptResult(mrNo);
  session->click(f.BtnPurger, {r.Right / 2, r.Bottom / 2});
  EXPECT_EQ(ConstruireListePurge().AnneesArchivees, (std::vector<int32_t>{2005, 2006}));
  // No cell is marked again: the mark has to survive the No for this click to purge 2006.
  session->scriptResult(mrYes);
  session->click(f.BtnPurger, {r.Right / 2, r.Bottom / 2});
  session->processMessages();
  EXPECT_EQ(f.Liste.AnneesArchivees, std::vector<int32_t>{2005});
  EXPECT_EQ(f.Liste.Classes.size(), 2u);
  EXPECT_TRUE(f.CellulesMarquees.empty());
}

// The list shows the scroll bar of each direction its page cuts, and only those; it stays inside
// the page, the title above it and the buttons under it.
TEST_F(PagePurgeHistorique, TheListShowsTheBarsOfWhatThePageCuts) {
  const struct {
    const char* quoi;
    int32_t classes, annees, largeurHote;
    TScrollStyle barres;
  } cas[] = {
      {"fits", 2, 2, 520, ssNone},
      {"twelve years on a narrow page", 1, 12, 300, ssHorizontal},
      {"more classes than rows", 14, 1, 520, ssVertical},
  };
  // Runs on across the cases, giving C1 and C2, then C3, then C4 to C17, so no class or student
  // name repeats.
  int32_t numero = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    for (int32_t i = 0; i < c.classes; ++i) {
      // One former student per class: a student has one class a year in the history.
      const std::string nom = "C" + std::to_string(++numero);
      const uint32_t classe = CreerC(nom, niveau), ancien = CreerE("E" + nom);
      for (int32_t annee = 1995; annee < 1995 + c.annees; ++annee)
        ASSERT_TRUE(Archiver(classe, annee, essai::N(11), 0, ancien));
    }
    hote->SetBounds(0, 0, c.largeurHote, 260);
    Afficher();
    TFicheAffPurgeHistorique& f = *FicheAffPurgeHistorique;
    const TLumStringList& l = *f.ListePurgeHistorique;
    EXPECT_EQ(l.BarresVisibles(), c.barres);
    // Screen coordinates let controls with different parents be compared.
    const TPoint liste = l.ClientToScreen({0, 0}), page = f.PanelAffPurgeHistorique->ClientToScreen({0, 0});
    EXPECT_LE(liste.X - page.X + l.Width(), f.PanelAffPurgeHistorique->Width());
    EXPECT_GE(liste.Y, f.PanelEnTete->ClientToScreen({0, 0}).Y + f.PanelEnTete->Height());
    EXPECT_LE(liste.Y + l.Height(), f.BtnPurger->ClientToScreen({0, 0}).Y);
    EXPECT_EQ(f.PanelBoutons->Top() + f.PanelBoutons->Height(), f.PanelAffPurgeHistorique->ClientHeight());
    // Cut neither way, the list is as wide as its columns.
    if (c.barres == ssNone) {
      EXPECT_EQ(l.Width(), l.TailleContenu(10000, 10000).X);
    }
    // Empties the archive so the next case counts only its own classes and years. Each class was
    // archived in every year of its case, so pairing all classes with all years covers everything:
    // four cells for the first case.
    MasquerPurgeHistorique();
    std::vector<std::pair<uint32_t, int32_t>> tout;
    const TListePurge archive = ConstruireListePurge();
    for (const auto& [position, classe] : archive.Classes)
      for (int32_t annee : archive.AnneesArchivees) tout.emplace_back(classe.Classe, annee);
    PurgerCellulesHistorique(tout);
  }
}

}  // namespace
}  // namespace korvale
