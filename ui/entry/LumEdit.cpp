#include "ui/entry/LumEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/system/CustomTime.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/Clipbrd.h"
#include "toolkit/ui/Forms.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

namespace {
bool EstChiffre(char32_t c) { return c >= '0' && c <= '9'; }
}  // namespace

// ---------------------------------------------------------------- TLumEdit
TLumEdit::TLumEdit(TComponent* AOwner) : TEdit(AOwner) {
  width_ = 73;
  Alignment = taRightJustify;
  SetValue(0);
}

void TLumEdit::SetDecimals(int32_t d) {
  d = std::clamp(d, 0, 9);
  if (d == decimals_) return;
  const double v = Value();
  decimals_ = static_cast<int8_t>(d);
  format_ = d == 0 ? "0" : "0." + std::string(d, '0');
  SetValue(v);
}

double TLumEdit::Value() const {
  std::string t = TEdit::Text();
  std::replace(t.begin(), t.end(), ReglagesRegionaux().SeparateurDecimal, '.');
  std::replace(t.begin(), t.end(), ',', '.');
  return t.empty() ? 0 : std::strtod(t.c_str(), nullptr);
}

void TLumEdit::SetValue(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", static_cast<int>(decimals_), v);
  std::string t = b;
  std::replace(t.begin(), t.end(), '.', ReglagesRegionaux().SeparateurDecimal);
  if (t[0] == '-' && t.find_first_not_of("-0,.") == std::string::npos) t.erase(0, 1);   // no "-0,00"
  TEdit::SetText(t);
  SetSelStart(0);
}

void TLumEdit::Ecrire(const std::u32string& t, int32_t caret) {
  TEdit::SetText(VersUtf8(t));
  SetSelStart(caret);
  Modified = true;
}

void TLumEdit::SupprimerDansTexte(std::u32string& t, int32_t& caret, uint16_t key, int32_t d) {
  const int32_t n = static_cast<int32_t>(t.size());
  const int32_t a = key == VK_DELETE ? caret + 1 : caret;   // the 1-based character to remove
  if (a == 0 || a == n + 1) return;
  if (d > 0 && a > n - d) {   // a decimal: the others move left, a zero comes in at the end
    t.erase(a - 1, 1);
    t.push_back(U'0');
    caret = a - 1;
  } else if (d > 0 && a == n - d) {   // the separator stays
    caret = key == VK_DELETE ? n - d : n - d - 1;
  } else if (a == 1 && (d > 0 ? n - d == 2 : n == 1)) {   // the only whole digit
    t[0] = U'0';
    caret = 1;
  } else {
    t.erase(a - 1, 1);
    caret = a - 1;
  }
}

void TLumEdit::SupprimerCaractere(uint16_t key) {
  std::u32string t = Texte();
  int32_t caret = SelStart();
  SupprimerDansTexte(t, caret, key, decimals_);
  Ecrire(t, caret);
}

void TLumEdit::SupprimerSelection() {
  const int32_t debut = SelStart(), longueur = SelLength();
  if (longueur == 0) return;
  SetSelStart(debut + longueur);
  for (int32_t i = 0; i < longueur; ++i) SupprimerCaractere(VK_BACK);
  SetSelStart(debut);
}

void TLumEdit::PasteFromClipboard() {
  if (ReadOnly) return;
  SupprimerSelection();
  for (char32_t c : VersCodePoints(Clipboard().AsText())) {
    char32_t k = c;
    KeyPress(k);
  }
}

void TLumEdit::Dispatch(TMessage& m) {
  if (m.Msg == WM_SETFOCUS && GetKeyState(VK_LBUTTON) < 0) {
    // A click places the caret itself: the text is selected only when the focus comes otherwise.
    const bool avant = AutoSelect;
    AutoSelect = false;
    TEdit::Dispatch(m);
    AutoSelect = avant;
    return;
  }
  TEdit::Dispatch(m);
}

void TLumEdit::DoExit() {
  if (MinValue != MaxValue) {
    const double v = Value();
    if ((v < MinValue || v > MaxValue) && OnInvalidEntry) OnInvalidEntry(this);
  }
  TEdit::DoExit();
}

void TLumEdit::KeyDown(uint16_t& key, TShiftState s) {
  if (key == VK_DELETE && !ReadOnly) {
    if (SelLength() == 0) SupprimerCaractere(VK_DELETE);
    else SupprimerSelection();
    key = 0;
  }
  TEdit::KeyDown(key, s);
}

