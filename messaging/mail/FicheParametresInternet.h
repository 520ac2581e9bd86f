#pragma once
// The window in which the user edits and tests the mail settings (`TFicheParametresInternet`, a
// description read by the form builder, its settings in a scroll box above the buttons):
// the sender, the outgoing server, its account and whether that account may go in clear to a
// server without TLS, the proxy and its account, and the buttons Tester, Valider and Annuler,
// all inside the panel PanelParamInternet (which the general parameters screen borrows). The
// account panels are enabled by their check boxes, the proxy panel by CBProxy; the clear-account
// box is enabled with the server's account. Passwords are typed in masked fields and never shown.
//
// Valider checks the required fields (the server, the sender's name and address, the proxy's
// name when one is used, the accounts when asked for), focusing the first one missing with its
// message, then closes with OK; Tester checks the same, then connects to the server and checks
// the sender under the wait band, and says how it went.
//
// `TDemandeParametresInternet::Demander` shows it modally over a record and copies the values
// back on OK; `InitialiserFicheParametresInternet` installs that as the settings' asking hook.
// Texts of the toolkit are UTF-8; the record's are Windows-1252. Main thread only.
#include <string>

#include "messaging/mail/ParametresInternet.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheParametresInternet : public TForm {
 public:
  explicit TFicheParametresInternet(TComponent* AOwner);

  void AfficherParametres(const TypeParametresInternet& parametres);
  void LireParametres(TypeParametresInternet& parametres) const;
  // The required fields, in order: false (the field focused, its message shown) at the first
  // one empty. Empty ports become 25 and 8080 first.
  bool VerifierSaisie();
  bool Valide() const { return valide_; }

  TPanel* PanelParamInternet;
  TEdit *EditName, *EditEmail, *EditReplyTo;
  TEdit *EditSmtp, *EditPortSmtp;
  TCheckBox* CheckBoxRequiertAuthentification;
  TPanel* PanelAuthentificationSMTP;
  TEdit *EditNomCompteSMTP, *EditMotDePasseSMTP;
  TCheckBox* CheckBoxAuthentificationEnClair;
  TCheckBox* CBProxy;
  TPanel* PanelProxy;
  TLabel *LabelAdresseProxy, *LabelPortProxy;
  TEdit *EditAdresseProxy, *EditPortProxy;
  TCheckBox* CheckBoxProxyRequiertAuthentification;
  TPanel* PanelAuthentificationProxy;
  TEdit *EditNomCompteProxy, *EditMotDePasseProxy;
  TButton *BtnTester, *BtnValider, *BtnAnnuler;

  // The handlers the description names.
  void MettreAJourPanneaux();
  void BtnValiderClick();
  void BtnTesterClick();

 private:
  bool valide_ = false;
};

class TDemandeParametresInternet {
 public:
  // Shows the window over `parametres`; on OK copies its values back. True on OK.
  static bool Demander(TypeParametresInternet& parametres);
};

// The main window's command: the settings read, shown without the cancel button, and saved
// whatever the window's outcome.
void ConfigurerEmailProxy(TBaseRegistre& registre = DonnerBaseRegistre());

// The window's description, registered with the form builder.
void EnregistrerFicheParametresInternet();
// Registers the description and installs `TDemandeParametresInternet::Demander` as
// `DemandeParametresInternet()`.
void InitialiserFicheParametresInternet();

}  // namespace korvale
