/*
 * Runs modal in-place entries for grades, coefficients, grading scales and rich text, and shows
 * the messages that refuse such an entry. An entry function builds a hidden field over the
 * rectangle, shows and focuses it, then blocks in BouclerSaisie while the field's key and focus
 * handlers write their decision into the shared EtatSaisie flags. Once the loop returns, those
 * flags decide whether the text goes back to the caller or the call answers false. Grade words
 * pass through the installed conversions on the way in and out, so these must be complete before a
 * numeric entry can open.
 */
#include "ui/entry/ChampsSaisieNote.h"

#include <array>
#include <cstdio>

#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

std::function<bool()> CrochetSaisieSpecialiseeEnCours;
std::function<bool()> CrochetDroitCorrecteurOrthographique, CrochetCorrectionAutomatique;
std::function<void(bool)> CrochetMarqueurSaisieRiche;

namespace {

TConversionsNotes conversions_;
TChampsSaisieNoteOuCoefficient* champNote_ = nullptr;
TChampsSaisieTexteRichEdit* champRiche_ = nullptr;
// The test that was in place before InitialiserSaisieNote; EstSaisieNoteEnCours asks it first, and
// FinaliserSaisieNote hands it back.
TFonctionSaisieEnCours testPrecedent_ = nullptr;
bool installe_ = false;

// The special codes and the letter that types each (the third of "N.Rdu").
struct TCode {
  char32_t lettre;
  const char* texte;
};
constexpr std::array<TCode, 5> Codes = {{{U'A', "Abs"}, {U'D', "Disp"}, {U'N', "N.Not"}, {U'I', "Inap"}, {U'R', "N.Rdu"}}};

// Raises a to z only, which is enough for the code letters; accented letters and other characters
// come back unchanged.
char32_t Majuscule(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }

// An information with an OK button (the range message and the refusals).
void AfficherInformation(const std::string& texte) { AfficherMessage(true, texte, "", 0, mdbOk, nullptr, 0, 0, 0, true); }

// A bound as the range message writes it ("0.00" in the regional format).
std::string Format00(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", v);
  std::string s = t;
  // The message shows a comma whatever the field displays: 20 is printed as "20.00" and becomes
  // "20,00".
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace

TConversionsNotes& DonnerConversionsNotes() { return conversions_; }
TChampsSaisieNoteOuCoefficient* ChampSaisieNoteCourant() { return champNote_; }

TChampsSaisieNoteOuCoefficient::TChampsSaisieNoteOuCoefficient(TComponent* AOwner, int32_t bordure,
                                                               bool modeCoefficient, double minimum, double maximum,
                                                               int32_t decimales)
    : TLumEdit(AOwner), ModeCoefficient(modeCoefficient) {
  EtatSaisie = 0;
  SetVisible(false);
  SetWindowBorder(bordure > 0 ? bsSingle : bsNone);
  SetDecimals(decimales);
  MinValue = minimum;
  MaxValue = maximum;
  ValiderSurPerteFocus = false;
  // Five characters hold "20,00" or "100,0"; a negative minimum needs a sixth for the sign, as in
  // "-20,00".
  MaxLength = minimum >= 0 ? 5 : 6;
  TabStop = false;
}

// Compares the whole text, case included, so a code counts only in the exact spelling that
// KeyPress writes.
bool TChampsSaisieNoteOuCoefficient::EstCode() const {
  const std::string t = TEdit::Text();
  for (const TCode& c : Codes)
    if (t == c.texte) return true;
  return false;
}

// With two decimals this gives "0,00", with none plain "0". KeyDown also compares against it to
// recognise an untouched zero.
std::string TChampsSaisieNoteOuCoefficient::TexteZero() const {
  std::string t = "0";
  if (Decimals() > 0) t += "," + std::string(static_cast<size_t>(Decimals()), '0');
  return t;
}

// The flags go in before CM_EXIT is sent: Dispatch then finds EtatSaisie already decided and
// leaves DecisionSortie out. A range error met during that exit adds esErreur, which outweighs
// esValide in SaisirMot.
void TChampsSaisieNoteOuCoefficient::Valider() {
  EtatSaisie |= esValide | esValideParTouche;
  Perform(CM_EXIT);   // the exit handling, and so the range check
}

void TChampsSaisieNoteOuCoefficient::KeyPress(char32_t& key) {
  const char32_t k = key;
  if (k == 27) {
    EtatSaisie |= esAnnule;
    key = 0;
    return;
  }
  if (k == 9 || k == 13) {
    key = 0;
    // A required field left empty swallows the key and stays open.
    if (Requis && TEdit::Text().empty()) return;
    // Typed as characters they validate as the validating keys do: with the range check.
    Valider();
    return;
  }
  // Ctrl+C, Ctrl+V and Ctrl+X arrive as characters 3, 22 and 24. They and a read-only field go
  // straight to the base class, before any of the rewriting below can touch the text.
  if (ReadOnly || k == 0 || k == 3 || k == 22 || k == 24) {
    TLumEdit::KeyPress(key);
    return;
  }
  if (!ModeCoefficient) {
    // After one of the two marks that begin with N, the rest of its text may be typed out: the
    // last letter chooses between them ("n.rdu" not handed in, "n.not" not graded), the other
    // letters and the dot keep the mark shown.
    const std::string t = TEdit::Text();
    // This must come before the search for a code letter, or the "d" of "n.rdu" would switch the
    // field to "Disp". Typing "n" shows "N.Not", "." changes nothing, "r" turns it into "N.Rdu",
    // and "d" and "u" leave it there. An "a" is swallowed too, so going from an N mark to "Abs"
    // requires clearing the field or typing a digit first.
    if (EstCode() && !t.empty() && t[0] == 'N' && ((Majuscule(k) >= U'A' && Majuscule(k) <= U'Z') || k == U'.')) {
      const char32_t m = Majuscule(k);
      if (m == U'U' || m == U'R') Ecrire(U"N.Rdu", 0);
      if (m == U'T') Ecrire(U"N.Not", 0);
      key = 0;
      return;
    }
    for (const TCode& c : Codes)
      if (Majuscule(k) == c.lettre) {
        // A code replaces the whole text, whatever was typed before.
        Ecrire(VersCodePoints(c.texte), 0);
        key = 0;
        return;
      }
    // Another key over a code starts from zero, so that the base class edits a number: on "Abs", a
    // 5 is typed into "0,00". An empty text gets the same start below, except for Backspace, which
    // must leave an empty field empty.
    if (EstCode()) Ecrire(VersCodePoints(TexteZero()), 0);
    if (k == U' ') {
      Ecrire(U"", 0);
      key = 0;
      return;
    }
    if (TEdit::Text().empty() && k != 8) Ecrire(VersCodePoints(TexteZero()), 0);
    // "100,00" would not fit in the five characters allowed when the minimum is not negative, so
    // the step to one hundred gives up a decimal: in "10,00" with the caret before the separator,
    // a 0 makes "100,0".
    if (MaxValue == 100) {
      const std::string t = TEdit::Text();
      if ((t == "10,00" || t == "10.00") && SelStart() == 2 && SelLength() == 0 && k == U'0') {
        Ecrire(U"100,0", 3);
        key = 0;
        return;
      }
      // Backspace undoes that step and restores the second decimal. With the caret just after the
      // 1 it is the 1 that goes, giving "00,00"; from elsewhere the text returns to "10,00".
      if (k == 8 && (t == "100,0" || t == "100.0")) {
        Ecrire(SelStart() == 1 ? U"00,00" : U"10,00", SelStart() == 1 ? 1 : 2);
        key = 0;
        return;
      }
    }
  }
  // Applies in both modes, but only when the minimum is negative. By now a grade field showing a
  // code or nothing holds zero, so a minus typed on "Abs" gives "-0,00".
  if ((k == U'+' || k == U'-') && MinValue < 0) {
    key = 0;
    std::u32string t = Texte();
    char32_t signe = U'+';
    if (!t.empty() && (t[0] == U'+' || t[0] == U'-')) {
      signe = t[0];
      t.erase(0, 1);
    }
    // Plus removes a sign and minus toggles it: "5,00" becomes "-5,00", and a second minus brings
    // back "5,00". The plus itself is never written.
    signe = k == U'+' ? U'+' : (signe == U'-' ? U'+' : U'-');
    if (signe == U'+') Ecrire(t, 0);
    else Ecrire(U"-" + t, 1);
    return;
  }
  TLumEdit::KeyPress(key);   // digits, separators, Backspace: the numeric field's typing
}

void TChampsSaisieNoteOuCoefficient::KeyDown(uint16_t& key, TShiftState s) {
  if (key == VK_ESCAPE) {
    EtatSaisie |= esAnnule;
    key = 0;
    return;
  }
  bool debut = false, fin = false;
  // Counts code points through Texte() rather than the bytes of the UTF-8 Text(), to compare with
  // the caret position.
  const int32_t n = static_cast<int32_t>(Texte().size());
  // Both are false while something is selected and both true in an empty field. They let the
  // validation function treat a key differently when the caret is at an edge of the text.
  debut = SelLength() == 0 && SelStart() == 0;
  fin = SelLength() == 0 && SelStart() == n;
  TypeToucheDeValidation touche = ToucheFinale;
  const TFonctionToucheDeValidation f = FonctionValidation ? FonctionValidation : ValiderParRetour;
  if (f(key, s, debut, fin, touche)) {
    key = 0;
    // Refused before ToucheFinale is set, so a key that did not end the entry is not reported as
    // the one that did.
    if (Requis && TEdit::Text().empty()) return;
    ToucheFinale = touche;
    Valider();
    return;
  }
  if (!ModeCoefficient && !ReadOnly && (key == VK_DELETE || key == VK_BACK)) {
    const std::string t = TEdit::Text();
    // "100,0" loses its hundreds by Backspace as typed (KeyPress); Delete empties it.
    const bool cent = (t == "100,0" || t == "100.0") && key == VK_DELETE;
    // In grade mode, one Delete or Backspace on an untouched zero or on a code clears the field,
    // since neither has digits worth removing one by one. An empty grade is a valid result, exempt
    // from the range check.
    if (t == TexteZero() || EstCode() || cent) {
      Ecrire(U"", 0);
      key = 0;
      return;
    }
  }
  TLumEdit::KeyDown(key, s);
}

// Decides an exit that no key has settled. With ValiderSurPerteFocus on and Requis off, even an
// empty text is valid, which is how a grade gets cleared. Otherwise an empty text cancels and a
// filled one is accepted.
void TChampsSaisieNoteOuCoefficient::DecisionSortie() {
  const bool vide = TEdit::Text().empty();
  if (ValiderSurPerteFocus && !Requis) EtatSaisie |= esValide | esFinExterieure;
  else if (vide) EtatSaisie |= esValide | esAnnule;
  else EtatSaisie |= esValide | esFinExterieure;
}

void TChampsSaisieNoteOuCoefficient::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      // Claims Tab, Enter and Escape for the field, so that KeyDown receives them instead of the
      // form using them for navigation or its default buttons.
      if (m.WParam == VK_TAB || m.WParam == VK_RETURN || m.WParam == VK_ESCAPE) {
        m.Result = 1;
        return;
      }
      break;
    case CM_EXIT:
      // Only an undecided entry is settled here; flags left by Valider or by Escape stay as they
      // are.
      if (!(EtatSaisie & esValideParTouche) && EtatSaisie == 0) DecisionSortie();
      break;
    case WM_KILLFOCUS:
      // The base class goes first because its handling may already settle the entry; the decision
      // below is taken only if EtatSaisie is still 0. Here, unlike in DecisionSortie, a field
      // without ValiderSurPerteFocus is cancelled even when filled.
      TLumEdit::Dispatch(m);
      if (EtatSaisie == 0) {
        if (!ValiderSurPerteFocus || (Requis && TEdit::Text().empty())) EtatSaisie |= esValide | esAnnule;
        else EtatSaisie |= esValide | esFinExterieure;
      }
      return;
    default: break;
  }
  TLumEdit::Dispatch(m);
}

