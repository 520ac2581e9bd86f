#include "screens/general/EcnChoixDate.h"

#include <gtest/gtest.h>

#include <memory>

#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/general/RegistresFiches.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// A host whose main window stands at (100, 100) to (900, 700).
class HoteAvecFenetre : public THoteEcransEssai {
 public:
  HoteAvecFenetre() {
    fenetre->SetBounds(100, 100, 800, 600);
  }
  TCustomForm* FenetrePrincipale() override { return fenetre.get(); }
  std::unique_ptr<TForm> fenetre = std::make_unique<TForm>(nullptr);
};

class ChoixDate : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserComposantsUI(); }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
  }
  static TFicheChoixDate& Fiche(TSessionHeadless& x) { return x.find<TFicheChoixDate>("FicheChoixDate"); }
  static TDateTime D(int32_t a, int32_t m, int32_t j) { return EncoderDate(a, m, j); }
  TSessionHeadless s;
  HoteAvecFenetre hote;
};

// What each answer hands back: the calendar's day, no date (0), immediately (1.0); cancel leaves
// the caller's date.
TEST_F(ChoixDate, EachAnswerGivesItsDate) {
  const struct {
    const char* controle;
    bool resultat;
    TDateTime attendue;
  } cas[] = {{"BtnOk", true, 39700}, {"PanelAucune", true, 0}, {"Bouton1", true, 1.0}, {"BtnCancel", false, 39700}};
  for (const auto& c : cas) {
    s.script(c.controle, [&c](TSessionHeadless& x) {
      EXPECT_TRUE(Fiche(x).PanelAucune->Visible());
      EXPECT_TRUE(Fiche(x).Bouton1->Visible());
      x.click(c.controle);
    });
    TDateTime date = 39700;
    EXPECT_EQ(ChoisirDate("", {0, 0}, date, 0, 0, 2), c.resultat) << c.controle;
    EXPECT_EQ(date, c.attendue) << c.controle;
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreFichesALiberer(), 1);
}

// The three layouts; the comment panels show in none.
TEST_F(ChoixDate, TheLayouts) {
  const struct {
    int32_t genre;
    bool aucune, immediate;
    int32_t gaucheAucune, hautCalendrier, hautBoutons, hauteur;
  } cas[] = {{0, true, false, 55, 40, 224, 256}, {1, false, false, 107, 0, 184, 212}, {2, true, true, 107, 40, 224, 256}};
  for (const auto& c : cas) {
    s.script("disposition", [&c](TSessionHeadless& x) {
      TFicheChoixDate& f = Fiche(x);
      EXPECT_EQ(f.PanelAucune->Visible(), c.aucune) << c.genre;
      EXPECT_EQ(f.Bouton1->Visible(), c.immediate) << c.genre;
      EXPECT_EQ(f.PanelAucune->Left(), c.gaucheAucune) << c.genre;
      EXPECT_EQ(f.Calendrier->Top(), c.hautCalendrier) << c.genre;
      EXPECT_EQ(f.BtnOk->Top(), c.hautBoutons) << c.genre;
      EXPECT_EQ(f.BtnCancel->Top(), c.hautBoutons) << c.genre;
      EXPECT_EQ(f.ClientHeight(), c.hauteur) << c.genre;
      EXPECT_FALSE(f.PanelComment->Visible());
      EXPECT_FALSE(f.PanelCoches->Visible());
      EXPECT_EQ(f.Caption(), "Rentr\xC3\xA9" "e");
      x.click("BtnCancel");
    });
    TDateTime date = 0;
    EXPECT_FALSE(ChoisirDate("Rentr\xE9" "e", {0, 0}, date, 0, 0, c.genre, "un", "deux"));
  }
}

