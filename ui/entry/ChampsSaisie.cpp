/*
 * Each entry runs as a nested message loop. An entry routine builds a temporary field, Executer
 * lays it out and pumps messages until some handler sets a bit in EtatSaisie, and the routine then
 * reads the field and writes the caller's value only if Valide() holds. Key, focus and calendar
 * handlers return no result of their own: they add flags to that one global, which is both the
 * loop's stop condition and the entry's outcome. Building a field clears the flags, so an entry
 * already open must be ended before the next field is built. The static field pointers own
 * nothing; TChampCourant sets and restores them, and a field's destructor clears them.
 */
#include "ui/entry/ChampsSaisie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/system/ReglagesRegionaux.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Orthographe.h"
#include "ui/entry/LumEdit.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

uint8_t EtatSaisie = 0;
bool SaisieSpecialiseeEnCours = false;

namespace {

TChampsSaisieSimple* champSimple = nullptr;
TChampsSaisieNumerique* champNumerique = nullptr;
TChampsSaisieImage* champImage = nullptr;
TChampsSaisieTexte* champTexte = nullptr;
TChampsSaisieDate* champDate = nullptr;
// Never null: DefinirFonctionSaisieEnCours puts EstSaisieEnCours back when it is given a null
// function, so callers need no test.
TFonctionSaisieEnCours fonctionSaisieEnCours = EstSaisieEnCours;

// A field freed by its parent during its entry stops being current at once.
void OublierChamp(const TWinControl* c) {
  if (c == champSimple) champSimple = nullptr;
  if (c == champNumerique) champNumerique = nullptr;
  if (c == champImage) champImage = nullptr;
  if (c == champTexte) champTexte = nullptr;
  if (c == champDate) champDate = nullptr;
}

bool Montre(const TControl* c) { return c && c->Visible(); }

std::string SansBlancs(const std::string& t) {
  size_t d = t.find_first_not_of(' ');
  // A text of spaces alone must leave here, as substr would throw on npos. Otherwise only the
  // outer spaces go: "  ab c " gives d = 2 and a last position of 5, so 4 characters, "ab c". Tabs
  // and line breaks are kept.
  if (d == std::string::npos) return {};
  return t.substr(d, t.find_last_not_of(' ') - d + 1);
}

// Runs the cycle of one field: its exception guard, laid over the rectangle, the loop, hidden (or
// left as it is when `cacher` is false). Answers whether the field still lives.
template <class T>
bool Executer(TChampCourant<T>& champ, const TRect& r, bool cacher, const std::string& description,
              const std::function<void()>& apresAffichage = {}) {
  {
    // Lives in an inner block so that the previous exception handler is back before the caller
    // reads the result.
    TGardeExceptionsSaisie garde;
    champ->PlacerSurRectangle(r, true);
    champ->Show();
    // Over an empty rectangle the field shows where it was made: it still takes the keys.
    if (!champ->Focused() && champ->CanFocus()) champ->SetFocus();
    if (apresAffichage) apresAffichage();
    // A parent may free the field during this loop, hence the Vivant() test before Hide. When
    // Executer answers false the callers must return without using `champ->` again.
    BouclerSaisie(champ.get(), description);
    if (cacher && champ.Vivant()) champ->Hide();
  }
  return champ.Vivant();
}

// esAnnule wins whatever else is set: 1 + 8 + 16 = 25 is valid, 25 + 2 = 27 is not, and 4 alone
// fails for want of esValide.
bool Valide() { return (EtatSaisie & esValide) && !(EtatSaisie & esAnnule); }

}  // namespace

// ---------------------------------------------------------------- validation functions
bool ValiderParRetour(uint16_t Key, TShiftState, bool, bool, TypeToucheDeValidation& Touche) {
  // Shift is not looked at, so a long-text field using this function validates on Shift+Enter
  // instead of breaking the line.
  if (Key != VK_RETURN) return false;
  Touche = tvRetour;
  return true;
}

bool ValiderParTabulation(uint16_t Key, TShiftState, bool, bool, TypeToucheDeValidation& Touche) {
  // Shift+Tab is reported as tvTabulationAvant too; ValiderParToucheDeDeplacement is the function
  // that tells the two directions apart.
  if (Key != VK_TAB) return false;
  Touche = tvTabulationAvant;
  return true;
}

bool ValiderParRetourOuTabulation(uint16_t Key, TShiftState Shift, bool debut, bool fin,
                                  TypeToucheDeValidation& Touche) {
  return ValiderParTabulation(Key, Shift, debut, fin, Touche) || ValiderParRetour(Key, Shift, debut, fin, Touche);
}

