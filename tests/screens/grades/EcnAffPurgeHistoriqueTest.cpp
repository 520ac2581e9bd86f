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
  void TearDown() override {
    MasquerPurgeHistorique();
    delete hote;
    HistoriqueNotesBase::TearDown();
  }
  void Afficher() {
    AfficherPurgeHistorique(hote);
    FicheAffPurgeHistorique->PanelAffPurgeHistorique->SetAlign(alClient);
    session->processMessages();
    ActualiserPurgeHistorique();
    session->processMessages();
  }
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
  ASSERT_TRUE(Archiver(b, 2005, essai::N(11), 0, autre));
  ASSERT_TRUE(Archiver(b, 2006, essai::N(11), 0, autre));
  Afficher();
  TFicheAffPurgeHistorique& f = *FicheAffPurgeHistorique;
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
  session->scriptResult(mrNo);
  session->click(f.BtnPurger, {r.Right / 2, r.Bottom / 2});
  EXPECT_EQ(ConstruireListePurge().AnneesArchivees, (std::vector<int32_t>{2005, 2006}));
  session->scriptResult(mrYes);
  session->click(f.BtnPurger, {r.Right / 2, r.Bottom / 2});
  session->processMessages();
  EXPECT_EQ(f.Liste.AnneesArchivees, std::vector<int32_t>{2005});
  EXPECT_EQ(f.Liste.Classes.size(), 2u);
  EXPECT_TRUE(f.CellulesMarquees.empty());
}

TEST_F(PagePurgeHistorique, TwelveYearsOnANarrowPageScrollSideways) {
  const uint32_t a = CreerC("6Z", niveau);
  for (int32_t annee = 1995; annee < 2007; ++annee) ASSERT_TRUE(Archiver(a, annee));
  hote->SetBounds(0, 0, 300, 260);
  Afficher();
  TFicheAffPurgeHistorique& f = *FicheAffPurgeHistorique;
  EXPECT_EQ(f.ListePurgeHistorique->ScrollBars(), TScrollStyle::ssHorizontal);
  EXPECT_LE(f.PanelListePurgeHistorique->Left() + f.PanelListePurgeHistorique->Width(),
            f.PanelAffPurgeHistorique->Width());
}

}  // namespace
}  // namespace korvale
