/*
 * Draws a context menu item by item in place of the toolkit. Popup hooks the draw and measure
 * handlers onto the item tree, wraps OnClose and opens the menu; MesurerItem then gives each item
 * its size and DessinerItem paints it inside that size, so the margins of the two must agree.
 * AjusterFenetres places and shapes the menu windows, and runs again at each item drawn because
 * submenu windows appear later. TMenuUtilitaires holds the stateless helpers for filling, framing
 * and shortcut texts.
 */
#include "ui/controls/BCPopupMenu.h"

#include <algorithm>

#include "toolkit/ui/Forms.h"
#include "ui/controls/RoutinesDessin.h"

namespace korvale {

// ---------------------------------------------------------------- TMenuUtilitaires
void TMenuUtilitaires::AttacherGestionnaires(TMenuItem* item, const TMenuDrawItemEvent& dessin,
                                             const TMenuMeasureItemEvent& mesure) {
  item->OnDrawItem = dessin;
  item->OnMeasureItem = mesure;
  // The recursion reaches sub-items at any depth, so submenus are drawn in the same style.
  for (int i = 0; i < item->Count(); ++i) AttacherGestionnaires(item->Items(i), dessin, mesure);
}

void TMenuUtilitaires::RemplirRectangle(TCanvas& c, const TRect& r, TColor couleur) {
  c.Brush.Style = bsSolid;
  c.Brush.Color = couleur;
  c.FillRect(r);
}

void TMenuUtilitaires::EncadrerRectangle(TCanvas& c, const TRect& r, TColor couleur) {
  // FrameRect draws its border with the brush, not the pen.
  c.Brush.Style = bsSolid;
  c.Brush.Color = couleur;
  c.FrameRect(r);
}

void TMenuUtilitaires::DessinerSeparateur(TCanvas& c, const TRect& r, TColor couleur, int32_t largeurBarre,
                                          bool gaucheADroite) {
  const int32_t y = (r.Top + r.Bottom) / 2;
  c.Pen.Color = couleur;
  c.Pen.Style = psSolid;
  c.Pen.Width = 1;
  // The line starts 4 pixels after the bar and stops 2 before the other edge: for a rectangle from
  // 0 to 200 and a bar of 20 it runs from 24 to 198, or from 2 to 176 when the bar is on the
  // right.
  if (gaucheADroite) {
    c.MoveTo(r.Left + largeurBarre + 4, y);
    c.LineTo(r.Right - 2, y);
  } else {
    c.MoveTo(r.Left + 2, y);
    c.LineTo(r.Right - largeurBarre - 4, y);
  }
}

TFont TMenuUtilitaires::DonnerPoliceMenu() {
  TFont f = Screen().MessageFont();
  f.Color = clMenuText;
  return f;
}

int TMenuUtilitaires::DonnerRangDernierVisible(const TMenuItem* item) {
  for (int i = item->Count() - 1; i >= 0; --i)
    if (item->Items(i)->Visible) return i;
  return 0;
}

std::string TMenuUtilitaires::TexteRaccourci(uint16_t raccourci) {
  if (raccourci == 0) return {};
  std::string t;
  // The high byte holds the modifiers and the low byte the key: 0x4053 is 0x4000 plus 'S' and
  // gives "Ctrl+S", 0x2071 gives "Shift+F2".
  if (raccourci & 0x2000) t += "Shift+";
  if (raccourci & 0x4000) t += "Ctrl+";
  if (raccourci & 0x8000) t += "Alt+";
  const uint16_t vk = raccourci & 0xFF;
  if (vk >= VK_F1 && vk <= VK_F12) return t + "F" + std::to_string(vk - VK_F1 + 1);
  // Virtual-key codes of digits and capital letters equal their ASCII codes, so the code is the
  // character itself.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return t + static_cast<char>(vk);
  switch (vk) {
    case VK_DELETE: return t + "Suppr";
    case VK_INSERT: return t + "Inser";
    // The literal is cut in two because the following 'e' is a hexadecimal digit and would be read
    // as part of the \xA9 escape.
    case VK_RETURN: return t + "Entr\xC3\xA9" "e";
    case VK_ESCAPE: return t + "Echap";
    default: return t;
  }
}

// ---------------------------------------------------------------- TBCPopupMenu
TBCPopupMenu::TBCPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {
  OwnerDraw = true;
  FontMenuTitre.Name = "Arial";
  FontMenuTitre.SetSize(8);
  FontMenuTitre.Style = fsBold;
}

void TBCPopupMenu::SetMenuAnimation(TMenuAnimation a) {
  if (a == maNone) animation_ = a;
}

bool TBCPopupMenu::EstTitre(const TMenuItem* item) {
  return !item->OnClick && !item->IsLine() && item->Count() == 0;
}

void TBCPopupMenu::Popup(int32_t x, int32_t y) {
  // Runs before the handlers are attached, so items added by this event are hooked too, and
  // OwnerDraw is set again after it.
  if (OnInitBeforePopup) OnInitBeforePopup(this);
  OwnerDraw = true;
  TMenuUtilitaires::AttacherGestionnaires(
      Items(), [this](TComponent* s, TCanvas& c, TRect r, bool choisi) {
        DessinerItem(static_cast<TMenuItem*>(s), c, r, choisi);
      },
      [this](TComponent* s, TCanvas& c, int32_t& w, int32_t& h) { MesurerItem(static_cast<TMenuItem*>(s), c, w, h); });
  premierDessin_ = true;
  // OnPopupClosed follows the caller's OnClose once the menu is closed.
  TNotifyEvent fermeture = OnClose;
  // The caller's handler is put back on closing; otherwise the next Popup would wrap this wrapper
  // and OnPopupClosed would fire once more each time.
  OnClose = [this, fermeture](TComponent* sender) {
    TBCPopupMenu* menu = this;
    TNotifyEvent appelant = fermeture;
    menu->OnClose = appelant;   // this closure ends here: only locals below
    if (appelant) appelant(sender);
    if (menu->OnPopupClosed) menu->OnPopupClosed(menu);
  };
  TPopupMenu::Popup(x, y);
  AjusterFenetres();
}

void TBCPopupMenu::AjusterFenetres() {
  for (int niveau = 0; niveau < NiveauxOuverts(); ++niveau) {
    TControl* liste = FenetreNiveau(niveau);
    TWinControl* fenetre = liste ? liste->Parent() : nullptr;
    if (!fenetre) continue;
    // Only the first level is moved, once per Popup. The flag is cleared here, after the window is
    // known to exist, so an earlier call without a window doesn't use it up.
    if (niveau == 0 && premierDessin_ && PositionnementLikeBarMenu) {
      // Kept inside the screen.
      premierDessin_ = false;
      const TPoint p = PopupPoint();
      // On a screen 1920 wide, a menu 200 wide opened at 1800 would end at 2000, so its left edge
      // moves to 1720. A right-aligned menu opened at 150 would start at -50 and moves to 0.
      if (Alignment != TPopupAlignment::paRight && p.X + fenetre->Width() > Screen().Width)
        fenetre->SetBounds(Screen().Width - fenetre->Width(), p.Y, fenetre->Width(), fenetre->Height());
      else if (Alignment == TPopupAlignment::paRight && p.X - fenetre->Width() < 0)
        fenetre->SetBounds(0, fenetre->Top(), fenetre->Width(), fenetre->Height());
    }
    // The corner size is given as a full ellipse, twice the radius: 8 becomes 16.
    if (FlatMenu && RayonCourbure > 0) {
      // Rounded, the top-left corner square.
      TRegion region = TRegion::RoundRect(Rect(0, 0, fenetre->Width() + 1, fenetre->Height() + 1), 2 * RayonCourbure,
                                          2 * RayonCourbure);
      region.Union(TRegion::Rectangle(Rect(0, 0, RayonCourbure, RayonCourbure)));
      fenetre->SetWindowRegion(&region);
    } else if (PositionnementLikeBarMenu) {
      TRegion region = TRegion::Rectangle(Rect(0, 0, fenetre->Width(), fenetre->Height()));
      fenetre->SetWindowRegion(&region);
    } else {
      fenetre->SetWindowRegion(nullptr);
    }
  }
}

void TBCPopupMenu::MesurerItem(TMenuItem* item, TCanvas& c, int32_t& largeur, int32_t& hauteur) {
  hauteur = item->IsLine() ? SeparatorHeight : MenuItemHeight;
  // Room for the band that DessinerItem paints above the first item; both use 4 pixels.
  if (item->Parent() && item->Parent()->IndexOf(item) == 0) hauteur += 4;
  c.Font = EstTitre(item) ? FontMenuTitre : UseSystemFont ? TMenuUtilitaires::DonnerPoliceMenu() : c.Font;
  // The final 20 is the 4 pixels before the caption plus the 16 after the shortcut in
  // DessinerItem. A caption of 80, a shortcut of 40 and a bar of 20 give 160: the caption fills 24
  // to 104, the shortcut 104 to 144.
  largeur = c.TextWidth(item->Caption) + c.TextWidth(TMenuUtilitaires::TexteRaccourci(item->ShortCut)) + BarWidth + 20;
  // Catches sub-items added since Popup attached the handlers; they inherit those of their parent.
  for (int i = 0; i < item->Count(); ++i)
    if (!item->Items(i)->OnDrawItem)
      TMenuUtilitaires::AttacherGestionnaires(item->Items(i), item->OnDrawItem, item->OnMeasureItem);
}

void TBCPopupMenu::DessinerItem(TMenuItem* item, TCanvas& c, TRect r, bool choisi) {
  AjusterFenetres();
  const int32_t barre = std::max(0, BarWidth);
  auto fond = [&](const TRect& zone) {
    // The gradient covers the whole zone, bar included, so the bar must be painted after it.
    if (Degrade) TBCDessinerObjet::DessinerDegrade(c, zone, true, {Color, EndGradientColor});
    else TMenuUtilitaires::RemplirRectangle(c, Rect(zone.Left + barre, zone.Top, zone.Right, zone.Bottom), Color);
    if (barre > 0) TMenuUtilitaires::RemplirRectangle(c, Rect(zone.Left, zone.Top, zone.Left + barre, zone.Bottom), BarColor);
  };
  if (item->Parent() && item->Parent()->IndexOf(item) == 0) {
    // The first item is 4 pixels taller: the band above it is background.
    fond(Rect(r.Left, r.Top, r.Right, r.Top + 4));
    // Moving the top down keeps the selection frame and the text out of the band.
    r.Top += 4;
  }
  if (item->IsLine()) {
    fond(r);
    TMenuUtilitaires::DessinerSeparateur(c, r, SeparatorColor, barre, true);
    return;
  }
  const bool titre = EstTitre(item);
  const bool selection = choisi && item->Enabled && !titre;
  if (selection) {
    TMenuUtilitaires::RemplirRectangle(c, r, SelectedColor);
    TMenuUtilitaires::EncadrerRectangle(c, r, SelectedBorderColor);
  } else {
    fond(r);
  }
  std::string texte = item->Caption;
  if (OnCustomText) OnCustomText(item, texte);
  // A clear brush lets the gradient or selection colour show behind the letters.
  c.Brush.Style = bsClear;
  c.TransparentText = true;
  if (titre) {
    c.Font = FontMenuTitre;
    // DT_NOPREFIX would draw the accelerator mark as a character, so "&Fichier" is cut to
    // "Fichier".
    texte.erase(std::remove(texte.begin(), texte.end(), '&'), texte.end());
    TRect t = Rect(r.Left + barre, r.Top, r.Right, r.Bottom);
    c.DrawText(texte, t, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  } else {
    if (UseSystemFont) {
      c.Font = TMenuUtilitaires::DonnerPoliceMenu();
    } else {
      // Starting from a new font keeps a bold style or colour set for an earlier item from
      // carrying over.
      c.Font = TFont();
      c.Font.Name = FontName;
      c.Font.SetSize(FontSize);
      c.Font.Charset = FontCharset;
    }
    // Disabled wins over selected, so a greyed item under the pointer keeps its grey text.
    if (!item->Enabled) c.Font.Color = clGrayText;
    else if (choisi) c.Font.Color = SelectedFontColor;
    else c.Font.Color = OnCustomFontColorNonSelected ? OnCustomFontColorNonSelected(item) : FontColor;
    // For an unselected item the style event replaces the default item's bold; selected, a default
    // item is bold again.
    if (!choisi && OnCustomStyleColorNonSelected) c.Font.Style |= OnCustomStyleColorNonSelected(item);
    else if (item->Default) c.Font.Style |= fsBold;
    TRect t = Rect(r.Left + barre + 4, r.Top, r.Right, r.Bottom);
    c.DrawText(texte, t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const std::string raccourci = TMenuUtilitaires::TexteRaccourci(item->ShortCut);
    if (!raccourci.empty()) {
      const int32_t w = c.TextWidth(raccourci);
      TRect s = Rect(r.Right - w - 16, r.Top, r.Right - 16, r.Bottom);
      c.DrawText(raccourci, s, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    if (item->Checked) {
      // The check mark in the bar.
      const int32_t x = r.Left + 4, y = r.Top + 3;
      c.Pen.Color = CheckedColor;
      c.Pen.Width = 1;
      // Two strokes one pixel apart make the mark 2 pixels thick. In an item at 0, 0 the first
      // goes through (6, 9), (9, 12) and (15, 6).
      for (int32_t k = 0; k < 2; ++k) c.Polyline({{x + 2, y + 6 + k}, {x + 5, y + 9 + k}, {x + 11, y + 3 + k}});
    }
  }
  c.TransparentText = false;
}

}  // namespace korvale
