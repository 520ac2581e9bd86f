// VclDlgsMessage: the message dialog and the input box of the dialogs unit, laid out like the
// platform's standard ones (sizes in dialog units of the message font) with French captions.
// The folder picker of the teachers' copies warns through it; screens ask a short text with
// the input box. The program's main message box is another component (VclDialogue.h).
//
// - The message dialog is the toolkit's (toolkit/ui/Dialogs.h) with this unit's template:
//   margins 8, spacings 10, buttons 50 x 14 units at least (wider for a longer caption), the
//   message wrapping at half the screen width, a 32 x 32 picture for every kind but mtCustom.
//   Default button: OK, else Yes, else Retry; cancel button: Cancel, else No, else OK.
// - Buttons and the edit are named for scripts: "Yes", "No", "OK", "Cancel" ..., "Saisie".
// - The help button answers nothing: the program has no help file to open.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/Dialogs.h"

namespace korvale {

class TMessageForm : public TForm {
 public:
  explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) {}
  int32_t HelpContext = 0;
  std::string HelpFile;
};

// The average character of a canvas's font: the 52 letters' width / 52, and their height.
TSize DonnerTailleMoyenneCaractere(TCanvas& c);
// Dialog units to pixels with an average character (x * cx / 4, y * cy / 8, rounded).
int32_t UnitesHorizontales(int32_t unites, TSize moyenne);
int32_t UnitesVerticales(int32_t unites, TSize moyenne);

// The dialog, built but not shown (the caller owns it).
TMessageForm* CreerDialogueMessage(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons);
// Shows it modally at (x, y) (a negative coordinate keeps the centred one) and frees it.
TModalResult AfficherDialogueMessagePosition(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons,
                                             int32_t contexteAide, int32_t x, int32_t y,
                                             const std::string& fichierAide);
TModalResult AfficherDialogueMessage(const std::string& message, TMsgDlgType type, TMsgDlgButtons boutons,
                                     int32_t contexteAide);

// The input box: on OK `valeur` takes the edit's text (at most 255 characters) and the answer
// is true; otherwise `valeur` is unchanged.
bool SaisirValeurDialogue(const std::string& titre, const std::string& invite, std::string& valeur);
// The text entered, or `defaut` when cancelled.
std::string DemanderValeurDialogue(const std::string& titre, const std::string& invite, const std::string& defaut);

}  // namespace korvale