// Calling TEdit::DoExit directly steps over the numeric check of TLumEdit, which has no number to
// test in "Abs" or in an empty text.
void TChampsSaisieNoteOuCoefficient::DoExit() {
  // Grades check their range unless empty or a special code; coefficients always.
  if (ModeCoefficient || (!TEdit::Text().empty() && !EstCode())) TLumEdit::DoExit();
  else TEdit::DoExit();
}

void TChampsSaisieNoteOuCoefficient::SignalerValeurHorsLimites() {
  if (EtatSaisie & esErreur) return;
  // Raised before the message opens: the focus lost to the message box then finds EtatSaisie
  // decided, and a repeated call shows no second message.
  EtatSaisie |= esErreur;
  const std::string texte = TraduireCleOuDefaut("KorSaisieLaValeurDoit", "La valeur doit \xEAtre comprise entre") + "  " +
                            Format00(MinValue) + " " + TraduireCleOuDefaut("KorSaisieet", "et") + " " +
                            Format00(MaxValue) + ".";
  AfficherInformation(texte);
}

namespace {

enum class TGenreSaisie { Note, Coefficient, Bareme };

// Common run of the three numeric entries. `valeur` supplies the starting text and is overwritten
// only when the result is true; `touche` is also written after a cancelled entry, provided the
// field still exists.
bool SaisirMot(TGenreSaisie genre, TWinControl* parent, const TRect& r, bool autoSelect, int32_t bordure,
               TNoteMot minimum, TNoteMot maximum, bool validerSurPerteFocus, TFonctionToucheDeValidation fonction,
               TypeToucheDeValidation& touche, TNoteMot& valeur) {
  // One numeric field at a time: a call made while another is open is refused and leaves that one
  // alone.
  if (champNote_ || !conversions_.Complet()) return false;
  const TConversionsNotes& c = conversions_;
  const bool note = genre == TGenreSaisie::Note;
  // Grades use the signed conversion, so their minimum may be negative, which is what enables the
  // sign keys and the longer text.
  const auto borne = note ? c.NoteSigneeVersReel : c.NoteVersReel;
  SaisieSpecialiseeEnCours = true;
  // Lowers the flag on every way out, exceptions included. Being declared before `champ`, it is
  // destroyed after it, so the flag still stands while the field is being released.
  struct TFinSpecialisee {
    ~TFinSpecialisee() { SaisieSpecialiseeEnCours = false; }
  } finSpecialisee;
  // ModeCoefficient is on for a grading scale as well, which therefore accepts no special code;
  // the scale differs from a coefficient by its zero decimals and its own text conversions.
  TChampCourant<TChampsSaisieNoteOuCoefficient> champ(
      champNote_, new TChampsSaisieNoteOuCoefficient(parent, bordure, !note, borne(minimum), borne(maximum),
                                                     genre == TGenreSaisie::Bareme ? 0 : 2));
  champ->SetParent(parent);
  champ->SetParentFont(true);
  champ->SetText(note ? c.NoteVersChaine(valeur)
                      : genre == TGenreSaisie::Coefficient ? c.CoefficientVersChaine(valeur) : c.BaremeVersChaine(valeur));
  champ->ValiderSurPerteFocus = note ? true : validerSurPerteFocus;
  champ->AutoSelect = autoSelect;
  TChampsSaisieNoteOuCoefficient* f = champ.get();
  champ->OnInvalidEntry = [f](TComponent*) { f->SignalerValeurHorsLimites(); };
  champ->FonctionValidation = fonction;
  {
    TGardeExceptionsSaisie garde;
    PlacerChampSurRectangle(champ.get(), r, true);
    champ->Show();
    if (champ->CanFocus()) champ->SetFocus();
    // Opened by a press on a cell or a panel, the field takes the focus while the button is still
    // down, which an edit reads as a click placing its caret: the text is selected here, so that
    // typing replaces the value instead of editing its last digits.
    if (autoSelect) champ->SelectAll();
    // Reset after the field has been placed and focused, because the focus changes may have left
    // flags in this shared state that would be taken for the end of the new entry.
    EtatSaisie = 0;
    BouclerSaisie(champ.get(), "Saisie d'une note");
    if (champ.Vivant()) champ->Hide();
  }
  // The loop handles messages, during which the field may be destroyed; nothing may be read from
  // it before this test.
  if (!champ.Vivant()) return false;
  touche = champ->ToucheFinale;
  // esValide alone is not enough: leaving an empty required field sets it together with esAnnule,
  // and a failed range check together with esErreur.
  if (!(EtatSaisie & esValide) || (EtatSaisie & (esAnnule | esErreur))) return false;
  const std::string texte = champ->TEdit::Text();
  // An entry ended from outside skipped the exit handling: the range is checked here too.
  const bool aVerifier = !note || (!texte.empty() && texte.find_first_not_of("0123456789,.+-") == std::string::npos);
  // Equal bounds mean no limit here. For a grade, letters in the text mark a code such as "Abs",
  // which has no value to compare.
  if (aVerifier && champ->MinValue != champ->MaxValue &&
      (champ->Value() < champ->MinValue || champ->Value() > champ->MaxValue)) {
    champ->SignalerValeurHorsLimites();
    return false;
  }
  valeur = note ? c.ChaineVersNote(texte)
                : genre == TGenreSaisie::Coefficient ? c.ChaineVersCoefficient(texte) : c.ChaineVersBareme(texte);
  return true;
}

}  // namespace

