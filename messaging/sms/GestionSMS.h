#pragma once
// The SMS gateway's requests: a list of SMS is packed into XML requests of at most 100 SMS
// (`EnvoyerListeSMS`), each posted to the gateway ("xml=" and the scrambled document, HTTP/1.0)
// and its answer interpreted (`AnalyserReponse`); the SMS identifiers (`GenererIdentifiantSMS`).
//
// Settings: the gateway's address, the customer number and the scrambler's seed and two
// constants are values of the settings store's key "Software\Belcroft\Passerelle SMS" (the
// defaults below when absent); the proxy comes from the mail and proxy settings. An "https"
// address is reached with the certificate checked. No account, key or password is traced.
//
// What its slice's exchange leaves in each entry (`Transmission`):
//   - `TS_Accepte`: the gateway answered code 0 (or the slice had nothing to send); the entries
//     keep their states (-1 sent, 100 not sent with the reason);
//   - `TS_Incertain`: the whole request was handed to the gateway and no answer says it was
//     refused (the connection closed, reset or timed out, the user interrupted it, an HTTP 5xx,
//     a 2xx that does not read, an answer of another version or an unknown code): the gateway
//     may have sent them, so they are kept as they are;
//   - `TS_NonTransmis`: never posted or not handed over whole, an HTTP 4xx, or an answer whose
//     REPONSE (1 to 4) refuses the request: nothing was sent.
// The first failure stops the sending; the caller removes only the records of entries not
// transmitted. The answer is outside input: parsed with no DTD, no entity and no network, read
// only through its root's VERSION, REPONSE and MESSAGE.
// Main thread only; one sending at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "platform/BaseRegistre.h"

namespace korvale {

struct TypeEnteteSMS {
  std::string Client;
  std::string Etablissement;
  std::string Produit = "KORVALE";
  std::string VersionProduit = "10";
  std::string SousVersion = "0";
  std::string Release = "1";
  std::string SousRelease = "10";
};

enum TTransmissionSMS : uint8_t { TS_NonTransmis = 0, TS_Accepte = 1, TS_Incertain = 2 };

struct TypeSMSAEnvoyer {
  std::string Identifiant;  // 15 characters, the sent-SMS record's
  std::string Telephone;    // gateway form
  std::string Message;
  int32_t Etat = -1;  // -1 put into a request, 100 not sent
  std::string LibelleEtat;
  uint32_t DonneeEtat1 = 0;
  uint32_t DonneeEtat2 = 0;
  TTransmissionSMS Transmission = TS_NonTransmis;
};
inline constexpr uint32_t NOMBRE_MAX_SMS_A_ENVOYER = 10000;
inline constexpr uint32_t NOMBRE_SMS_PAR_REQUETE = 100;
inline constexpr size_t LONGUEUR_MAX_SMS = 160;
// The caller owns the list; entries 1..count are those at indexes 0..count-1.
using TypeListeSMSAEnvoyer = std::vector<TypeSMSAEnvoyer>;

inline constexpr const char* CLE_PASSERELLE_SMS = "Software\\Belcroft\\Passerelle SMS";
inline constexpr const char* CHEMIN_REQUETE_SMS = "/4DACTION/YSMS_REQUETE_SMS";
inline constexpr const char* CHEMIN_REQUETE_MAJ = "/4DACTION/YSMS_REQUETE_MAJ";
inline constexpr const char* CHEMIN_REQUETE_MAJ_GLOBALE = "/4DACTION/YSMS_REQUETE_MAJGLOBALE";

struct TParametresPasserelleSMS {
  std::string Adresse = "http://sms.belcroft.fr";  // "Adresse": scheme, host and port, no path
  std::string Client;                              // "Client": the customer number with the maker
  uint16_t Graine = 0xB6E9;                        // "Graine"
  uint16_t Multiplicateur = 52845;                 // "Multiplicateur"
  uint16_t Addende = 22719;                        // "Addende"
  uint32_t Delai = 60;  // "Delai": the whole exchange's time limit in seconds, 1 to 3600
};
// The settings, each value absent or of another kind keeping its default.
TParametresPasserelleSMS LireParametresPasserelleSMS(TBaseRegistre& registre = DonnerBaseRegistre());
bool EnregistrerParametresPasserelleSMS(const TParametresPasserelleSMS& parametres,
                                        TBaseRegistre& registre = DonnerBaseRegistre());

// The gateway's byte scrambler: each byte xor the high byte of a 16-bit running value, which
// then becomes (value + scrambled byte) * multiplier + addend.
std::string BrouillerSMS(std::string_view texte, const TParametresPasserelleSMS& cles);
std::string DebrouillerSMS(std::string_view texte, const TParametresPasserelleSMS& cles);

// Sends entries 1..`nombre` of `liste` (at most its size); updates each entry's state and
// transmission. True when every request sent was accepted (or none could be built); false for
// an empty list, a failed exchange or a refused request (the reason shown).
bool EnvoyerListeSMS(const TypeEnteteSMS& entete, uint32_t& nombre, TypeListeSMSAEnvoyer& liste,
                     TBaseRegistre& registre = DonnerBaseRegistre());

// Closes the exchange under way, if any (the wait window's "Interrompre").
void FermerConnexionSMS();

// "yymmddhhnnss" and the number `nombre` modulo 1000 on three digits. Never the same text twice
// in one base: a number already given in that second moves to the next number, and past 999 to
// the next second. `instant` is the moment (default: now).
std::string GenererIdentifiantSMS(uint32_t nombre);
std::string GenererIdentifiantSMS(uint32_t nombre, TDateTime instant);
// The moment an identifier encodes (to the second); 0 when it does not decode.
TDateTime DonnerDateIdentifiantSMS(std::string_view identifiant);

// The interpretation of one answer text (the document after "xml=" and unscrambling; empty:
// no usable answer): the reasons are shown; true for code 0.
bool AnalyserReponseSMS(const std::string& texte);

}  // namespace korvale
