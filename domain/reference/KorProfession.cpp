/*
 * Checks the professions' table description at compile time, generates its routines from the
 * shared macro, and removes a profession's pairs with situations as dependants.
 */
#include "domain/reference/KorProfession.h"

#include "domain/orders/OrdresKor_Profession.h"
#include "domain/reference/KorRelationProfessionSituation.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteProfession>));

KORVALE_DEFINIR_ROUTINES_LIBELLES_SCONET(Profession, Professions)

void TEntiteProfession::MettreAJourDependants(uint32_t numero, uint8_t genre) { SupprimerRelationsDeProfession(numero, genre); }

}  // namespace korvale
