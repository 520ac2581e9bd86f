// FicheSaisieDiverse: the small modal window in which the user edits one value of a plain kind
// (32-bit signed or unsigned integer, 64-bit integer, extended real, text, set of 0..255, date),
// or chooses it from a list of texts: an integer is then the position of the chosen text, a set
// one check box per text. The options editor changes one option with it (`SaisirValeurProp`).
//
// - The value travels in a `TValeurDiverse`, whose alternative is the entry kind (0 to 6); a kind
//   that does not match the value's alternative opens nothing and answers False.
// - A set value keeps its first `tailleEnsemble` bytes (1 to 32; any other size is refused before
//   anything opens); only those are read and written.
// - The value is written only when the user leaves with OK and the entry converts (a 64-bit
//   integer or a set text that does not read, no item chosen: False, nothing written, no message).
// Texts of the values are Windows-1252 (the foundation's); the window shows them in UTF-8.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/system/ListesComptees.h"
#include "foundation/system/Proprietes.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// The value of an entry, by kind: 0 int32, 1 uint32, 2 int64, 3 extended, 4 text, 5 set, 6 date.
using TValeurDiverse =
    std::variant<int32_t, uint32_t, int64_t, long double, std::string, TypeEnsembleOctets, TDateTime>;
enum : uint8_t {
  sdEntier = 0, sdCardinal = 1, sdInt64 = 2, sdReel = 3, sdChaine = 4, sdEnsemble = 5, sdDate = 6,
};

class TFicheDeSaisieDiverse : public TForm {
 public:
  explicit TFicheDeSaisieDiverse(TComponent* AOwner);
  void Dispatch(TMessage& m) override;

  TPanel* PanelScrollBox;
  TScrollBox* ScrollBoxSaisie;
  TEdit* EditChaine;
  TDateTimePicker* EditDate;
  TComboBox* ComboSaisie;
  TEditNumerique* EditNumerique;
  TPanel* Panel;
  TButton* BtnAnnuler;
  TButton* BtnFermer;

  // Shows the control of the kind with the value (the value's alternative must be the kind's).
  void PreparerSaisie(uint8_t genre, const TValeurDiverse& valeur, const TListeString& liste, int32_t tailleEnsemble);
  // Centred on the control, in the coordinates its own Left and Top use; none: where designed.
  void Placer(const TControl* controle);
  // After OK: the value read back, False when it does not convert (the value is then untouched).
  bool LireValeurSaisie(TValeurDiverse& valeur) const;

  const std::vector<TCheckBox*>& CasesACocher() const { return cases_; }
  TWinControl* ControleFocus() const { return focus_; }

 private:
  bool AvecListe() const { return liste_.nombre > 0; }
  uint8_t genre_ = 0;
  TListeString liste_;
  int32_t tailleEnsemble_ = -1;
  TWinControl* focus_ = nullptr;
  std::vector<TCheckBox*> cases_;
};

// Registers the window's description with the form builder's list (the library's start-up).
void EnregistrerFicheSaisieDiverse();

// Opens the window for one value; True when the user left with OK and the value converted, the
// value then written. Kind 5 takes `tailleEnsemble` bytes (1 to 32).
// `titre` (UTF-8), when given, is the window's caption.
bool SaisirValeurDiverse(TValeurDiverse& valeur, TControl* controle, uint8_t genre, const TListeString& liste,
                         int32_t tailleEnsemble, const std::string& titre = "");
// The same over a property value: integers, cardinals, 64-bit integers, reals, texts, sets (32
// bytes) and dates; other kinds open nothing. False leaves the value as it was.
bool SaisirValeurProp(TypeValeurProp& valeur, const TListeString& liste, TControl* controle,
                      const std::string& titre = "");

}  // namespace korvale
