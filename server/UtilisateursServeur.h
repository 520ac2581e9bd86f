// What the server application needs of the users subsystem, as a small interface:
// load the users file, know whether the supervisor ("SPR") has a password of its own,
// check the supervisor's password at start-up, and say whether a base may be put in
// service. `TUtilisateursBase` serves it from the users base ("Kor2008.Profils" in the data
// folder); `TUtilisateursProvisoires` keeps the supervisor's digest for it.
//
// Supervisor rules: there is no built-in password. The supervisor's password is set once
// (8 to 12 characters, never the users base's default password), kept as a salted
// PBKDF2-SHA256 digest in "Superviseur.mdp" of the data folder (written through a temporary
// file and a rename), and nothing is put in service until it exists. The console login checks
// that digest. The users file also keeps the supervisor's password in its coded form, because
// the clients' authentication keys are built from it. Passwords are never logged or shown.
// Threads: main thread only (`TUtilisateursBase` runs one digest check on a thread of its own,
// see LireFichierUtilisateurs).
#pragma once

#include <future>
#include <string>

#include "network/transport/ServicesUtilisateursTransport.h"
#include "users/ServicesUtilisateurs.h"

namespace korvale {

class IUtilisateursServeur {
public:
  virtual ~IUtilisateursServeur() = default;
  // Reads the users file; False with `erreur` when it cannot be read.
  virtual bool LireFichierUtilisateurs(std::string& erreur) = 0;
  // True when the supervisor exists and has a password of its own (not the default).
  virtual bool AvecMotDePasseSuperviseur() const = 0;
  // The supervisor's login check (password compared as the users base compares it).
  virtual bool VerifierSuperviseur(const std::string& motDePasse) const = 0;
  // Sets the supervisor's password; False with `erreur` when it breaks the rules.
  virtual bool ModifierMotDePasseSuperviseur(const std::string& motDePasse, std::string& erreur) = 0;
  // True when a base may be put in service (the supervisor has a valid password).
  virtual bool PeutMettreEnService() const { return AvecMotDePasseSuperviseur(); }
  // What the server component and its transports ask of the users base; none without one.
  virtual IServicesUtilisateursRadirir* DonnerServicesRadirir() { return nullptr; }
};

// The least the application needs until the users base exists.
class TUtilisateursProvisoires : public IUtilisateursServeur {
public:
  explicit TUtilisateursProvisoires(std::string dossierDonnees);
  bool LireFichierUtilisateurs(std::string& erreur) override;
  bool AvecMotDePasseSuperviseur() const override { return !Empreinte.empty(); }
  bool VerifierSuperviseur(const std::string& motDePasse) const override;
  bool ModifierMotDePasseSuperviseur(const std::string& motDePasse, std::string& erreur) override;

  std::string DonnerNomFichier() const;

private:
  std::string Dossier;
  std::string Sel;        // hexadecimal
  std::string Empreinte;  // hexadecimal, empty while no password is set
};

// The users base behind the application: reads "Kor2008.Profils" with the default accounts,
// groups and assignments, keeps the supervisor's digest in step with the base.
class TUtilisateursBase : public IUtilisateursServeur {
public:
  explicit TUtilisateursBase(std::string dossierDonnees);
  ~TUtilisateursBase() override;
  // Re-creates the users base from the users file (a refused file is reported, left as it is,
  // and nothing is served). Whether the digest still matches the base's supervisor password (a
  // PBKDF2 derivation, tens of milliseconds) is checked on a thread of its own, while the caller
  // goes on (reading the school's base); every member below that reads or changes the digest
  // first waits for that check and, when the digest no longer matches, writes it again.
  bool LireFichierUtilisateurs(std::string& erreur) override;
  bool AvecMotDePasseSuperviseur() const override;
  bool VerifierSuperviseur(const std::string& motDePasse) const override;
  // Writes the password into the users base (coded) and the digest.
  bool ModifierMotDePasseSuperviseur(const std::string& motDePasse, std::string& erreur) override;
  // Nothing is put in service before the digest check ends.
  bool PeutMettreEnService() const override;
  IServicesUtilisateursRadirir* DonnerServicesRadirir() override { return &Services; }

private:
  // The digest follows the supervisor's password of the base (set by an administration client);
  // `enArrierePlan`: the check runs on a thread, and ReglerSuivi ends it.
  void SuivreSuperviseur(bool enArrierePlan);
  // Waits for a check still running, and writes the digest again when it did not match.
  void ReglerSuivi() const;
  std::string Dossier;
  mutable TUtilisateursProvisoires Empreinte;
  // The running check (its answer: the digest matches) and the password it checks.
  mutable std::future<bool> Suivi;
  mutable std::string MotDePasseSuivi;
  TServicesUtilisateursRadirir Services;
  uint32_t Jeton = 0;
  bool EnModification = false;
};

// The password rule of putting a server in service: at least 8 characters.
bool EstMotDePasseSuperviseurValide(const std::string& motDePasse, std::string& erreur);
// A supervisor password drawn from the system's cryptographic generator: 10 letters and digits,
// none that reads like another (no 0, O, 1, l, I). Empty when the generator is unavailable.
std::string GenererMotDePasseSuperviseur();

}  // namespace korvale
