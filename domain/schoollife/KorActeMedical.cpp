#include "domain/schoollife/KorActeMedical.h"

#include "domain/orders/OrdresKor_ActeMedical.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_medicaux::DESCRIPTION<TEntiteActeMedical>));

KORVALE_DEFINIR_ROUTINES_LIBELLE_MEDICAL(ActeMedical, ActesMedicals)

}  // namespace korvale
