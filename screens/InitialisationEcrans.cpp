#include "screens/InitialisationEcrans.h"

#include "screens/general/RegistresFiches.h"
#include "screens/server/FicheProtocole.h"

namespace korvale {

void InitialiserEcrans() {
  InitialiserRegistresFiches();
  EnregistrerFicheProtocole();
}

void TerminerEcrans() { TerminerRegistresFiches(); }

}  // namespace korvale
