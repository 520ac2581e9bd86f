/*
 * Opens a popup menu that draws its own items and checks colours, heights, title placement and the
 * events of a choice. FicheMenu builds the form, the panel that carries the menu and five items;
 * the tests then open the menu by a right click or by Popup. Colours are read from a rendering of
 * the menu's window, so the menu has to be open before RectItem positions or Pixel are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/BCPopupMenu.h"

namespace korvale {
namespace {

// The tests reach items by index, so the order of the Ajouter calls matters: 0 is the title, 1 an
// enabled item, 3 a disabled one, 4 a checked one.
struct FicheMenu {
  TForm* f;
  TPanel* zone;
  TBCPopupMenu* menu;
  std::vector<std::string> journal;
  TMenuItem* Ajouter(const std::string& titre, bool action = true) {
    auto* item = new TMenuItem(menu);
    item->Caption = titre;
    // The caption is captured by copy, but the journal is reached through this, so the fixture has
    // to stay in place while the menu can fire.
    if (action) item->OnClick = [this, titre](TComponent*) { journal.push_back(titre); };
    menu->Items()->Add(item);
    return item;
  }
  FicheMenu() {
    f = new TForm(&Application());
    f->SetName("FicheMenu");
    f->SetBounds(100, 100, 300, 200);
    zone = new TPanel(f);
    zone->SetParent(f);
    zone->SetAlign(alClient);
    menu = new TBCPopupMenu(f);
    // Plain fill, so that a background pixel has one exact colour to compare with.
    menu->Degrade = false;
    zone->SetPopupMenu(menu);
    Ajouter("Eleve", false);   // a title
    Ajouter("&Ouvrir");
    Ajouter("-", false);
    Ajouter("Supprimer")->Enabled = false;
    Ajouter("Imprimer")->Checked = true;
  }
  // The pixel of the open menu's window in an item's row, dx from its left (from its right when
  // negative), below the middle.
  TColor Pixel(TSessionHeadless& s, TMenuItem* item, int32_t dx) {
    // RectItem is relative to the list control, while the image covers the whole window: the point
    // goes to screen coordinates, then loses the window's origin. A dx of -4 lands 4 pixels inside
    // the right edge, clear of the captions used here.
    TControl* liste = menu->FenetreNiveau(0);
    auto* fenetre = static_cast<TCustomForm*>(liste->Parent());
    TBitmap img = s.render(*fenetre);
    TRect r = menu->RectItem(item);
    TPoint p = liste->ClientToScreen({dx >= 0 ? r.Left + dx : r.Right + dx, (r.Top + r.Bottom) / 2 + 2});
    return img.Canvas().GetPixel(p.X - fenetre->Left(), p.Y - fenetre->Top());
  }
};

TEST(BCPopupMenu, ARightClickOpensItAndAChosenItemFires) {
  TSessionHeadless s;
  FicheMenu d;
  d.f->Show();
  d.menu->OwnerDraw = false;   // stays owner-drawn
  // The animation asked for is refused and reads back as maNone, just as OwnerDraw reads true
  // again once the menu is open.
  d.menu->SetMenuAnimation(maLeftToRight);
  EXPECT_EQ(d.menu->MenuAnimation(), maNone);
  int fermetures = 0;
  d.menu->OnPopupClosed = [&](TComponent*) { ++fermetures; };
  s.click(d.zone, {50, 50}, mbRight);
  ASSERT_TRUE(d.menu->IsOpen());
  EXPECT_TRUE(d.menu->OwnerDraw);
  // The first item is 4 pixels taller.
  EXPECT_EQ(d.menu->RectItem(d.menu->Items()->Items(0)).Height(), 21 + 4);
  EXPECT_EQ(d.menu->RectItem(d.menu->Items()->Items(1)).Height(), 21);
  EXPECT_EQ(d.Pixel(s, d.menu->Items()->Items(1), -4), clGreen);   // the item background
  EXPECT_EQ(d.Pixel(s, d.menu->Items()->Items(1), 5), static_cast<TColor>(ColorToRGB(clBtnFace)));   // the bar
  // Chosen without the ampersand, yet the journal holds "&Ouvrir" because the handler records the
  // caption as it was written. The choice also closes the menu and raises OnPopupClosed once.
  s.chooseMenuItem("Ouvrir");
  EXPECT_EQ(d.journal, (std::vector<std::string>{"&Ouvrir"}));
  EXPECT_FALSE(d.menu->IsOpen());
  EXPECT_EQ(fermetures, 1);
}

TEST(BCPopupMenu, SelectionColoursOnlyOnEnabledItems) {
  TSessionHeadless s;
  FicheMenu d;
  d.f->Show();
  d.menu->Popup(150, 150);
  TControl* liste = d.menu->FenetreNiveau(0);
  auto survoler = [&](TMenuItem* item) {
    TRect r = d.menu->RectItem(item);
    // Hovers 40 pixels from the left, past the bar, while the colour is read near the right edge,
    // so the highlight is seen to span the row.
    s.mouseMove(liste->ClientToScreen({r.Left + 40, (r.Top + r.Bottom) / 2}));
  };
  TMenuItem* ouvrir = d.menu->Items()->Items(1);
  TMenuItem* supprimer = d.menu->Items()->Items(3);
  survoler(ouvrir);
  EXPECT_EQ(d.Pixel(s, ouvrir, -4), clRed);
  survoler(supprimer);
  // The mouse is over the disabled item, but its background stays that of an unselected one.
  EXPECT_EQ(d.Pixel(s, supprimer, -4), clGreen);
  d.menu->CloseMenu();
}

TEST(BCPopupMenu, AnItemWithoutActionIsACentredTitle) {
  TSessionHeadless s;
  FicheMenu d;
  d.f->Show();
  d.menu->Popup(150, 150);
  TMenuItem* titre = d.menu->Items()->Items(0);
  TRect r = d.menu->RectItem(titre);
  TControl* liste = d.menu->FenetreNiveau(0);
  auto* fenetre = static_cast<TCustomForm*>(liste->Parent());
  TBitmap img = s.render(*fenetre);
  // Starting values chosen so that a row with no text leaves gauche above droite, and the
  // ASSERT_LT below stops the test.
  int32_t gauche = 10000, droite = -1;
  // The scan skips the 4 extra pixels at the top of the first item and the bar on the left; what
  // is not green there is taken as text.
  for (int32_t y = r.Top + 4; y < r.Bottom; ++y)
    for (int32_t x = r.Left + 20; x < r.Right; ++x) {
      TPoint p = liste->ClientToScreen({x, y});
      if (img.Canvas().GetPixel(p.X - fenetre->Left(), p.Y - fenetre->Top()) != clGreen) {
        gauche = std::min(gauche, x);
        droite = std::max(droite, x);
      }
    }
  ASSERT_LT(gauche, droite);
  // The title is centred in the part right of the bar, not in the full row, hence the 20. The
  // margin of 2 absorbs the rounding of both halves.
  const int32_t centre = (r.Left + 20 + r.Right) / 2;
  EXPECT_NEAR((gauche + droite) / 2, centre, 2);
  d.menu->CloseMenu();
}

TEST(BCPopupMenu, SnapshotOfAnOpenMenu) {
  TSessionHeadless s;
  FicheMenu d;
  // Set before Popup, with the mouse then placed on "Ouvrir", so that the picture holds both the
  // gradient and the selection colours.
  d.menu->Degrade = true;
  d.menu->Color = 0xF2E6D9;
  d.menu->EndGradientColor = 0xFFFFFF;
  d.menu->SelectedColor = 0xC2F2F1;
  d.menu->SelectedBorderColor = 0x1C8C89;
  d.menu->SelectedFontColor = clBlack;
  d.f->Show();
  d.menu->Popup(150, 150);
  TControl* liste = d.menu->FenetreNiveau(0);
  TRect r = d.menu->RectItem(d.menu->Items()->Items(1));
  s.mouseMove(liste->ClientToScreen({r.Left + 40, (r.Top + r.Bottom) / 2}));
  VerifierImageReference(s, *static_cast<TCustomForm*>(liste->Parent()), "menu_contextuel");
  d.menu->CloseMenu();
}

}  // namespace
}  // namespace korvale
