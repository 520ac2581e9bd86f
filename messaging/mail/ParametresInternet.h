#pragma once
// The mail and proxy settings of the program (`TypeParametresInternet`): the outgoing mail
// server, the sender, the SMTP account, and the HTTP proxy that the SMS gateway requests use.
//
// Where they live: the current user's key "Software\Belcroft\Parametres SMTP" of the settings
// store, written whole by `EnregistrerParametresInternet` (the two passwords as the bytes of
// their coded form, different at every save, never in clear). The first time, they are
// discovered (`LireParametresInternet`) in this order, each source starting from the defaults:
//   1. the program's key, present only when its last value "MotDePasseProxy" is there;
//   2. the older key "Software\Belcroft\Internet" (read, never written), present when it opens
//      and its password text is hexadecimal;
//   3. the mail programs: the Internet Account Manager's default account, else the first account
//      of the messaging profiles (walked depth first), else the first Windows Mail account file
//      ("<Store Root>Local Folders\*.oeaccount", an XML file);
//   4. then, in every case, the browser's proxy.
// Sources 3 and 4 never mark the settings as given (`ParametresRenseignes`), so the user
// confirms them before the first mail. A source whose integer or Boolean value is missing or of
// another kind counts as absent; a missing text reads as empty. Nothing is reported.
//
// The mail programs' and the browser's keys are read from the same settings store (the current
// user's hive), under the paths those programs use. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/objects/Crochets.h"
#include "platform/BaseRegistre.h"
#include "foundation/system/EmpreinteMD5.h"

namespace korvale {

class TFlux;

struct TypeParametresInternet {
  bool ParametresRenseignes = false;  // validated in the settings window, or read from the program's keys
  std::string NomRadirir;             // the outgoing (SMTP) server
  uint16_t PortIpRadirir = 25;
  std::string NomExpediteur;
  std::string AdresseExpediteur;
  std::string AdresseReponse;
  bool AvecAuthentification = false;
  std::string Identifiant;
  std::string MotDePasse;  // in clear in memory only
  // The account may be sent in clear to a server that offers no TLS (an old school server);
  // off unless set. Optional in the key: a key written without it reads as off.
  bool AuthentificationEnClair = false;
  bool UtiliserProxy = false;
  std::string NomProxy;
  uint16_t PortIpProxy = 8080;
  bool AvecAuthentificationProxy = false;
  std::string IdentifiantProxy;
  std::string MotDePasseProxy;  // in clear in memory only
  bool operator==(const TypeParametresInternet&) const = default;
};
// The defaults every reader starts from.
inline const TypeParametresInternet PARAMETRES_INTERNET_PAR_DEFAUT{};

inline constexpr const char* CLE_PARAMETRES_SMTP = "Software\\Belcroft\\Parametres SMTP";
inline constexpr const char* CLE_ANCIENS_PARAMETRES_INTERNET = "Software\\Belcroft\\Internet";

// True when something required is missing (tested in this order): the settings given, the
// server, its port, the sender's name and address, the account and password when the server
// authenticates, the proxy's name and port when one is used, its account and password when it
// authenticates. The reply address is never required.
bool ParametresInternetIncomplets(const TypeParametresInternet& parametres);

// Discovery (above); `registre` defaults to the process-wide store.
void LireParametresInternet(TypeParametresInternet& parametres, TBaseRegistre& registre = DonnerBaseRegistre());
// Writes the program's key; false when the store refused a value.
bool EnregistrerParametresInternet(const TypeParametresInternet& parametres,
                                   TBaseRegistre& registre = DonnerBaseRegistre());

// The settings window, asked for settings the user must complete (true when validated; the
// window copies its values into the record). Installed by the window's unit; none: not asked.
TCrochetUnique<bool(TypeParametresInternet& parametres)>& DemandeParametresInternet();
// Reads the settings; when incomplete, asks them (`DemandeParametresInternet`) and saves them
// when validated. The caller tests completeness again (a cancelled window leaves them so).
void ObtenirParametresInternet(TypeParametresInternet& parametres, TBaseRegistre& registre = DonnerBaseRegistre());

// The sources, each from the defaults; true when the source answered.
bool LireParametresSmtpRegistre(TBaseRegistre& registre, TypeParametresInternet& parametres);
bool LireAnciensParametresInternet(TBaseRegistre& registre, TypeParametresInternet& parametres);
bool LireParametresGestionnaireComptes(TBaseRegistre& registre, TypeParametresInternet& parametres);
bool LireParametresProfilsMessagerie(TBaseRegistre& registre, TypeParametresInternet& parametres);
bool LireParametresWindowsMail(TBaseRegistre& registre, TypeParametresInternet& parametres);
// The browser's proxy, over what `parametres` holds.
void LireParametresProxyNavigateur(TBaseRegistre& registre, TypeParametresInternet& parametres);

// ---- Helpers ----
// Two upper-case hexadecimal digits.
std::string ConvertirOctetEnHexa(uint8_t octet);
// Each pair of hexadecimal digits becomes the character of that code (an odd last digit is left out).
std::string DecoderHexadecimal(std::string_view texte);
// An even number of the characters 0-9 and A-F (the empty text is hexadecimal).
bool EstChaineHexadecimale(std::string_view texte);
// The MD5 digests of streams and files: foundation/system/EmpreinteMD5.h.
// A binary value holding a UTF-16 text, given in Windows-1252; false when the value is absent or
// not binary.
bool LireChaineBinaireRegistre(TBaseRegistre& registre, const std::string& cle, const std::string& nom,
                               std::string& texte);

}  // namespace korvale
