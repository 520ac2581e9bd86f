#include "domain/grades/TraitementsNotes.h"

#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {

uint8_t TraiterRequeteClientPourFamille04(uint32_t, uint32_t, uint32_t, const void*) { return 1; }

void EnregistrerTraitementsNotes() {
  if (!EstFamilleTraitee(FamilleRequetes04)) EnregistrerTraiteurFamille(FamilleRequetes04, TraiterRequeteClientPourFamille04);
}

}  // namespace korvale
