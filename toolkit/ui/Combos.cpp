/*
 * Lets the user pick a text from a list, or type one, keeping in step the items with their
 * objects, the combo's index and the text shown. Choices made with the keys, the wheel or the list
 * end in Choisir, which sets the index and then fires the events; SetItemIndex and SetText change
 * it silently. The drop-down window and its list are built at the first opening and reused. While
 * it is open, the keys move the list's highlight, and Fermer decides whether that becomes the
 * choice. The font and colour boxes supply their own items and row drawing.
 */
#include "toolkit/ui/Combos.h"

#include <algorithm>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "toolkit/ui/Deroulant.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

namespace {

// Items compare as every list of the system does: the Windows string sort, case ignored
// (on the Windows-1252 form of these UTF-8 texts).
int Comparer(const std::string& a, const std::string& b) {
  // Sorting, lookup and first-letter search share this order, so texts that sort as equal are also
  // found as equal.
  return ComparerTextesSansCasse(UTF8VersPageDeCode(a, 1252), UTF8VersPageDeCode(b, 1252));
}

bool MemeTexteSansCasse(const std::string& a, const std::string& b) { return Comparer(a, b) == 0; }

// True when the text starts with the character, case ignored.
bool CommencePar(const std::string& texte, char32_t c) {
  // Decoding first makes an accented letter of several bytes count as one character. An empty text
  // matches nothing.
  std::u32string t = VersCodePoints(texte);
  return !t.empty() && MemeTexteSansCasse(VersUtf8(t[0]), VersUtf8(c));
}

// The text size of a row: the font's line height and a pixel above and below.
int32_t HauteurTexte(const TFont& f) {
  // Gives just the font's line height; callers add their own margin, such as 2 in ItemHeight and 4
  // in the font and colour boxes.
  static TBitmap mesure(1, 1);
  TCanvas& c = mesure.Canvas();
  c.Font = f;
  return c.TextMetrics().tmHeight;
}

// The width of the widest of the texts in the font.
int32_t LargeurTextes(const TFont& f, const TItemsCombo& items) {
  static TBitmap mesure(1, 1);
  TCanvas& c = mesure.Canvas();
  c.Font = f;
  int32_t largeur = 0;
  for (int i = 0; i < items.Count(); ++i) largeur = std::max(largeur, c.TextWidth(items[i]));
  return largeur;
}

}  // namespace

// ---------------------------------------------------------------- the dropped list
// The rows of a dropped-down combo box, in its drop-down window: the toolkit's list
// over the combo's items, each row as high and drawn as the combo says. The
// highlighted row is the list's selection: it follows the pointer and the combo's
// keys; a release on a row chooses it. The list never takes the focus.
class TListeDeroulee : public TListeTextes {
 public:
  TListeDeroulee(TComponent* AOwner, TCustomComboBox* combo) : TListeTextes(AOwner), combo_(combo) {
    TabStop = false;
    SuiviSouris = true;
    ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque;
  }
  // Callers pass rows such as i - 1 or i + page unchecked. The empty list must return first, since
  // clamp with an upper bound of -1 is undefined. A row of -1 becomes the first one.
  void Surligner(int i) {
    if (Count() == 0) return;
    SetItemIndex(std::clamp(i, 0, Count() - 1));
  }

 protected:
  int32_t NombreLignes() const override { return combo_->items_.Count(); }
  int32_t HauteurLigne(int32_t i) override { return combo_->HauteurLigne(i); }
  void DessinerLigne(TCanvas& c, int32_t i, TRect r, bool choisi) override {
    combo_->DessinerLigne(c, i, r, choisi ? (odSelected | odFocused) : 0);
  }
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
    TListeTextes::MouseUp(b, s, x, y);
    if (b != mbLeft || x < 0 || x >= ClientWidth() || y < 0 || y >= ClientHeight()) return;
    int i = ItemAtPos({x, y});
    if (i >= 0) {
      // Fermer takes its choice from the list's index, so that is set first. Event handlers run
      // inside Fermer, so nothing follows it.
      SetItemIndex(i);
      combo_->Fermer(true);
    }
  }

 private:
  TCustomComboBox* combo_;
};

