// NetUserDlg: the login dialog of the server's screen ("Connexion"): a user code of three
// characters and a password shown as "*", OK and Annuler (Escape). It is the window behind
// `ConnecterUtilisateur` (users/NetUser.h), which runs the attempts: each showing starts with an
// empty password, a locked code is greyed and the focus goes to the password; Enter moves from
// the code to the password, then to OK; what is typed is upper-cased on leaving a field and on OK.
// The password is handed to the caller and the field emptied as soon as the dialog closes, so
// no password stays in a control.
// Main thread only.
#pragma once

#include <cstdint>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "users/NetUser.h"

namespace korvale {

class TPasswordDlg : public TForm, public IDialogueConnexion {
 public:
  explicit TPasswordDlg(TComponent* AOwner);
  ~TPasswordDlg() override;

  bool Afficher(TSaisieConnexion& saisie) override;

  void FormShow(TComponent* Sender);
  void FormActivate(TComponent* Sender);
  void EditExit(TComponent* Sender);
  void EditKeyPress(TComponent* Sender, char32_t& Key);
  void EditLoginKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void EditMotDePasseKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void OKBtnClick(TComponent* Sender);
  void SurMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  uint8_t CodeVerrouille = 0;
  TEdit* EditLogin;
  TEdit* EditMotDePasse;
  TButton* OKBtn;
  TButton* CancelBtn;
};

// The login against the users base through the server's dialog (made and freed for the call).
uint32_t ConnecterUtilisateurEcran(const std::string& titre, const std::string& code, bool verrouillerCode);

void EnregistrerDialogueConnexion();

}  // namespace korvale
