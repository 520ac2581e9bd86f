/*
 * Turns the server's settings into what the connection page shows, and the page's entries back
 * into settings. A typed port goes through AnalyserSaisiePort, which removes blanks, classes the
 * text and prepares any message; ModifierPortConnexion then stores it if accepted. The same
 * analysis lets DecrirePortEnService compare a configured port with the one listened on. Changes
 * stay in the caller's record until FermerParametresConnexion writes them to disk.
 */
#include "server/ParametresConnexion.h"

#include <algorithm>

#include "foundation/text/Traduction.h"
#include "network/transport/BCIPAddress.h"
#include "platform/SocketsIp.h"

namespace korvale {

namespace {

// An empty translation counts as missing and gives way to the built-in French text.
std::string Texte(const char* cle, const char* defaut) {
  std::string t = Traduire(cle);
  return t.empty() ? std::string(defaut) : t;
}

constexpr const char* CleRadirirDoitEtreArrete = "EcnParametresConnexionLeRadirirDoitEtreArrete";

}  // namespace

TEtatParametresConnexion DonnerEtatParametresConnexion(const TParametresRadirir& parametres, bool enService,
                                                       const std::vector<uint32_t>& adresses) {
  TEtatParametresConnexion e;
  e.ChargerBase = (parametres.Options & OptionRadirirChargerBase) != 0;
  e.PortUdp = parametres.PortUdp;
  e.PortTcp = parametres.PortTcp;
  e.Modifiable = !enService;
  for (uint32_t a : adresses) e.AdressesIp.push_back(TIPAddress(a).EnTexte());
  e.CleLibelleAdresses =
      e.AdressesIp.size() < 2 ? "EcnParametresConnexionAdresseIp" : "EcnParametresConnexionAdressesIp";
  return e;
}

TEtatParametresConnexion DonnerEtatParametresConnexion(const TParametresRadirir& parametres, bool enService) {
  return DonnerEtatParametresConnexion(parametres, enService, AdressesLocales());
}

TPortEnService DecrirePortEnService(const std::string& configure, uint16_t ecoute, TGenrePortConnexion genre) {
  TPortEnService r;
  if (ecoute == 0) {
    r.Texte = configure;
    return r;
  }
  const TSaisiePort lu = AnalyserSaisiePort(configure, genre);
  // The comparison is by number, so a configured "http" on TCP does not differ from port 80. With
  // "49300" configured and 50000 listened on, the row shows 50000 followed by 49300 in brackets.
  r.Different = lu.Classe == PortServiceNonTrouve || lu.Port != ecoute;
  r.Texte = std::to_string(ecoute);
  if (r.Different) r.Texte += " (" + Texte("EcnParametresConnexionPortConfigure", "configur\xE9 :") + " " + configure + ")";
  return r;
}

TSaisiePort AnalyserSaisiePort(const std::string& saisie, TGenrePortConnexion genre) {
  TSaisiePort r;
  // Blanks inside the text go too: "55 000" becomes "55000".
  for (char c : saisie)
    if (c != ' ' && c != '\t') r.Valeur += c;
  const bool udp = genre == TGenrePortConnexion::Udp;
  // 17 and 6 are the IP protocol numbers of UDP and TCP, used when the service look-up by protocol
  // name finds nothing.
  r.Classe = AnalyserPort(r.Valeur, udp ? "udp" : "tcp", udp ? 17 : 6, r.Port);
  switch (r.Classe) {
    case PortServiceNonTrouve:
      r.Accepte = true;
      r.CleMessage = "VclSaisiePortFormatServiceNonTrouve";
      r.Message = TraduireFormat(r.CleMessage, "Service \"%s\" non trouv\xE9", {r.Valeur});
      break;
    case PortReserve:
      r.Accepte = true;
      r.CleMessage = "VclSaisiePortFormatPortReserve";
      r.Message = TraduireFormat(r.CleMessage, "Le port %d est r\xE9serv\xE9", {r.Port});
      break;
    case PortAccepte:
      r.Accepte = true;
      break;
    default:
      r.Accepte = false;
      r.CleMessage = "VclSaisiePortFormatPortInvalide";
      r.Message = TraduireFormat(r.CleMessage, "Le port %d n'est pas valide", {r.Port});
      break;
  }
  return r;
}

TSaisiePort ModifierPortConnexion(TParametresRadirir& parametres, TGenrePortConnexion genre,
                                  const std::string& saisie, bool enService) {
  // The refusal comes before any analysis, so Classe keeps its default PortAccepte; callers must
  // test Accepte, not Classe.
  if (enService) {
    TSaisiePort r;
    r.CleMessage = CleRadirirDoitEtreArrete;
    r.Message = Texte(CleRadirirDoitEtreArrete, "Le Radirir doit \xEAtre arr\xEAt\xE9");
    return r;
  }
  TSaisiePort r = AnalyserSaisiePort(saisie, genre);
  // The conditional selects the field to assign. The text itself is stored, so a service name
  // stays a name and is not replaced by its number.
  if (r.Accepte) (genre == TGenrePortConnexion::Udp ? parametres.PortUdp : parametres.PortTcp) = r.Valeur;
  return r;
}

TChoixOption ModifierOptionChargerBase(TParametresRadirir& parametres, bool coche, bool serviceInstalle) {
  TChoixOption r;
  r.Coche = coche;
  // Clearing the box is overridden, not just refused: Coche returns to true, so the code below
  // sets the bit even if it was clear before.
  if (!coche && serviceInstalle) {
    r.Coche = true;
    r.CleMessage = "EcnParametresConnexionActionImpossibleSiServiceNTCree";
    r.CleTitre = "EcnParametresConnexionTitreActionImpossibleSiServiceNTCree";
    r.Message = Texte(r.CleMessage.c_str(),
                      "Le chargement automatique de la base est obligatoire quand le service est install\xE9.");
    r.Titre = Texte(r.CleTitre.c_str(), "Action impossible");
  }
  if (r.Coche)
    parametres.Options |= OptionRadirirChargerBase;
  else
    parametres.Options &= static_cast<uint8_t>(~OptionRadirirChargerBase);
  return r;
}

bool ReinitialiserParametresConnexion(TParametresRadirir& parametres, bool enService) {
  if (enService) return false;
  parametres.Reinitialiser();
  return true;
}

bool FermerParametresConnexion(const std::string& dossier, const TParametresRadirir& parametres) {
  return SauverParametresRadirir(dossier, parametres);
}

}  // namespace korvale