// ---------------------------------------------------------------- the edit of csDropDown
class TEditionCombo : public TEdit {
 public:
  TEditionCombo(TComponent* AOwner, TCustomComboBox* combo) : TEdit(AOwner), combo_(combo) {
    SetWindowBorder(bsNone);
    TabStop = false;
  }
  // Set while the combo writes the text itself: Change then neither looks the text up nor fires
  // OnChange.
  bool muet = false;
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_GETDLGCODE) {
      TEdit::Dispatch(m);
      // With the list open, Enter and Escape must reach the combo instead of the form's default
      // and cancel buttons.
      if (combo_->DroppedDown()) m.Result |= DLGC_WANTALLKEYS;
      return;
    }
    TEdit::Dispatch(m);
    if (m.Msg == WM_KILLFOCUS && combo_->DroppedDown()) {
      // Focus moving to another part of the combo keeps the list open; otherwise it closes without
      // a choice.
      TWinControl* nouveau = Screen().FocusedWindow();
      if (!nouveau || !combo_->ContainsControl(nouveau)) combo_->Fermer(false);
    }
  }

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override {
    switch (key) {
      // The combo handles these keys, and zeroing the key keeps the edit from acting on them too.
      // Enter and Escape are passed on just while the list is open.
      case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_F4:
        combo_->Perform(WM_KEYDOWN, key, s);
        key = 0;
        return;
      case VK_RETURN: case VK_ESCAPE:
        if (combo_->DroppedDown()) {
          combo_->Perform(WM_KEYDOWN, key, s);
          key = 0;
          return;
        }
        break;
      default: break;
    }
    TEdit::KeyDown(key, s);
  }
  void Change() override {
    TEdit::Change();
    if (muet) return;
    // The index follows the typing: a text equal to an item, case aside, selects it, and anything
    // else gives -1. The field is written directly, as SetItemIndex would rewrite the text being
    // typed.
    combo_->itemIndex_ = combo_->items_.IndexOf(Text());
    if (combo_->OnChange) combo_->OnChange(combo_);
  }

 private:
  TCustomComboBox* combo_;
};

// ---------------------------------------------------------------- TItemsCombo
int TItemsCombo::Add(const std::string& texte, intptr_t objet) {
  Insert(Count(), texte, objet);
  return Count() - 1;
}

void TItemsCombo::Insert(int index, const std::string& texte, intptr_t objet) {
  index = std::clamp(index, 0, Count());
  if (combo_->sorted_) {
    // A sorted list places the text after its equals, wherever it was asked to go.
    index = 0;
    while (index < Count() && Comparer(textes_[index], texte) <= 0) ++index;
  }
  textes_.insert(textes_.begin() + index, texte);
  objets_.insert(objets_.begin() + index, objet);
  // Keeps the selection on the same item: with index 2 selected, an insertion at 1 makes it 3. No
  // selection (-1) stays as it is.
  if (combo_->itemIndex_ >= index) ++combo_->itemIndex_;
  combo_->ItemsChanges();
}

void TItemsCombo::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  textes_.erase(textes_.begin() + index);
  objets_.erase(objets_.begin() + index);
  // Deleting the selected item leaves none selected, and a selection further on moves down by one.
  // The text in an edit is not touched.
  if (combo_->itemIndex_ == index) combo_->itemIndex_ = -1;
  else if (combo_->itemIndex_ > index) --combo_->itemIndex_;
  combo_->ItemsChanges();
}

void TItemsCombo::Clear() {
  textes_.clear();
  objets_.clear();
  combo_->itemIndex_ = -1;
  combo_->ItemsChanges();
}

void TItemsCombo::Assign(const std::vector<std::string>& textes) {
  textes_ = textes;
  objets_.assign(textes.size(), 0);
  combo_->itemIndex_ = -1;
  if (combo_->sorted_) Trier();
  combo_->ItemsChanges();
}

