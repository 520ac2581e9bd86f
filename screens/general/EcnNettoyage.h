// EcnNettoyage: the window of the options of a change of year, asked when a base is built from the
// previous year's: delete every student or carry them over (then, optionally, without their
// options), delete every teaching service or only the sub-services, archive the averages, and the
// first day of the new school year. The choices go into the cleaning's options
// (`DonnerOptionsNettoyage`), which outlive the window; the first day is proposed anew each time
// (the current year's start plus 365 days) and changes only when the picker's calendar closes.
//
// - Deleting the students forces "clear the options" on and locks it; deleting the services
//   forces the sub-services on and locks them; unchecking unlocks, the forced box staying checked.
// - `DemanderOptionsNettoyage` answers true only for "Valider"; it is the file manager's
//   `ConfirmerOptionsNettoyage` once `InstallerDemandeOptionsNettoyage` ran.
// Texts are UTF-8. Main thread only.
#pragma once

#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheNettoyage : public TForm {
 public:
  explicit TFicheNettoyage(TComponent* AOwner);

  void FormShow(TComponent* Sender);
  void DT1erJourCloseUp(TComponent* Sender);
  void CBSuppressionEleveClick(TComponent* Sender);
  void CBSuppressionOptionEleveClick(TComponent* Sender);
  void CBSuppressionServiceClick(TComponent* Sender);
  void CBSuppressionSousServiceClick(TComponent* Sender);
  void CBCompleterHistoriqueClick(TComponent* Sender);

  TLabel* L2;
  TDateTimePicker* DT1erJour;
  TCheckBox* CBSuppressionEleve;
  TCheckBox* CBSuppressionOptionEleve;
  TCheckBox* CBSuppressionService;
  TCheckBox* CBSuppressionSousService;
  TCheckBox* CBCompleterHistorique;

 private:
  bool remplissage_ = false;
};

extern TFicheNettoyage* FicheNettoyage;
// Shows the window modally; true when closed with "Valider".
bool DemanderOptionsNettoyage();
// Makes the window the file manager's question before a build from last year.
void InstallerDemandeOptionsNettoyage();
void EnregistrerFicheNettoyage();

}  // namespace korvale
