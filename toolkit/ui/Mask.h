// Mask: the masked edit, a single-line edit whose text follows an edit mask.
//
// An edit mask has up to three fields separated by ';': the mask itself, whether
// the literals are kept in Text ("1") or dropped ("0"), and the character shown in
// the positions still to fill (blank, '_' by default). In the mask:
//   0 digit, required      9 digit, optional      # digit or sign, optional
//   L letter, required     l letter, optional     A letter or digit, required
//   a letter or digit, optional                   C any character, required
//   c any character, optional                     > following letters upper case
//   < following letters lower case                <> no case change
//   \ the next character is a literal             ! blanks are trimmed from Text
// any other character is a literal shown in place (a separator).
// Example: "!99 99 99 99 99 99;0;-" shows "-- -- -- -- -- --", takes only digits
// and gives Text "0612345678" for "06 12 34 56 78 --".
//
// Invariants: EditText (what is shown) always has one character per mask position,
// literals in place; typing a character the position refuses changes nothing
// (the key is consumed). Text is the value: the editable characters (with the
// literals when kept), unfilled positions as spaces, trimmed at both ends. SetText
// takes a value and places its acceptable characters in order, dropping the others
// (a pasted "06.12.34.56.78" keeps its digits). Without a mask it is a plain TEdit.
// Texts are UTF-8. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TMaskEdit : public TEdit {
 public:
  explicit TMaskEdit(TComponent* AOwner);
  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(const std::string& m);   // keeps the current value where it fits
  bool IsMasked() const { return !positions_.empty(); }
  // What the field shows (literals and blanks included).
  const std::string& EditText() const { return TEdit::Text(); }
  std::string Text() const;
  void SetText(const std::string& value);
  // True when every required position is filled.
  bool ValidateEdit() const;
  // Keys refused by the mask since creation (a sound would tell the user).
  int Refus() const { return refus_; }
  void PasteFromClipboard() override;

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;

 private:
  struct Position {
    bool editable = false;
    char32_t literal = 0;
    char kind = 0;          // mask character of an editable position
    int casse = 0;          // 1 upper, -1 lower
  };
  bool Accepte(const Position& p, char32_t& c) const;
  void Taper(char32_t c);   // a typed character at the caret
  std::u32string Affichage() const { return VersCodePoints(TEdit::Text()); }
  void Afficher(const std::u32string& s, int32_t caret);
  int32_t ProchaineEditable(int32_t depuis) const;   // -1 when none
  std::string editMask_;
  std::vector<Position> positions_;
  bool garderLitteraux_ = true, rogner_ = false;
  char32_t blanc_ = '_';
  int refus_ = 0;
};

}  // namespace korvale