// Sorts a list of indexes, then moves texts and objects by it, so the pairs stay together; the
// stable sort keeps equals in their order. With b, a, c and b selected, the order is 1, 0, 2 and
// the selection goes from 0 to 1. The callers announce the change through ItemsChanges.
void TItemsCombo::Trier() {
  std::vector<int> ordre(textes_.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<int>(i);
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return Comparer(textes_[a], textes_[b]) < 0; });
  std::vector<std::string> t;
  std::vector<intptr_t> o;
  int choix = -1;
  for (size_t i = 0; i < ordre.size(); ++i) {
    t.push_back(std::move(textes_[ordre[i]]));
    o.push_back(objets_[ordre[i]]);
    if (ordre[i] == combo_->itemIndex_) choix = static_cast<int>(i);
  }
  textes_ = std::move(t);
  objets_ = std::move(o);
  combo_->itemIndex_ = choix;
}

int TItemsCombo::IndexOf(const std::string& texte) const {
  for (int i = 0; i < Count(); ++i)
    if (MemeTexteSansCasse(textes_[i], texte)) return i;
  return -1;
}

int TItemsCombo::IndexOfObject(intptr_t objet) const {
  auto it = std::find(objets_.begin(), objets_.end(), objet);
  return it == objets_.end() ? -1 : static_cast<int>(it - objets_.begin());
}

// ---------------------------------------------------------------- TCustomComboBox
TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 145;
  height_ = 21;
  TabStop = true;
  color_ = clWindow;
  windowBorder_ = bsSingle;
  ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  SetStyle(csDropDown);
}

TCustomComboBox::~TCustomComboBox() {
  // The drop-down window goes first, while this control's events still exist: its
  // closing must not call back into a half-destroyed combo. The edit goes with the
  // owned components.
  LibererDeroulant(fenetre_);
  liste_ = nullptr;
  edition_ = nullptr;
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
  style_ = s;
  // With an edit, the edit takes the focus in the tab order.
  TabStop = s != csDropDown;
  if (s == csDropDown && !edition_) {
    edition_ = new TEditionCombo(this, this);
    edition_->TabStop = true;
    edition_->SetParent(this);
    PlacerEdition();
    if (itemIndex_ >= 0) edition_->SetText(items_[itemIndex_]);
  } else if (s != csDropDown && edition_) {
    TEdit* e = edition_;
    // Cleared before the delete, so that whatever runs while the edit goes finds a combo without
    // one. A typed text that matches no item is lost with it.
    edition_ = nullptr;
    delete e;
  }
  Invalidate();
}

TRect TCustomComboBox::ZoneBouton() const {
  TRect r = ClientRect();
  return Rect(std::max(r.Left, r.Right - LargeurBarreDefilement), r.Top, r.Right, r.Bottom);
}

void TCustomComboBox::PlacerEdition() {
  if (!edition_) return;
  TRect r = ClientRect();
  // With a client height of 17 and a 13-pixel line, the edit is 15 high at y = 1. Its width ends
  // one pixel short of the button.
  int32_t h = std::min(r.Height() - 2, HauteurTexte(font_) + 2);
  edition_->SetBounds(1, (r.Height() - h) / 2, std::max(0, ZoneBouton().Left - 2), std::max(0, h));
}

void TCustomComboBox::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  TWinControl::SetBounds(l, t, w, h);
  PlacerEdition();
}

int32_t TCustomComboBox::ItemHeight() const {
  // A height given to SetItemHeight counts just for the owner-drawn styles; the others follow the
  // font.
  if (OwnerDraw() && itemHeight_ > 0) return itemHeight_;
  return HauteurTexte(font_) + 2;
}

void TCustomComboBox::SetItemHeight(int32_t h) {
  itemHeight_ = std::max<int32_t>(1, h);
  Invalidate();
}