bool ValiderParToucheDeDeplacement(uint16_t Key, TShiftState Shift, bool CaretAtStart, bool CaretAtEnd,
                                   TypeToucheDeValidation& Touche) {
  const bool shift = Shift & ssShift, ctrl = Shift & ssCtrl;
  // The answer is built in a local, so a refused key leaves the caller's Touche as it was.
  TypeToucheDeValidation t;
  switch (Key) {
    case VK_TAB: t = shift ? tvTabulationArriere : tvTabulationAvant; break;
    case VK_RETURN: if (shift) return false; t = tvRetour; break;
    case VK_PRIOR: t = tvPageHaut; break;
    case VK_NEXT: t = tvPageBas; break;
    case VK_END: if (!ctrl) return false; t = tvFin; break;
    case VK_HOME: if (!ctrl) return false; t = tvDebut; break;
    // Without Ctrl, an arrow ends the entry only where the caret has nowhere left to go: in "abc",
    // Left validates at position 0 but just moves the caret from position 1. A selection makes
    // both caret flags false, so the arrow stays in the field.
    case VK_LEFT: if (!ctrl && !CaretAtStart) return false; t = tvFlecheGauche; break;
    case VK_RIGHT: if (!ctrl && !CaretAtEnd) return false; t = tvFlecheDroite; break;
    case VK_UP: if (shift) return false; t = tvFlecheHaut; break;
    case VK_DOWN: if (shift) return false; t = tvFlecheBas; break;
    default: return false;
  }
  Touche = t;
  return true;
}

// ---------------------------------------------------------------- the shared cycle
TGardeExceptionsSaisie::TGardeExceptionsSaisie() : avant_(Application().OnException) {
  Application().OnException = [](TComponent*, std::exception_ptr e) {
    // The flag is set before the message is displayed, so the loop's condition is already false
    // when HandleMessage returns.
    EtatSaisie |= esErreur;
    Application().ShowException(e);
  };
}

// Each guard restores the handler it found, so nested entries must unwind in reverse order, which
// their scopes ensure.
TGardeExceptionsSaisie::~TGardeExceptionsSaisie() { Application().OnException = avant_; }

void BouclerSaisie(TWinControl* champ, const std::string& description) {
  // Read while the field surely exists. Later the field is looked up by this number, because
  // `champ` may by then point to freed memory.
  const uint64_t ident = champ->Ident();
  TBoucleOuverte boucle(description);
  try {
    while (EtatSaisie == 0) {
      Application().HandleMessage();
      // The state is tested again because the message just handled may have ended the entry.
      // Adding esAnnule then would turn a validated entry into a cancelled one, for instance when
      // the field is validated and freed by the same message. The flags being global, whatever an
      // inner entry leaves in them ends this loop as well.
      if (EtatSaisie == 0 && (TComponent::FromIdent(ident) != champ || Application().Terminated()))
        EtatSaisie |= esAnnule;
    }
  } catch (...) {
    EtatSaisie |= esErreur;
    throw;
  }
}

