// Menus: menu items and the popup menu of the UI toolkit.
//
// A TMenuItem owns its sub-items (freed with it). A popup menu opens at a screen
// point (Popup) and stays open until an item is chosen (ClickItem, or the driver's
// click on it) or it is closed; choosing an enabled, visible item fires its OnClick.
// The open menu is known to the screen (OpenPopup) so the headless driver can
// answer it. Drawing of owner-drawn menus is left to their owners (OnDrawItem).
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace korvale {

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

 protected:
  void Notification(TComponent* c, TOperation op) override;

 private:
  TMenuItem* items_;
  bool open_ = false;
  TPoint point_;
};

// The popup menu open now, if any.
TPopupMenu* OpenPopup();

}  // namespace korvale
