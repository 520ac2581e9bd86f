// LumEdit: the library's numeric entry field and the duration field.
//
// - TLumEdit: a single-line edit whose text is always a number with `Decimals` decimals (0..9),
//   edited in place so the format never breaks: a typed digit overwrites (or replaces a leading
//   zero), a deletion puts a zero back, "," or "." jumps to the decimals. Pasting types the
//   clipboard's characters one by one (what the field refuses is dropped). Leaving a field whose
//   value lies outside [MinValue, MaxValue] fires OnInvalidEntry (no check when they are equal).
// - TChampsSaisieDuree: a TLumEdit over a duration, as hours and minutes ("1h30", the hour
//   separator of TCustomTime) or as decimal hours ("1,50"), with an optional sign. Used through
//   `SaisirDuree`, an in-place entry over a cell rectangle that shares `EtatSaisie` with the other
//   in-place entries: Enter or Tab validate, Escape cancels, leaving with the mouse cancels, an out
//   of range value shows one message and ends the entry in error.
// Texts are UTF-8 (the toolkit's); the duration texts are ASCII. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TLumEdit : public TEdit {
 public:
  explicit TLumEdit(TComponent* AOwner);
  void Dispatch(TMessage& m) override;

  int8_t Decimals() const { return decimals_; }
  void SetDecimals(int32_t d);   // clamped to 0..9; the text is reformatted
  double MinValue = 0, MaxValue = 0;
  const std::string& FormatValeur() const { return format_; }
  // The text read as a number (the regional or the field's decimal separator).
  double Value() const;
  void SetValue(double v);   // the formatted number, caret at the start
  TNotifyEvent OnInvalidEntry;

  // Deletes the character before (Backspace) or after (Delete) the caret as the format allows.
  virtual void SupprimerCaractere(uint16_t key);
  // Deletes the selection character by character from its end; the caret goes to its start.
  void SupprimerSelection();
  void PasteFromClipboard() override;

  // The deletion on a text without sign: `caret` is the position from 0, `d` the decimals.
  static void SupprimerDansTexte(std::u32string& t, int32_t& caret, uint16_t key, int32_t d);

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  void DoExit() override;
  // Sets the text and the caret at once, as the typing rules leave them.
  void Ecrire(const std::u32string& t, int32_t caret);
  std::u32string Texte() const { return VersCodePoints(TEdit::Text()); }

 private:
  int8_t decimals_ = 2;
  std::string format_ = "0.00";
};

class TChampsSaisieDuree : public TLumEdit {
 public:
  // Minimum and maximum in the field's unit (hundredths when `texteDecimal`, else minutes).
  TChampsSaisieDuree(TComponent* AOwner, int32_t bordure, int32_t minimum, int32_t maximum, bool texteDecimal);
  void Dispatch(TMessage& m) override;

  bool EnCentiemes = false;   // values are hundredths of an hour; else minutes
  bool TexteDecimal = false;  // the text shows decimal hours; else hours, separator, minutes
  int32_t LargeurEntiereMin = 0, LargeurEntiereMax = 0;

  void SupprimerCaractere(uint16_t key) override;
  // Once per entry: the range message, and the entry ends in error.
  void SignalerDureeHorsLimites();
  // An empty rectangle hides the field; otherwise it is laid over it, shown and focused.
  void PlacerSurRectangle(const TRect& r, bool repeindre = true);
  // The text of a value of the field's unit in its display form.
  std::string TexteDe(int32_t valeur) const;
  // The text read back in the field's unit.
  int32_t ValeurDuTexte() const;

 protected:
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  void DoExit() override;

 private:
  bool EstSeparateur(char32_t c) const;
};

// The duration entry over a cell rectangle of `parent`. False at once while another duration
// entry runs. On validation `valeur` gets the text read back (hundredths with the decimal text,
// else minutes). The maximum is clamped to 30000000.
bool SaisirDuree(TWinControl* parent, const TRect& r, bool selectionnerTout, bool texteDecimal, int32_t bordure,
                 int32_t minimum, int32_t maximum, int32_t& valeur);
// The duration field exists and shows.
bool EstSaisieDureeEnCours();

}  // namespace korvale