void PlacerChampSurRectangle(TWinControl* champ, const TRect& r, bool repeindre) {
  // An empty rectangle also skips the focus; Executer shows and focuses the field itself
  // afterwards.
  if (r.Empty()) {
    champ->Hide();
    return;
  }
  const bool etaitVisible = champ->Visible();
  champ->Invalidate();
  // A rectangle 100 wide and 21 high gives a field of 99 by 20. Callers that need an exact width
  // add one beforehand, as RectTexteLongDansListe does.
  champ->SetBounds(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
  champ->Show();
  if (!etaitVisible || repeindre) champ->Invalidate();
  if (champ->CanFocus()) champ->SetFocus();
}

// ---------------------------------------------------------------- TChampsEnPlace
namespace {
// These helpers are chosen by overload on the toolkit control, so a new base for TChampsEnPlace
// needs a match both here and in PositionsDe.
bool VideDe(const TEdit& e) { return e.Text().empty(); }
bool VideDe(const TMaskEdit& e) { return e.Text().empty(); }
// 0 stands for no date, the same value that Delete stores in TChampsSaisieDate::KeyDown.
bool VideDe(const TDateTimePicker& d) { return d.Date() == 0; }
void PositionsDe(const TEdit& e, bool& debut, bool& fin) {
  // The caret position is compared with a count of code points, not bytes: "été" is 5 bytes in
  // UTF-8 but its end is position 3. In an empty text the caret is at both the start and the end.
  const int32_t n = static_cast<int32_t>(VersCodePoints(e.Text()).size());
  debut = e.SelLength() == 0 && e.SelStart() == 0;
  fin = e.SelLength() == 0 && e.SelStart() == n;
}
void PositionsDe(const TDateTimePicker&, bool& debut, bool& fin) { debut = fin = false; }
}  // namespace

template <class Base>
TChampsEnPlace<Base>::TChampsEnPlace(TComponent* AOwner) : Base(AOwner) {
  // Clears the result of the previous entry, without which BouclerSaisie would stop before its
  // first message.
  EtatSaisie = 0;
  // Hidden until it is placed, so that EstSaisieEnCours does not take a field still being set up
  // for an open entry.
  this->SetVisible(false);
  this->TabStop = false;
}

template <class Base>
TChampsEnPlace<Base>::~TChampsEnPlace() {
  OublierChamp(this);
}

template <class Base>
bool TChampsEnPlace<Base>::Vide() const {
  return VideDe(static_cast<const Base&>(*this));
}

template <class Base>
void TChampsEnPlace<Base>::PositionsCurseur(bool& debut, bool& fin) const {
  PositionsDe(static_cast<const Base&>(*this), debut, fin);
}

template <class Base>
void TChampsEnPlace<Base>::PlacerSurRectangle(const TRect& r, bool repeindre) {
  PlacerChampSurRectangle(this, r, repeindre);
}

template <class Base>
void TChampsEnPlace<Base>::Terminer(bool valider) {
  // A validated end sets 1 + 8 + 16 = 25, a cancelled one adds 2. Only flags change here: the
  // value is read once the loop has come back to the entry routine.
  if (!valider || (Requis && Vide())) EtatSaisie |= esAnnule;
  else EtatSaisie |= esValide | esValideParTouche | esFinExterieure;
}

template <class Base>
void TChampsEnPlace<Base>::FinirDeLExterieur() {
  if (Requis && Vide()) EtatSaisie |= esAnnule;
  else EtatSaisie |= esValide | esValideParTouche | esFinExterieure;
}

template <class Base>
void TChampsEnPlace<Base>::FocusPerdu(bool) {
  FinirDeLExterieur();
}

template <class Base>
void TChampsEnPlace<Base>::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY: {
      // Enter and Escape belong to the entry (never to the form's default or cancel button); Tab
      // stays in the field only when it validates, else it moves the focus, which ends the entry.
      const auto vk = static_cast<uint16_t>(m.WParam);
      if (vk == VK_ESCAPE) {
        // Cancels as soon as the key is asked about. KeyDown and KeyPress set the same bit if the
        // key reaches them, which changes nothing.
        EtatSaisie |= esAnnule;
        m.Result = 1;
        return;
      }
      if (vk == VK_RETURN) {
        // Claimed whatever the validation function says, since KeyPress can still validate Enter
        // as a character.
        m.Result = 1;
        return;
      }
      if (vk == VK_TAB) {
        bool debut, fin;
        PositionsCurseur(debut, fin);
        // A copy is passed because this is only a question; KeyDown asks again and records the
        // key.
        TypeToucheDeValidation t = ToucheFinale;
        m.Result = FonctionValidation && FonctionValidation(vk, static_cast<TShiftState>(m.LParam), debut, fin, t);
        return;
      }
      Base::Dispatch(m);
      return;
    }
    case WM_KILLFOCUS:
    case CM_EXIT: {
      Base::Dispatch(m);
      // A press elsewhere takes the focus as the window's loss of focus: the window system these
      // rules were made for sends that one first on a click, and the exit notification alone
      // only when the focus moves by the keyboard or by code.
      const bool sortie = m.Msg == CM_EXIT && GetKeyState(VK_LBUTTON) >= 0;
      // A negative GetKeyState means the button is down, so `sortie` is true only for CM_EXIT with
      // the left button up. FocusPerdu sets a flag in every field, so when both messages arrive
      // only the first one decides. The other branch is for TerminerSaisieEnCours(false), which
      // sets 25 without looking at the field: if it is required and empty, the state is replaced
      // by 2, not added to.
      if (EtatSaisie == 0) FocusPerdu(sortie);
      else if ((EtatSaisie & esFinExterieure) && Requis && Vide()) EtatSaisie = esAnnule;
      return;
    }
    default: Base::Dispatch(m); return;
  }
}

