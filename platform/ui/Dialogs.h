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
#include <string>

#include "platform/ui/Forms.h"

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

// The dialog, built but not shown (the caller owns it).
TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton = TMsgDlgBtn(0));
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
