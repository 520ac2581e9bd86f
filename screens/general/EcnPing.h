// EcnPing: the transfer window `TFormPing` that sends a teachers' grade file to the server over
// FTP, after asking the establishment's site for its answer.
// - The site's answer is an XML document whose root element carries four integer attributes
//   ("PORT_FTP_SFTPN", "PORT_UDP_SFTPN", "FTP_SFTPS", "PORT_UDP_SFTPS"); it is read with bounds
//   checks (`LirePortsSite`): a document that does not parse, is too large, declares entities,
//   lacks one of the four integers or gives one outside 0..65535 is a failed answer. The four
//   ports are kept (`Ports`) and written to the log; the upload itself goes to the FTP port of the
//   settings.
// - The FTP server, its port, the account and the host folder are settings (key
//   "Software\Belcroft\EnvoiTavisend": "Hote", "Port", "Utilisateur", "MotDePasse", "Dossier"),
//   the loopback on port 21 by default. The password travels only to the server: never shown, logged or traced.
// - The chosen file goes under its bare name. The upload never blocks the window: a timer of the
//   window (`TimerEnvoi`) advances it step by step and moves the progress bar, on the main thread.
//   `EnvoyerFichier` answers whether the upload started; its real outcome comes when it ends, to
//   `SurFinEnvoi` (False for a refused or failed upload). Closing the window cancels it.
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
  // Starts sending `fichierLocal` as `fichierHote`, every exchange line going to `trace` (password
  // masked); false when refused at once.
  virtual bool DemarrerEnvoi(const TRequeteFtp& requete, const std::string& fichierHote, const std::string& fichierLocal,
                             const std::function<void(const std::string&)>& trace) = 0;
  // One step without waiting: true while the upload runs, with `envoye` of `total` bytes sent.
  virtual bool AvancerEnvoi(int64_t& envoye, int64_t& total) = 0;
  // Once the steps are over: the file was sent whole.
  virtual bool EnvoiReussi() const = 0;
  virtual void AnnulerEnvoi() = 0;
};
// The transport over libcurl.
std::unique_ptr<ITransportPing> CreerTransportPingCurl();

class TFormPing : public TForm {
 public:
  explicit TFormPing(TComponent* AOwner);

  // Reads the site's answer, lets the user choose a file and starts its upload: true when the
  // upload started (its outcome goes to `SurFinEnvoi`).
  bool EnvoyerFichier();
  bool LireParametresRadirir();
  void AjouterLigneJournal(const std::string& ligne);
  bool ExecuterCommande();
  bool EnvoiEnCours() const { return envoiEnCours_; }
  // Ends the running upload as failed.
  void AnnulerEnvoi();

  void Button1Click(TComponent* Sender);
  void TimerEnvoiTimer(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action);

  // The upload's outcome, when it ends.
  std::function<void(bool envoye)> SurFinEnvoi;

  std::string AdresseSite;  // the site address, at most 255 characters
  TPortsSite Ports;
  std::string FichierLocal;
  TParametresEnvoiTavisend Parametres;
  // The transport (the libcurl one unless replaced) and the file dialog (true with a file).
  std::unique_ptr<ITransportPing> Transport;
  std::function<bool(std::string& fichier)> ChoisirFichier;

  TProgressBar* Progression;
  TTimer* TimerEnvoi;
  TPanel* PanelPere;
  TPanel* PanelErreurPing;
  TMemo* DisplayMemo;

 private:
  void FinirEnvoi(bool envoye);
  bool envoiEnCours_ = false;
};

extern TFormPing* FormPing;
// The switch of the general parameters window: the transfer window (made on first use) on the
// site `adresse`; true when an upload started, whose outcome then goes to `surFin`.
bool EnvoyerFichiersTavisend(const std::string& adresse, std::function<void(bool envoye)> surFin);
void EnregistrerFormPing();

}  // namespace korvale
