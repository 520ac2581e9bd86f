// The users file: its four sections (server profiles, groups, users, assignments) in any of the
// versions the reader converts, checked and loaded into the users base, or refused whole.
#include <string>
#include <vector>

#include "users/BaseUtilisateurs.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/UtilisateursParDefaut.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() {
  InitialiserJusquABaseReseau();
  InitialiserUtilisateurs();
  FinaliserBaseUtilisateurs();
  InitialiserBaseUtilisateursModule();
}

std::vector<std::string> Semences() {
  // The default users, as the file writer writes them.
  InstallerUtilisateursParDefaut();
  std::string erreur;
  ChargerBaseUtilisateurs(std::string(), nullptr, erreur);
  std::vector<std::string> semences = {EcrireSectionsUtilisateurs()};
  InstallerUtilisateursParDefaut();
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  std::string erreur;
  static const TConversionDroits conversion = DonnerConversionDroitsFonctionnels();
  ChargerBaseUtilisateurs(std::string(reinterpret_cast<const char*>(donnees), taille), conversion, erreur);
  // Temporary objects (results, errors) go as on the server's next idle turn.
  ExecuterRamasseMiettes();
  return 0;
}
