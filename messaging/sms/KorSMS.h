#pragma once
// The sent SMS (".SMS", table code 61, family 0x6D): one record per SMS and recipient, created
// before the sending (state -1), its state written after the gateway's answer, removed when
// nothing was sent. A recipient is a record of the table of its kind (TGenreDestinataireSMS:
// student, teacher, staff member, internship master; none for a guardian person of the guardian
// persons list).
//
// Invariants:
//   1. The identifier (15 characters, the gateway's) is unique, whatever its case (key 3): a
//      creation that repeats it fails, its ident given back, and it gets no sending entry.
//   2. Files before 9.0.0 hold 384-byte records with a 41-character name; every base is written
//      in the 392-byte form. The recipient and the SMS type are idents on file, record numbers in
//      memory; an ident naming no record reads as 0.
//   3. After a sending, the entries the gateway accepted or may have sent (a close without
//      answer) keep their records with their states; only the records of entries that were not
//      transmitted are removed.
//   4. A telephone is usable for SMS when its number has 10 characters (or 9 with the prefix
//      "+212"), all digits and not all zeros. The gateway form is the prefix and the number
//      without its first character, when both are given and the number is usable.
// Keys: 1 ident, 2 file position, 3 identifier, 4 date, 5 state then its reason, 6 recipient
// kind then recipient. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"
#include "messaging/sms/GestionSMS.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSMS {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<15> Identifiant;
  double Date;
  uint8_t Genre;  // TGenreDestinataireSMS
  uint8_t Libre33[3];
  uint32_t Destinataire;  // record of the kind's table, 0: none
  uint32_t SMSType;       // ".STY", 0: none
  TTexteCourt<160> Message;
  TTexteCourt<46> Nom;
  TTexteCourt<20> Numero;  // gateway form
  uint8_t Libre273[3];
  int32_t Etat;  // -1 new or handed to the gateway, 100 not sent
  TTexteCourt<100> LibelleEtat;
  uint8_t Libre381[3];
  uint32_t DonneeEtat1;  // carried unchanged between the record and the sending list
  uint32_t DonneeEtat2;
  uint8_t Libre392[8];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSMS) == 400 && offsetof(TArticleSMS, Identifiant) == 8 && offsetof(TArticleSMS, Date) == 24 &&
              offsetof(TArticleSMS, Destinataire) == 36 && offsetof(TArticleSMS, Message) == 44 &&
              offsetof(TArticleSMS, Nom) == 205 && offsetof(TArticleSMS, Numero) == 252 &&
              offsetof(TArticleSMS, Etat) == 276 && offsetof(TArticleSMS, LibelleEtat) == 280 &&
              offsetof(TArticleSMS, DonneeEtat1) == 384);

void InitialiserSMS();
#define ALIAS_SMS(X, t)                                                  \
  X(t, Table, TableSMS, InitialiserSMS)                                  \
  X(t, Courant, SMSCourant, TArticleSMS)                                 \
  X(t, RechercherParIdent, RechercherSMS)                                \
  X(t, Nombre, DonnerNombreSMS)                                          \
  X(t, Supprimer, SupprimerSMSCourant)  /* always false (a walk step) */ \
  X(t, SupprimerTous, SupprimerTousLesSMS, SupprimerSMSCourant)  /* 0x806D0301 */ \
  X(t, Parcourir, ParcourirSMS)
KORVALE_DECLARER_ALIAS(ALIAS_SMS)

bool RechercherSMSParIdentifiant(std::string_view identifiant);  // key 3

// 0x806D0100: texts cut to their fields; the new record current, in state -1.
bool CreerSMS(std::string_view identifiant, uint8_t genre, uint32_t destinataire, std::string_view numero,
              std::string_view nom, std::string_view message, uint32_t smsType, TDateTime date);
// On the record of `ident`; false when it is absent or the write failed.
bool ModifierMessageSMS(uint32_t ident, std::string_view message);  // 0x806D0202
bool ModifierEtatSMS(uint32_t ident, int32_t etat, std::string_view libelle, uint32_t donnee1,
                     uint32_t donnee2);                            // 0x806D0203
bool ModifierSMSTypeDeSMS(uint32_t ident, uint32_t smsType);       // 0x806D0204
bool SupprimerSMS(uint32_t ident);                                 // 0x806D0300
// The SMS of a record of kind `genre`, by key 6.
bool ParcourirSMSDe(uint8_t genre, uint32_t destinataire, const std::function<bool()>& traitement);

// ---- Numbers ----
bool EstNumeroSMSUtilisable(std::string_view indicatif, std::string_view numero);
std::string NormaliserNumeroSMS(std::string_view indicatif, std::string_view numero);  // 20 characters at most

// ---- Preparation of a sending: records created and entries added (`nombre` raised) ----
// The guardian persons 1 and 2 of the student who take SMS on a usable mobile; a person 2 with
// person 1's number is left out when person 1 takes SMS. `personnes` gets 1 and / or 2.
bool CreerSMSResponsablesEleve(uint32_t eleve, uint32_t smsType, std::string_view message,
                               std::vector<int32_t>& personnes, TypeListeSMSAEnvoyer& liste, uint32_t& nombre);
// The names (civility and surname) of the guardian persons of student `eleve` whom
// `CreerSMSResponsablesEleve` reaches, person 1 first.
std::vector<std::string> DonnerPersonnesJointesSMSEleve(uint32_t eleve);
bool CreerSMSProfesseur(uint32_t professeur, uint32_t smsType, std::string_view message, TypeListeSMSAEnvoyer& liste,
                        uint32_t& nombre);
bool CreerSMSPersonnel(uint32_t agent, uint32_t smsType, std::string_view message, TypeListeSMSAEnvoyer& liste,
                       uint32_t& nombre);
bool CreerSMSMaitreDeStage(uint32_t maitre, uint32_t smsType, std::string_view message, TypeListeSMSAEnvoyer& liste,
                           uint32_t& nombre);
// Person `rang` of guardian record `responsable` (an entry of the guardian persons list).
bool CreerSMSResponsable(uint32_t responsable, int32_t rang, uint32_t smsType, std::string_view message,
                         TypeListeSMSAEnvoyer& liste, uint32_t& nombre);

// Sends the prepared list, writes the states back (or removes what was not transmitted) and
// tells the user how many SMS went (the texts of `prefixeCles` + "CorrectementEnvoye" or
// "CorrectementEnvoyes").
bool EnvoyerSMSEtAfficherResultat(uint32_t nombre, TypeListeSMSAEnvoyer& liste,
                                  TBaseRegistre& registre = DonnerBaseRegistre(),
                                  const std::string& prefixeCles = "EcnEditionEtEnvoiSMS");
// Each transmitted entry's record (created again, kind 0, when missing) gets its state.
void EnregistrerEtatsSMS(uint32_t nombre, const TypeListeSMSAEnvoyer& liste);
// The records of the entries that were not transmitted.
void SupprimerSMSNonEnvoyes(uint32_t nombre, const TypeListeSMSAEnvoyer& liste);
uint32_t CompterSMSEnvoyes(uint32_t nombre, const TypeListeSMSAEnvoyer& liste);  // entries in state -1

// The names the current student's SMS reach (at most 20 of 46 characters): guardian persons 1
// then 2 who take SMS, then each telephone entry's name once per SMS flag set.
std::vector<std::string> DonnerDestinatairesSMSEleve();

}  // namespace korvale
