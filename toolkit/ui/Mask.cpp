/*
 * Keeps the text of an edit at one character per mask position, with the literals in place,
 * whatever is set, typed, pasted or deleted. SetEditMask parses the mask into positions_, and the
 * base TEdit holds the shown string. Text and SetText convert between that string and the value,
 * while the key methods change characters in a copy of it and write it back through Afficher.
 * Carets and selections index positions_ directly, which works because both count code points.
 */
#include "toolkit/ui/Mask.h"

#include <algorithm>

#include "toolkit/ui/Clipbrd.h"

namespace korvale {

namespace {
bool EstChiffre(char32_t c) { return c >= '0' && c <= '9'; }
bool EstLettre(char32_t c) {
  // The two excluded codes are the multiplication and division signs, which sit among the accented
  // letters.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
char32_t Majuscule(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Within this range a capital is 32 below its small letter. Codes above it come back unchanged,
  // although EstLettre accepts letters up to 0x24F.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}
char32_t Minuscule(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}
bool Requis(char k) { return k == '0' || k == 'L' || k == 'A' || k == 'C'; }
}  // namespace

TMaskEdit::TMaskEdit(TComponent* AOwner) : TEdit(AOwner) {}

void TMaskEdit::SetEditMask(const std::string& m) {
  // Read before anything is reset, because Text interprets the shown string through the old
  // positions_ and blanc_.
  std::string valeur = Text();
  editMask_ = m;
  positions_.clear();
  garderLitteraux_ = true;
  rogner_ = false;
  blanc_ = '_';
  // The fields: the mask, then ";0"/";1", then ";blank" (an escaped ';' stays in the mask).
  std::u32string s = VersCodePoints(m);
  std::vector<std::u32string> champs(1);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && champs.size() == 1) {
      // The backslash is kept with its character, so that the second pass below still knows the
      // character is a literal.
      champs.back() += s[i];
      champs.back() += s[++i];
    } else if (s[i] == ';' && champs.size() < 3) {
      // After the third field has begun, a ';' is ordinary text, so "99;1;;" makes ';' itself the
      // blank character.
      champs.emplace_back();
    } else {
      champs.back() += s[i];
    }
  }
  if (champs.size() > 1 && !champs[1].empty()) garderLitteraux_ = champs[1][0] != '0';
  if (champs.size() > 2 && !champs[2].empty()) blanc_ = champs[2][0];
  // The case mode holds for the editable positions that follow, until another case mark changes
  // it.
  int casse = 0;
  const std::u32string& masque = champs[0];
  for (size_t i = 0; i < masque.size(); ++i) {
    char32_t c = masque[i];
    Position p;
    switch (c) {
      // The continue goes to the next mask character and skips the push_back below: marks such as
      // this one take no position in the shown text.
      case '!': rogner_ = true; continue;
      case '>': casse = 1; continue;
      case '<':
        if (i + 1 < masque.size() && masque[i + 1] == '>') { casse = 0; ++i; } else casse = -1;
        continue;
      case '\\':
        if (i + 1 < masque.size()) p.literal = masque[++i];
        break;
      case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        p.editable = true;
        p.kind = static_cast<char>(c);
        p.casse = casse;
        break;
      default: p.literal = c; break;
    }
    positions_.push_back(p);
  }
  MaxLength = IsMasked() ? static_cast<int32_t>(positions_.size()) : 0;
  // Puts the old value through the new mask. positions_ must be complete by now, since both
  // IsMasked and SetText depend on it.
  SetText(valeur);
}

bool TMaskEdit::Accepte(const Position& p, char32_t& c) const {
  bool ok = false;
  switch (p.kind) {
    case '0': case '9': ok = EstChiffre(c); break;
    case '#': ok = EstChiffre(c) || c == '+' || c == '-'; break;
    case 'L': case 'l': ok = EstLettre(c); break;
    case 'A': case 'a': ok = EstLettre(c) || EstChiffre(c); break;
    case 'C': case 'c': ok = c >= 32 && c != 127; break;
    default: break;
  }
  // Case is applied only to an accepted character, through the reference, so a caller that gets
  // false still has its character as it was.
  if (ok && p.casse > 0) c = Majuscule(c);
  if (ok && p.casse < 0) c = Minuscule(c);
  return ok;
}

std::string TMaskEdit::Text() const {
  if (!IsMasked()) return TEdit::Text();
  std::u32string s = Affichage();
  std::u32string v;
  for (size_t i = 0; i < positions_.size() && i < s.size(); ++i) {
    // Inner blanks stay as spaces, so a gap remains visible in the value: with literals dropped,
    // "06 -- 34" and a '-' blank gives "06", two spaces and "34".
    if (positions_[i].editable) v += s[i] == blanc_ ? U' ' : s[i];
    else if (garderLitteraux_) v += s[i];
  }
  size_t debut = v.find_first_not_of(U' '), fin = v.find_last_not_of(U' ');
  if (debut == std::u32string::npos) return "";
  return VersUtf8(v.substr(debut, fin - debut + 1));
}

void TMaskEdit::SetText(const std::string& value) {
  if (!IsMasked()) { TEdit::SetText(value); return; }
  std::u32string v = VersCodePoints(value);
  std::u32string s;
  size_t j = 0;
  for (const Position& p : positions_) {
    if (!p.editable) {
      s += p.literal;
      // A value written with its literals: the literal is consumed where it stands.
      if (j < v.size() && v[j] == p.literal) ++j;
      continue;
    }
    char32_t c = blanc_;
    // Refused characters are skipped until one fits. With mask "99/99", the value "1/23" loses its
    // '/' while the second digit is sought and shows as "12/3_".
    while (j < v.size()) {
      char32_t x = v[j++];
      if (Accepte(p, x)) { c = x; break; }
      // When literals are kept, a space stands for an unfilled position, as Text writes it: "1
      // /23" shows as "1_/23" instead of pulling the 2 forward.
      if (x == ' ' && garderLitteraux_) break;   // a kept blank
    }
    s += c;
  }
  Afficher(s, 0);
}

void TMaskEdit::Afficher(const std::u32string& s, int32_t caret) {
  // Calls the base SetText, because this class's own would parse the shown string as a value
  // again. The caret is set afterwards, against the new text.
  TEdit::SetText(VersUtf8(s));
  SetSelStart(caret);
}

int32_t TMaskEdit::ProchaineEditable(int32_t depuis) const {
  for (int32_t i = std::max(depuis, 0); i < static_cast<int32_t>(positions_.size()); ++i)
    if (positions_[i].editable) return i;
  return -1;
}

bool TMaskEdit::ValidateEdit() const {
  if (!IsMasked()) return true;
  std::u32string s = Affichage();
  for (size_t i = 0; i < positions_.size(); ++i)
    if (positions_[i].editable && Requis(positions_[i].kind) && (i >= s.size() || s[i] == blanc_)) return false;
  return true;
}

void TMaskEdit::KeyDown(uint16_t& key, TShiftState s) {
  if (!IsMasked() || key != VK_DELETE) { TEdit::KeyDown(key, s); return; }
  // Goes past TEdit to TWinControl, so the plain edit's key handling does not run on a masked
  // text. A key of 0 afterwards means it has been taken.
  TWinControl::KeyDown(key, s);
  if (key == 0 || ReadOnly) return;
  // Delete blanks the selected positions (or the one at the caret); nothing moves.
  std::u32string t = Affichage();
  int32_t debut = SelStart(), fin = SelStart() + std::max(SelLength(), 1);
  for (int32_t i = debut; i < fin && i < static_cast<int32_t>(t.size()); ++i)
    if (positions_[i].editable) t[i] = blanc_;
  Modified = true;
  Afficher(t, debut);
}

void TMaskEdit::KeyPress(char32_t& key) {
  if (!IsMasked()) { TEdit::KeyPress(key); return; }
  TWinControl::KeyPress(key);
  if (key == 0 || ReadOnly) return;
  if (key == 1) { SelectAll(); return; }
  std::u32string t = Affichage();
  int32_t n = static_cast<int32_t>(t.size());
  int32_t debut = SelStart(), longueur = SelLength();
  if (key == 8) {
    int32_t cible = debut;
    if (longueur == 0) {
      cible = -1;
      // Backspace steps over literals: in "12/34" with the caret at 3, the '/' is passed, the 2 is
      // blanked, and the caret lands at 1.
      for (int32_t i = debut - 1; i >= 0; --i)
        if (positions_[i].editable) { cible = i; break; }
      if (cible < 0) { key = 0; return; }
      longueur = 1;
    }
    for (int32_t i = cible; i < cible + longueur && i < n; ++i)
      if (positions_[i].editable) t[i] = blanc_;
    Modified = true;
    Afficher(t, cible);
    key = 0;
    return;
  }
  if (key == 3) { CopyToClipboard(); return; }
  if (key == 22) { PasteFromClipboard(); key = 0; return; }
  if (key < 32) return;
  char32_t c = key;
  // Cleared before the mask decides, so the key is consumed whether Taper accepts or refuses it.
  key = 0;
  Taper(c);
}

void TMaskEdit::PasteFromClipboard() {
  if (!IsMasked()) { TEdit::PasteFromClipboard(); return; }
  if (ReadOnly) return;
  // The pasted characters go in as if typed: what the mask refuses is dropped.
  for (char32_t c : VersCodePoints(Clipboard().AsText())) {
    if (c == '\r' || c == '\n') break;
    // Each call reads the text and caret again, so one character's move of the caret places the
    // next.
    if (c >= 32) Taper(c);
  }
}

void TMaskEdit::Taper(char32_t c) {
  std::u32string t = Affichage();
  int32_t n = static_cast<int32_t>(t.size());
  int32_t debut = SelStart(), longueur = SelLength();
  // A typed literal moves past it.
  if (debut < n && !positions_[debut].editable && positions_[debut].literal == c) {
    Afficher(t, debut + 1);
    return;
  }
  int32_t p = ProchaineEditable(debut);
  // Tested before the selection is blanked: a refused character leaves both text and selection
  // alone and only raises the count.
  if (p < 0 || !Accepte(positions_[p], c)) { ++refus_; return; }
  for (int32_t i = debut; i < debut + longueur && i < n; ++i)
    if (positions_[i].editable) t[i] = blanc_;
  // Written after the blanking, since p can lie inside the selection.
  t[p] = c;
  Modified = true;
  int32_t suivante = ProchaineEditable(p + 1);
  // After the last editable position the caret goes to the end, where ProchaineEditable finds
  // nothing and further characters are refused.
  Afficher(t, suivante < 0 ? n : suivante);
}

}  // namespace korvale
