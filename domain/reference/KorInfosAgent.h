#pragma once
// The staff information table (class table ".IFA", "INFOSAGENT", class TNetInfosAgent, table
// code 94, counter word 96, family 0x60, from base files 9.0.0.0): each staff member's (KorAgent)
// contact details and access data: four address lines, postal code, city, country, telephone,
// the SMS telephone (prefix and number) with the consent to SMS, the e-mail with its use flag,
// the authorised senders, and the coded login and password the staff member connects with.
//
// Invariants:
//   1. No two records hold the same decoded login (key 2, compared case-sensitively; an empty
//      login is one value too).
//   2. A new record's SMS prefix is "+33"; files older than 10.0.0 have none and read as "+33".
//   3. Setting an e-mail where there was none turns its use on; setting an empty one turns it off.
//   4. The country is a record of the countries (0: none): a change to a record that does not
//      exist is refused.
// Coded values are short strings in memory, their characters without the length byte on file
// and on the wire. The decoded password is answered only to those who ask for it by name and is
// never traced. Setters work on the current record, ident forms keep the position. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleInfosAgent {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<32> Adresse1, Adresse2, Adresse3, Adresse4;
  TTexteCourt<10> CodePostal;
  TTexteCourt<30> Ville;
  uint8_t Inutilise[2];
  uint32_t Pays;  // record number in ".PAY"
  TTexteCourt<20> Telephone;
  TTexteCourt<20> IndicatifSMS;  // with the next field, the 42-byte SMS telephone block
  TTexteCourt<20> NumeroSMS;
  uint8_t AccepteSMS;
  TTexteCourt<50> EMail;
  uint8_t EMailActif;
  uint8_t ExpediteursAutorises;  // a set of 8 members
  TTexteCourt<36> Login;         // coded
  TTexteCourt<16> MotDePasse;    // coded
  uint8_t MotDePasseMasque;      // 1: shown as "*****"
};
#pragma pack(pop)
static_assert(sizeof(TArticleInfosAgent) == 360 && offsetof(TArticleInfosAgent, Pays) == 184 &&
              offsetof(TArticleInfosAgent, IndicatifSMS) == 209 && offsetof(TArticleInfosAgent, EMail) == 252 &&
              offsetof(TArticleInfosAgent, Login) == 305 && offsetof(TArticleInfosAgent, MotDePasse) == 342);

// Registers the table, its requests and its orders (start-up).
void InitialiserInfosAgent();

void InitialiserArticleInfosAgent(TArticleInfosAgent& article);
// A copy of record `numero`; false (and the blank record) when it does not exist.
bool LireInfosAgent(uint32_t numero, TArticleInfosAgent& article);
// Another record than `sauf` (a record number, 0: none) holds the decoded login of `codee`.
bool EstLoginInfosAgentUtilise(const std::string& codee, uint32_t sauf);

// ---- Readers of the current record (decoded texts) ----
std::string DonnerLoginInfosAgentCourant();
std::string DonnerMotDePasseDecodeInfosAgentCourant();
std::string DonnerMotDePasseInfosAgentCourant();  // "*****" when hidden
// The SMS prefix when the SMS number is not empty or `toujours`; else empty.
std::string DonnerIndicatifSMSInfosAgentCourant(bool toujours);
// The SMS number in pairs, after its prefix in brackets with `avecIndicatif` when both are
// given; empty when the record is absent.
std::string DonnerNumeroSMSFormateInfosAgentCourant(bool avecIndicatif);
std::string DonnerNumeroSMSFormateInfosAgent(uint32_t numero, bool avecIndicatif);

// ---- Changes (processing bracket 0x8060yyyy and one base modification each) ----
// The new record, with the next ident, is current when true; the request is answered with it.
bool CreerInfosAgentDepuisArticle(const TArticleInfosAgent& article);
// A blank record with these fields (e-mail cut to 50, login to 36, password to 16).
bool CreerInfosAgent(std::string_view email, const std::string& loginCode, const std::string& motDePasseCode,
                     bool masque);
bool ModifierInfosAgentCourant(const TArticleInfosAgent& article);  // position and ident kept
bool ModifierLoginInfosAgentCourant(const std::string& loginCode);
bool ModifierMotDePasseInfosAgentCourant(const std::string& motDePasseCode, bool masque);
// The current record's town, postcode, telephone and SMS number and prefix, as their requests.
#define ALIAS_INFOS_AGENT(X, t)                                                         \
  X(t, Table, TableInfosAgent, InitialiserInfosAgent)                                   \
  X(t, Courant, InfosAgentCourant, TArticleInfosAgent)                                  \
  X(t, RechercherParIdent, PositionnerInfosAgentSurNumero)                              \
  X(t, DonnerReference, DonnerArticleInfosAgentDeNumero)                                 /* 0: none (the cursor kept) */ \
  X(t, DonnerIdent, DonnerNumeroInfosAgent)                                              /* 0: none (the cursor kept) */ \
  X(t, Modifier, ModifierVilleInfosAgentCourant, Ville, std::string_view)               \
  X(t, Modifier, ModifierCodePostalInfosAgentCourant, CodePostal, std::string_view)     \
  X(t, Modifier, ModifierTelephoneInfosAgentCourant, Telephone, std::string_view)       \
  X(t, Modifier, ModifierNumeroSMSInfosAgentCourant, NumeroSMS, std::string_view)       \
  X(t, Modifier, ModifierIndicatifSMSInfosAgentCourant, IndicatifSMS, std::string_view) \
  X(t, Existe, EstArticleInfosAgent)                                                     \
  X(t, SurReferenceRepond, SupprimerInfosAgent, SupprimerInfosAgentCourant)            \
  X(t, SurIdentRepond, SupprimerInfosAgentDeNumero, SupprimerInfosAgentCourant)         \
  X(t, CourantExiste, InfosAgentCourantExiste)
KORVALE_DECLARER_ALIAS(ALIAS_INFOS_AGENT)
bool ModifierAccepteSMSInfosAgentCourant(bool accepte);
bool ModifierEMailInfosAgentCourant(std::string_view email);
bool ModifierEMailActifInfosAgentCourant(bool actif);
// Every record's SMS prefix, in record-number order.
void ModifierIndicatifSMSTousInfosAgents(std::string_view indicatif);
bool SupprimerInfosAgentCourant();

}  // namespace korvale
