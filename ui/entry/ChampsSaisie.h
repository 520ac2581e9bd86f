// ChampsSaisie: in-place entry. A screen edits a value where it is shown (a list cell, a panel,
// any rectangle of a control): a temporary field is laid over the rectangle, takes the focus, and
// the entry routine runs a local loop of the application's messages until the entry ends.
//
// - `EtatSaisie` holds the state of the entry in progress (flags below). Building a field sets it
//   to 0, an entry's loop runs while it is 0, and the entry is validated when `esValide` is set
//   without `esAnnule`. Nothing resets it after an entry: screens read it to decide whether to go
//   on with the next cell (only when neither `esAnnule` nor `esFinExterieure` is set).
// - Ending an entry: a key accepted by the field's validation function (1 + 8, the key told by
//   `ToucheFinale`), Enter as a character (1), Escape (2), the focus leaving the field (by kind,
//   see the classes), the date calendar closing (1), an exception while the entry is open (4), or
//   `TerminerSaisieEnCours` from outside. A required field never validates an empty text: its
//   validating keys do nothing and the focus leaving it cancels.
// - Every control that reacts to a mouse press calls `TerminerSaisieEnCours(false)` first and does
//   nothing more when it answers True, so an open entry is validated before anything else happens.
// - The routines always free their field and put the application's exception handler back, on
//   every path (an unanswered wait of a test, a field freed by its parent, an exception); an
//   exception escaping the loop leaves `EtatSaisie` with `esErreur`.
// - One current field per kind; a routine started inside another entry's loop replaces the
//   current field of its kind for its own duration.
// Texts are UTF-8 (the toolkit's). Main thread only: the state is plain globals.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumStringList;

// `EtatSaisie` flags.
enum : uint8_t {
  esValide = 1,            // the entry is to be validated
  esAnnule = 2,            // the entry is abandoned (wins over esValide)
  esErreur = 4,            // an exception was raised, or a range message shown, during the entry
  esValideParTouche = 8,   // a key (or an end from outside with validation) validated it
  esFinExterieure = 16,    // the focus left the field, or TerminerSaisieEnCours(false) ended it
};
extern uint8_t EtatSaisie;
// Set by the specialised entries (grades, rich texts) while they run.
extern bool SaisieSpecialiseeEnCours;

// Data types of the fields, as the screens pass them: text, time of day (picture fields), and the
// numeric kinds of the numeric fields (nftWord: unsigned whole numbers).
enum : int32_t { TypeDonneeTexte = 0, TypeDonneeHeure = 15 };
enum TTypeChampNumerique : int32_t {
  nftLongInt = 0, nftWord, nftInteger, nftByte, nftShortInt, nftReal, nftExtended, nftDouble, nftSingle, nftComp,
};

// A validation function: True when the key ends the entry with validation, Touche then telling
// which key it was (left unchanged otherwise). CaretAtStart / CaretAtEnd: nothing is selected and
// the caret stands before the first / after the last character.
using TFonctionToucheDeValidation = bool (*)(uint16_t Key, TShiftState Shift, bool CaretAtStart, bool CaretAtEnd,
                                             TypeToucheDeValidation& Touche);
bool ValiderParRetour(uint16_t Key, TShiftState Shift, bool CaretAtStart, bool CaretAtEnd,
                      TypeToucheDeValidation& Touche);
bool ValiderParTabulation(uint16_t Key, TShiftState Shift, bool CaretAtStart, bool CaretAtEnd,
                          TypeToucheDeValidation& Touche);
bool ValiderParRetourOuTabulation(uint16_t Key, TShiftState Shift, bool CaretAtStart, bool CaretAtEnd,
                                  TypeToucheDeValidation& Touche);
// Tab (Shift: backwards), Enter without Shift, Page Up/Down, Ctrl+Home/End, Left/Right with Ctrl or
// at the text's start/end, Up/Down without Shift.
bool ValiderParToucheDeDeplacement(uint16_t Key, TShiftState Shift, bool CaretAtStart, bool CaretAtEnd,
                                   TypeToucheDeValidation& Touche);

// The behaviour shared by the five fields, over the toolkit control `Base`: the validation
// function, the required flag, the ending key, the keys and the focus leaving the field. Defined
// for TEdit, TEditNumerique, TMaskEdit, TMemo and TDateTimePicker only.
template <class Base>
class TChampsEnPlace : public Base {
 public:
  explicit TChampsEnPlace(TComponent* AOwner);
  ~TChampsEnPlace() override;
  void Dispatch(TMessage& m) override;

  bool Requis = false;
  TFonctionToucheDeValidation FonctionValidation = ValiderParRetour;
  TypeToucheDeValidation ToucheFinale = tvAucune;