template <class Base>
void TChampsEnPlace<Base>::KeyDown(uint16_t& key, TShiftState s) {
  if (key == VK_ESCAPE) {
    EtatSaisie |= esAnnule;
    key = 0;
    return;
  }
  bool debut, fin;
  PositionsCurseur(debut, fin);
  // The function may fill `t` for a key that is then refused because the field is required and
  // empty. ToucheFinale must not change in that case, so it is written only on acceptance.
  TypeToucheDeValidation t = ToucheFinale;
  if (FonctionValidation && FonctionValidation(key, s, debut, fin, t) && !(Requis && Vide())) {
    EtatSaisie |= esValide | esValideParTouche;
    ToucheFinale = t;
    key = 0;
    return;
  }
  Base::KeyDown(key, s);
}

template <class Base>
void TChampsEnPlace<Base>::KeyPress(char32_t& key) {
  if (key == 27) {
    EtatSaisie |= esAnnule;
    key = 0;
    return;
  }
  // Reached by an Enter that the validation function did not take. With ValiderParTabulation, for
  // example, Enter ends the entry with state 1 and leaves ToucheFinale at tvAucune.
  if (key == '\r' && !(Requis && Vide())) {
    EtatSaisie |= esValide;
    key = 0;
    return;
  }
  Base::KeyPress(key);
}

// The member definitions are in this source file only, so a base without its line here fails at
// link time.
template class TChampsEnPlace<TEdit>;
template class TChampsEnPlace<TEditNumerique>;
template class TChampsEnPlace<TMaskEdit>;
template class TChampsEnPlace<TMemo>;
template class TChampsEnPlace<TMemoOrthographe>;
template class TChampsEnPlace<TDateTimePicker>;

// ---------------------------------------------------------------- the five fields
TChampsSaisieSimple::TChampsSaisieSimple(TComponent* AOwner) : TChampsEnPlace<TEdit>(AOwner) {
  AutoSelect = false;
  SetWindowBorder(bsNone);
}

TChampsSaisieNumerique::TChampsSaisieNumerique(TComponent* AOwner) : TChampsEnPlace<TEditNumerique>(AOwner) {
  AutoSelect = false;
  SetWindowBorder(bsNone);
  AllowNegative = false;
}

void TChampsSaisieNumerique::SetTypeDonnee(int32_t type) {
  type_ = type;
  // Computed here and nowhere else after construction, so NegatifAutorise must be set before this
  // call. With it true, nftReal accepts a sign and nftByte does not.
  AllowNegative = NegatifAutorise && type != nftWord && type != nftByte;
}

void TChampsSaisieNumerique::PlacerSurRectangle(const TRect& r, bool repeindre) {
  TChampsEnPlace<TEditNumerique>::PlacerSurRectangle(r, repeindre);
  if (r.Empty() || !Spinner) return;
  // Needs the bounds just set by the base method. For a rectangle at (10, 5), 100 by 21, the field
  // is first 99 by 20, then gives up (21 - 1) / 2 = 10 and keeps 89. The spinner goes to left 99,
  // top 4, 9 wide and 22 high.
  SetWidth(Width() - (r.Height() - 1) / 2);
  Spinner->SetBounds(Left() + Width(), Top() - 1, Height() / 2 - 1, Height() + 2);
}

TChampsSaisieImage::TChampsSaisieImage(TComponent* AOwner) : TChampsEnPlace<TMaskEdit>(AOwner) {
  AutoSelect = false;
  SetWindowBorder(bsNone);
}

void TChampsSaisieImage::FocusPerdu(bool sortie) {
  if (sortie) EtatSaisie |= esAnnule;
  else FinirDeLExterieur();
}

// No caret position is reported, so with ValiderParToucheDeDeplacement a plain Left or Right stays
// in the field and only Ctrl with the arrow validates.
void TChampsSaisieImage::PositionsCurseur(bool& debut, bool& fin) const { debut = fin = false; }

template <class Memo>
TChampsTexteLong<Memo>::TChampsTexteLong(TComponent* AOwner) : TChampsEnPlace<Memo>(AOwner) {
  this->AutoSelect = false;
}

template <class Memo>
void TChampsTexteLong<Memo>::KeyDown(uint16_t& key, TShiftState s) {
  // Recorded on every key down, before any return, because KeyPress receives the character without
  // the Shift state.
  ShiftEnfonce = s & ssShift;
  if (key == VK_RETURN && ShiftEnfonce && this->WantReturns) {
    // Shift+Enter is a line break unless the validation function takes it.
    bool debut, fin;
    this->PositionsCurseur(debut, fin);
    TypeToucheDeValidation t = this->ToucheFinale;
    if (!this->FonctionValidation || !this->FonctionValidation(key, s, debut, fin, t)) {
      // Shift is removed so that the memo sees a plain Enter.
      Memo::KeyDown(key, s & ~ssShift);
      return;
    }
  }
  TChampsEnPlace<Memo>::KeyDown(key, s);
}

