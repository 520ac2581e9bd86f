// Menus: menu items and the popup menu of the UI toolkit.
//
// A TMenuItem owns its sub-items (freed with it). A popup menu opens at a screen
// point (Popup) and stays open until an item is chosen (ClickItem, or the driver's
// click on it) or it is closed; choosing an enabled, visible item fires its OnClick.
// The open menu is known to the screen (OpenPopup) so the headless driver can
// answer it.
// The menu shows in drop-down windows (one per open level; an item with sub-items
// opens the next level beside it): the pointer highlights rows, a release on an
// enabled row chooses it, a press outside the windows closes the menu. While open,
// the menu takes every key: Up/Down move, Right/Enter open a sub-menu, Left and
// Escape close a level, Enter chooses, a letter chooses the row whose caption has
// it as "&" accelerator (else the first row starting with it).
// Owner-drawn menus (OwnerDraw) ask each item's OnMeasureItem for its size and let
// its OnDrawItem draw its row; items without them get the standard look.
// A main menu (TMainMenu) is a menu bar on a form (`TCustomForm::SetMenu`): the bar
// shows the visible top items as titles above the client controls, a press on a title
// opens its items as a popup level below it, and the items' ShortCut keys (Ctrl+O ...)
// click them while the form is active, their titles enabled and visible. A form's menu
// may be swapped at run time; the bar follows the titles shown.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

class TListeMenu;

using TMenuDrawItemEvent = std::function<void(TComponent* Sender, TCanvas& ACanvas, TRect ARect, bool Selected)>;
using TMenuMeasureItemEvent = std::function<void(TComponent* Sender, TCanvas& ACanvas, int32_t& Width, int32_t& Height)>;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
  ~TMenuItem() override;
  std::string Caption;
  bool Checked = false, Enabled = true, Visible = true, Default = false, RadioItem = false;
  int GroupIndex = 0;
  uint16_t ShortCut = 0;
  std::string Hint;
  TNotifyEvent OnClick;
  TMenuDrawItemEvent OnDrawItem;
  TMenuMeasureItemEvent OnMeasureItem;

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(i); }
  TMenuItem* Parent() const { return parent_; }
  void Add(TMenuItem* item);      // takes ownership
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);   // gives ownership back to the caller
  void Clear();                   // frees the sub-items
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Find(const std::string& caption) const;   // caption without "&", case-blind
  virtual void Click();
  bool IsLine() const { return Caption == "-"; }

 private:
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

enum class TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;
  TMenuItem* Items() const { return items_; }
  TControl* PopupComponent = nullptr;
  bool AutoPopup = true, OwnerDraw = false;
  TPopupAlignment Alignment = TPopupAlignment::paLeft;
  TNotifyEvent OnPopup, OnClose;
  virtual void Popup(int32_t x, int32_t y);
  void CloseMenu();
  bool IsOpen() const { return open_; }
  TPoint PopupPoint() const { return point_; }
  // Chooses an item of the open menu: closes the menu, then fires the item's click.
  void ClickItem(TMenuItem* item);
  // True when a screen point falls in one of the open menu's windows.
  bool ContientPointEcran(TPoint p) const;
  // A key while the menu is open (the screen sends it here first); true when taken.
  bool ToucheMenu(uint16_t vk, TShiftState s);
  // The open levels (0: the menu itself), the highlighted row of a level (-1: none)
  // and a level's window, for drivers and tests.
  int NiveauxOuverts() const { return static_cast<int>(niveaux_.size()); }
  int Surligne(int niveau) const;
  TControl* FenetreNiveau(int niveau) const;
  // Where an item's row stands in its level's window (client coordinates); empty when not shown.
  TRect RectItem(const TMenuItem* item) const;

 protected:
  void Notification(TComponent* c, TOperation op) override;
  // Opens the menu at a screen point with `racine`'s items as its first level.
  void OuvrirDepuis(TMenuItem* racine, TPoint ecran);
  // Told once the menu closed.
  virtual void ApresFermeture() {}

 private:
  friend class TListeMenu;
  struct Niveau {
    TComponent* fenetre = nullptr;   // the drop-down window
    uint64_t ident = 0;
    TListeMenu* liste = nullptr;
    TMenuItem* parent = nullptr;
    int surligne = -1;
  };
  void OuvrirNiveau(TMenuItem* parent, TPoint ecran, int32_t largeurVoisin);
  void FermerNiveaux(size_t garder);
  void Surligner(int niveau, int index);
  void Entrer(int niveau, int index, bool parClavier);   // open the sub-menu or choose
  TMenuItem* items_;
  bool open_ = false;
  TPoint point_;
  std::vector<Niveau> niveaux_, libres_;
};

// The shortcut code of a key with its modifiers (the Delphi encoding: the key, then
// 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt).
constexpr uint16_t scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
uint16_t ShortCut(uint16_t vk, TShiftState s);

class TCustomForm;

// A form's menu bar. Its top items are the titles; each title's items open as a popup
// level under the title (the popup machinery of TPopupMenu). The form that shows it is
// the one whose SetMenu named it.
class TMainMenu : public TPopupMenu {
 public:
  explicit TMainMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}
  // Leaves the form that shows it without a bar, while this menu is still whole.
  ~TMainMenu() override;
  // Opens the title's items under its place on the bar (nothing when the title is not
  // a visible, enabled top item of this menu shown by a form).
  void OuvrirTitre(TMenuItem* titre);
  // The title whose items are open (nullptr: none).
  TMenuItem* TitreOuvert() const { return IsOpen() ? titre_ : nullptr; }
  // Clicks the item whose ShortCut is `code`, when it and every item above it are
  // visible and enabled; true when one was found.
  bool IsShortCut(uint16_t code);
  // The bar's control on the form showing the menu (nullptr: not shown).
  TControl* Barre() const;
  // Where a title stands on the bar (bar coordinates; empty when not shown).
  TRect RectTitre(const TMenuItem* titre) const;
  // Repaints the bar (after a change of titles).
  void Actualiser();

 protected:
  void ApresFermeture() override { Actualiser(); }

 private:
  friend class TCustomForm;
  TMenuItem* titre_ = nullptr;
  TCustomForm* forme_ = nullptr;
};

// The popup menu open now, if any.
TPopupMenu* OpenPopup();

}  // namespace korvale