  // Lays the field over a rectangle of its parent (an empty one hides it), shows it and gives it
  // the focus; `repeindre`: repaint even when it was already visible.
  virtual void PlacerSurRectangle(const TRect& r, bool repeindre = true);
  // Ends this field's entry from outside: cancelled, or validated (a required empty one cancels).
  void Terminer(bool valider);
  // The text is empty (the date field: no date).
  virtual bool Vide() const;

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  // The focus left the field: `sortie` for the exit notification alone (the keyboard or code moved
  // the focus inside the window), else the loss of focus (a click elsewhere, another window).
  virtual void FocusPerdu(bool sortie);
  // Required and empty: cancelled; otherwise validated from outside (1, 8 and 16).
  void FinirDeLExterieur();
  virtual void PositionsCurseur(bool& debut, bool& fin) const;
};

class TChampsSaisieSimple : public TChampsEnPlace<TEdit> {
 public:
  explicit TChampsSaisieSimple(TComponent* AOwner);
  int32_t TypeDonnee = TypeDonneeTexte;
};

class TChampsSaisieNumerique : public TChampsEnPlace<TEditNumerique> {
 public:
  explicit TChampsSaisieNumerique(TComponent* AOwner);
  TSpinner* Spinner = nullptr;   // owned by the field, optional
  bool NegatifAutorise = false;
  // The numeric kind: nftWord (and the other unsigned ones) never takes a sign.
  void SetTypeDonnee(int32_t type);
  int32_t TypeDonnee() const { return type_; }
  void PlacerSurRectangle(const TRect& r, bool repeindre = true) override;

 private:
  int32_t type_ = nftLongInt;
};

// The picture field: the exit notification alone (the focus moved to another control of the
// window by the keyboard or by code) abandons it; the focus lost otherwise (a click elsewhere,
// another window) validates it.
class TChampsSaisieImage : public TChampsEnPlace<TMaskEdit> {
 public:
  explicit TChampsSaisieImage(TComponent* AOwner);
  int32_t TypeDonnee = TypeDonneeTexte;

 protected:
  void FocusPerdu(bool sortie) override;
  void PositionsCurseur(bool& debut, bool& fin) const override;
};

// The long-text field: Shift+Enter is a line break when the validation function does not take it;
// the focus leaving it validates only with ValiderSurPerteFocus. With `EntreeValide` off, Enter
// typed as a character is a line break too. One template over the memo (plain, or spell-checked
// for the rich texts of ChampsSaisieNote.h).
template <class Memo>
class TChampsTexteLong : public TChampsEnPlace<Memo> {
 public:
  explicit TChampsTexteLong(TComponent* AOwner);
  bool ValiderSurPerteFocus = false;
  bool ShiftEnfonce = false;   // the Shift state of the last key down
  bool EntreeValide = true;

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  void FocusPerdu(bool sortie) override;
};
class TChampsSaisieTexte : public TChampsTexteLong<TMemo> {
 public:
  using TChampsTexteLong<TMemo>::TChampsTexteLong;
};

// The date field: Delete clears a date that is not required and validates; closing the drop-down
// calendar validates.
class TChampsSaisieDate : public TChampsEnPlace<TDateTimePicker> {
 public:
  explicit TChampsSaisieDate(TComponent* AOwner);
  void PlacerSurRectangle(const TRect& r, bool repeindre = true) override;
  // Closes the drop-down calendar without validating (the entry is being abandoned).
  void FermerCalendrierSansValider();

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override;
  void PositionsCurseur(bool& debut, bool& fin) const override;

 private:
  bool fermetureSansValider_ = false;
};

// The entry routines. Each answers True when the entry was validated, and then writes the new
// value; it always writes the ending key. The validation function may be null (ValiderParRetour).
// List routines take a cell (grid column and row); rectangle routines a rectangle in the client
// coordinates of `parent`.
bool SaisirTexteDansCellule(TLumStringList* liste, int32_t typeDonnee, int32_t col, int32_t row, int32_t longueurMax,
                            bool autoSelect, bool requis, TFonctionToucheDeValidation fonction,
                            TypeToucheDeValidation& touche, std::string& texte);
bool SaisirMotDePasseDansCellule(TLumStringList* liste, int32_t typeDonnee, int32_t col, int32_t row,
                                 int32_t longueurMax, bool requis, TFonctionToucheDeValidation fonction,
                                 TypeToucheDeValidation& touche, std::string& texte);
// The memo is as wide as the cell's column and as high as the cell (hauteurCellule) or as the
// text's maximum length asks; the list scrolls up until it fits or the cell reaches the first row.
bool SaisirTexteLongDansCellule(TLumStringList* liste, int32_t col, int32_t row, int32_t longueurMax, bool requis,
                                bool validerSurPerteFocus, bool hauteurCellule, TFonctionToucheDeValidation fonction,
                                TypeToucheDeValidation& touche, std::string& texte);
// Ends any open entry (validated) first; answers False at once when there was one.
bool SaisirTexteDansRect(TWinControl* parent, int32_t typeDonnee, const TRect& r, int32_t longueurMax,
                         bool autoSelect, bool requis, bool bordure, TFonctionToucheDeValidation fonction,
                         TypeToucheDeValidation& touche, std::string& texte);
