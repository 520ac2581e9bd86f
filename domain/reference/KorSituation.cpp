/*
 * Defines the employment-situation table's routines from the description it shares with the
 * labelled-code tables, and removes a situation's profession relations as its dependants step.
 */
#include "domain/reference/KorSituation.h"

#include "domain/orders/OrdresKor_Situation.h"
#include "domain/reference/KorRelationProfessionSituation.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteSituation>));

KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET(Situation, Situations)

void TEntiteSituation::MettreAJourDependants(uint32_t numero, uint8_t genre) { SupprimerRelationsDeSituation(numero, genre); }

}  // namespace korvale