int32_t TCustomComboBox::HauteurLigne(int index) {
  int32_t h = ItemHeight();
  if (style_ == csOwnerDrawVariable && OnMeasureItem) {
    // The handler starts from the default height and may change it; the floor of 1 below prevents
    // rows without height.
    OnMeasureItem(this, index, h);
    h = std::max<int32_t>(1, h);
  }
  return h;
}

void TCustomComboBox::SetSorted(bool v) {
  if (v == sorted_) return;
  sorted_ = v;
  if (v) {
    items_.Trier();
    ItemsChanges();
  }
}

bool TCustomComboBox::DroppedDown() const {
  return DeroulantOuvert(fenetre_);
}

TControl* TCustomComboBox::ListeOuverte() const { return DroppedDown() ? liste_ : nullptr; }

std::string TCustomComboBox::Text() const {
  if (edition_) return edition_->Text();
  return itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
}

void TCustomComboBox::SetText(const std::string& t) {
  // A match shows the item's own spelling, so "arial" becomes "Arial". Without a match, an edit
  // keeps the free text with index -1, while the other styles lose their selection.
  int i = items_.IndexOf(t);
  if (edition_) {
    static_cast<TEditionCombo*>(edition_)->muet = true;
    edition_->SetText(i >= 0 ? items_[i] : t);
    static_cast<TEditionCombo*>(edition_)->muet = false;
    itemIndex_ = i;
    Invalidate();
    return;
  }
  SetItemIndex(i);
}

void TCustomComboBox::SetItemIndex(int i) {
  // An index outside the list means no selection, which also empties the edit.
  if (i < -1 || i >= items_.Count()) i = -1;
  itemIndex_ = i;
  if (edition_) {
    static_cast<TEditionCombo*>(edition_)->muet = true;
    edition_->SetText(i >= 0 ? items_[i] : std::string());
    static_cast<TEditionCombo*>(edition_)->muet = false;
  }
  if (liste_ && DroppedDown()) liste_->Surligner(i);
  Invalidate();
}

void TCustomComboBox::ItemsChanges() {
  if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
  if (DroppedDown()) {
    // The list may now have fewer rows than its highlight, which is therefore capped to the last
    // row, or to -1 when the list is empty.
    liste_->SetItemIndex(std::min(liste_->ItemIndex(), items_.Count() - 1));
    liste_->SetTopIndex(liste_->TopIndex());
    liste_->Invalidate();
  }
  Invalidate();
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  if (OnSelect) OnSelect(this);
}

void TCustomComboBox::Choisir(int index) {
  if (items_.Count() == 0) return;
  index = std::clamp(index, 0, items_.Count() - 1);
  if (index == itemIndex_ && !edition_) return;
  // Worked out before SetItemIndex overwrites both sides. With an edit the index alone is not
  // enough: typing "arial" already selects the item "Arial", yet choosing it rewrites the text and
  // counts as a change.
  bool change = index != itemIndex_ || (edition_ && edition_->Text() != items_[index]);
  SetItemIndex(index);
  if (edition_) edition_->SelectAll();
  if (!change) return;
  // The OnSelect handler may free the combo, so it is looked up by its identifier before Change is
  // called on it.
  uint64_t id = Ident();
  Select();
  if (TComponent::FromIdent(id) == this) Change();
}

TCanvas& TCustomComboBox::Canvas() {
  // While a row is drawn this is the canvas being painted, the list's or the combo's own;
  // otherwise it is the window's.
  if (canvasLigne_) return *canvasLigne_;
  TCanvas* c = WindowCanvas();
  if (!c) throw EInvalidOperation("A combo box not on a form has no canvas");
  return *c;
}