template <class Memo>
void TChampsTexteLong<Memo>::KeyPress(char32_t& key) {
  // These Enters go straight to the memo, since TChampsEnPlace::KeyPress would end the entry on
  // them. EntreeValide matters only if KeyDown has not already validated Enter through the
  // validation function.
  if (key == '\r' && ((ShiftEnfonce && this->WantReturns) || !EntreeValide)) {
    Memo::KeyPress(key);
    return;
  }
  TChampsEnPlace<Memo>::KeyPress(key);
}

template <class Memo>
void TChampsTexteLong<Memo>::FocusPerdu(bool sortie) {
  // On a loss of focus, the text is kept only with ValiderSurPerteFocus, and not if required and
  // empty. On a keyboard exit, a text that is not empty is kept even without that option, while an
  // empty one is kept only with the option on and the field not required. The validated state is 1
  // + 16 = 17, without esValideParTouche.
  if (!sortie) {
    if (!ValiderSurPerteFocus || (this->Requis && this->Vide())) EtatSaisie |= esAnnule;
    else EtatSaisie |= esValide | esFinExterieure;
  } else if (ValiderSurPerteFocus && !this->Requis) {
    EtatSaisie |= esValide | esFinExterieure;
  } else {
    EtatSaisie |= this->Vide() ? esAnnule : (esValide | esFinExterieure);
  }
}

template class TChampsTexteLong<TMemo>;
template class TChampsTexteLong<TMemoOrthographe>;

TChampsSaisieDate::TChampsSaisieDate(TComponent* AOwner) : TChampsEnPlace<TDateTimePicker>(AOwner) {
  SetWindowBorder(bsNone);
  OnCloseUp = [this](TComponent*) {
    if (fermetureSansValider_) return;
    // Closing the calendar overrides an earlier cancel and keeps the other bits: 2 becomes 1, and
    // 18 becomes 17.
    EtatSaisie = static_cast<uint8_t>((EtatSaisie & ~(esValide | esAnnule)) | esValide);
    ToucheFinale = tvRetour;
  };
}

void TChampsSaisieDate::FermerCalendrierSansValider() {
  // When an entry is abandoned the state is already 3; without this flag the close handler would
  // turn it into 1 and validate the date.
  fermetureSansValider_ = true;
  SetDroppedDown(false);
  fermetureSansValider_ = false;
}

void TChampsSaisieDate::PositionsCurseur(bool& debut, bool& fin) const { debut = fin = false; }

void TChampsSaisieDate::PlacerSurRectangle(const TRect& r, bool repeindre) {
  // Tested on the original rectangle, because the enlargement below would make an empty one look
  // filled: (10, 10, 10, 10) becomes (8, 8, 10, 10).
  if (r.Empty()) {
    Hide();
    return;
  }
  // Two pixels up and left, one wider and higher than the rectangle.
  PlacerChampSurRectangle(this, Rect(r.Left - 2, r.Top - 2, r.Right, r.Bottom), repeindre);
  // Outside a list, the two-pixel shift must not push the field past the parent's edge: a
  // rectangle starting at 1 gives -1, brought back to 0 with the size unchanged.
  if (!dynamic_cast<TLumStringList*>(Parent())) SetBounds(std::max(0, Left()), std::max(0, Top()), Width(), Height());
}

void TChampsSaisieDate::KeyDown(uint16_t& key, TShiftState s) {
  if (DroppedDown()) {
    // The open calendar takes its keys; its closing validates.
    TDateTimePicker::KeyDown(key, s);
    return;
  }
  // Ends the entry without asking the validation function, and reports Enter as the key. A
  // required field lets Delete go on to the ordinary handling.
  if (key == VK_DELETE && !Requis) {
    SetDate(0);
    EtatSaisie |= esValide;
    ToucheFinale = tvRetour;
    key = 0;
    return;
  }
  TChampsEnPlace<TDateTimePicker>::KeyDown(key, s);
}

// ---------------------------------------------------------------- ending from outside
bool EstSaisieEnCours() {
  return Montre(champSimple) || Montre(champNumerique) || Montre(champImage) || Montre(champTexte) ||
         Montre(champDate) || EstSaisieDureeEnCours() || SaisieSpecialiseeEnCours;
}

