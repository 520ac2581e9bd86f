#pragma once
// The generated orders of KorProfession.h: the entity's description for the order templates
// (domain/orders/OrdresEntite.h) and its classes under their wire names.
#include "domain/reference/KorProfession.h"
#include "domain/reference/TableLibellesSconet.h"

namespace korvale {

KORVALE_ENTITE_LIBELLES_SCONET_AVEC(Profession, Professions, TArticleProfession, ".PON", "PROFESSION", "TNetProfession", MODULE_PROFESSION,
                                    libelles_sconet::PARAMETRES_CREATION_CODE, static void MettreAJourDependants(uint32_t numero, uint8_t genre);)

}  // namespace korvale
