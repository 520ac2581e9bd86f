#pragma once
// The SMS edition and sending dialog (`TFicheEditionEtEnvoiSMS`): the source of the recipients
// (four radio buttons whose captions follow the list), the counts of the chosen source, the SMS
// types panel (FicheSMSType.h) placed inside for the time of the dialog, and the commands: send,
// save the text into its type and send, extract the recipients without SMS, cancel.
// A text is sent only when it holds 1 to 160 characters; cancel leaves the types as they were.
// `InitialiserFicheEditionEtEnvoiSMS` installs `EditerSMS` as `CrochetEditerSMS()`.
// Main thread only.
#include <memory>
#include <string>

#include "messaging/sms/KorEditionEtEnvoiSMS.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TFicheSMSType;
class TLabel;
class TPanel;
class TRadioButton;
class TButton;

class TFicheEditionEtEnvoiSMS : public TForm {
 public:
  TFicheEditionEtEnvoiSMS(TComponent* AOwner, TEditionSMS& edition);
  ~TFicheEditionEtEnvoiSMS() override;

  void FormShow(TComponent* Sender);
  void BtnEnvoyerSMSClick(TComponent* Sender);
  void BtnEnregistrerEtEnvoyerClick(TComponent* Sender);
  void RdBtnClick(TComponent* Sender);

  TFicheSMSType& Panneau() { return *panneau_; }
  // The editor's text (Windows-1252).
  std::string Texte() const;

 private:
  void AfficherInfosSelectionSMS();
  void PlacerPanneau(bool dedans);

  TEditionSMS& edition_;
  bool affichage_ = false;
  std::unique_ptr<TFicheSMSType> panneau_;
  TLabel *infos1_, *infos2_;
  TButton *extraire_, *enregistrerEtEnvoyer_;
  TRadioButton *selection_, *extrait_, *elevesSelectionnes_, *tousLesEleves_;
};

// The dialog over `edition`: 1 send (text and type chosen), 2 cancel, 3 extract.
int32_t EditerSMS(TEditionSMS& edition);
void InitialiserFicheEditionEtEnvoiSMS();

}  // namespace korvale
