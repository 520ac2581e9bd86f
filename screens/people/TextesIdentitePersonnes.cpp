/*
 * Supplies the wording of identity cards, with a built-in French text behind each translation key.
 * Both public functions look the key up in the constant table and pass the text found to the
 * translation layer as the default. QuestionIdentitePersonne also cleans the person's name before
 * it fills the format.
 */
#include "screens/people/TextesIdentitePersonnes.h"

#include <cstring>

#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

// Accented letters are written as \x escapes, which keeps the bytes independent of the source
// file's encoding. Such an escape swallows every hexadecimal digit after it, so a literal has to
// be cut when the next letter is between a and f, as in "\xE9" "changer".
struct TTexteIdentitePersonne {
  const char* Cle;
  const char* Texte;  // Windows-1252
};

// One row per key of the cards; questions take the person's name as "%s".
constexpr TTexteIdentitePersonne kTextesIdentitePersonnes[] = {
    {"EcnAffInfosPersonnelIdentitePasDAdresse", "Pas d'adresse"},
    {"EcnAffInfosPersonnelIdentitePasDeTel", "Pas de t\xE9l\xE9phone"},
    {"EcnAffInfosResponsableIdentiteNbEftsACharge", " enfant(s) \xE0 charge"},
    {"EcnAffInfosResponsableIdentiteNb2ndDeg", " enfant(s) dans le second degr\xE9"},
    {"EcnAffInfosResponsableIdentiteNbEftsEtab", " enfant(s) dans l'\xE9tablissement"},
    {"EcnAffInfosResponsableSaisieIdentiteId", "Identifiant : "},
    {"EcnAffInfosResponsableSaisieIdentiteMDP", "Mot de passe : "},
    {"EcnAffInfosProfesseurIdentiteProfilAutorisation", "Profil d'autorisation : "},
    {"EcnAffInfosProfesseurIdentiteAutorisationCDTparIPR",
     "Autorise l'inspecteur \xE0 consulter son cahier de textes"},
    // Hints of the responsible persons' toggles.
    {"EcnAffInfosEleveResponsableBtnDestBull", "Destinataire des bulletins"},
    {"EcnAffInfosEleveResponsableBtnPasDestBull", "N'est pas destinataire des bulletins"},
    {"EcnAffInfosEleveResponsableBtnDestCourrier", "Destinataire du courrier"},
    {"EcnAffInfosEleveResponsableBtnPasDestCourrier", "N'est pas destinataire du courrier"},
    {"EcnAffInfosEleveResponsableBtnDestEMail", "Accepte les e-mails de l'administration"},
    {"EcnAffInfosEleveResponsableBtnPasDestEMail", "N'accepte pas les e-mails de l'administration"},
    {"EcnAffInfosEleveResponsableBtnDestEMailProf", "Accepte les e-mails des professeurs"},
    {"EcnAffInfosEleveResponsableBtnPasDestEMailProf", "N'accepte pas les e-mails des professeurs"},
    {"EcnAffInfosEleveResponsableBtnSMSAuto", "Accepte les SMS"},
    {"EcnAffInfosEleveResponsableBtnPasSMSAuto", "N'accepte pas les SMS"},
    // Hints of the teacher's toggles.
    {"EcnAffInfosProfesseurIdentiteHintSMS", "Accepte les SMS"},
    {"EcnAffInfosProfesseurIdentiteHintPasSMS", "N'accepte pas les SMS"},
    {"EcnAffInfosProfesseurIdentiteHintEMail", "Accepte les e-mails"},
    {"EcnAffInfosProfesseurIdentiteHintPasEMail", "N'accepte pas les e-mails"},
    {"EcnAffInfosProfesseurIdentiteHintEMailParent", "Accepte les e-mails des parents"},
    {"EcnAffInfosProfesseurIdentiteHintPasEMailParent", "N'accepte pas les e-mails des parents"},
    // What is said when the last recipient would be unset.
    {"EcnAffInfosEleveAuMoinsUnResponsableBulletins",
     "Au moins un responsable doit \xEAtre destinataire des bulletins."},
    {"EcnAffInfosEleveAuMoinsUnResponsableCourrier",
     "Au moins un responsable doit \xEAtre destinataire du courrier."},
    // Questions before a permission is withdrawn.
    {"EcnAffInfosPersonnelIdentitePlusDeBulletins", "Ne plus envoyer les bulletins \xE0 %s ?"},
    {"EcnAffInfosPersonnelIdentitePlusDeCourrier", "Ne plus envoyer le courrier \xE0 %s ?"},
    {"EcnAffInfosPersonnelIdentitePlusDeEmail", "Ne plus envoyer d'e-mails \xE0 %s ?"},
    {"EcnAffInfosPersonnelIdentitePlusDeEmailPro", "Ne plus transmettre les e-mails des professeurs \xE0 %s ?"},
    {"EcnAffInfosPersonnelIdentitePlusDeSMS", "Ne plus envoyer de SMS \xE0 %s ?"},
    {"EcnAffInfosProfesseurIdentitePlusDeEmailParent", "Ne plus permettre \xE0 %s d'\xE9" "changer des e-mails avec les parents ?"},
};

// Compares whole keys, case included, and returns the first match, so a duplicate row further down
// would never be reached. The key must not be null, since strcmp reads it. For an unknown key the
// caller's own pointer comes back, valid only as long as the caller's string; both callers use it
// at once.
const char* TexteIntegreIdentitePersonne(const char* cle) {
  for (const TTexteIdentitePersonne& t : kTextesIdentitePersonnes)
    if (std::strcmp(t.Cle, cle) == 0) return t.Texte;
  return cle;
}

}  // namespace

// The built-in text is looked up on every call, even when the dictionary has the key, because it
// is passed as an argument.
std::string TexteIdentitePersonne(const char* cle) { return TraduireCleOuDefaut(cle, TexteIntegreIdentitePersonne(cle)); }

std::string QuestionIdentitePersonne(const char* cle, const std::string& nom) {
  // A person without civility has a name that starts with blanks.
  const size_t debut = nom.find_first_not_of(' ');
  // Only leading spaces go: "  NOM" gives "Ne plus envoyer le courrier à NOM ?", while spaces
  // inside or after the name stay. An empty or all-blank name gives npos, and substr would throw
  // on it, hence the separate empty string. The built-in questions hold a single "%s", matching
  // the single value passed here, so a new question must keep to one.
  return TraduireFormat(cle, TexteIntegreIdentitePersonne(cle), {debut == std::string::npos ? std::string() : nom.substr(debut)});
}

}  // namespace korvale