// (0, 0) centres the window on the screen; a point near the bottom-right corner keeps it inside
// the main window, and so does a point left of and above it; another point places it there.
TEST_F(ChoixDate, ThePlaceOfTheWindow) {
  const struct {
    TPoint point;
    bool centre;
    TPoint attendu;
  } cas[] = {{{0, 0}, true, {}}, {{1200, 1000}, false, {-1, -1}}, {{300, 200}, false, {300, 200}},
             {{20, 30}, false, {100, 100}}, {{40, 400}, false, {100, 400}}};
  for (const auto& c : cas) {
    s.script("place", [&c](TSessionHeadless& x) {
      TFicheChoixDate& f = Fiche(x);
      if (c.centre) {
        EXPECT_EQ(f.Left(), (Screen().Width - f.Width()) / 2);
        EXPECT_EQ(f.Top(), (Screen().Height - f.Height()) / 2);
      } else if (c.attendu.X < 0) {
        EXPECT_EQ(f.Left() + f.Width(), 900);
        EXPECT_EQ(f.Top() + f.Height(), 700);
      } else {
        EXPECT_EQ(f.Left(), c.attendu.X);
        EXPECT_EQ(f.Top(), c.attendu.Y);
      }
      x.click("BtnCancel");
    });
    TDateTime date = 0;
    ChoisirDate("", c.point, date, 0, 0, 1);
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The corner is kept inside the main window on all four sides; a window larger than the main
// window keeps its top-left corner there, where its caption is.
TEST(PlaceChoixDate, TheCornerStaysInsideTheMainWindowOnEachSide) {
  const TRect principale{100, 100, 900, 700};
  const struct {
    TPoint point;
    int32_t largeur, hauteur;
    TPoint attendu;
  } cas[] = {{{300, 200}, 211, 280, {300, 200}}, {{850, 650}, 211, 280, {689, 420}},
             {{20, 30}, 211, 280, {100, 100}},   {{-500, 300}, 211, 280, {100, 300}},
             {{500, -40}, 211, 280, {500, 100}}, {{300, 200}, 1000, 800, {100, 100}}};
  for (const auto& c : cas) {
    const TPoint p = PositionDansFenetrePrincipale(c.point, c.largeur, c.hauteur, principale);
    EXPECT_EQ(p.X, c.attendu.X) << c.point.X << "," << c.point.Y;
    EXPECT_EQ(p.Y, c.attendu.Y) << c.point.X << "," << c.point.Y;
  }
}

// A date outside the bounds shows the lower bound, and OK hands it back.
// The end state an earlier entry left: the window clears it beside the docked student absences,
// so the next entry there does not read it as its own; elsewhere it stays for its screen.
TEST_F(ChoixDate, BesideTheDockedStudentAbsencesTheWindowClearsAnEntrysEndState) {
  const uint8_t laisse = esValide | esValideParTouche;
  for (bool ancre : {false, true}) {
    PanneauAbsencesEleveAncre = ancre;
    EtatSaisie = laisse;
    int32_t pendant = -1;
    s.script("etat", [&pendant](TSessionHeadless& x) {
      pendant = EtatSaisie;
      x.click("BtnCancel");
    });
    TDateTime date = 39700;
    EXPECT_FALSE(ChoisirDate("", {0, 0}, date, 0, 0, 1));
    EXPECT_EQ(pendant, ancre ? 0 : laisse) << ancre;
  }
  PanneauAbsencesEleveAncre = false;
  EtatSaisie = 0;
}

TEST_F(ChoixDate, ADateOutsideTheBoundsShowsTheLowerBound) {
  s.script("bornes", [this](TSessionHeadless& x) {
    EXPECT_EQ(Fiche(x).Calendrier->Date(), D(2008, 9, 1));
    EXPECT_EQ(Fiche(x).Calendrier->MaxDate(), D(2009, 7, 4));
    x.click("BtnOk");
  });
  TDateTime date = D(2010, 1, 1);
  EXPECT_TRUE(ChoisirDate("", {0, 0}, date, D(2008, 9, 1), D(2009, 7, 4), 1));
  EXPECT_EQ(date, D(2008, 9, 1));
}

TEST_F(ChoixDate, Snapshot) {
  TFicheChoixDate f(&Application());
  f.Disposer(2);
  f.Calendrier->SetDate(D(2008, 9, 15));
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "choix_date");
}

}  // namespace
}  // namespace korvale
