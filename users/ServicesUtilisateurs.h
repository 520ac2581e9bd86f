#pragma once
// What the network layer asks of the users base, served by this base:
//  - the transports' services (`IServicesUtilisateursTransport`): a removed server connection
//    frees its server profile; coded identity texts are decoded for the authentication key;
//  - the identification candidates of the connection phases (`TCandidatIdentification`).
//
// Safe forms: a user whose password is empty or still the default one is never a candidate, so
// such an account cannot open a session from the network until the supervisor gives it a
// password. The server-access flag of a candidate is the user's administrator flag.
// Decoded passwords live only in the candidates handed to the identification; never logged.
//
// Thread-safety: main thread only, as the users base.
#include <string>
#include <vector>

#include "network/orders/VclRadirir.h"
#include "network/transport/ServicesUtilisateursTransport.h"

namespace korvale {

class TServicesUtilisateursTransport : public IServicesUtilisateursTransport {
 public:
  bool LibererProfilRadirir(uint32_t identProfil) override;
  std::string DonnerTexte(const std::string& valeurCodee) override;
};

// Every user that may open a session, in record-number order (positions kept).
std::vector<TCandidatIdentification> DonnerCandidatsIdentification();
// The guest's decoded password, empty while it is the default one.
std::string DonnerMotDePasseInvite();

}  // namespace korvale
