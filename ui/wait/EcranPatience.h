// EcranPatience: the larger wait window (`TFichePatience`): a text, a progress bar with its
// percentage, a scrolling trace and a button that interrupts the work, or closes the window at
// the end (`TerminerEtAttendre`). The imports and the error report use it.
//
// - Working mode: the button (when interruption is allowed) sets `Interrompu`; closing mode
//   (`Termine`): it reads "Fermer" and ends the wait of `TerminerEtAttendre`.
// - `DefinirValeur` clamps to 0 .. `ValeurMax` (nothing with a maximum of 0) and shows the
//   percentage; `DefinirTexte` and `DefinirPourcentage` let the application process its messages.
// - The caller shows, uses, hides and frees the window (made by `CreerFichePatience`).
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/wait/Patience.h"

namespace korvale {

class TFichePatience : public TFormePatience {
 public:
  explicit TFichePatience(TComponent* AOwner);
  void DefinirTexte(const std::string& texte);
  void DefinirValeur(int32_t valeur);
  void DefinirPourcentage(int32_t pourcentage);
  void AjouterTrace(const std::string& texte);
  void TerminerEtAttendre();
  void Redimensionner();

  TPanel* PanelPere;   // the window's Panel1
  TPanel *PanelTexte, *PanelBouton, *PanelGauge, *PanelPourcent, *PanelTrace;
  TButton* BtnInterrompre;
  TProgressBar* ProgressBar;
  TMemo* Memo1;
  bool TraceEnTete = false, Termine = false, Interrompu = false;
  int32_t Valeur = 0, ValeurMax = 100;
};

TFichePatience* CreerFichePatience(const std::string& titre, const std::string& texte, bool avecJauge,
                                   bool avecInterruption, bool avecTrace, bool traceEnTete);

}  // namespace korvale