void TCustomComboBox::DessinerLigne(TCanvas& c, int index, TRect r, TOwnerDrawState etat) {
  // Shared by the closed field and the rows of the list. Font and brush are set afresh for each
  // row, so a drawer may change them. The disabled grey overrides the highlight's text colour.
  c.Font = font_;
  c.Brush.Style = bsSolid;
  c.Brush.Color = (etat & odSelected) ? clHighlight : color_;
  if (etat & odSelected) c.Font.Color = clHighlightText;
  if (!EffectivelyEnabled()) c.Font.Color = clGrayText;
  if (OwnerDraw() && OnDrawItem) {
    // Canvas() answers with this canvas while the handler runs. The former value is put back even
    // when the handler throws.
    TCanvas* avant = canvasLigne_;
    canvasLigne_ = &c;
    c.FillRect(r);
    try {
      OnDrawItem(this, index, r, etat);
    } catch (...) {
      canvasLigne_ = avant;
      throw;
    }
    canvasLigne_ = avant;
    return;
  }
  TCanvas* avant = canvasLigne_;
  canvasLigne_ = &c;
  DrawItem(index, r, etat);
  canvasLigne_ = avant;
}

void TCustomComboBox::DrawItem(int index, TRect r, TOwnerDrawState) {
  TCanvas& c = *canvasLigne_;
  c.FillRect(r);
  if (index < 0 || index >= items_.Count()) return;
  TRect t = r;
  t.Left += 2;
  c.TransparentText = true;
  c.DrawText(items_[index], t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  c.TransparentText = false;
}

void TCustomComboBox::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = EffectivelyEnabled() ? color_ : clBtnFace;
  c.FillRect(r);
  TRect bouton = ZoneBouton();
  DessinerBoutonDeroulant(c, bouton, DroppedDown(), EffectivelyEnabled());
  if (edition_) return;   // the edit shows the text
  TRect zone = Rect(r.Left + 2, r.Top + 2, bouton.Left - 2, r.Bottom - 2);
  if (zone.Empty()) return;
  bool focus = Focused() && !DroppedDown();
  // odComboBoxEdit tells a drawer that this is the closed field and not a row of the list;
  // TFontComboBox depends on it.
  TOwnerDrawState etat = odComboBoxEdit | (focus ? odSelected | odFocused : 0);
  if (!EffectivelyEnabled()) etat |= odDisabled;
  c.Save();
  c.IntersectClipRect(zone);
  if (itemIndex_ >= 0) {
    DessinerLigne(c, itemIndex_, zone, etat);
  } else if (focus) {
    c.Brush.Color = clHighlight;
    c.FillRect(zone);
  }
  c.Restore();
  if (focus) c.DrawFocusRect(zone);
}

void TCustomComboBox::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  if (!v) {
    Fermer(false);
    return;
  }
  if (!Showing() || !EffectivelyEnabled()) return;
  if (OnDropDown) {
    uint64_t id = Ident();
    // Runs before anything is measured, so the handler can still fill the items. It may also free
    // the combo, hence the lookup.
    OnDropDown(this);
    if (TComponent::FromIdent(id) != this) return;
  }
  if (!fenetre_) {
    fenetre_ = CreerDeroulantDeControle(this, &ferme_, [this] { Fermer(false); }, &OnCloseUp);
    liste_ = new TListeDeroulee(fenetre_, this);
    liste_->SetParent(fenetre_);
    liste_->SetAlign(alClient);
  }
  liste_->SetFont(font_);
  int n = items_.Count();
  int32_t h = 0;
  // Adds up the rows to be shown, so variable heights count: 20 items of 15 pixels with
  // DropDownCount 8 give 120. An empty list opens with the height of one row.
  for (int i = 0; i < std::min(n, std::max(1, DropDownCount)); ++i) h += HauteurLigne(i);
  if (n == 0) h = ItemHeight();
  liste_->SetTopIndex(0);
  liste_->SetItemIndex(itemIndex_);
  // The list is at least as wide as the combo, and as its longest item (its margin, its frame and
  // the bar when the rows scroll), so that no item is cut; an owner-drawn combo draws its rows
  // its own way and keeps its width.
  int32_t largeur = width_;
  if (!OwnerDraw())
    largeur = std::max(largeur, LargeurTextes(font_, items_) + 2 + 4 + 2 * liste_->NonClientBorder() +
                                    (n > std::max(1, DropDownCount) ? LargeurBarreDefilement : 0));
  fenetre_->Ouvrir(this, largeur, h + 2 * liste_->NonClientBorder());
  // Done after opening, when the list has its final height.
  liste_->MakeVisible(itemIndex_);
  Invalidate();
}

