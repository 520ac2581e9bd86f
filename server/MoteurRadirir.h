#pragma once
// TMoteurRadirir: the engine the server's main window shows and commands, without a window.
// It owns the main base (a TKorNetBaseRadirir of index 0), opens it (or creates a new one when
// the file does not exist) through the server's file manager, puts it in service and out of
// service with the server component, runs each client request on its road, and saves and closes
// the base at the end.
//
// Activation: a base is put in service only when one is loaded AND the supervisor's password is
// valid (at least 8 characters, never the default password of new accounts); the base's
// in-service flag then follows the component's state and the exclusive mode (a client holding
// the exclusive mode takes the base out of service for the others).
//
// The road of a request: the request context of the send API is set, the dispatch runs (any
// exception of any class gives one trace line with the request code and the result 0), and a
// request left unanswered gets the default answer (never request 0x80950402); whatever the
// default answer raises is swallowed and the context always cleared. While an engine lives,
// every answer first runs the counters notification (server/FicheCompteur).
//
// Change notices: while a server component is attached, the notices that the base queues (a
// long operation raises the notification level) go to the networked base's queue, flushed
// before each answer and at the end of each order; without it they would be lost.
//
// Prompts during a request or an order of a client never wait for anyone: for its duration every
// message box becomes a line of the event journal (category "Base") and answers "not shown",
// whichever afficheur is installed (a window's included). Each client's request and order runs
// under that client's session (its teacher, or the administration; server/ProfesseursRadirir).
//
// The synchronisation check: while the debug option "VerificationSynchroRequete.actif" is on,
// the base's files are compared with memory before and after each request (the verifier and its
// trace "TraceSynchroMemoireFichier.TRC", in the bases' root folder, are made on first use and
// freed with the base); while it is off, nothing is made.
//
// Teachers and streams: attaching the server component binds its teacher identification
// (server/ProfesseursRadirir), its stream transfers (server/FluxBaseRadirir) and the per-client
// brackets above; detaching it unbinds them.
//
// Start-up: `InitialiserMoteurRadirir()` once, after the network and users start-up (base events,
// table numbers, base-file formatters, the program's version for the bases).
//
// Main thread only. No copying.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "network/orders/MoteurServeur.h"

namespace korvale {

class TKorNetBaseRadirir;
class TBcRadirirDonnees;
class TVerificateurNetFichiers;
class TTraceurTexte;

void InitialiserMoteurRadirir();

class TMoteurRadirir : public IMoteurServeur {
 public:
  TMoteurRadirir();
  // Closes the base without saving (the caller saves first when it wants to).
  ~TMoteurRadirir() override;
  TMoteurRadirir(const TMoteurRadirir&) = delete;
  TMoteurRadirir& operator=(const TMoteurRadirir&) = delete;

  // Opens `nom`; when it does not exist (or `nouvelle` is set), creates a new empty base there,
  // lets `remplir` (when given) fill it, the new base current, and saves it. When `remplir`
  // throws, the new base's files are removed, so that a later start does not take a half-filled
  // base for a whole one. False (with `erreur`) when the base could not be loaded or `remplir`
  // threw; nothing is then loaded.
  bool ChargerBase(const std::string& nom, std::string& erreur, bool nouvelle = false,
                   const std::function<void()>& remplir = nullptr);
  // Builds this year's base from last year's `ancien`: read, cleaned (the cleaning options as set)
  // and saved as `nouveau`, which is then the loaded base; `ancien` is never written. False (with
  // `erreur`) when it could not be built; nothing is then loaded.
  bool ConstruireDepuisAnneePrecedente(const std::string& ancien, const std::string& nouveau, std::string& erreur);
  bool EstBaseChargee() const;
  TKorNetBaseRadirir* DonnerBase() const { return base_; }
  // Saves the base in place; false when it failed (reported through the message interface).
  bool EnregistrerBase();
  // Saves the base when asked, then releases it; true when nothing was lost.
  bool FermerBase(bool enregistrer);

  // The server component the base is served by (borrowed; none to detach). Attaching one also
  // gives the send API the base's queue of pending notices and follows the component's
  // exclusive mode (ChangementModeExclusif); detaching takes both back.
  void AttacherComposant(TBcRadirirDonnees* composant);
  // The activation rule: a base loaded and a valid supervisor password; `message` says why not.
  bool PeutActiver(bool motDePasseSuperviseurValide, std::string& message) const;
  // Puts the base in service (after the component's listeners started) or out of it.
  void DefinirEnService(bool enService);
  // The component's exclusive mode changed: a client holding it takes the base out of service
  // for the others; leaving it puts the base back in service while the component is active.
  void ChangementModeExclusif(bool modeExclusif) override;
  // Flushes the files the requests of the turn wrote (ViderFichiersEnAttente).
  void AvantEcritureReponses() override;
  // Each client's request and order runs with no message box waiting and under that client's
  // session (the component tells the start and the end).
  void DebutTraitementClient(uint32_t connexion) override;
  void FinTraitementClient(uint32_t connexion) override;

  // The synchronisation check's verifier of the loaded base (made on first use); none without
  // a base.
  TVerificateurNetFichiers* DonnerVerificateurSynchronisation();
  bool AVerificateurSynchronisation() const { return verificateur_ != nullptr; }
  // Stops and frees that verifier (made again at its next use).
  void LibererVerificateurSynchronisation();
  // Runs the check now with that title, whatever the option (true: no difference, or no base).
  bool VerifierSynchronisation(const std::string& titre);
  // The maintenance command: the check titled "PB de synchronisation (lancement manuel de la
  // vérification)".
  bool LancerVerificationSynchronisation();

  // The road of one request of an identified client.
  static void ExecuterRequete(uint32_t connexion, uint32_t code, uint32_t parametre, uint32_t longueur,
                              const void* donnees);
  // The confirmation text of a deactivation from the ten connection counters (empty: none
  // needed).
  static std::string TexteDesactivation(const std::array<uint32_t, 10>& compteurs);
  // The base name given to clients: the base file's name with ".KOR", at most 50 characters.
  static std::string NomBaseHote(const std::string& nomFichier);

 private:
  bool Charger(const std::string& nom, std::string& erreur, bool nouvelle, const std::function<void()>& remplir,
               const std::string& nouvelleAnnee);
  TKorNetBaseRadirir* base_ = nullptr;
  bool emplacement0_ = false;  // base_ is slot 0 of the process's bases (else owned here)
  // Frees the base (through the process's array when it is slot 0).
  void LibererBase();

  TBcRadirirDonnees* composant_ = nullptr;
  TVerificateurNetFichiers* verificateur_ = nullptr;
  TTraceurTexte* traceSynchro_ = nullptr;
};

}  // namespace korvale
