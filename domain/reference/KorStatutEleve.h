#pragma once
// The student statuses (".STE", class TNetStatutEleve, table "STATUTELEVE", from base files of
// version 10): a long label (40, unique whatever its case), a short label (10) and a SCONET code
// (2). A student refers to statuses in its two years' schooling. Changed through the generated
// orders (module 155, OrdresKor_StatutEleve.h); a new base holds none. Deleting a status clears
// it from the students that held it. One description with the other tables of labelled
// national codes (TableLibellesSconet.h). Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/reference/RoutinesLibellesSconet.h"

namespace korvale {

using TArticleStatutEleve = TArticleLibellesSconet<2>;
inline constexpr uint32_t MODULE_STATUT_ELEVE = 155;

KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(StatutEleve, StatutsEleve, TArticleStatutEleve)
// Some student refers to the current status (either year).
bool EstStatutEleveCourantUtilise();

}  // namespace korvale