void TCustomComboBox::Fermer(bool choisir) {
  if (!DroppedDown()) return;
  // The choice is read before closing, and the window closes before Choisir, so the event handlers
  // find the combo shut. Without a choice the highlight is dropped and itemIndex_ is left alone.
  int choix = liste_->ItemIndex();
  fenetre_->Fermer();
  if (choisir && choix >= 0) Choisir(choix);
}

void TCustomComboBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      m.Result = DroppedDown() ? intptr_t{DLGC_WANTARROWS | DLGC_WANTALLKEYS} : intptr_t{DLGC_WANTARROWS};
      return;
    case WM_SETFOCUS:
      TWinControl::Dispatch(m);
      if (edition_ && edition_->CanFocus()) {
        if (TCustomForm* f = ParentForm()) f->FocusControl(edition_);
        edition_->SelectAll();
      }
      Invalidate();
      return;
    case WM_KILLFOCUS:
      TWinControl::Dispatch(m);
      // The list closes when the focus leaves the combo (the edit is part of it).
      if (DroppedDown()) {
        TWinControl* nouveau = Screen().FocusedWindow();
        if (!nouveau || !ContainsControl(nouveau)) Fermer(false);
      }
      Invalidate();
      return;
    case CM_FONTCHANGED:
      TWinControl::Dispatch(m);
      if (edition_) edition_->SetFont(font_);
      PlacerEdition();
      return;
    case CM_ENABLEDCHANGED:
      if (!enabled_) Fermer(false);
      TWinControl::Dispatch(m);
      return;
    case CM_CANCELMODE:
      Fermer(false);
      TWinControl::Dispatch(m);
      return;
    default: TWinControl::Dispatch(m); return;
  }
}

void TCustomComboBox::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TWinControl::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  // ferme_ marks a click that has just closed the list; without this test the same click would
  // open it again.
  if (ferme_) {
    ferme_ = false;
    return;
  }
  if (edition_ && !ZoneBouton().Contains({x, y})) return;
  // The combo takes the focus before opening, because losing it is what closes the list. If the
  // focus is refused, the list stays shut.
  if (!ContainsControl(Screen().FocusedWindow())) {
    TWinControl* cible = edition_ ? static_cast<TWinControl*>(edition_) : this;
    if (cible->CanFocus()) cible->SetFocus();
    if (!ContainsControl(Screen().FocusedWindow())) return;
  }
  SetDroppedDown(!DroppedDown());
}

bool TCustomComboBox::DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) {
  if (TWinControl::DoMouseWheel(s, delta, mousePos)) return true;
  if (DroppedDown()) {
    // An open list scrolls by three rows; a closed combo instead steps its choice by one, and
    // Choisir stops it at the ends.
    liste_->SetTopIndex(liste_->TopIndex() + (delta > 0 ? -3 : 3));
    return true;
  }
  Choisir(itemIndex_ < 0 ? 0 : itemIndex_ + (delta > 0 ? -1 : 1));
  return true;
}

