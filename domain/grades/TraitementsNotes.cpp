#include "domain/grades/TraitementsNotes.h"

#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {

uint8_t TraiterRequeteClientPourFamille04(TRequeteRecue&) { return 1; }

void EnregistrerTraitementsNotes() {
  EnregistrerFamilleRequetes(FamilleRequetes04, RequeteOrdinaire, TraiterRequeteClientPourFamille04);
}

}  // namespace korvale
