// EcnFenetreSaisie: the modal entry window of a time in hours and minutes: `SaisirHeure`, through
// which the attendance screens ask for a time of day (a lateness's arrival), and
// `SaisirDureeFenetre`, through which the reason editors ask for a duration.
//
// - The value is a `TDateTime` of days; the window works in whole minutes: it shows the value x
//   1440 rounded to the minute as hours, the hour separator and two-digit minutes on the white
//   panel `PanelApport`, and an entry of m minutes sets it to m / 1440.
// - At its first activation, and at each click on the panel, the in-place hours-and-minutes
//   entry opens over the panel (a time of day: 0h00 to 23h59; a duration: up to 30,000,000
//   minutes). While it is open `BtnValider` is
//   disabled and `BtnAnnuler` is not the Cancel button, so Escape abandons the entry only; a
//   confirmed entry shows the new value and gives `BtnValider` the focus.
// - `BtnValider` closes with modal result 1, `BtnAnnuler` with 2.
// - One window at a time: each call of `SaisirHeure` frees the previous call's window (kept in
//   the deferred-release list since it closed) before creating its own.
// Texts given are Windows-1252 (the translations'); the window shows them in UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheFenetreSaisie : public TForm {
 public:
  explicit TFicheFenetreSaisie(TComponent* AOwner);

  TLabel* LabelAffecter;
  TPanel* PanelApport;
  TButton* BtnValider;
  TButton* BtnAnnuler;
  TDateTime Valeur = 0;
  // The largest value the entry accepts, in minutes.
  int32_t MinutesMaximum = 1439;

  // The value in whole minutes, and the panel's text of it.
  int32_t Minutes() const;
  void AfficherValeur();
  // The in-place entry over the panel; true when the user confirmed a value.
  bool SaisirSurPanneau();

  void FormActivate();
  void PanelApportClick();

 private:
  bool activee_ = false;
};

// The window of the last call (kept until the next call or the main window's end).
extern TFicheFenetreSaisie* FicheFenetreSaisie;

// Asks for a time over `valeur` with caption `titre` and prompt `libelle`; answers the modal
// result, `valeur` receiving the edited time only with result 1.
int32_t SaisirHeure(TDateTime& valeur, const std::string& titre, const std::string& libelle);
// The same for a duration (a fraction of a day, from 0 to 30,000,000 minutes).
int32_t SaisirDureeFenetre(TDateTime& valeur, const std::string& titre, const std::string& libelle);

// Registers the window's description (the screens' start-up).
void EnregistrerFicheFenetreSaisie();

}  // namespace korvale