void TCustomComboBox::KeyDown(uint16_t& key, TShiftState s) {
  TWinControl::KeyDown(key, s);
  if (key == 0) return;
  int n = items_.Count();
  // One row less than is shown, so that a page keeps a row in common with the last: 7 for
  // DropDownCount 8.
  int page = std::max(1, DropDownCount - 1);
  if (DroppedDown()) {
    int i = liste_->ItemIndex();
    // These moves touch the highlight alone and Surligner clamps them; the choice waits for Enter.
    switch (key) {
      case VK_UP:
        if (s & ssAlt) Fermer(false);
        else liste_->Surligner(i < 0 ? 0 : i - 1);
        break;
      case VK_DOWN: liste_->Surligner(i + 1); break;
      case VK_PRIOR: liste_->Surligner(i < 0 ? 0 : i - page); break;
      case VK_NEXT: liste_->Surligner(i + page); break;
      // With an edit, Home and End are left to it for moving the caret, as Left and Right are
      // below.
      case VK_HOME: if (!edition_) liste_->Surligner(0); else return; break;
      case VK_END: if (!edition_) liste_->Surligner(n - 1); else return; break;
      case VK_RETURN: Fermer(true); break;
      case VK_ESCAPE: case VK_F4: Fermer(false); break;
      default: return;
    }
    key = 0;
    return;
  }
  if ((key == VK_DOWN && (s & ssAlt)) || key == VK_F4) {
    SetDroppedDown(true);
    key = 0;
    return;
  }
  if (n == 0) return;
  switch (key) {
    case VK_UP: case VK_LEFT:
      if (edition_ && key == VK_LEFT) return;
      // On a closed combo each move is a real choice with its events. With nothing selected, Up
      // goes to the first item.
      Choisir(itemIndex_ < 0 ? 0 : itemIndex_ - 1);
      break;
    case VK_DOWN: case VK_RIGHT:
      if (edition_ && key == VK_RIGHT) return;
      Choisir(itemIndex_ + 1);
      break;
    case VK_PRIOR: Choisir(itemIndex_ - page); break;
    case VK_NEXT: Choisir(itemIndex_ < 0 ? page - 1 : itemIndex_ + page); break;
    case VK_HOME: if (edition_) return; Choisir(0); break;
    case VK_END: if (edition_) return; Choisir(n - 1); break;
    default: return;
  }
  key = 0;
}

void TCustomComboBox::KeyPress(char32_t& key) {
  TWinControl::KeyPress(key);
  if (key < U' ' || edition_) return;
  // The next item (after the current one, wrapping round) that starts with the letter.
  int n = items_.Count();
  int depart = DroppedDown() ? liste_->ItemIndex() : itemIndex_;
  for (int k = 1; k <= n; ++k) {
    // From row 3 of 5 the order is 4, 0, 1, 2, 3. The current row comes last, so repeating a
    // letter walks through the items that start with it. With nothing selected the search begins
    // at 0.
    int i = ((depart < 0 ? -1 : depart) + k) % n;
    if (CommencePar(items_[i], key)) {
      if (DroppedDown()) liste_->Surligner(i);
      else Choisir(i);
      break;
    }
  }
  key = 0;
}

// ---------------------------------------------------------------- TFontComboBox
std::vector<std::string> NomsPolicesDisponibles() {
  return {"Arial", "Courier New", "Liberation Mono", "Liberation Sans", "Liberation Serif",
          "MS Sans Serif", "Tahoma", "Times New Roman"};
}

TFontComboBox::TFontComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  // The owner-drawn style removes the edit built by the base constructor and makes the height set
  // below count.
  SetStyle(csOwnerDrawFixed);
  Items().Assign(NomsPolicesDisponibles());
  SetItemHeight(HauteurTexte(font_) + 4);
}

