#pragma once
// The connection parameters page, as engine operations: the values the page shows (the load
// option, the two ports, whether they may be changed, the machine's addresses) and the checks of
// its entries (a port typed over its panel, the load option, the reset), applied to the server's
// settings (`TParametresRadirir`, the "Radirir.cfg" record). The page, drawn later, only shows
// what these give and hands its entries to them.
//
// Rules:
//  1. The ports and the reset may change only while the server is out of service; in service,
//     each is refused and the settings stay as they are.
//  2. A typed port loses every blank, then is classed (`AnalyserPort`): an unknown service name
//     and a reserved port (1 to 49151) are accepted with a warning, an invalid one (0, negative,
//     above 65535) is refused with its message; an accepted text becomes the setting.
//  3. The load option cannot be turned off while the server runs as an installed service: the
//     answer keeps it on and gives the message and its caption.
//  4. Closing the page saves the configuration file (a failed save is reported, the old file
//     stays whole).
//  5. The rows "in service" show the ports the server listens on now (the command line's
//     "--port" and "--port-udp" override the configured ones for one run; port 0 takes any free
//     one), each followed by the configured port when the two differ; out of service, the
//     configured ports.
// Pure functions over the record given; main thread (translation look-ups).
#include <cstdint>
#include <string>
#include <vector>

#include "server/ParametresRadirir.h"

namespace korvale {

// What the page shows (its refresh).
struct TEtatParametresConnexion {
  bool ChargerBase = false;             // the check box: option bit 1
  std::string PortUdp, PortTcp;         // the two port panels; the TCP port label shows PortTcp too
  bool Modifiable = false;              // port panels and reset enabled: the server is out of service
  std::vector<std::string> AdressesIp;  // the machine's IPv4 addresses, dotted
  std::string CleLibelleAdresses;       // "EcnParametresConnexionAdresseIp" below 2 addresses, else
                                        // "EcnParametresConnexionAdressesIp"
};
TEtatParametresConnexion DonnerEtatParametresConnexion(const TParametresRadirir& parametres, bool enService,
                                                       const std::vector<uint32_t>& adresses);
// The same with the machine's own interface addresses.
TEtatParametresConnexion DonnerEtatParametresConnexion(const TParametresRadirir& parametres, bool enService);

// The port panels (their tags).
enum class TGenrePortConnexion : uint8_t { Udp = 0, Tcp = 1 };

struct TSaisiePort {
  bool Accepte = false;
  int32_t Classe = PortAccepte;  // PortAccepte, PortServiceNonTrouve, PortInvalide, PortReserve
  int32_t Port = 0;
  std::string Valeur;            // the typed text without its blanks
  std::string CleMessage;        // empty when there is nothing to say
  std::string Message;           // the formatted message
};

// The typed text of a port entry, checked (rule 2). `protocole`: "udp"/17 or "tcp"/6.
TSaisiePort AnalyserSaisiePort(const std::string& saisie, TGenrePortConnexion genre);
// The ports the server listens on now (0: none).
struct TPortsEnService {
  uint16_t Tcp = 0, Udp = 0;
};

// The row of one port in service (rule 5): `ecoute` is the port listened on now, 0 when none.
// A configured service name is compared through its number.
struct TPortEnService {
  std::string Texte;       // the port listened on, the configured one after it in brackets when they differ
  bool Different = false;  // listened on another port than the configured one
};
TPortEnService DecrirePortEnService(const std::string& configure, uint16_t ecoute, TGenrePortConnexion genre);

// A port typed over its panel (rules 1 and 2): accepted, it becomes the setting.
// Refused in service with the key "EcnParametresConnexionLeRadirirDoitEtreArrete".
TSaisiePort ModifierPortConnexion(TParametresRadirir& parametres, TGenrePortConnexion genre,
                                  const std::string& saisie, bool enService);

struct TChoixOption {
  bool Coche = false;        // the box as it must show
  std::string CleMessage, CleTitre, Message, Titre;  // empty when nothing is shown
};
// The load option's check box (rule 3).
TChoixOption ModifierOptionChargerBase(TParametresRadirir& parametres, bool coche, bool serviceInstalle);
// The reset button: options empty, ports "55000" and "49300" (rule 1); False in service.
bool ReinitialiserParametresConnexion(TParametresRadirir& parametres, bool enService);
// Closing the page (rule 4): the configuration file of `dossier`.
bool FermerParametresConnexion(const std::string& dossier, const TParametresRadirir& parametres);

}  // namespace korvale
