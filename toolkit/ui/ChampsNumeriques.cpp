/*
 * Fields for numbers and times of day, and a pair of arrows that steps a numeric field. Typed and
 * pasted characters meet in Taper, which builds the text that would result and keeps it only if
 * Convient accepts it under the picture mask. The range is judged separately by Valide when the
 * field is left, and a failure only changes the colours. TSpinner reads and writes its field
 * through AsFloat and SetAsFloat.
 */
#include "toolkit/ui/ChampsNumeriques.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/ui/Clipbrd.h"

namespace korvale {

// ---------------------------------------------------------------- TEditNumerique
TEditNumerique::TEditNumerique(TComponent* AOwner) : TEdit(AOwner) {
  Alignment = taRightJustify;
  SetPictureMask("######,####");
}

void TEditNumerique::SetPictureMask(const std::string& m) {
  pictureMask_ = m;
  entiers_ = decimales_ = 0;
  bool apres = false;
  for (char c : m) {
    // Digit places count as whole before the first separator and as decimals after it:
    // "######,####" gives 6 and 4. Other characters are ignored.
    if (c == '#' || c == '9') (apres ? decimales_ : entiers_)++;
    else if ((c == ',' || c == '.') && !apres) apres = true;
  }
  if (entiers_ == 0) entiers_ = 1;
  MaxLength = 0;
  // A text the new mask cannot hold is emptied, as "1,25" is when the mask becomes "###".
  if (!Convient(VersCodePoints(TEdit::Text()))) TEdit::SetText("");
}

// Accepts unfinished numbers such as "", "-" or "12,", since each keystroke is checked here on the
// way to a full one.
bool TEditNumerique::Convient(const std::u32string& s) const {
  int32_t e = 0, d = 0;
  bool sep = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c == '-' && i == 0 && AllowNegative) continue;
    if (c == ',') {
      if (sep || decimales_ == 0) return false;
      sep = true;
    } else if (c >= '0' && c <= '9') {
      (sep ? d : e)++;
    } else {
      return false;
    }
  }
  return e <= entiers_ && d <= decimales_;
}

void TEditNumerique::KeyPress(char32_t& key) {
  if (key < 32) { TEdit::KeyPress(key); return; }   // Backspace, Ctrl+A, the clipboard
  // Skips TEdit's own handling on purpose: it would insert the character without the mask check
  // that Taper makes.
  TWinControl::KeyPress(key);
  if (key == 0 || ReadOnly) return;
  char32_t c = key;
  key = 0;
  Taper(c);
}

void TEditNumerique::PasteFromClipboard() {
  if (ReadOnly) return;
  for (char32_t c : VersCodePoints(Clipboard().AsText())) {
    if (c == '\r' || c == '\n') break;
    // Each character is tried alone, so a refused one is skipped and the rest goes on: "1 234"
    // enters as "1234" under the default mask.
    if (c >= 32) Taper(c);
  }
}

void TEditNumerique::Taper(char32_t c) {
  if (c == '.') c = U',';
  std::u32string s = VersCodePoints(TEdit::Text());
  int32_t debut = SelStart(), longueur = SelLength();
  // No mask check is needed here, as a leading sign changes neither digit count.
  if (c == '-' && AllowNegative) {
    // The sign toggles wherever the caret stands.
    int32_t caret = debut;
    if (!s.empty() && s[0] == '-') { s.erase(0, 1); --caret; } else { s.insert(0, 1, U'-'); ++caret; }
    TEdit::SetText(VersUtf8(s));
    SetSelStart(caret);
    Modified = true;
    return;
  }
  // The character replaces the selection in a copy, so a refusal leaves the text, the selection
  // and Modified as they were.
  std::u32string n = s.substr(0, debut) + c + s.substr(debut + longueur);
  if (!Convient(n)) { ++refus_; return; }
  TEdit::SetText(VersUtf8(n));
  SetSelStart(debut + 1);
  Modified = true;
}

double TEditNumerique::AsFloat() const {
  std::string t = TEdit::Text();
  std::replace(t.begin(), t.end(), ',', '.');
  if (t.empty() || t == "-") return 0;
  return std::strtod(t.c_str(), nullptr);
}

int64_t TEditNumerique::AsInteger() const { return static_cast<int64_t>(std::llround(AsFloat())); }

void TEditNumerique::SetAsFloat(double v) {
  char b[64];
  // Rounds to the mask's decimals, then the zeros go: with two decimals 3.5 gives "3,50" and then
  // "3,5". Without decimals nothing is trimmed, or 100 would become 1.
  std::snprintf(b, sizeof b, "%.*f", static_cast<int>(decimales_), v);
  std::string t = b;
  std::replace(t.begin(), t.end(), '.', ',');
  if (decimales_ > 0) {   // no trailing zeros after the separator
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == ',') t.pop_back();
  }
  // A tiny negative such as -0.001 rounds to "-0,00" and is trimmed to "-0".
  if (t == "-0") t = "0";
  TEdit::SetText(t);
  if (erreur_ && Valide()) { erreur_ = false; Invalidate(); }
}

