#pragma once
// The FTP client of the automatic update, on libcurl, and the update wired to it.
//
// `TTransportFtpCurl` runs each request as one blocking exchange: connect, log in, change to the
// host folder, then either list it into memory, fetch one file into a local file or send a local file, then
// quit. An upload may also run step by step from the caller's event loop, never waiting
// (`DemarrerEnvoi`, `AvancerEnvoi`): a window drives it from a timer and shows its progress.
//  - Transfers are binary, passive (EPSV, then PASV) unless the request asks for the active mode;
//    the address a PASV reply names is ignored (the data connection goes to the control host).
//  - Time-out: `DelaiSecondes` bounds the connection, each wait for a reply, and any stall of the
//    transfer (less than one byte a second for that long).
//  - Cancellation: `Annuler` may be called from any thread; the transfer in progress stops within
//    about a second and every later request fails at once until `Reprendre`. The waiting hook
//    (`DefinirSurAttente`) runs on the calling thread during a transfer (the window pumps its
//    messages there) and cancels the transfer by answering False.
//  - Bounds: a listing or file beyond `TailleMaximale` bytes is refused.
//  - Failures: every request answers False on any failure; `DernierStatut` and `DerniereErreur`
//    say why. A failed download leaves no local file (a partial one is removed).
//  - The account travels only to the server: the password is never part of the address and the
//    trace hook sees "PASS ****".
//  - The host is a name or an address (IPv6 in brackets), never a URL; folder and file names are
//    escaped segment by segment, and only the ftp scheme is allowed.
// One transfer at a time per object; not copyable.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/MiseAJourFtp.h"

namespace korvale {

class TBaseRegistre;

enum class TStatutFtp : uint8_t {
  Ok,
  RequeteInvalide,   // host, port, folder or file name refused before anything is sent
  Connexion,         // server unreachable, connection refused or cut
  Identification,    // login refused
  FichierAbsent,     // no such folder or file on the server
  Interrompue,       // the transfer ended before the whole file came
  DelaiDepasse,
  Annulee,
  TropGrand,         // beyond `TailleMaximale`
  FichierLocal,      // the local file could not be written
  Autre,
};

class TTransportFtpCurl : public ITransportFtp {
 public:
  using TSurAttente = std::function<bool()>;
  using TTrace = std::function<void(const std::string& ligne)>;

  TTransportFtpCurl();
  ~TTransportFtpCurl() override;
  TTransportFtpCurl(const TTransportFtpCurl&) = delete;
  TTransportFtpCurl& operator=(const TTransportFtpCurl&) = delete;

  bool Lister(const TRequeteFtp& requete, std::string& listing) override;
  bool Telecharger(const TRequeteFtp& requete, const std::string& fichierHote,
                   const std::string& fichierLocal) override;
  std::string DerniereErreur() const override { return FErreur; }
  // Sends the local file as `fichierHote` in the host folder; False on any failure (an
  // unreadable local file included).
  bool Envoyer(const TRequeteFtp& requete, const std::string& fichierHote, const std::string& fichierLocal);

  // The same upload, step by step. `DemarrerEnvoi` checks and prepares it: False when it is
  // refused at once (as `Envoyer` would fail), an upload already running included. Each
  // `AvancerEnvoi` does what the connection allows now, without waiting, and answers True while
  // the upload runs, with the bytes sent so far and the file's size; once it answers False the
  // upload is over and `EnvoiReussi` gives its outcome (`DernierStatut`, `DerniereErreur` say why
  // it failed). `Annuler` ends it at the next step; destroying the object ends it too.
  bool DemarrerEnvoi(const TRequeteFtp& requete, const std::string& fichierHote, const std::string& fichierLocal);
  bool AvancerEnvoi(int64_t& envoye, int64_t& total);
  bool EnvoiEnCours() const { return FEnvoi != nullptr; }
  bool EnvoiReussi() const { return FEnvoiReussi; }

  // Thread-safe.
  void Annuler() { FAnnule.store(true); }
  void Reprendre() { FAnnule.store(false); }
  bool EstAnnule() const { return FAnnule.load(); }

  void DefinirSurAttente(TSurAttente surAttente) { FSurAttente = std::move(surAttente); }
  // Each message of the exchange: commands sent ("> "), replies ("< ") and the failure.
  void DefinirTrace(TTrace trace) { FTrace = std::move(trace); }
  TStatutFtp DernierStatut() const { return FStatut; }

  // "ftp://host:port/escaped/folder/" (+ escaped file), or "" when the request is refused.
  static std::string ConstruireAdresse(const TRequeteFtp& requete, const std::string& fichierHote);

 private:
  struct TEchange;
  bool Executer(const TRequeteFtp& requete, const std::string& fichierHote, TEchange& echange);
  // The exchange's handle with every option set; False (with the failure said) when refused.
  bool Preparer(const TRequeteFtp& requete, const std::string& fichierHote, TEchange& echange);
  bool Conclure(int code, TEchange& echange);
  bool OuvrirEnvoi(const std::string& fichierHote, const std::string& fichierLocal, TEchange& echange);
  void FinirEnvoi();
  void Echouer(TStatutFtp statut, const std::string& texte);

  std::unique_ptr<TEchange> FEnvoi;  // the upload run step by step
  void* FMulti = nullptr;            // its libcurl multi handle
  bool FEnvoiReussi = false;

  std::atomic<bool> FAnnule{false};
  TSurAttente FSurAttente;
  TTrace FTrace;
  TStatutFtp FStatut = TStatutFtp::Ok;
  std::string FErreur;
};

// The update as the start-up and the Assistance command run it: settings from the settings store,
// the transfers through `TTransportFtpCurl` (its trace goes to the dialogue's log) and the start
// through `TLanceurProcessus`. `Transport()` gives the window its cancel.
class TMiseAJourFtp {
 public:
  TMiseAJourFtp(TBaseRegistre& registre, IDialogueMiseAJour& dialogue, std::string dossierProgramme,
                std::string nomProgramme);
  ~TMiseAJourFtp();
  TMiseAJourFtp(const TMiseAJourFtp&) = delete;
  TMiseAJourFtp& operator=(const TMiseAJourFtp&) = delete;

  TIssueMiseAJour Verifier(const TArgumentsMiseAJour& arguments);
  TIssueMiseAJour MettreAJourSurDemande(bool sessionOuverte, const std::string& codeProduit);
  TTransportFtpCurl& Transport() { return FTransport; }
  // The check itself, for the main window's Assistance command; after a cancel, call
  // `Transport().Reprendre()` before a new check through it (`Verifier` above does it).
  TVerificationMiseAJour& Verification() { return *FVerification; }

 private:
  IDialogueMiseAJour& FDialogue;
  TTransportFtpCurl FTransport;
  TLanceurProcessus FLanceur;
  std::unique_ptr<TVerificationMiseAJour> FVerification;
};

// The start-up check without a window (never for the daemon): an offer is written through
// `ecrire` and answered No, since an update is installed from the window only; a failure passes
// silently, as at every start-up. The updater would live in `dossierProgramme`.
TIssueMiseAJour VerifierMiseAJourAuDemarrage(TBaseRegistre& registre, const std::string& codeProduit,
                                             const std::string& dossierProgramme,
                                             const std::function<void(const std::string&)>& ecrire);

}  // namespace korvale
