// What the TCP and UDP transports ask of the users base: the least they need,
// as an interface that the users subsystem implements (tests use a double).
//
//  - A removed server connection (process kind GP_Radirir) frees its server
//    profile: the profile's two connection flags are cleared and the profile
//    is written back.
//  - The identity texts of a connection (a coded login and a coded password,
//    created empty with the record) are kept coded; the authentication key
//    needs their plain texts.
//
// Thread-safety: main thread only, as the users base.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

class IServicesUtilisateursTransport {
public:
  virtual ~IServicesUtilisateursTransport() = default;
  // Finds the server profile (`RechercherProfilRadirir`); when found, clears its
  // two connection flags and writes it (`EnregistrerProfilRadirir`). False when
  // the profile is unknown.
  virtual bool LibererProfilRadirir(uint32_t identProfil) = 0;
  // The plain text of a coded value (`TCustomCodage.DonnerTexte`); an empty
  // value gives an empty text.
  virtual std::string DonnerTexte(const std::string& valeurCodee) = 0;
};

}  // namespace korvale
