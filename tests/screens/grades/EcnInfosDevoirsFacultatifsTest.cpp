#include "screens/grades/EcnInfosDevoirsFacultatifs.h"

#include <gtest/gtest.h>

#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class InfosDevoirsFacultatifs : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserComposantsUI(); }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
  }
  static TFicheInfosDevoirsFacultatifs& Fiche(TSessionHeadless& x) {
    return x.find<TFicheInfosDevoirsFacultatifs>("FicheInfosDevoirsFacultatifs");
  }
  TSessionHeadless s;
};

// Each opening is a fresh window: the scales opening after an optional-assignments one shows
// only the scale panel, and the height counts the visible panels, the button panel and 25 (more
// where the window's frame needs it).
TEST_F(InfosDevoirsFacultatifs, EachModeShowsOnlyItsPanelsAndSizesToThem) {
  const struct {
    uint8_t mode;
    bool bonus, note, moyenne;
    const char* image;
  } cas[] = {{0, true, true, false, "infos_devoirs_facultatifs"}, {1, false, false, true, "infos_devoirs_baremes"}};
  LibererFichesALiberer();  // windows another test left for release are not this test's
  for (const auto& c : cas) {
    s.script("BtnFermer", [&c](TSessionHeadless& x) {
      TFicheInfosDevoirsFacultatifs& f = Fiche(x);
      EXPECT_EQ(f.PanelFondInfoBonus->Visible(), c.bonus);
      EXPECT_EQ(f.PanelFondInfoNote->Visible(), c.note);
      EXPECT_EQ(f.PanelFondInfosMoyenne->Visible(), c.moyenne);
      EXPECT_TRUE(f.PanelBoutonFermer->Visible());
      int32_t attendue = f.PanelBoutonFermer->Height() + 25;
      for (TPanel* p : {f.PanelFondInfoBonus, f.PanelFondInfoNote, f.PanelFondInfosMoyenne})
        if (p->Visible()) attendue += p->Height();
      // The panels, the button bar and 25 for the frame; a frame that takes more grows the window
      // just enough for the button bar to stay inside.
      EXPECT_GE(f.Height(), attendue);
      EXPECT_GE(f.ClientHeight(), attendue - 25);
      EXPECT_TRUE(f.Height() == attendue || f.ClientHeight() == attendue - 25) << f.Height() << " " << f.ClientHeight();
      VerifierImageReference(x, f, c.image);
      x.click("BtnFermer");
    });
    EXPECT_EQ(AfficherInfosDevoirsFacultatifs(c.mode), mrCancel);
    EXPECT_EQ(ModeInfosDevoirsFacultatifs, c.mode);
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreFichesALiberer(), 1);
}

}  // namespace
}  // namespace korvale