bool SaisirNoteDansRect(TWinControl* parent, const TRect& r, bool autoSelect, int32_t bordure, TNoteMot minimum,
                        TNoteMot maximum, TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                        TNoteMot& note) {
  return SaisirMot(TGenreSaisie::Note, parent, r, autoSelect, bordure, minimum, maximum, true, fonction, touche, note);
}

bool SaisirCoefficientDansRect(TWinControl* parent, const TRect& r, bool autoSelect, int32_t bordure,
                               TNoteMot minimum, TNoteMot maximum, bool validerSurPerteFocus,
                               TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                               TNoteMot& coefficient) {
  return SaisirMot(TGenreSaisie::Coefficient, parent, r, autoSelect, bordure, minimum, maximum, validerSurPerteFocus,
                   fonction, touche, coefficient);
}

bool SaisirBaremeDansRect(TWinControl* parent, const TRect& r, bool autoSelect, int32_t bordure, TNoteMot minimum,
                          TNoteMot maximum, bool validerSurPerteFocus, TFonctionToucheDeValidation fonction,
                          TypeToucheDeValidation& touche, TNoteMot& bareme) {
  return SaisirMot(TGenreSaisie::Bareme, parent, r, autoSelect, bordure, minimum, maximum, validerSurPerteFocus,
                   fonction, touche, bareme);
}

