// Dialogs: the message dialog and the input box, drawn by the toolkit.
//
// - MessageDlg: a modal dialog with a title from its kind (warning, error,
//   information, confirmation, or none), the message and one button per member of
//   the button set, in the fixed order Yes, No, OK, Cancel, Abort, Retry, Ignore,
//   All, NoToAll, YesToAll, Help. It answers the modal result of the button pressed
//   (mrCancel for Escape when a Cancel or No button, else the only button's result).
//   The first button is the default one unless DefaultButton names another.
// - InputBox / InputQuery: a modal dialog with a prompt, an edit named "Saisie" and
//   the OK / Cancel buttons; InputBox gives the default text back on cancel;
//   InputQuery changes the value only on OK and tells which button closed it.
// Buttons are named after their role ("Yes", "No", "OK", "Cancel", "Abort", "Retry",
// "Ignore", "All", "NoToAll", "YesToAll", "Help") so scripts of the headless session
// can answer them; the dialog form is named "MessageDlg" or "InputQuery".
// Every title and button caption is looked up through the translation dictionary
// (keys "Dialogs_*", see DialogsTexte) with a French built-in text.
// TCommonDialog is the base of the dialog components (DialogsFichiers.h, DialogsCouleur.h).
// Texts are UTF-8 in and out. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;
enum TMsgDlgBtn : uint16_t {
  mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
  mbAll = 128, mbNoToAll = 256, mbYesToAll = 512, mbHelp = 1024,
};
using TMsgDlgButtons = uint16_t;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// The translated text of a dialog key (UTF-8), or `defaut` when the dictionary lacks it.
std::string DialogsTexte(const std::string& cle, const std::string& defaut);

// How a message dialog is laid out and worded. The defaults are the toolkit's own dialog; a
// library that wants other captions, sizes or button roles fills its own and keeps this one
// layout: content (icon and message) at the margins, the button row centred under it.
struct TGabaritDialogueMessage {
  // Sizes in pixels.
  int32_t margeH = 12, margeV = 12;          // around the content
  int32_t espaceH = 10, espaceV = 12;        // icon to message, content to buttons
  int32_t largeurBouton = 75, hauteurBouton = 25, espaceBoutons = 8;
  // The message wraps beyond this width (0: half the screen's width).
  int32_t largeurTexteMax = 450;
  // Buttons as wide as the widest caption present + this margin, when above largeurBouton
  // (negative: the width is fixed).
  int32_t margeLibelleBouton = -1;
  // A 32 x 32 picture of the kind left of the message (none for mtCustom).
  bool avecIcone = false;
  std::string nomIcone = "Icone", nomMessage = "Message";
  // Caption of a button, title of a kind (unset: the toolkit's).
  std::function<std::string(TMsgDlgBtn)> libelle;
  std::function<std::string(TMsgDlgType)> titre;
  // The default and the cancel button: the first of each list that is present. An empty
  // default list gives the first button; after the cancel list a single button cancels.
  std::vector<TMsgDlgBtn> ordreDefaut;
  std::vector<TMsgDlgBtn> ordreAnnulation = {mbCancel, mbNo};
  // Makes the (empty) form, for a library's own form class; unset: a TForm.
  std::function<TForm*()> fiche;
};

// The dialog, built but not shown (the caller owns it).
TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton = TMsgDlgBtn(0));
TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           const TGabaritDialogueMessage& gabarit, TMsgDlgBtn defaultButton = TMsgDlgBtn(0));
// The picture of a dialog kind, drawn in a 32 x 32 square at (x, y).
void DessinerIconeDialogue(TCanvas& c, TMsgDlgType type, int32_t x, int32_t y);
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        int32_t helpCtx = 0, TMsgDlgBtn defaultButton = TMsgDlgBtn(0));
void ShowMessage(const std::string& msg);

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaut);

// The base of the dialog components (file, folder, colour dialogs): configured by
// their fields, run by Execute, which tells whether the user confirmed.
class TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
  virtual bool Execute() = 0;
  int32_t HelpContext = 0;
  TNotifyEvent OnShow, OnClose;
  // The dialog's form while Execute runs, none otherwise.
  TCustomForm* Form() const { return form_; }

 protected:
  TCustomForm* form_ = nullptr;
};

}  // namespace korvale
