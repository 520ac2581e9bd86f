#include "messaging/DemarrageMessagerie.h"

#include "messaging/letters/KorLettreType.h"
#include "messaging/mail/CourrierAssistance.h"
#include "messaging/mail/FicheAssistanceEnvoiBase.h"
#include "messaging/letters/KorPublipostage.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "messaging/sms/FicheApercuSMS.h"
#include "messaging/sms/FicheEditionEtEnvoiSMS.h"
#include "messaging/sms/FicheLancementSMS.h"
#include "messaging/sms/FicheSMSType.h"
#include "messaging/sms/GestionSMS.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorListeResponsables.h"
#include "messaging/sms/KorSMSType.h"
#include "ui/wait/PatienceInterruption.h"

namespace korvale {

void InitialiserMessagerie() {
  // Registering again (a domain started anew) replaces each unit's table, rows and hooks.
  InitialiserLettreType();
  // The letter files' requests and the letter types' document hooks, the mail-merge state.
  InitialiserServiceCourrier();
  InitialiserPublipostage();
  InitialiserSMSType();
  InitialiserSMS();
  InitialiserListeResponsables();
  // The wait window's "Interrompre" closes the gateway exchange under way.
  CrochetFermerConnexionSMS = FermerConnexionSMS;
  // The counters' "MailAssistance" command writes to the support service.
  InitialiserCourrierAssistance();
}

void InitialiserFichesMessagerie() {
  EnregistrerFicheSMSType();
  EnregistrerFicheApercuSMS();
  EnregistrerFicheLancementSMS();
  InitialiserFicheEditionEtEnvoiSMS();
  InitialiserFicheAssistance();
}

}  // namespace korvale