void TEditNumerique::SetAsInteger(int64_t v) { SetAsFloat(static_cast<double>(v)); }

bool TEditNumerique::Valide() const {
  if (!Convient(VersCodePoints(TEdit::Text()))) return false;
  // The range applies only when the minimum is below the maximum; equal values mean no range.
  if (MinValue < MaxValue) {
    double v = AsFloat();
    if (v < MinValue || v > MaxValue) return false;
  }
  return true;
}

void TEditNumerique::Dispatch(TMessage& m) {
  if (m.Msg == CM_EXIT) {
    // The error is raised only on leaving the field, so a number still being typed is not marked;
    // it is cleared as soon as a change makes the text valid.
    bool e = !Valide();
    if (e != erreur_) { erreur_ = e; Invalidate(); }
  } else if (m.Msg == CM_TEXTCHANGED && erreur_ && Valide()) {
    erreur_ = false;
    Invalidate();
  }
  TEdit::Dispatch(m);
}

void TEditNumerique::PaintWindow(TCanvas& canvas) {
  if (!erreur_) { TEdit::PaintWindow(canvas); return; }
  TColor fond = color_, texte = font_.Color;
  // The colours are swapped in the fields just for the base painting and put back after it, so the
  // field's own colours are kept.
  color_ = ErrorColor;
  font_.Color = ErrorTextColor;
  TEdit::PaintWindow(canvas);
  color_ = fond;
  font_.Color = texte;
}

// ---------------------------------------------------------------- TEditHeure
TEditHeure::TEditHeure(TComponent* AOwner) : TMaskEdit(AOwner) {
  SetWidth(50);
  SetEditMask("!90:00;1;_");
}

double TEditHeure::AsTime() const {
  std::string t = Text();
  int h = -1, m = -1;
  // Both numbers must be read and in range, otherwise the answer is -1. "08:30" gives 510 / 1440.
  if (std::sscanf(t.c_str(), "%d:%d", &h, &m) != 2) return -1;
  if (h < 0 || h > 23 || m < 0 || m > 59) return -1;
  return (h * 60 + m) / 1440.0;
}

void TEditHeure::SetAsTime(double t) {
  double f = t - std::floor(t);
  // The modulo matters just before midnight: 0.9999 rounds to minute 1440, which must show as
  // 00:00.
  int minutes = static_cast<int>(std::lround(f * 1440)) % 1440;
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d", minutes / 60, minutes % 60);
  SetText(b);
}

// ---------------------------------------------------------------- TSpinner
TSpinner::TSpinner(TComponent* AOwner) : TCustomControl(AOwner) {
  width_ = 16;
  height_ = 21;
  color_ = clBtnFace;
}

void TSpinner::SetAssociate(TEditNumerique* e) {
  associate_ = e;
  // Asks to be told when the field is destroyed; Notification then clears the pointer that Step
  // would otherwise follow.
  if (e) e->FreeNotification(this);
}

void TSpinner::Step(int sens) {
  if (!associate_) return;
  double v = associate_->AsFloat() + sens * Increment;
  // The test also meets std::clamp's need for ordered bounds. From 9.5 with a step of 1 and a
  // maximum of 10 the result is 10. OnChange fires even if the value ends up the same.
  if (associate_->MinValue < associate_->MaxValue) v = std::clamp(v, associate_->MinValue, associate_->MaxValue);
  if (!associate_->AllowNegative && v < 0) v = 0;
  associate_->SetAsFloat(v);
  if (OnChange) OnChange(this);
}

void TSpinner::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCustomControl::MouseDown(b, s, x, y);
  if (b == mbLeft && EffectivelyEnabled()) Step(y < height_ / 2 ? 1 : -1);
}

void TSpinner::Notification(TComponent* c, TOperation op) {
  TCustomControl::Notification(c, op);
  if (op == opRemove && c == associate_) associate_ = nullptr;
}

void TSpinner::Paint() {
  TCanvas& c = Canvas();
  int32_t h = height_ / 2;
  for (int i = 0; i < 2; ++i) {
    // The lower half takes the odd pixel: a height of 21 splits into 10 and 11, at the same line
    // MouseDown tests.
    TRect r = Rect(0, i * h, width_, i == 0 ? h : height_);
    c.Brush.Style = bsSolid;
    c.Brush.Color = color_;
    c.FillRect(r);
    c.DrawEdge(r, EDGE_RAISED, BF_RECT);
    int32_t cx = width_ / 2, cy = (r.Top + r.Bottom) / 2;
    c.Brush.Color = EffectivelyEnabled() ? clBtnText : clGrayText;
    c.Pen.Color = c.Brush.Color;
    if (i == 0) c.Polygon({{cx - 3, cy + 1}, {cx + 3, cy + 1}, {cx, cy - 2}});
    else c.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}});
  }
}

}  // namespace korvale
