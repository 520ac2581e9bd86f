// BCPopupMenu: the library's context menu, every item drawn by the menu itself: a coloured bar
// on the left, the background in a plain colour or a horizontal gradient, the selected item in
// a framed colour, items without action as centred bold titles, separators as thin lines,
// shortcuts on the right, check marks in the bar. Flat menus may get rounded corners, and a
// menu may be kept inside the screen.
// - OwnerDraw is always in force: the menu draws whatever the field says.
// - MenuAnimation is stored only: the toolkit's menus have no animation to switch off, and a
//   value other than [maNone] is refused as before.
// - Items have no image lists here: the bar shows check marks only.
// An item is a title when it has no click event, is not a separator and has no sub-items.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/ui/Menus.h"

namespace korvale {

enum TMenuAnimationBits : uint8_t { maNone = 1, maLeftToRight = 2, maRightToLeft = 4, maTopToBottom = 8,
                                    maBottomToTop = 16 };
using TMenuAnimation = uint8_t;

using TCustomTextEvent = std::function<void(TMenuItem* Item, std::string& Texte)>;
using TCustomFontColorEvent = std::function<TColor(TMenuItem* Item)>;
using TCustomStyleEvent = std::function<TFontStyles(TMenuItem* Item)>;

class TMenuUtilitaires {
 public:
  static void AttacherGestionnaires(TMenuItem* item, const TMenuDrawItemEvent& dessin,
                                    const TMenuMeasureItemEvent& mesure);
  static void RemplirRectangle(TCanvas& c, const TRect& r, TColor couleur);
  static void EncadrerRectangle(TCanvas& c, const TRect& r, TColor couleur);
  static void DessinerSeparateur(TCanvas& c, const TRect& r, TColor couleur, int32_t largeurBarre, bool gaucheADroite);
  static TFont DonnerPoliceMenu();
  // The index of the last visible sub-item, 0 when none.
  static int DonnerRangDernierVisible(const TMenuItem* item);
  // "Ctrl+S", "F2" ...: the text of a shortcut (virtual key and shift bits in the high byte).
  static std::string TexteRaccourci(uint16_t raccourci);
};

class TBCPopupMenu : public TPopupMenu {
 public:
  explicit TBCPopupMenu(TComponent* AOwner);
  void Popup(int32_t x, int32_t y) override;

  int32_t MenuItemHeight = 21, SeparatorHeight = 21, BarWidth = 20;
  TColor BarColor = clBtnFace, Color = clGreen, EndGradientColor = 0, SeparatorColor = clBlue,
         CheckedColor = clBlack, SelectedBorderColor = clFuchsia, SelectedColor = clRed,
         SelectedFontColor = clWhite, FontColor = clBlack, BorderColor = 0x0000FFFF;
  bool FlatMenu = true;
  std::string FontName = "Arial";
  int32_t FontSize = 9;
  uint8_t FontCharset = 1;
  bool UseSystemFont = true;
  int32_t RayonCourbure = 8;
  bool Degrade = true;
  bool PositionnementLikeBarMenu = false;
  TMenuAnimation MenuAnimation() const { return animation_; }
  void SetMenuAnimation(TMenuAnimation a);   // only [maNone] is taken
  TFont FontMenuTitre;

  TNotifyEvent OnPopupClosed, OnInitBeforePopup;
  TCustomTextEvent OnCustomText;
  TCustomFontColorEvent OnCustomFontColorNonSelected;
  TCustomStyleEvent OnCustomStyleColorNonSelected;

  static bool EstTitre(const TMenuItem* item);
  // The handlers every item gets.
  void MesurerItem(TMenuItem* item, TCanvas& c, int32_t& largeur, int32_t& hauteur);
  void DessinerItem(TMenuItem* item, TCanvas& c, TRect r, bool choisi);

 private:
  void AjusterFenetres();
  TMenuAnimation animation_ = maNone;
  bool premierDessin_ = false;
};

}  // namespace korvale
