// KorSMSDiscipline: the SMS to a student's guardians about a punishment or a sanction, sent from
// the entry panels. Punishments and sanctions follow one design; what differs between them is
// one table (`DonnerGenreSMSDiscipline`): the preparation of the messages and the SMS-sent mark.
//
// - The user's right to send SMS and the establishment number are checked first; with the class
//   list of the element's kind shown, the batch window takes over.
// - From a student's list with an SMS type, the preview shows the type's text merged for the
//   student; the messages carry the text the user validated there. Each message is also
//   recorded as a communication with the family filed in the element's dossiers. Otherwise the
//   SMS template window chooses the text, which is sent under the interruptible wait window.
// - A failed sending leaves no trace: the communications and their dossier elements created for
//   it, and the sent-SMS records not transmitted, are removed, and no SMS-sent mark is set. The
//   removal is a guard, so it also runs when the sending throws.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/BaseRegistre.h"

namespace korvale {

enum TGenreSMSDiscipline : uint8_t { gsdPunition = 0, gsdSanction = 1 };

// What the sending needs of the panel that asks for it.
struct TDemandeSMSDiscipline {
  TGenreSMSDiscipline Genre = gsdPunition;
  std::vector<uint32_t> Elements;  // the selected punishments or sanctions (record numbers)
  bool ListeClassesAffichee = false;  // the class list of the element's kind is shown
  bool HoteEleve = false;             // the panel is hosted by a student's list
  bool AvecTypeSMS = false;           // the panel's SMS type field holds a text
};

// The element's student and SMS type (0 when gone).
uint32_t DonnerEleveElementSMS(TGenreSMSDiscipline genre, uint32_t element);
uint32_t DonnerSMSTypeElementSMS(TGenreSMSDiscipline genre, uint32_t element);

// The whole sending; true when the user validated and the SMS went.
bool EnvoyerSMSDiscipline(const TDemandeSMSDiscipline& demande, TBaseRegistre& registre = DonnerBaseRegistre());
// The preview's run: `texte` (already merged) to the guardians of `eleve`, recorded as
// communications; on success the element's SMS-sent mark.
bool EnvoyerSMSDisciplineApercu(TGenreSMSDiscipline genre, uint32_t element, uint32_t eleve, const std::string& texte,
                                uint32_t smsType, TBaseRegistre& registre = DonnerBaseRegistre());
// The template's run: `texte` merged for `eleve` and sent; on success the number sent is shown
// and the element's SMS-sent mark set.
bool EnvoyerSMSDisciplineModele(TGenreSMSDiscipline genre, uint32_t element, uint32_t eleve, const std::string& texte,
                                uint32_t smsType, TBaseRegistre& registre = DonnerBaseRegistre());

// After a sending that went: the elements of one student get their SMS-sent mark, and each
// guardian person reached (1 and / or 2) a communication filed in the elements' dossiers.
void NoterSMSEnvoyesDiscipline(TGenreSMSDiscipline genre, uint32_t eleve, uint32_t smsType,
                               const std::vector<uint32_t>& elements, const std::vector<int32_t>& personnes);

}  // namespace korvale
