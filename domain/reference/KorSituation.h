#pragma once
// The guardians' employment situations (".SIT", class TNetSituation; TNetSituation9_0_0 for base
// files older than 10.0.0, whose 52-byte records hold the short label before the long one and
// no code): a long label (40, unique whatever its case), a short label (10) and a SCONET code
// (1). Changed through the generated orders (module 75, OrdresKor_Situation.h), whose creation
// takes the long and the short label; a new base holds none. Deleting a situation deletes its
// pairs with professions first and clears it from the guardians that held it. One description
// with the other tables of labelled national codes (TableLibellesSconet.h). Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/reference/RoutinesLibellesSconet.h"

namespace korvale {

using TArticleSituation = TArticleLibellesSconet<1>;
inline constexpr uint32_t MODULE_SITUATION = 75;

KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(Situation, Situations, TArticleSituation)
// The search by label of the imports (see TProfession).
struct TSituation {
  static uint32_t RechercherParLibelle(std::string_view libelle) { return RechercherParLibelleSituation(libelle); }
};
inline uint32_t DonnerSituationVide() { return 0; }
inline bool EstSituationParDefaut() { return false; }
inline bool EstSituationUtilisee() { return false; }
inline bool EstSituationNonSupprimable() { return EstSituationParDefaut() || EstSituationUtilisee(); }

}  // namespace korvale
