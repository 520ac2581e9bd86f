// Combos: combo boxes, the font combo and the colour box.
//
// - TComboBox shows its chosen item with an arrow button; the list drops down in a
//   TFenetreDeroulante below it (above when the screen has no room), at most
//   DropDownCount rows high with a scroll bar beyond that. Styles: csDropDownList
//   (a list, no free text), csDropDown (an edit for free text over the same list),
//   csOwnerDrawFixed and csOwnerDrawVariable (lists whose rows OnDrawItem draws on
//   Canvas(); the variable ones ask OnMeasureItem for each row's height).
// - Choosing: closed, the arrows, Home, End, Page Up/Down, the wheel and a typed
//   letter (the next item starting with it) choose at once. Alt+Down or F4 (or a
//   click) drops the list: then the arrows and the pointer only move the
//   highlighted row; Enter or a click on a row chooses it and closes the list;
//   Escape, Alt+Up, F4 or a press outside close it with nothing chosen.
// - A user's choice fires OnSelect, then OnChange (only when the item changed).
//   ItemIndex set by code fires nothing. In csDropDown, typing in the edit fires
//   OnChange and leaves ItemIndex -1 unless the text is an item's.
// - Items keep a text and an object value (intptr_t) each; changing them keeps
//   ItemIndex on a valid row or -1. Texts compare (IndexOf, Sorted, the typed
//   letter) as every list of the system does: the Windows string sort, case ignored.
// - TFontComboBox lists the font names this toolkit can draw, each in its own font.
// - TColorBox lists named colours (standard, extended, system) with a swatch;
//   Selected() is the chosen colour.
// The drop-down window is owned by the combo box. Texts are UTF-8. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

class TCustomComboBox;
class TFenetreDeroulante;
class TListeDeroulee;
class TEdit;
class TEditionCombo;

enum class TComboBoxStyle { csDropDown, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using enum TComboBoxStyle;

enum TOwnerDrawStateBits : uint16_t {
  odSelected = 1, odGrayed = 2, odDisabled = 4, odChecked = 8, odFocused = 16, odDefault = 32,
  odComboBoxEdit = 0x1000,
};
using TOwnerDrawState = uint16_t;

using TDrawItemEvent = std::function<void(TComponent* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TComponent* Control, int Index, int32_t& Height)>;

// The items of a combo box: texts with an object value each.
class TItemsCombo {
 public:
  int Count() const { return static_cast<int>(textes_.size()); }
  const std::string& operator[](int i) const { return textes_.at(i); }
  const std::string& Strings(int i) const { return textes_.at(i); }
  intptr_t Objects(int i) const { return objets_.at(i); }
  int Add(const std::string& texte, intptr_t objet = 0);
  void Insert(int index, const std::string& texte, intptr_t objet = 0);
  void Delete(int index);
  void Clear();
  void Assign(const std::vector<std::string>& textes);
  int IndexOf(const std::string& texte) const;        // case-blind, -1 when absent
  int IndexOfObject(intptr_t objet) const;

 private:
  void Trier();   // keeps the chosen item chosen
  friend class TCustomComboBox;
  explicit TItemsCombo(TCustomComboBox* c) : combo_(c) {}
  TCustomComboBox* combo_;
  std::vector<std::string> textes_;
  std::vector<intptr_t> objets_;
};

class TCustomComboBox : public TWinControl {
 public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;
  void Dispatch(TMessage& m) override;
  void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) override;

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  TItemsCombo& Items() { return items_; }
  const TItemsCombo& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);            // by code: no event
  // The chosen item's text (csDropDown: the edit's text).
  std::string Text() const;
  void SetText(const std::string& t);  // chooses the item of that text (csDropDown: any text)
  int DropDownCount = 8;
  // A sorted combo keeps its items in the system's text order; each added item takes
  // its place there.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  int32_t ItemHeight() const;          // rows of the list (owner-drawn: as set)
  void SetItemHeight(int32_t h);
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  // During OnDrawItem: the canvas of the row being drawn.
  TCanvas& Canvas();
  int32_t MaxLength = 0;               // csDropDown: the edit's limit

  TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // The list shown while dropped down (none when closed), for drivers and tests.
  TControl* ListeOuverte() const;
  // The height of a list row (owner-drawn variable rows ask OnMeasureItem).
  int32_t HauteurLigne(int index);
  // Draws one row (the standard look, or OnDrawItem).
  void DessinerLigne(TCanvas& c, int index, TRect r, TOwnerDrawState etat);

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  bool DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) override;
  virtual void Change();
  virtual void Select();
  virtual void DrawItem(int index, TRect r, TOwnerDrawState etat);
  bool OwnerDraw() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }
  TRect ZoneBouton() const;

 private:
  friend class TItemsCombo;
  friend class TListeDeroulee;
  friend class TEditionCombo;
  void ItemsChanges();
  void Choisir(int index);          // the user's choice: events when it changes
  void Fermer(bool choisir);
  void PlacerEdition();
  TItemsCombo items_{this};
  TComboBoxStyle style_ = csDropDown;
  int itemIndex_ = -1;
  int32_t itemHeight_ = 0;
  TFenetreDeroulante* fenetre_ = nullptr;
  TListeDeroulee* liste_ = nullptr;
  TEdit* edition_ = nullptr;
  TCanvas* canvasLigne_ = nullptr;
  bool ferme_ = false;   // the list closed by the press that is now arriving
  bool sorted_ = false;
};

class TComboBox : public TCustomComboBox {
 public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// The font names a font combo offers: those the toolkit draws, sorted.
std::vector<std::string> NomsPolicesDisponibles();

class TFontComboBox : public TCustomComboBox {
 public:
  explicit TFontComboBox(TComponent* AOwner);
  std::string FontName() const { return Text(); }
  void SetFontName(const std::string& nom) { SetText(nom); }

 protected:
  void DrawItem(int index, TRect r, TOwnerDrawState etat) override;
};

enum TColorBoxStyleBits : uint8_t {
  cbStandardColors = 1, cbExtendedColors = 2, cbSystemColors = 4, cbIncludeNone = 8,
  cbIncludeDefault = 16,
};
using TColorBoxStyle = uint8_t;

class TColorBox : public TCustomComboBox {
 public:
  explicit TColorBox(TComponent* AOwner);
  TColorBoxStyle ColorStyle() const { return colorStyle_; }
  void SetColorStyle(TColorBoxStyle s);   // refills the list, keeping the chosen colour
  TColor Selected() const;                // clBlack when nothing is chosen
  void SetSelected(TColor c);             // a colour not in the list chooses nothing
  TColor Colors(int i) const { return static_cast<TColor>(Items().Objects(i)); }

 protected:
  void DrawItem(int index, TRect r, TOwnerDrawState etat) override;

 private:
  void Remplir();
  TColorBoxStyle colorStyle_ = cbStandardColors | cbExtendedColors | cbSystemColors;
};

}  // namespace korvale
