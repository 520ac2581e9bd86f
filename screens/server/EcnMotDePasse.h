// EcnMotDePasse: the window in which the supervisor, once logged in, defines a new password
// (layout 0, the only one the server shows): a comment panel, the new password and its
// confirmation (capitals, 12 characters at most, shown as "*"), Valider and Annuler.
// Valider is enabled from 8 characters (`EstValidationMotDePassePermise`); Enter in the new
// password goes on to the confirmation or tells the minimum length; Valider runs
// `ValiderNouveauMotDePasse`, which hands the password to the caller's `enregistrer` (the host
// gives the server's users service) and closes with OK only when it was stored. Both fields are
// emptied when the window hides, so no password stays in a control.
// One window per use, queued for the deferred release on closing. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheMotDePasse : public TForm {
 public:
  using TEnregistrement = std::function<bool(const std::string& motDePasse)>;
  TFicheMotDePasse(TComponent* AOwner, TEnregistrement enregistrer);
  ~TFicheMotDePasse() override;

  void FormShow(TComponent* Sender);
  void FormActivate(TComponent* Sender);
  void FormHide(TComponent* Sender);
  void NewPasswordChange(TComponent* Sender);
  void NewPasswordKeyPress(TComponent* Sender, char32_t& Key);
  void MajusculesKeyPress(TComponent* Sender, char32_t& Key);
  void BtnOkClick(TComponent* Sender);
  void BtnCancelClick(TComponent* Sender);

  int32_t Disposition = 0;
  TEdit* NewPassword;
  TEdit* ConfirmPassword;
  TButton* BtnOk;
  TButton* BtnCancel;

 private:
  TEnregistrement enregistrer_;
};

extern TFicheMotDePasse* FicheMotDePasse;
// Shows the window modally (a previous one freed first); True when a new password was stored.
bool AfficherFicheMotDePasse(TFicheMotDePasse::TEnregistrement enregistrer);

void EnregistrerFicheMotDePasse();

}  // namespace korvale
