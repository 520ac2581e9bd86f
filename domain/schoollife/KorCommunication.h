#pragma once
// The communications with families (class table ".CMO", "COMMUNICATION", class TNetCommunication,
// table code 123, counter word 123, family 0x86): one exchange with a student's family that is
// not tied to an absence or a lateness (a letter, an SMS, a call, a meeting) with its date, its
// means (a follow-up action), the staff member, the family member reached and a comment.
//
// Invariants:
//   1. A communication can be filed in the student's dossiers (elements of kind 5); deleting it
//      (0x0300) removes those elements, 0x0303 leaves them.
//   2. A communication of a sent letter keeps it until the letter is deleted (then 0).
//   3. SMS sent about punishments or sanctions give one communication per guardian reached,
//      filed in every dossier that files one of those punishments or sanctions.
//   4. References that do not convert on reading become 0, each with its own message; the
//      record is loaded all the same.
// Files before 10.0.0.0 held 112-byte records (TNetCommunication9_0_0: a 20-character
// interlocutor). Keys: 1 ident, 2 file position, 3 date, 4 student then date, 5 student, sent
// letter, then date. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCommunication {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;  // ".ELE", 0: none
  double Date;
  uint32_t Action;          // ".ADS", 0: none
  uint32_t Agent;           // ".AGE", 0: none
  uint32_t CourrierEnvoye;  // ".ENV", 0: none
  uint32_t SMSType;         // ".STY", 0: none
  TTexteCourt<80> Interlocuteur;
  TTexteCourt<50> Commentaire;
  uint8_t Indicateur;  // carried as it stands (0 when the server creates the record)
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleCommunication) == 172 && offsetof(TArticleCommunication, Interlocuteur) == 36 &&
              offsetof(TArticleCommunication, Indicateur) == 168);

void InitialiserCommunication();
#define ALIAS_COMMUNICATION(X, t)                                                                                     \
  X(t, Table, TableCommunication, InitialiserCommunication)                                                           \
  X(t, RechercherParIdent, RechercherCommunication)                                                                   \
  X(t, DonnerReference, DonnerReferenceCommunication)        /* 0 for none */                                         \
  X(t, DonnerIdent, DonnerNumeroCommunication)               /* 0 for none */                                         \
  X(t, Nombre, DonnerNombreCommunication)                                                                             \
  X(t, Supprimer, SupprimerCommunicationSeule)               /* 0x80860303 */                                         \
  X(t, Parcourir, ParcourirCommunications)                                                                            \
  X(t, Courant, CommunicationCourante, TArticleCommunication)                                                         \
  X(t, ModifierArticle, ModifierCommunication, TArticleCommunication)  /* position and ident kept; false when none */  \
  X(t, SupprimerListe, SupprimerListeCommunications, SupprimerCommunicationDeReference)  /* 0x80860301: each listed communication deleted with its elements; the list keeps (and the answer names) those that named none. */ \
  X(t, Creer, CreerCommunication, TArticleCommunication)     /* 0x80860100, answered with the ident */                 \
  X(t, Existe, LireCommunication)                            /* exists (the current record kept) */                   \
  X(t, SurReference, SupprimerCommunicationDeReference, SupprimerCommunication)  /* false when none */
KORVALE_DECLARER_ALIAS(ALIAS_COMMUNICATION)

// ---- Writers (each in its code's brackets) ----
// The communication of the current sent letter (false for a letter not sent to a student).
bool CreerCommunicationCourrierEnvoye();
// The communication of an SMS of type `smsType` sent to the current student's family member
// `interlocuteur` (cut to 80 characters).
bool CreerCommunicationSMS(const std::string& interlocuteur, uint32_t smsType);
// SMS of type `smsType` about punishments or sanctions sent to the current student's guardians:
// each position i (from 1) of `choix` whose value is at most 2 reaches guardian i; each
// communication made is filed (kind 5) in every dossier filing one of the punishments (those
// filed somewhere) or sanctions. Nothing without guardians.
struct TCommunicationsSMS {
  std::vector<uint32_t> Communications, Elements;
};
TCommunicationsSMS CreerCommunicationsSMSPunitions(uint32_t smsType, const std::vector<uint32_t>& punitions,
                                                   const std::vector<int32_t>& choix);
TCommunicationsSMS CreerCommunicationsSMSSanctions(uint32_t smsType, const std::vector<uint32_t>& sanctions,
                                                   const std::vector<int32_t>& choix);
bool SupprimerCommunication();        // 0x80860300: with its dossier elements
void SupprimerTableauCommunications(const std::vector<uint32_t>& communications);  // without elements
void SupprimerToutesCommunications();  // 0x80860302
void SupprimerCommunicationsEleve(uint32_t eleve);
// The communications of sent letter `courrier` lose it.
void DetacherCommunicationsCourrierEnvoye(uint32_t courrier);

// ---- Walks (each communication current in turn, the position restored) ----
// A student's, by sent letter then date (with `courriersSeuls`, those of a sent letter only).
bool ParcourirCommunicationsEleve(uint32_t eleve, bool courriersSeuls, const std::function<bool()>& traitement);
#define ALIAS_COMMUNICATION_COMPTES(X, t)                                                             \
  X(t, CompterDe, CompterCommunicationsEleve, uint32_t, ParcourirCommunicationsEleve, uint32_t, bool)
KORVALE_DECLARER_ALIAS(ALIAS_COMMUNICATION_COMPTES)
bool ParcourirCommunicationsCourrierEnvoye(uint32_t courrier, const std::function<bool()>& traitement);
std::string DonnerCommentaireCommunicationSurUneLigne();  // the current one's, CR LF as a blank

}  // namespace korvale
