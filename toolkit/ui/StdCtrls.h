// StdCtrls: the standard controls the screens build on: label, push button and
// single-line edit.
//
// - TButton: a windowed push button. Clicking it sets its form's ModalResult to
//   its own (when not mrNone) before OnClick. Enter clicks the focused button, or
//   the Default button when the focus is not on a button; Escape clicks the
//   Cancel button (both through the form's dialog keys). Space clicks it too.
// - TEdit: single-line text entry (UTF-8 text, caret and selection in characters),
//   with the clipboard (a pasted text is cut at its first line end);
//   OnChange fires after each change of the text, by the user or by code.
// - TLabel: a windowless caption; with AutoSize it takes the size of its text;
//   "&x" gives the accelerator that focuses FocusControl.
// - TMemo: a multi-line TEdit; lines end with CR LF in Text; Enter types a line end
//   (when WantReturns), Backspace and Delete take a whole CR LF, Up and Down move
//   between lines, Home and End go to the ends of the line. With WordWrap (the
//   default) a line wider than the client area shows on several rows, broken after
//   the last space that fits (inside a word only when no space does); Text and
//   Lines() keep the logical lines, and Up, Down, Home and End work on the rows
//   shown. The rows scroll to keep the caret in view.
// - TScrollBar: a stand-alone horizontal or vertical scroll bar; arrows step by
//   SmallChange, the track by LargeChange, Position stays in [Min, Max]; OnChange
//   fires after each change of Position.
// - TCheckBox: a box and its caption; a click or Space cycles Unchecked -> Checked
//   (-> Grayed when AllowGrayed) and fires OnClick. Setting State by code fires it too.
// - TRadioButton: checking one unchecks its siblings (same parent) that are radio
//   buttons; a click checks it, never unchecks it.
// - TGroupBox: a windowed container with an etched frame and a caption on its top line.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

enum class TTextLayout { tlTop, tlCenter, tlBottom };
using enum TTextLayout;

// The accelerator character of a caption ("&Oui" -> 'o'), 0 when none; whether a typed
// character is that accelerator (case ignored).
char32_t Accelerateur(const std::string& caption);
bool EstAccelerateur(char32_t c, const std::string& caption);

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  TAlignment Alignment = taLeftJustify;
  TTextLayout Layout = tlTop;
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool Transparent = false;
  bool ShowAccelChar = true;
  // A one-line caption wider than the label ends in an ellipsis instead of running past its edge
  // (ignored with WordWrap).
  bool EndEllipsis = false;
  TWinControl* FocusControl = nullptr;
  void AdjustBounds();

 protected:
  void Paint() override;
  uint32_t DrawTextFlags() const;

 private:
  bool autoSize_ = true, wordWrap_ = false;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  void Click() override;
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel = false;
  TModalResult ModalResult = mrNone;
  bool Active() const { return active_; }   // Enter would click it now

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyUp(uint16_t& key, TShiftState s) override;

 private:
  bool default_ = false, active_ = false, espace_ = false;
};

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  int32_t MaxLength = 0;         // characters; 0: no limit
  bool ReadOnly = false;
  bool AutoSelect = true;
  char32_t PasswordChar = 0;
  int32_t SelStart() const { return selStart_; }
  int32_t SelLength() const { return selLength_; }
  void SetSelStart(int32_t v);
  void SetSelLength(int32_t v);
  std::string SelText() const;
  void SetSelText(const std::string& t);   // replaces the selection
  void SelectAll();
  void ClearSelection() { SetSelText(""); }
  // Clipboard (Ctrl+C, Ctrl+X, Ctrl+V): text only. A password field copies nothing.
  void CopyToClipboard();
  void CutToClipboard();
  virtual void PasteFromClipboard();
  bool Modified = false;
  TNotifyEvent OnChange;
  TAlignment Alignment = taLeftJustify;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  virtual void Change();

 private:
  void Remplacer(const std::u32string& nouveau, int32_t caret);
  int32_t caret_ = 0, selStart_ = 0, selLength_ = 0, ancre_ = 0;
};

class TMemo : public TEdit {
 public:
  explicit TMemo(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  bool WantReturns = true;
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  // The line and column (characters) of a caret index.
  TPoint CaretPosDe(int32_t index) const;

  // A row shown: its first character's index in Text and its length (a wrapped
  // row keeps the spaces it was broken after; no row holds a CR LF).
  struct TLigneAffichee {
    int32_t Debut = 0, Longueur = 0;
    bool operator==(const TLigneAffichee&) const = default;
  };
  // The rows shown at the current width and font (at least one).
  std::vector<TLigneAffichee> LignesAffichees() const;
  // The rows a text (UTF-8) takes in that font over `largeur` pixels of text, broken at spaces
  // with `coupure` (at least one).
  static std::vector<TLigneAffichee> LignesTexte(const std::string& texte, const TFont& police, int32_t largeur,
                                                 bool coupure);
  // The row and column (characters) where a caret index shows: at a wrapped row's
  // end, the start of the next row.
  TPoint PositionAffichee(int32_t index) const;
  int32_t PremiereLigneAffichee() const { return haut_; }

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  // The x of a row's text and the first row shown, for descendants that draw over it.
  static constexpr int32_t MargeTexte = 2;

 private:
  static TPoint PositionDans(const std::vector<TLigneAffichee>& lignes, int32_t index);
  bool wordWrap_ = true;
  int32_t haut_ = 0;   // the first row shown
};

enum class TScrollBarKind { sbHorizontal, sbVertical };
using enum TScrollBarKind;

class TScrollBar : public TWinControl {
 public:
  explicit TScrollBar(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind k);
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Position() const { return position_; }
  void SetParams(int32_t position, int32_t min, int32_t max);
  void SetPosition(int32_t p) { SetParams(p, min_, max_); }
  int32_t SmallChange = 1, LargeChange = 1;
  TNotifyEvent OnChange;
  // The scroll code (SB_LINEUP ...) of a client point, -1 on the thumb.
  int CodeEn(TPoint p) const;
  TRect Pouce() const;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void KeyDown(uint16_t& key, TShiftState s) override;

 private:
  int32_t Longueur() const { return kind_ == sbHorizontal ? width_ : height_; }
  int32_t Epaisseur() const { return kind_ == sbHorizontal ? height_ : width_; }
  TScrollBarKind kind_ = sbHorizontal;
  int32_t min_ = 0, max_ = 100, position_ = 0;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState s);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  bool AllowGrayed = false;
  TAlignment Alignment = taRightJustify;   // the caption's side of the box
  bool WordWrap = false;                   // a long caption takes several lines, centred as a block
  // The box's side and the gap between the box and the caption, in pixels.
  static constexpr int32_t TailleBoite = 13, EcartLibelle = 4;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyUp(uint16_t& key, TShiftState s) override;
  void Click() override;
  virtual void Toggle();
  TCheckBoxState state_ = cbUnchecked;
  bool rond_ = false;   // drawn as a radio button
};

class TRadioButton : public TCheckBox {
 public:
  explicit TRadioButton(TComponent* AOwner);
  void SetChecked(bool v);
  bool Checked() const { return state_ == cbChecked; }

 protected:
  void Toggle() override;
};

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  void AlignControls(TControl* aControl, TRect& r) override;

 protected:
  void Paint() override;
};

}  // namespace korvale
