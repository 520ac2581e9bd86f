/*
 * Adds three kinds of message records to the current base: a letter type, an SMS type and one sent
 * SMS. Each routine returns quietly when its tables are absent and goes to Echec when a creation
 * is refused. CreerSMSEnvoyes needs a student with an absence and the guardians' "Absence" SMS
 * type to be in the base already, because it builds its text from both.
 */
#include "programs/demo-base/DemoCommunication.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "programs/demo-base/DemoOutils.h"

namespace korvale::demo {

void CreerLettresTypes() {
  if (DonnerTableDomaine(".LTY") == nullptr || TableLettreType().Xi() == nullptr) return;
  TArticleLettreType lettre{};
  lettre.Libelle.Ecrire("R\xE9union parents");
  lettre.Categorie = 12;  // to the guardians
  if (!CreerLettreType(lettre)) Echec("lettre type refus\xE9" "e");
}

void CreerSMSTypes() {
  if (DonnerTableDomaine(".STY") == nullptr || TableSMSType().Xi() == nullptr) return;
  if (!CreerSMSType("Conseil p\xE9" "dagogique", CST_Professeurs, 1,
                    "\xABNom du professeur\xBB, le conseil p\xE9" "dagogique est avanc\xE9 au \xAB" "Date\xBB \xE0 17h."))
    Echec("SMS type refus\xE9");
}

void CreerSMSEnvoyes() {
  if (DonnerTableDomaine(".SMS") == nullptr || TableSMS().Xi() == nullptr || TableSMSType().Xi() == nullptr) return;
  uint32_t eleve = 0;
  // The walk ends at the first absence with a non-zero student; without one, `eleve` stays 0 and
  // the next line fails.
  ParcourirAbsences([&eleve] { return eleve = AbsenceCourante().Eleve, eleve != 0; });
  if (eleve == 0 || !RechercherSMSTypeParLibelle("Absence", CST_Responsables)) Echec("SMS envoy\xE9");
  // The search has just made the SMS type current, so its number and text are both read from that
  // position.
  const uint32_t type = TableSMSType().NumeroCourant();
  const std::string texte = ComposerTexteSMS(SMSTypeCourant().Texte.Lire(), GDS_ResponsableEleve, eleve);
  const TDateTime maintenant = MaintenantCalendrier();
  if (!CreerSMS(GenererIdentifiantSMS(1, maintenant), GDS_ResponsableEleve, eleve, "+33639980012",
                "Famille " + DonnerNomPrenomEleveDeReference(eleve), texte, type, maintenant))
    Echec("SMS envoy\xE9 refus\xE9");
}

}  // namespace korvale::demo