TChampsSaisieTexteRichEdit* ChampSaisieTexteRicheCourant() { return champRiche_; }

namespace {

// The rich entries' common run: the field over `r` (given once the field has its font), the loop.
bool SaisirRiche(TWinControl* parent, const std::function<TRect()>& rectangle, bool policeDeListe,
                 int32_t longueurMax, bool requis, bool validerSurPerteFocus, TFonctionToucheDeValidation fonction,
                 TypeToucheDeValidation& touche, std::string& texte, TCorrecteurOrthographique* correcteur,
                 bool entreeValide, bool marqueur) {
  SaisieSpecialiseeEnCours = true;
  if (marqueur && CrochetMarqueurSaisieRiche) CrochetMarqueurSaisieRiche(true);
  // Remembers whether the marker was raised, so that the hook receives its matching false however
  // the entry ends.
  struct TFinSpecialisee {
    bool marqueur;
    ~TFinSpecialisee() {
      SaisieSpecialiseeEnCours = false;
      if (marqueur && CrochetMarqueurSaisieRiche) CrochetMarqueurSaisieRiche(false);
    }
  } finSpecialisee{marqueur};
  auto* nouveau = new TChampsSaisieTexteRichEdit(parent);
  TChampsSaisieTexteRichEdit* const champCree = nouveau;
  TChampCourant<TChampsSaisieTexteRichEdit> champ(champRiche_, nouveau);
  champ->SetVisible(false);
  champ->SetParent(parent);
  if (policeDeListe) {
    champ->SetFont(parent->Font());
    champ->ChangeFont([](TFont& f) { f.Color = clBlack; });
    champ->SetWindowBorder(bsSingle);
  } else {
    champ->SetParentFont(true);
    champ->SetWindowBorder(bsNone);
  }
  // Enter has to reach the field in either case; EntreeValide then decides between ending the
  // entry and breaking the line.
  champ->WantReturns = true;
  champ->EntreeValide = entreeValide;
  champ->MaxLength = longueurMax;
  champ->SetText(texte);
  champ->Requis = requis;
  champ->ValiderSurPerteFocus = validerSurPerteFocus;
  champ->FonctionValidation = fonction ? fonction : ValiderParRetour;
  // Both hooks must be filled and answer true; if either is missing, the text is entered without a
  // checker.
  if (correcteur && CrochetDroitCorrecteurOrthographique && CrochetDroitCorrecteurOrthographique() &&
      CrochetCorrectionAutomatique && CrochetCorrectionAutomatique())
    champ->SetCorrecteur(correcteur);
  {
    TGardeExceptionsSaisie garde;
    champ->PlacerSurRectangle(rectangle(), true);
    champ->Show();
    if (!champ->Focused() && champ->CanFocus()) champ->SetFocus();
    EtatSaisie = 0;
    BouclerSaisie(champ.get(), "Saisie d'un texte riche");
    if (champ.Vivant()) champ->Hide();
  }
  // An inner rich entry run during the loop replaced this one: it has ended.
  if (!champ.Vivant() || champRiche_ != champCree) return false;
  touche = champ->ToucheFinale;
  // Free text has no range, so esErreur is not looked at here. `texte` keeps the caller's value
  // after a cancelled entry.
  if (!(EtatSaisie & esValide) || (EtatSaisie & esAnnule)) return false;
  texte = champ->Text();
  return true;
}

}  // namespace

