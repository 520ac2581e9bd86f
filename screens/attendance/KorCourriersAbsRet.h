#pragma once
// KorCourriersAbsRet: the letters and SMS of the student attendance list, free of controls. A row
// of the attendance row table (an absence, a lateness, a meal or a boarding absence) carries the
// letter type chosen for its event, the letter's due date and the SMS type; the school-life office
// prepares the letter there (it is produced later by the mail merge) and sends the SMS to the
// student's guardians at once through the SMS gateway.
//
// - An event that already has a letter among its follow-ups takes no other from the list; one
//   that already has an SMS takes no other SMS.
// - The due date 1 means "at once"; any other value above 1 is a date.
// - A sending creates one sent-SMS record per guardian person who takes SMS on a usable mobile;
//   a request the gateway did not take removes its records and leaves the event's SMS type as it
//   was. Once it went, each person reached gets a follow-up of the event (the SMS action) and the
//   event's SMS type is cleared.
// - The gateway's customer identifier is the gateway settings' (never in the code).
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "platform/BaseRegistre.h"

namespace korvale {

struct TLigneAbsRet;

// The follow-up kind of a row's kind (absence 0, lateness 1, meal absence 3, boarding absence 4);
// 0xFF for a kind without follow-ups.
uint8_t GenreSuiviLigneAbsRet(uint8_t genreLigne);
// The kind of letter types offered for a row's kind: absence 3, lateness 5, meal absence 0x80001,
// boarding absence 0x100001; 0 for the others.
uint32_t CategoriesLettreTypeLigneAbsRet(uint8_t genreLigne);

// The event of the row already has a letter among its follow-ups.
bool EstCourrierCreeLigne(const TLigneAbsRet& ligne);
// In mode 0 the row's absence, in mode 1 its lateness, already has an SMS among its follow-ups;
// false in the other modes and for rows of another kind.
bool EstSMSEnvoyeLigne(const TLigneAbsRet& ligne, uint8_t mode);

// The due date's cell: empty for 0, the immediate text for exactly 1, else "dd/mm/yy".
std::string TexteEcheanceLigne(double echeance);
inline bool EstEcheanceImmediate(double echeance) { return echeance == 1.0; }
// The date the due date's choice opens on: the later of today and a set due date (2 and above),
// else today.
TDateTime DateProposeeEcheance(double echeance, TDateTime aujourdhui);

// Writes to the row's event (each in its own modification bracket): its letter type, its due
// date, its SMS type. False when the event is gone or the kind takes no such value.
bool EcrireLettreTypeLigne(const TLigneAbsRet& ligne, uint32_t lettreType);
bool EcrireEcheanceLigne(const TLigneAbsRet& ligne, TDateTime echeance);
bool EcrireSMSTypeLigne(const TLigneAbsRet& ligne, uint32_t smsType);

// The recipients' names of the current student's SMS: his guardian persons 1 and 2 who take SMS
// on a usable mobile (a person 2 sharing person 1's number left out), as the sending reaches them.
std::vector<std::string> DonnerDestinatairesSMSEleveCourant();

// What a sending from a row did.
struct TResultatEnvoiSMSLigne {
  bool Prepare = false;    // at least one SMS was prepared
  bool Envoye = false;     // the gateway took the request
  uint32_t Acceptes = 0;   // the SMS it took
};
// Sends `message` of SMS type `smsType` to the guardians of student `eleve` for the row's event
// (mode 0 absence, 1 lateness) and tells the user the outcome: nothing prepared, or the number
// of SMS sent. Once the gateway took at least one, the SMS are recorded on the event
// (`EnregistrerSMSEnvoyesLigne`). A request not sent leaves no SMS record; neither it nor a
// sending that reached nobody changes the event (its SMS type stays, no follow-up).
TResultatEnvoiSMSLigne EnvoyerSMSLigne(const TLigneAbsRet& ligne, uint8_t mode, uint32_t eleve, uint32_t smsType,
                                       const std::string& message, TBaseRegistre& registre = DonnerBaseRegistre());
// Each person reached gets a follow-up of the row's event for the SMS of type `smsType`, and the
// event's SMS type is cleared (mode 0 absence, 1 lateness).
void EnregistrerSMSEnvoyesLigne(const TLigneAbsRet& ligne, uint8_t mode, uint32_t smsType);

// Installs the recipients of the current student's SMS as the follow-ups' hook.
void InstallerDestinatairesSMSSuivis();

}  // namespace korvale
