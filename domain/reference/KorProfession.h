#pragma once
// The guardians' professions (".PON", class TNetProfession, table "PROFESSION", from base files
// of version 10): a long label (40, unique whatever its case), a short label (10) and a SCONET
// code (2). Changed through the generated orders (module 76, OrdresKor_Profession.h), whose
// creation takes the long label and the code; a new base holds none. Deleting a profession
// deletes its pairs with situations first (KorRelationProfessionSituation.h) and clears it from
// the guardians that held it. One description with the other tables of labelled national codes
// (TableLibellesSconet.h). Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/reference/RoutinesLibellesSconet.h"

namespace korvale {

using TArticleProfession = TArticleLibellesSconet<2>;
inline constexpr uint32_t MODULE_PROFESSION = 76;

KORVALE_DECLARER_ROUTINES_LIBELLES_SCONET(Profession, Professions, TArticleProfession)
// The search by label of the national-system imports: the first profession at or after the
// label in label order, when its label is the same once both are normalised; 0 otherwise.
struct TProfession {
  static uint32_t RechercherParLibelle(std::string_view libelle) { return RechercherParLibelleProfession(libelle); }
};
inline uint32_t DonnerProfessionVide() { return 0; }
inline bool EstProfessionParDefaut() { return false; }
inline bool EstProfessionUtilisee() { return false; }
inline bool EstProfessionNonSupprimable() { return EstProfessionParDefaut() || EstProfessionUtilisee(); }

}  // namespace korvale