TFonctionSaisieEnCours DefinirFonctionSaisieEnCours(TFonctionSaisieEnCours fonction) {
  TFonctionSaisieEnCours avant = fonctionSaisieEnCours;
  fonctionSaisieEnCours = fonction ? fonction : EstSaisieEnCours;
  return avant;
}

bool SaisieEnCoursSelonTest() { return fonctionSaisieEnCours(); }

bool TerminerSaisieEnCours(bool abandonner) {
  // Goes through the installed test, so entries known only to a replacement function are ended
  // too.
  if (!fonctionSaisieEnCours()) return false;
  // The state becomes 25 when validated and 3 when abandoned. The entry's routine is still waiting
  // in its loop, so its value is not yet written when this returns; the caller has to go back to
  // the message loop first.
  EtatSaisie |= esValide;
  if (abandonner) {
    EtatSaisie |= esAnnule;
    if (Montre(champDate)) champDate->FermerCalendrierSansValider();
  } else {
    EtatSaisie |= esValideParTouche | esFinExterieure;
  }
  return true;
}

TChampsSaisieSimple* ChampSaisieSimpleCourant() { return champSimple; }
TChampsSaisieNumerique* ChampSaisieNumeriqueCourant() { return champNumerique; }
TChampsSaisieImage* ChampSaisieImageCourant() { return champImage; }
TChampsSaisieTexte* ChampSaisieTexteCourant() { return champTexte; }
TChampsSaisieDate* ChampSaisieDateCourant() { return champDate; }

// ---------------------------------------------------------------- entry routines
namespace {

// With a null function KeyDown would validate nothing, and Enter would end the entry as a
// character without setting ToucheFinale.
TFonctionToucheDeValidation OuParDefaut(TFonctionToucheDeValidation f) { return f ? f : ValiderParRetour; }

// A field over a list cell takes the list's font, in black.
void PoliceDeListe(TWinControl* champ, const TLumStringList* liste) {
  champ->ChangeFont([&](TFont& f) {
    f = liste->Font();
    f.Color = clBlack;
  });
}

// The simple field over a list cell (`liste`) or over a rectangle of `parent`.
bool SaisirSimple(TWinControl* parent, TLumStringList* liste, const TRect& r, int32_t typeDonnee,
                  int32_t longueurMax, bool autoSelect, bool requis, bool bordure, bool motDePasse,
                  TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche, std::string& texte) {
  // The parent owns the field as well, so either may free it; TChampCourant deletes it only if it
  // still lives, on every return path.
  TChampCourant<TChampsSaisieSimple> champ(champSimple, new TChampsSaisieSimple(parent));
  champ->SetParent(parent);
  if (liste) PoliceDeListe(champ.get(), liste);
  if (bordure) champ->SetWindowBorder(bsSingle);
  champ->SetHeight(r.Height());
  champ->TypeDonnee = typeDonnee;
  champ->MaxLength = longueurMax;
  champ->Requis = requis;
  champ->FonctionValidation = OuParDefaut(fonction);
  champ->SetText(texte);
  champ->SetSelStart(0);
  if (motDePasse) champ->PasswordChar = U'*';
  else champ->AutoSelect = autoSelect;
  // A cell's field is freed as it stands, without being hidden first.
  if (!Executer(champ, r, !liste, liste ? "Saisie dans la cellule" : "Saisie d'un texte")) return false;
  // Written for a cancelled entry too, but not when the parent freed the field: the return above
  // then leaves both outputs untouched.
  touche = champ->ToucheFinale;
  // TerminerSaisieEnCours(false) does not check for a required empty text, and Dispatch corrects
  // that only when the focus leaves. A cell's field has not been hidden at this point, so the
  // correction is made here, and screens reading EtatSaisie see a cancel.
  if (liste && (EtatSaisie & esFinExterieure) && requis && champ->Vide()) EtatSaisie = esAnnule;
  if (!Valide()) return false;
  texte = SansBlancs(champ->Text());
  return true;
}

}  // namespace

bool SaisirTexteDansCellule(TLumStringList* liste, int32_t typeDonnee, int32_t col, int32_t row, int32_t longueurMax,
                            bool autoSelect, bool requis, TFonctionToucheDeValidation fonction,
                            TypeToucheDeValidation& touche, std::string& texte) {
  return SaisirSimple(liste, liste, liste->DonnerRectCellule(col, row), typeDonnee, longueurMax, autoSelect, requis,
                      false, false, fonction, touche, texte);
}