void TFontComboBox::DrawItem(int index, TRect r, TOwnerDrawState etat) {
  // An OnDrawItem handler replaces this drawing altogether. The font name changed here does not
  // spread, as DessinerLigne resets the font for the next row.
  TCanvas& c = Canvas();
  c.FillRect(r);
  if (index < 0 || index >= Items().Count()) return;
  // The list shows each name in its own font; the closed combo in the control's font.
  if (!(etat & odComboBoxEdit)) c.Font.Name = Items()[index];
  TRect t = r;
  t.Left += 2;
  c.TransparentText = true;
  c.DrawText(Items()[index], t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  c.TransparentText = false;
}

// ---------------------------------------------------------------- TColorBox
namespace {
// nom is the text shown; couleur goes along as the item's object, by which SetSelected finds it.
struct CouleurNommee {
  TColor couleur;
  const char* nom;
};
constexpr CouleurNommee CouleursStandard[] = {
    {clBlack, "Noir"}, {clMaroon, "Bordeaux"}, {clGreen, "Vert"}, {clOlive, "Olive"},
    {clNavy, "Bleu marine"}, {clPurple, "Violet"}, {clTeal, "Sarcelle"}, {clGray, "Gris"},
    {clSilver, "Argent"}, {clRed, "Rouge"}, {clLime, "Citron vert"}, {clYellow, "Jaune"},
    {clBlue, "Bleu"}, {clFuchsia, "Fuchsia"}, {clAqua, "Cyan"}, {clWhite, "Blanc"},
};
constexpr CouleurNommee CouleursEtendues[] = {
    {clMoneyGreen, "Vert monnaie"}, {clSkyBlue, "Bleu ciel"}, {clCream, "Crème"},
    {clMedGray, "Gris moyen"},
};
constexpr CouleurNommee CouleursSysteme[] = {
    {clBtnFace, "Face des boutons"}, {clBtnText, "Texte des boutons"}, {clWindow, "Fenêtre"},
    {clWindowText, "Texte de fenêtre"}, {clHighlight, "Sélection"},
    {clHighlightText, "Texte sélectionné"}, {clGrayText, "Texte grisé"}, {clInfoBk, "Fond des bulles"},
    {clInfoText, "Texte des bulles"}, {clBtnShadow, "Ombre des boutons"},
};
}  // namespace

TColorBox::TColorBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
  SetStyle(csOwnerDrawFixed);
  SetItemHeight(HauteurTexte(font_) + 4);
  Remplir();
}

void TColorBox::SetColorStyle(TColorBoxStyle s) {
  // The colour is remembered rather than the index, as refilling renumbers the items. If the new
  // list lacks it, nothing is selected.
  TColor avant = ItemIndex() >= 0 ? Selected() : clNone;
  colorStyle_ = s;
  Remplir();
  if (avant != clNone) SetSelected(avant);
}

void TColorBox::Remplir() {
  Items().Clear();
  if (colorStyle_ & cbIncludeNone) Items().Add("Aucune", clNone);
  if (colorStyle_ & cbIncludeDefault) Items().Add("Par défaut", clDefault);
  auto ajouter = [&](const auto& table) {
    for (const CouleurNommee& c : table) Items().Add(c.nom, c.couleur);
  };
  if (colorStyle_ & cbStandardColors) ajouter(CouleursStandard);
  if (colorStyle_ & cbExtendedColors) ajouter(CouleursEtendues);
  if (colorStyle_ & cbSystemColors) ajouter(CouleursSysteme);
}

TColor TColorBox::Selected() const {
  // Black is also the answer when nothing is selected, so ItemIndex is what tells the two cases
  // apart.
  return ItemIndex() >= 0 ? Colors(ItemIndex()) : clBlack;
}

void TColorBox::SetSelected(TColor c) { SetItemIndex(Items().IndexOfObject(c)); }

void TColorBox::DrawItem(int index, TRect r, TOwnerDrawState) {
  TCanvas& c = Canvas();
  c.FillRect(r);
  if (index < 0 || index >= Items().Count()) return;
  TColor couleur = Colors(index);
  // A row 18 high gives a swatch 14 high and 21 wide. The none and default entries get no swatch,
  // but its room is kept so that the names line up.
  TRect echantillon = Rect(r.Left + 2, r.Top + 2, r.Left + 2 + std::max(0, r.Height() - 4) * 3 / 2, r.Bottom - 2);
  if (couleur != clNone && couleur != clDefault) {
    TColor fond = c.Brush.Color;
    c.Brush.Color = couleur;
    c.FillRect(echantillon);
    c.Brush.Color = clBlack;
    c.FrameRect(echantillon);
    c.Brush.Color = fond;
  }
  TRect t = r;
  t.Left = echantillon.Right + 4;
  c.TransparentText = true;
  c.DrawText(Items()[index], t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  c.TransparentText = false;
}

}  // namespace korvale
