#include "domain/orders/KorOrdresSanction.h"

#include "domain/schoollife/KorSanction.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_OCTETS_SANCTION)

namespace ordres_sanction {
TTableDomaine& Table() { return TableSanction(); }
uint32_t IdentCourant() { return TableSanction().DonnerIdent(TableSanction().NumeroCourant()); }
bool EcrireDuree(float duree, uint8_t genre) { return ModifierDureeSanction(IdentCourant(), duree, genre); }
bool EcrireGenreDuree(uint8_t genre) { return ModifierGenreDureeSanction(IdentCourant(), genre); }
bool EcrireDemiJourneeDebut(uint8_t demiJournee) { return ModifierDemiJourneeDebutSanction(IdentCourant(), demiJournee); }
}  // namespace ordres_sanction

namespace {
bool EcrireDureeOrdre(TSerializable& o) {
  return ordres_sanction::EcrireDuree(float(o.LireParametreReal(3)), uint8_t(o.LireParametreCardinal(4) & 0xFF));
}
}  // namespace

TResultat* TOrdreModifierDureeSanction::Traiter() {
  return ModifierChampParIdentOrdre(TableSanction(), LireParametreCardinal(2), *this, EcrireDureeOrdre,
                                    "Impossible de changer la dur\xE9" "e Sanction", "TOrdreModifierDureeSanction");
}

void InitialiserOrdresSanction() {
  EnregistrerClassesOrdres<TOrdreModifierDureeSanction>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_OCTETS_SANCTION)
}

}  // namespace korvale