bool SaisirTexteRicheDansRect(TWinControl* parent, const TRect& r, int32_t longueurMax, bool requis,
                              bool validerSurPerteFocus, TFonctionToucheDeValidation fonction,
                              TypeToucheDeValidation& touche, std::string& texte,
                              TCorrecteurOrthographique* correcteur, bool entreeValide) {
  // Nothing opens in the call that ends another entry: the caller has to ask again.
  if (TerminerSaisieEnCours(false)) return false;
  return SaisirRiche(parent, [r] { return r; }, false, longueurMax, requis, validerSurPerteFocus, fonction, touche,
                     texte, correcteur, entreeValide, true);
}

bool SaisirTexteRicheDansCellule(TLumStringList* liste, int32_t col, int32_t row, int32_t longueurMax, bool requis,
                                 bool validerSurPerteFocus, bool hauteurCellule, TFonctionToucheDeValidation fonction,
                                 TypeToucheDeValidation& touche, std::string& texte,
                                 TCorrecteurOrthographique* correcteur, int32_t correctionLargeur) {
  // Columns count from 0 and positions from 1, so col 2 looks up position 3. When no column is
  // found there, the width comes from the grid column itself.
  const int32_t colonne = liste->DonnerColonneAPosition(col + 1);
  const int32_t largeur = colonne > 0 ? liste->DonnerLargeurColonne(colonne) : liste->DonnerLargeurColonneGrille(col);
  return SaisirRiche(
      liste,
      [=] {
        return RectTexteLongDansListe(liste, liste->DonnerRectCellule(col, row), largeur, longueurMax, hauteurCellule,
                                      correctionLargeur, -1);
      },
      true, longueurMax, requis, validerSurPerteFocus, fonction, touche, texte, correcteur, true, false);
}

