// What the server application needs of the users subsystem, as a small interface:
// load the users file, know whether the supervisor ("SPR") has a password of its own,
// check the supervisor's password at start-up, and say whether a base may be put in
// service. The users base itself is another subsystem; until it exists,
// `TUtilisateursProvisoires` stands in for it.
//
// Stand-in rules: there is no built-in password. The supervisor's password is set once
// (at least 8 characters), kept only as a salted PBKDF2-SHA256 digest in
// "Superviseur.mdp" of the data folder (written through a temporary file and a rename),
// and nothing is put in service until it exists. Passwords are never logged or shown.
// Threads: main thread only.
#pragma once

#include <string>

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

// The password rule of putting a server in service: at least 8 characters.
bool EstMotDePasseSuperviseurValide(const std::string& motDePasse, std::string& erreur);

}  // namespace korvale
