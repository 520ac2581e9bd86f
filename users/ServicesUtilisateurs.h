#pragma once
// What the network layer asks of the users base, served by this base
// (`IServicesUtilisateursRadirir`, which extends the transports' `IServicesUtilisateursTransport`):
//  - a removed server connection frees its server profile; coded identity texts are coded and
//    decoded (as passwords) for the authentication key;
//  - the identification candidates of the connection phases, the user of a code, the kind of a
//    user's group under a server profile, whether a user may use a server profile;
//  - the current user code, set around each request.
//
// Safe forms: a user whose password is empty or still the default one is never a candidate, so
// such an account cannot open a session from the network until the supervisor gives it a
// password. The server-access flag of a candidate is the user's administrator flag.
// Decoded passwords live only in the candidates handed to the identification; never logged.
//
// Thread-safety: main thread only, as the users base.
#include <optional>
#include <string>
#include <vector>

#include "network/orders/VclRadirir.h"
#include "network/transport/ServicesUtilisateursTransport.h"

namespace korvale {

// Also the users administration by clients (AdministrationUtilisateurs.h), the requester being
// the current user code the component sets.
class TServicesUtilisateursRadirir : public IServicesUtilisateursRadirir, public IAdministrationUtilisateursRadirir {
 public:
  bool LibererProfilRadirir(uint32_t identProfil) override;
  std::string DonnerTexte(const std::string& valeurCodee) override;
  // The candidates (below).
  std::vector<TCandidatIdentification> DonnerUtilisateurs() override;
  // The user of that code; its password only when it may open a session (else empty).
  std::optional<TCandidatIdentification> RechercherUtilisateurParCode(const std::string& code) override;
  // "SPR", or a user with an assignment under that profile.
  bool EstAccesWebAutorise(uint32_t identUtilisateur, uint32_t identProfil) override;
  std::optional<uint8_t> DonnerGenreGroupe(uint32_t identUtilisateur, uint32_t identProfil) override;
  // Coded as a password.
  std::string CoderTexte(const std::string& texte) override;
  std::string DonnerCodeUtilisateurCourant() override;
  void DefinirCodeUtilisateurCourant(const std::string& code) override;
  bool EstAdministrateurUtilisateurs(const std::string& codeUtilisateur) override;
  std::pair<uint8_t, uint32_t> Administrer(uint32_t code, const uint8_t* donnees, uint32_t longueur) override;
  std::vector<std::pair<uint32_t, std::string>> ListerUtilisateurs(const std::string& codeUtilisateur) override;
  std::vector<std::string> ListerProfilsRadirirs() override;
};

// Every user that may open a session, in record-number order (positions kept).
std::vector<TCandidatIdentification> DonnerCandidatsIdentification();
// The guest's decoded password, empty while it is the default one.
std::string DonnerMotDePasseInvite();

}  // namespace korvale
