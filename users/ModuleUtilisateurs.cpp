#include "users/ModuleUtilisateurs.h"

#include "users/BaseUtilisateurs.h"
#include "users/Codage.h"
#include "users/Utilisateur.h"

namespace korvale {

void InitialiserUtilisateurs() {
  InitialiserCodage();
  InitialiserBaseUtilisateursModule();
  InitialiserFacadeUtilisateurs();
}

}  // namespace korvale