void TLumEdit::KeyPress(char32_t& key) {
  TWinControl::KeyPress(key);
  if (key == 0) return;
  const char32_t k = key;
  key = 0;
  if (k == 3) { CopyToClipboard(); return; }
  if (ReadOnly) return;
  if (k == 22) { PasteFromClipboard(); return; }
  if (k == 24) {
    CopyToClipboard();
    SupprimerSelection();
    return;
  }
  const int32_t d = decimals_;
  const bool separateur = k == ',' || k == '.';
  if (separateur) {
    SetSelStart(SelStart());
  } else if (SelLength() > 0) {
    SupprimerSelection();
    if (k == 8) return;   // Backspace deletes the selection only
  }
  if (!(k == 8 || EstChiffre(k) || separateur) || (separateur && d == 0)) return;
  const std::u32string t = Texte();
  const int32_t n = static_cast<int32_t>(t.size()), c = SelStart();
  if (c == n && k != 8 && !separateur && d > 0) return;
  if (separateur) {
    SetSelStart(n - d);
    return;
  }
  if (k == 8) {
    SupprimerCaractere(VK_BACK);
    return;
  }
  // A digit: it replaces a leading zero, is inserted before the separator (or anywhere without
  // decimals), and overwrites the next character elsewhere.
  if (c <= 1 && !t.empty() && t[0] == U'0') {
    SetSelStart(0);
    SetSelLength(1);
  } else if (d > 0 && c != n - d - 1) {
    SetSelLength(1);
  }
  SetSelText(VersUtf8(k));
}

// ---------------------------------------------------------------- TChampsSaisieDuree
namespace {
TChampsSaisieDuree* champDuree = nullptr;

int32_t LargeurEntiere(const std::string& texte) {
  size_t p = texte.find_first_of(std::string(1, TCustomTime::DonnerCaractereHeure()) +
                                 TCustomTime::DonnerSeparateurDecimal());
  return static_cast<int32_t>(p == std::string::npos ? texte.size() : p);
}
}  // namespace

TChampsSaisieDuree::TChampsSaisieDuree(TComponent* AOwner, int32_t bordure, int32_t minimum, int32_t maximum,
                                       bool texteDecimal)
    : TLumEdit(AOwner) {
  SetVisible(false);
  EtatSaisie = 0;
  SetWindowBorder(bordure > 0 ? bsSingle : bsNone);
  SetDecimals(2);
  MinValue = minimum;
  MaxValue = maximum;
  EnCentiemes = TexteDecimal = texteDecimal;
  LargeurEntiereMin = LargeurEntiere(TexteDe(minimum));
  LargeurEntiereMax = LargeurEntiere(TexteDe(maximum));
  MaxLength = std::max(LargeurEntiereMin, LargeurEntiereMax) + Decimals() + 1;
  TabStop = false;
}

std::string TChampsSaisieDuree::TexteDe(int32_t valeur) const {
  if (TexteDecimal)
    return TCustomTime::CentiemesVersTexteDecimal(EnCentiemes ? valeur : TCustomTime::MinutesVersCentiemes(valeur),
                                                  false);
  return TCustomTime::MinutesVersTexte(EnCentiemes ? TCustomTime::CentiemesVersMinutes(valeur) : valeur);
}

int32_t TChampsSaisieDuree::ValeurDuTexte() const {
  const std::string t = TEdit::Text();
  if (TexteDecimal) {
    const int32_t c = TCustomTime::TexteVersCentiemes(t);
    return EnCentiemes ? c : TCustomTime::CentiemesVersMinutes(c);
  }
  const int32_t m = TCustomTime::TexteVersMinutes(t);
  return EnCentiemes ? TCustomTime::MinutesVersCentiemes(m) : m;
}

bool TChampsSaisieDuree::EstSeparateur(char32_t c) const {
  return c == ',' || c == '.' || (!TexteDecimal && (c == ':' || c == 'H' || c == 'h'));
}

void TChampsSaisieDuree::PlacerSurRectangle(const TRect& r, bool repeindre) {
  PlacerChampSurRectangle(this, r, repeindre);
}

void TChampsSaisieDuree::SignalerDureeHorsLimites() {
  if (EtatSaisie & esErreur) return;
  EtatSaisie |= esErreur;
  const std::string texte = TraduireCleOuDefaut("SaisieDureeL", "La dur\xE9" "e doit \xEAtre comprise entre") + "  " +
                            TexteDe(static_cast<int32_t>(MinValue)) + " " + TraduireCleOuDefaut("SaisieDureee", "et") + " " +
                            TexteDe(static_cast<int32_t>(MaxValue)) + ".";
  AfficherMessage(true, texte, "", 0, mdbOk, nullptr, 0, 0, 0, true);
}

void TChampsSaisieDuree::DoExit() {
  // The inherited range check is not run: the range is in the field's unit, not the text's.
  if (TEdit::Text().empty() || MinValue == MaxValue) return;
  const int32_t v = ValeurDuTexte();
  if (v < MinValue || v > MaxValue) SignalerDureeHorsLimites();
}

void TChampsSaisieDuree::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      if (m.WParam == VK_TAB || m.WParam == VK_RETURN || m.WParam == VK_ESCAPE) {
        m.Result = 1;
        return;
      }
      break;
    case CM_EXIT:
      // Leaving the field other than by its keys abandons the entry.
      if (!(EtatSaisie & esValideParTouche)) EtatSaisie |= esAnnule;
      break;
    case WM_KILLFOCUS:
      TLumEdit::Dispatch(m);
      if (EtatSaisie == 0) EtatSaisie |= esValide | esAnnule;
      return;
    default: break;
  }
  TLumEdit::Dispatch(m);
}