bool SaisirTexteRicheDansRectListe(TLumStringList* liste, const TRect& r, int32_t ligneArret, int32_t longueurMax,
                                   bool requis, bool validerSurPerteFocus, bool hauteurCellule,
                                   TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                                   std::string& texte, TCorrecteurOrthographique* correcteur) {
  // The width comes from the given rectangle rather than from a column, so an entry may span
  // several columns.
  return SaisirRiche(
      liste,
      [=] { return RectTexteLongDansListe(liste, r, r.Width(), longueurMax, hauteurCellule, 0, ligneArret); }, true,
      longueurMax, requis, validerSurPerteFocus, fonction, touche, texte, correcteur, true, false);
}

// ---------------------------------------------------------------- refusal messages
namespace {

struct TPiece {
  const char* cle;
  const char* defaut;   // Windows-1252, when the dictionary lacks the key
};

std::string Piece(const TPiece& p) { return TraduireCleOuDefaut(p.cle, p.defaut); }

// "Ce service" or "Ce sous-service", by the service record's kind.
std::string DebutService(int32_t service) {
  // With the hook unfilled, the text speaks of a plain service.
  const auto& estSous = CrochetsRefusSaisie().EstSousService;
  const bool sous = estSous && estSous(service);
  return Piece({"KorSaisieCe", "Ce"}) + " " +
         (sous ? Piece({"KorSaisieSousService", "sous-service"}) : Piece({"KorSaisieService", "service"}));
}

// Puts the shared opening before the particular refusal, for example "Ce service comporte au moins
// un devoir noté. Le coefficient de ses devoirs ne peut plus être modifié."
void SignalerDevoirNote(int32_t service, const TPiece& fin) {
  AfficherInformation(DebutService(service) + " " + Piece({"KorSaisieDevoirNote", "comporte au moins un devoir not\xE9."}) +
                " " + Piece(fin));
}

}  // namespace

