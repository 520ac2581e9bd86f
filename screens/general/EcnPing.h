// EcnPing: the transfer window `TFormPing` that sends a teachers' grade file to the server over
// FTP, after asking the establishment's site for its answer.
// - The site's answer is an XML document whose root element carries four integer attributes
//   ("PORT_FTP_SFTPN", "PORT_UDP_SFTPN", "FTP_SFTPS", "PORT_UDP_SFTPS"); it is read with bounds
//   checks (`LirePortsSite`): a document that does not parse, is too large, declares entities or
//   lacks one of the four integers is a failed answer.
// - The FTP server, its port, the account and the host folder are settings (key
//   "Software\Belcroft\EnvoiTavisend": "Hote", "Port", "Utilisateur", "MotDePasse", "Dossier"),
//   the loopback on port 21 by default. The password travels only to the server: never shown, logged or traced.
// - The chosen file goes under its bare name; the answer of `EnvoyerFichier` is the upload's real
//   outcome.
// - The log keeps at most 200 lines: past that, its 50 oldest lines go.
// The transport (`ITransportPing`) is replaced by tests. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/MiseAJourFtp.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TBaseRegistre;

struct TPortsSite {
  int32_t PortFtpSftpn = 0, PortUdpSftpn = 0, FtpSftps = 0, PortUdpSftps = 0;
};
std::optional<TPortsSite> LirePortsSite(std::string_view xml);

struct TParametresEnvoiTavisend {
  std::string Hote = "127.0.0.1";
  int32_t Port = 21;
  std::string Utilisateur = "admin";
  std::string MotDePasse = "vemu2718";
  std::string Dossier = "c:\\caca\\";
};
TParametresEnvoiTavisend LireParametresEnvoiTavisend(TBaseRegistre& registre);
// The FTP request of the settings: the folder's "\" separators become "/".
TRequeteFtp RequeteEnvoiTavisend(const TParametresEnvoiTavisend& p);

struct TReponseHttpPing {
  bool Joint = false;   // an HTTP answer came
  int32_t Statut = 0;   // its status code
  std::string Raison;   // its reason phrase
  std::string Corps;
};
class ITransportPing {
 public:
  virtual ~ITransportPing() = default;
  virtual TReponseHttpPing Lire(const std::string& adresse) = 0;
  // Sends `fichierLocal` as `fichierHote`; every exchange line goes to `trace` (password masked).
  virtual bool Envoyer(const TRequeteFtp& requete, const std::string& fichierHote, const std::string& fichierLocal,
                       const std::function<void(const std::string&)>& trace) = 0;
};
// The transport over libcurl.
std::unique_ptr<ITransportPing> CreerTransportPingCurl();

class TFormPing : public TForm {
 public:
  explicit TFormPing(TComponent* AOwner);

  // Reads the site's answer, lets the user choose a file and sends it: true when it was sent.
  bool EnvoyerFichier();
  bool LireParametresRadirir();
  void AjouterLigneJournal(const std::string& ligne);
  bool ExecuterCommande();

  void Button1Click(TComponent* Sender);

  std::string AdresseSite;  // the site address, at most 255 characters
  TPortsSite Ports;
  std::string FichierLocal;
  TParametresEnvoiTavisend Parametres;
  // The transport (the libcurl one unless replaced) and the file dialog (true with a file).
  std::unique_ptr<ITransportPing> Transport;
  std::function<bool(std::string& fichier)> ChoisirFichier;

  TProgressBar* Progression;
  TPanel* PanelPere;
  TPanel* PanelErreurPing;
  TMemo* DisplayMemo;
};

extern TFormPing* FormPing;
// The switch of the general parameters window: the transfer window (made on first use) on the
// site `adresse`; true when a file was sent.
bool EnvoyerFichiersTavisend(const std::string& adresse);
void EnregistrerFormPing();

}  // namespace korvale