bool SaisirMotDePasseDansCellule(TLumStringList* liste, int32_t typeDonnee, int32_t col, int32_t row,
                                 int32_t longueurMax, bool requis, TFonctionToucheDeValidation fonction,
                                 TypeToucheDeValidation& touche, std::string& texte) {
  return SaisirSimple(liste, liste, liste->DonnerRectCellule(col, row), typeDonnee, longueurMax, false, requis,
                      false, true, fonction, touche, texte);
}

TRect RectTexteLongDansListe(TLumStringList* liste, TRect r, int32_t largeur, int32_t longueurMax, bool hauteurCellule,
                             int32_t correction, int32_t ligneArret) {
  int32_t hauteur = r.Height();
  if (!hauteurCellule) {
    TCanvas& c = liste->Canvas();
    c.Font = liste->Font();
    const int32_t w = c.TextWidth("w") - correction;
    // Estimates the lines from the width of "w". With longueurMax 200, w = 8 and largeur 300, 1600
    // / 300 = 5.33 rounds to 5, and one spare line makes 6. With a font height of -13 the memo is
    // (13 + 2) * 6 = 90 high. A zero width gives a single line.
    const int32_t lignes = largeur > 0 ? static_cast<int32_t>(std::nearbyint(double(longueurMax) * w / largeur)) : 0;
    hauteur = (std::abs(liste->Font().Height) + 2) * (lignes + 1);
  }
  // The list scrolls up until the memo fits, or the cell reaches the first scrolled row (or the
  // stop row).
  const int32_t premiere = liste->DonnerHauteurLigne(0) + (liste->FixedRows() > 0 ? 1 : 0);
  while (r.Top + hauteur > liste->Height() && r.Top > premiere && liste->TopRow() < liste->RowCount() - 1 &&
         (ligneArret < 0 || liste->TopRow() < ligneArret)) {
    // The height of the row about to leave must be read before TopRow changes. In a list 200 high
    // with rows of 20, a memo 90 high at 150 moves to 129, then to 108, where 198 fits; TopRow has
    // advanced by 2.
    r.Top -= liste->DonnerHauteurLigne(liste->TopRow()) + 1;
    liste->DeplacerHautGauche(liste->LeftCol(), liste->TopRow() + 1);
  }
  if (ligneArret >= 0) r.Top = std::max(r.Top, liste->DonnerHauteurLigne(0));
  liste->Invalidate();
  // The extra unit of width makes up for the one PlacerChampSurRectangle takes off, so the memo is
  // exactly `largeur` wide.
  return Rect(r.Left, r.Top, r.Left + largeur + 1, r.Top + hauteur);
}

bool SaisirTexteLongDansCellule(TLumStringList* liste, int32_t col, int32_t row, int32_t longueurMax, bool requis,
                                bool validerSurPerteFocus, bool hauteurCellule, TFonctionToucheDeValidation fonction,
                                TypeToucheDeValidation& touche, std::string& texte) {
  TChampCourant<TChampsSaisieTexte> champ(champTexte, new TChampsSaisieTexte(liste));
  champ->SetParent(liste);
  PoliceDeListe(champ.get(), liste);
  champ->SetWindowBorder(bsSingle);
  champ->WantReturns = true;
  champ->MaxLength = longueurMax;
  champ->Requis = requis;
  champ->ValiderSurPerteFocus = validerSurPerteFocus;
  champ->FonctionValidation = OuParDefaut(fonction);
  champ->SetText(texte);

  // This may scroll the list, so the rectangle has to be the one it returns, not the cell's first
  // position. Nothing here scrolls the list back after the entry.
  const TRect r = RectTexteLongDansListe(liste, liste->DonnerRectCellule(col, row),
                                         liste->DonnerLargeurColonneGrille(col), longueurMax, hauteurCellule, 0, -1);
  if (!Executer(champ, r, true, "Saisie d'un texte long")) return false;
  touche = champ->ToucheFinale;
  if (!Valide()) return false;
  // Returned as typed, with its outer spaces, whereas the simple field trims them.
  texte = champ->Text();
  return true;
}

bool SaisirTexteDansRect(TWinControl* parent, int32_t typeDonnee, const TRect& r, int32_t longueurMax,
                         bool autoSelect, bool requis, bool bordure, TFonctionToucheDeValidation fonction,
                         TypeToucheDeValidation& touche, std::string& texte) {
  // Must come before the field is built: the constructor sets EtatSaisie to 0 and would wipe the
  // flags that end the other entry.
  if (TerminerSaisieEnCours(false)) return false;
  return SaisirSimple(parent, nullptr, r, typeDonnee, longueurMax, autoSelect, requis, bordure, false, fonction,
                      touche, texte);
}

