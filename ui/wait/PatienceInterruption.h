// PatienceInterruption: the wait window that offers "Interrompre" (`TPatienceInterruption`: a
// picture, the button, a text, or a gauge with its caption), used while SMS messages are sent;
// and `ExecuterAvecPatienceInterruptible`, which runs a piece of work under it.
//
// - The button asks "Voulez-vous vraiment l'interrompre ?" (yes / no) in the program's message
//   box; yes sets `Interrompu` and closes the SMS sending's connection through
//   `CrochetFermerConnexionSMS` (installed by the messaging; none until then). Once
//   interrupted, the button asks nothing more.
// - A message wider than the text widens the window to its width + 16.
// Texts are UTF-8. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/Jauge.h"
#include "ui/wait/Patience.h"

namespace korvale {

extern std::function<void()> CrochetFermerConnexionSMS;

class TPatienceInterruption : public TFormePatience {
 public:
  TPatienceInterruption(TComponent* AOwner, const std::string& message);
  void InterrompreClick();
  bool Interrompu = false;
  TImage* Image1;
  TButton* Interrompre;
  TGraphicPanel* Texte;
  TPanel* PanelJauge;
  TLabel* LabelGeneration;
  TJauge* Jauge;
  TBevel* Bevel1;
};

// The window running ExecuterAvecPatienceInterruptible, none outside it.
TPatienceInterruption* PatienceInterruptionCourante();
void ExecuterAvecPatienceInterruptible(const std::string& message, const std::function<void()>& procedure,
                                       bool avecJauge, bool avecBouton);

}  // namespace korvale