// The same first step. The text comes back with the regional decimal separator.
bool SaisirNombreDansRect(TWinControl* parent, int32_t typeDonnee, const TRect& r, const std::string& masque,
                          bool spinner, bool autoSelect, bool requis, TFonctionToucheDeValidation fonction,
                          TypeToucheDeValidation& touche, std::string& texte, bool negatifAutorise);
// TypeDonneeHeure with an empty mask takes the time mask "!90:00;1;_".
bool SaisirTexteMasqueDansRect(TWinControl* parent, int32_t typeDonnee, const TRect& r, const std::string& masque,
                               bool autoSelect, bool requis, TFonctionToucheDeValidation fonction,
                               TypeToucheDeValidation& touche, std::string& texte);
// The date comes back without its time of day. Bounds apply when above 0.
bool SaisirDateDansRect(TWinControl* parent, const TRect& r, bool requis, TDateTime dateMin, TDateTime dateMax,
                        bool calendrierDeroulant, TFonctionToucheDeValidation fonction, TypeToucheDeValidation& touche,
                        TDateTime& date);

// Ends the entry in progress, if any: validated from outside (1, 8, 16), or abandoned (1, 2; an
// open date calendar closes). True when there was one; nothing changes otherwise.
bool TerminerSaisieEnCours(bool abandonner);
// One of the five fields shows, a duration entry is open, or a specialised entry runs.
bool EstSaisieEnCours();
using TFonctionSaisieEnCours = bool (*)();
// Replaces the entry-in-progress test; answers the one replaced, so a later unit chains it.
TFonctionSaisieEnCours DefinirFonctionSaisieEnCours(TFonctionSaisieEnCours fonction);
// The installed entry-in-progress test (EstSaisieEnCours unless a later unit replaced it).
bool SaisieEnCoursSelonTest();

// The current field of each kind (none outside an entry of that kind).
TChampsSaisieSimple* ChampSaisieSimpleCourant();
TChampsSaisieNumerique* ChampSaisieNumeriqueCourant();
TChampsSaisieImage* ChampSaisieImageCourant();
TChampsSaisieTexte* ChampSaisieTexteCourant();
TChampsSaisieDate* ChampSaisieDateCourant();

// ---- What every in-place entry shares (the duration, grade and rich-text entries too).

// For its lifetime, exceptions that reach the application's handler end the entry in error
// (esErreur) and are shown by the standard display; the previous handler comes back after.
class TGardeExceptionsSaisie {
 public:
  TGardeExceptionsSaisie();
  ~TGardeExceptionsSaisie();
  TGardeExceptionsSaisie(const TGardeExceptionsSaisie&) = delete;
  TGardeExceptionsSaisie& operator=(const TGardeExceptionsSaisie&) = delete;

 private:
  std::function<void(TComponent*, std::exception_ptr)> avant_;
};

// Handles the application's messages one at a time while EtatSaisie is 0. A field freed meanwhile
// or the application terminating abandons the entry; an exception leaving the loop (a test's
// unanswered wait) sets esErreur and goes on to the caller.
void BouclerSaisie(TWinControl* champ, const std::string& description);
// Where a long text goes over a list: from `r`, `largeur` wide, as high as `r` (hauteurCellule) or as
// the maximum length asks (the "w" width less `correction`); the list scrolls up one row at a time
// while the field would pass its bottom (down to the first scrolled row, and with a stop row >= 0
// until TopRow reaches it, the top then kept below row 0).
TRect RectTexteLongDansListe(TLumStringList* liste, TRect r, int32_t largeur, int32_t longueurMax, bool hauteurCellule,
                             int32_t correction, int32_t ligneArret);
// Lays a field over a rectangle as the in-place fields are laid (width and height one less).
void PlacerChampSurRectangle(TWinControl* champ, const TRect& r, bool repeindre);

// The field of one entry: the current field of its kind while it lives here, freed at the end
// (unless its parent freed it first), and the field it replaced current again.
template <class T>
class TChampCourant {
 public:
  TChampCourant(T*& variable, T* champ)
      : variable_(variable), avant_(variable), identAvant_(variable ? variable->Ident() : 0), champ_(champ),
        ident_(champ->Ident()) {
    variable_ = champ;
  }
  ~TChampCourant() {
    if (Vivant()) delete champ_;
    variable_ = identAvant_ && TComponent::FromIdent(identAvant_) == avant_ ? avant_ : nullptr;
  }
  TChampCourant(const TChampCourant&) = delete;
  TChampCourant& operator=(const TChampCourant&) = delete;
  T* operator->() const { return champ_; }
  T* get() const { return champ_; }
  bool Vivant() const { return TComponent::FromIdent(ident_) == champ_; }

 private:
  T*& variable_;
  T* avant_;
  uint64_t identAvant_;
  T* champ_;
  uint64_t ident_;
};

}  // namespace korvale