bool SaisirNombreDansRect(TWinControl* parent, int32_t typeDonnee, const TRect& r, const std::string& masque,
                          bool spinner, bool autoSelect, bool requis, TFonctionToucheDeValidation fonction,
                          TypeToucheDeValidation& touche, std::string& texte, bool negatifAutorise) {
  if (TerminerSaisieEnCours(false)) return false;
  TChampCourant<TChampsSaisieNumerique> champ(champNumerique, new TChampsSaisieNumerique(parent));
  champ->SetParent(parent);
  if (spinner) {
    // Owned by the field, so freed with it, but parented beside it because it is drawn next to the
    // field, not inside. It stays hidden until the placement has given it its bounds.
    champ->Spinner = new TSpinner(champ.get());
    champ->Spinner->SetAssociate(champ.get());
    champ->Spinner->SetParent(parent);
    champ->Spinner->Hide();
  }
  champ->SetHeight(r.Height());
  champ->NegatifAutorise = negatifAutorise;
  champ->SetTypeDonnee(typeDonnee);
  if (!masque.empty()) champ->SetPictureMask(masque);
  champ->AutoSelect = autoSelect;
  champ->SetText(texte);
  champ->Requis = requis;
  champ->FonctionValidation = OuParDefaut(fonction);
  const bool vivant = Executer(champ, r, true, "Saisie d'un nombre", [&] {
    // Runs once the field is placed and focused, and selects the whole text whatever `autoSelect`
    // says.
    champ->SelectAll();
    if (champ->Spinner) champ->Spinner->Show();
  });
  if (!vivant) return false;
  if (champ->Spinner) {
    champ->Spinner->BringToFront();
    champ->Spinner->Hide();
  }
  touche = champ->ToucheFinale;
  if (!Valide()) return false;
  texte = champ->Text();
  // Only the first comma is replaced: with a point as the regional separator "12,5" becomes
  // "12.5", and a text without a comma is left alone.
  if (size_t p = texte.find(','); p != std::string::npos) texte[p] = ReglagesRegionaux().SeparateurDecimal;
  return true;
}

bool SaisirTexteMasqueDansRect(TWinControl* parent, int32_t typeDonnee, const TRect& r, const std::string& masque,
                               bool autoSelect, bool requis, TFonctionToucheDeValidation fonction,
                               TypeToucheDeValidation& touche, std::string& texte) {
  TChampCourant<TChampsSaisieImage> champ(champImage, new TChampsSaisieImage(parent));
  champ->SetParent(parent);
  champ->AutoSelect = autoSelect;
  champ->SetHeight(r.Height());
  champ->TypeDonnee = typeDonnee;
  if (!masque.empty()) champ->SetEditMask(masque);
  else if (typeDonnee == TypeDonneeHeure) champ->SetEditMask("!90:00;1;_");
  champ->SetText(texte);
  // Puts the caret after the last character, counted in code points: "08:30" gives 5.
  champ->SetSelStart(static_cast<int32_t>(VersCodePoints(texte).size()));
  champ->Requis = requis;
  champ->FonctionValidation = OuParDefaut(fonction);
  if (!Executer(champ, r, true, "Saisie d'un texte masque")) return false;
  touche = champ->ToucheFinale;
  if (!Valide()) return false;
  texte = champ->Text();
  return true;
}

bool SaisirDateDansRect(TWinControl* parent, const TRect& r, bool requis, TDateTime dateMin, TDateTime dateMax,
                        bool calendrierDeroulant, TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                        TDateTime& date) {
  TChampCourant<TChampsSaisieDate> champ(champDate, new TChampsSaisieDate(parent));
  champ->SetParent(parent);
  champ->SetHeight(r.Height());
  champ->SetDate(date);
  if (dateMin > 0) champ->SetMinDate(dateMin);
  if (dateMax > 0) champ->SetMaxDate(dateMax);
  champ->SetDateMode(calendrierDeroulant ? dmComboBox : dmUpDown);
  champ->Requis = requis;
  champ->FonctionValidation = OuParDefaut(fonction);
  if (!Executer(champ, r, true, "Saisie d'une date")) return false;
  touche = champ->ToucheFinale;
  if (!Valide()) return false;
  // The whole part of a TDateTime is the day and the fraction the time, so 45000.75 becomes 45000.
  // A date cleared with Delete comes back as 0.
  date = std::trunc(champ->Date());
  return true;
}

}  // namespace korvale
