/*
 * Checks a bar of coloured buttons: where they are laid out, and which clicks turn into press and
 * click events carrying the button's index. One bar goes through the whole test, so the steps
 * depend on order: a normal click first, then a hidden button, a disabled one, and at last a
 * disabled bar.
 */
#include "ui/controls/BoutonsGeneraux.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

TEST(BoutonsGeneraux, PressAndClickReachOnlyVisibleEnabledButtonsOfAnEnabledBar) {
  TSessionHeadless s;
  auto* f = new TForm(&Application());
  f->SetName("FicheBarre");
  f->SetBounds(0, 0, 520, 60);
  auto* barre = new TBoutonsGeneraux(f);
  barre->SetParent(f);
  barre->SetBounds(4, 0, 510, 40);
  barre->ChangeFont([](TFont& p) { p.Name = "Verdana", p.Height = -11, p.Style = fsBold; });
  const char* textes[] = {"Ressources", "Notes", "Absences", "Sanctions"};
  const TColor couleurs[] = {TColor(52479), TColor(26367), TColor(16737945), clRed};
  for (int i = 0; i < 4; ++i) barre->DefinirBouton(i, {textes[i], couleurs[i], i + 1, true, true});
  std::vector<int32_t> appuis, clics;
  barre->OnSourisAppuye = [&](TComponent*, int32_t b) { appuis.push_back(b); };
  barre->OnSourisClick = [&](TComponent*, int32_t b) { clics.push_back(b); };
  f->Show();
  // Asks for the rectangle at the moment of the call, so the point follows the layout when a
  // button is hidden.
  auto centre = [&](int32_t b) {
    const TRect r = barre->RectangleBouton(b);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  EXPECT_EQ(barre->MargeHaut, 9);
  EXPECT_EQ(barre->RectangleBouton(0).Top, 9);
  // Right is the first column past the button, so one empty pixel separates two neighbours.
  EXPECT_EQ(barre->RectangleBouton(1).Left, barre->RectangleBouton(0).Right + 1);
  s.click(barre, centre(2));
  EXPECT_EQ(appuis, std::vector<int32_t>{2});
  EXPECT_EQ(clics, std::vector<int32_t>{2});
  // Taken while the four buttons are still visible and enabled.
  VerifierImageReference(s, *f, "boutons_generaux");
  // A hidden button takes no room: the next one moves left into its place.
  const TPoint deuxieme = centre(1);
  barre->DefinirBoutonVisible(1, false);
  EXPECT_EQ(barre->BoutonEn(deuxieme.X, deuxieme.Y), 2);
  // A disabled button, and a disabled bar, give no event.
  barre->DefinirBoutonActif(2, false);
  s.click(barre, centre(2));
  barre->SetEnabled(false);
  // Button 0 is itself still enabled, so the bar's own state is what stops this click. Both lists
  // keep the single entry of the first click.
  s.click(barre, centre(0));
  EXPECT_EQ(appuis.size(), 1u);
  EXPECT_EQ(clics.size(), 1u);
  // Frees the bar with its form while the lists that its handlers capture by reference still
  // exist.
  delete f;
}

}  // namespace
}  // namespace korvale