void SignalerDevoirNoteFacultatifNonModifiable(int32_t service) {
  SignalerDevoirNote(service, {"KorSaisieDevoirNoteFacultatifNonModifiable",
                               "Le caract\xE8re facultatif de ses devoirs ne peut plus \xEAtre modifi\xE9."});
}

void SignalerDevoirNoteCoefficientNonModifiable(int32_t service) {
  SignalerDevoirNote(service, {"KorSaisieDevoirNoteCoefficientNonModifiable",
                               "Le coefficient de ses devoirs ne peut plus \xEAtre modifi\xE9."});
}

void SignalerCoefficientNonSaisissable(int32_t service) {
  AfficherInformation(DebutService(service) + "  " +
                Piece({"KorSaisieServiceConstirueDAucunEleve", "n'est constitu\xE9 d'aucun \xE9l\xE8ve."}) + " " +
                Piece({"KorSaisieCoeffNonSaisissable", "Son coefficient ne peut pas \xEAtre saisi."}));
}

void SignalerCoefficientSousServiceNonEditable() {
  const auto& genre = CrochetsRefusSaisie().GenreSelectionPeriodes;
  // The literals are cut after \xE9 because a hexadecimal escape takes in every hex digit that
  // follows, and the next letter, e, is one.
  const std::string periode =
      genre && genre() == 1
          ? Piece({"KorSaisieAuMoinsUnePeriodeCloturee", "Au moins une des p\xE9riodes s\xE9lectionn\xE9""es est cl\xF4tur\xE9""e."})
          : Piece({"KorSaisiePeriodeActiveCloturee", "La p\xE9riode active est cl\xF4tur\xE9""e."});
  AfficherInformation(periode + " " +
                Piece({"KorSaisieCoefficientSousServiceNonEditableSurCettePeriode",
                       "Le coefficient du sous-service ne peut pas \xEAtre modifi\xE9 sur cette p\xE9riode."}));
}

bool TerminerSaisieCourante(bool abandonner) { return TerminerSaisieEnCours(abandonner); }

// Visibility is tested as well as existence, so a field still being prepared, or already hidden
// after its loop, does not count as an open entry.
bool EstSaisieNoteEnCours() {
  return (testPrecedent_ && testPrecedent_()) || (champNote_ && champNote_->Visible()) ||
         (champRiche_ && champRiche_->Visible()) ||
         (CrochetSaisieSpecialiseeEnCours && CrochetSaisieSpecialiseeEnCours());
}

void InitialiserSaisieNote() {
  // A second installation would store EstSaisieNoteEnCours as its own predecessor, and the test
  // would then call itself without end.
  if (installe_) return;
  installe_ = true;
  testPrecedent_ = DefinirFonctionSaisieEnCours(EstSaisieNoteEnCours);
}

void FinaliserSaisieNote() {
  if (!installe_) return;
  installe_ = false;
  // Puts back the test saved at installation, which also displaces one installed later by another
  // unit; such units must therefore be undone first.
  DefinirFonctionSaisieEnCours(testPrecedent_);
  testPrecedent_ = nullptr;
}

KORVALE_ATTEINDRE_CROCHETS(ChampsSaisieNote_DonnerConversionsNotes, DonnerConversionsNotes())

}  // namespace korvale
