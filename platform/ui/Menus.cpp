/*
 * Holds menu items as a tree linked both ways and tracks the open popup menu in one shared
 * pointer. Opening a menu closes the other open one, and choosing an item closes the menu before
 * the item's click runs. Sub-items are owned by their parent, so the code clears the back link
 * before an item is freed or handed back.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

namespace korvale {

namespace {
TPopupMenu* menuOuvert = nullptr;

std::string SansEsperluette(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // Skips the marker and keeps the character after it: "&File" gives "File" and "A && B" gives
    // "A & B". A final '&' stays.
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  return r;
}
bool MemeTexte(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

TPopupMenu* OpenPopup() { return menuOuvert; }

TMenuItem::~TMenuItem() {
  Clear();
  if (parent_) parent_->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  // An item that still has a parent is ignored; it must be removed from there first.
  if (!item || item->parent_) return;
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem* i = items_.back();
    items_.pop_back();
    // Without this the child's destructor would call Remove on this list while it is being
    // emptied.
    i->parent_ = nullptr;
    delete i;
  }
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
  for (TMenuItem* i : items_)
    if (MemeTexte(SansEsperluette(i->Caption), SansEsperluette(caption))) return i;
  return nullptr;
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() {
  if (menuOuvert == this) menuOuvert = nullptr;
  delete items_;
}

void TPopupMenu::Popup(int32_t x, int32_t y) {
  if (menuOuvert && menuOuvert != this) menuOuvert->CloseMenu();
  point_ = {x, y};
  // Runs before the menu counts as open, so the handler can still fill the items; PopupPoint is
  // already the new one.
  if (OnPopup) OnPopup(this);
  open_ = true;
  menuOuvert = this;
}

void TPopupMenu::CloseMenu() {
  if (!open_) return;
  // The state changes before OnClose fires, so a handler that calls CloseMenu again returns at
  // once.
  open_ = false;
  if (menuOuvert == this) menuOuvert = nullptr;
  if (OnClose) OnClose(this);
}

void TPopupMenu::ClickItem(TMenuItem* item) {
  CloseMenu();
  if (item && item->Enabled && item->Visible && !item->IsLine()) item->Click();
}

void TPopupMenu::Notification(TComponent* c, TOperation op) {
  if (op == opRemove && c == PopupComponent) PopupComponent = nullptr;
}

}  // namespace korvale