void TChampsSaisieDuree::KeyDown(uint16_t& key, TShiftState s) {
  if (key == VK_ESCAPE) {
    EtatSaisie |= esAnnule;
    key = 0;
    return;
  }
  if (key == VK_TAB || key == VK_RETURN) {
    EtatSaisie |= esValide | esValideParTouche;
    key = 0;
    Perform(CM_EXIT);
    return;
  }
  TLumEdit::KeyDown(key, s);
}

void TChampsSaisieDuree::SupprimerCaractere(uint16_t key) {
  std::u32string t = Texte();
  int32_t caret = SelStart();
  const bool negatif = !t.empty() && t[0] == U'-';
  if (negatif) {
    t.erase(0, 1);
    if (caret > 0) --caret;
    else if (key == VK_BACK) return;
  }
  SupprimerDansTexte(t, caret, key, 2);
  Ecrire(negatif ? U"-" + t : t, caret + (negatif ? 1 : 0));
}

void TChampsSaisieDuree::KeyPress(char32_t& key) {
  if (key == 27) {
    EtatSaisie |= esAnnule;
    key = 0;
    return;
  }
  if (key == 9 || key == 13) {
    EtatSaisie |= esValide | esValideParTouche;
    key = 0;
    return;
  }
  if (ReadOnly || key == 3 || key == 22 || key == 24) {
    TLumEdit::KeyPress(key);
    return;
  }
  const char32_t k = key;
  key = 0;
  const bool separateur = EstSeparateur(k), signe = k == '+' || k == '-';
  if (separateur) {
    SetSelStart(SelStart());
  } else if (SelLength() > 0) {
    SupprimerSelection();
    if (k == 8) return;
  }
  if (!(k == 8 || EstChiffre(k) || separateur || signe) || (signe && MinValue >= 0)) return;
  const std::u32string texte = Texte();
  int32_t c = SelStart();
  if (c == static_cast<int32_t>(texte.size()) && k != 8 && !separateur) return;
  if (separateur) {   // just after the separator
    SetSelStart(std::max(0, static_cast<int32_t>(texte.size()) - 2));
    return;
  }
  if (k == 8) {
    SupprimerCaractere(VK_BACK);
    return;
  }
  // A digit or a sign, on the text without its sign.
  std::u32string t = texte;
  bool negatif = false;
  if (!t.empty() && (t[0] == U'-' || t[0] == U'+')) {
    negatif = t[0] == U'-';
    if (negatif && c > 0) --c;
    t.erase(0, 1);
  }
  const int32_t d = 2;
  auto entiers = [&] { return std::max(0, static_cast<int32_t>(t.size()) - d - 1); };
  if (signe) {
    negatif = k == '-' ? !negatif : false;
    c = entiers();
  } else if (c > entiers()) {   // a minute or hundredth digit overwrites
    if (!TexteDecimal && c == static_cast<int32_t>(t.size()) - 2 && k >= '6') return;
    if (c >= static_cast<int32_t>(t.size())) return;
    t[c++] = k;
  } else {   // a whole digit
    const int32_t largeur = negatif ? LargeurEntiereMin : LargeurEntiereMax;
    if (entiers() >= largeur || (!t.empty() && t[0] == U'0')) {
      t.erase(0, 1);
      if (c > 0) --c;
    }
    t.insert(static_cast<size_t>(c), 1, k);
    ++c;
  }
  // A full whole part with the caret at its end: the caret goes on to the minutes.
  const int32_t largeur = negatif ? LargeurEntiereMin : LargeurEntiereMax;
  if (entiers() == largeur && c == entiers() && (!negatif || t.empty() || t[0] != U'0' || entiers() > d + 2))
    c = entiers() + 1;
  Ecrire(negatif ? U"-" + t : t, c + (negatif ? 1 : 0));
}

// ---------------------------------------------------------------- SaisirDuree
bool EstSaisieDureeEnCours() { return champDuree && champDuree->Visible(); }

bool SaisirDuree(TWinControl* parent, const TRect& r, bool selectionnerTout, bool texteDecimal, int32_t bordure,
                 int32_t minimum, int32_t maximum, int32_t& valeur) {
  if (champDuree) return false;
  TChampCourant<TChampsSaisieDuree> champ(
      champDuree, new TChampsSaisieDuree(parent, bordure, minimum, std::min(maximum, 30000000), texteDecimal));
  champ->SetParent(parent);
  champ->SetParentFont(true);
  champ->SetText(champ->TexteDe(valeur));
  champ->SetSelStart(0);
  champ->AutoSelect = selectionnerTout;
  TChampsSaisieDuree* c = champ.get();
  champ->OnInvalidEntry = [c](TComponent*) { c->SignalerDureeHorsLimites(); };
  {
    TGardeExceptionsSaisie garde;
    champ->PlacerSurRectangle(r, true);
    champ->Show();
    EtatSaisie = 0;
    BouclerSaisie(champ.get(), "Saisie d'une duree");
    if (champ.Vivant()) champ->Hide();
  }
  if (!champ.Vivant() || !(EtatSaisie & esValide) || (EtatSaisie & (esAnnule | esErreur))) return false;
  try {
    valeur = champ->ValeurDuTexte();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace korvale
