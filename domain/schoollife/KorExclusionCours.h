#pragma once
// The class exclusions (".EXC", table code 106, counter word 107, family 0x6F): a student sent out
// of class at one annual place of the time grid, one record per student and place, the attendance
// grid's record of an exclusion from a lesson (apart from the punishments). Each has its student
// event (KorEvenementEleve), made and deleted with it.
//
// Invariants:
//   1. One exclusion per student and place (key 2): a second creation fails, gives its ident back
//      and makes no second event.
//   2. The event of an exclusion is dated with the date and start time of its place and names the
//      connected teacher in teacher mode, else the teacher of the course at that place, else
//      reads "KorEvenementCoursDe" and the time.
//   3. When days stop being worked, 0x806F0202 deletes the exclusions (and events) that fall on
//      them or on holidays.
// Keys: 1 ident, 2 student then place, 3 file position. A teachers' file brings none. Main thread
// only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleExclusionCours {
  int32_t Position;
  uint32_t Ident;
  uint32_t Place;  // annual place of the grid
  uint32_t Eleve;  // ".ELE"
};
#pragma pack(pop)
static_assert(sizeof(TArticleExclusionCours) == 16);

void InitialiserExclusionCours();
#define ALIAS_EXCLUSION_COURS(X, t)                                                       \
  X(t, Table, TableExclusionCours, InitialiserExclusionCours)                             \
  X(t, RechercherParIdent, RechercherExclusionCours)                                      \
  X(t, RechercherParPosition, RechercherExclusionCoursParPosition)                        \
  X(t, Nombre, DonnerNombreExclusionCours)                                                \
  X(t, Supprimer, SupprimerExclusionCours)                                 /* 0x806F0300, the current exclusion with its event; false */ \
  X(t, SurIdent, SupprimerExclusionCoursDeIdent, SupprimerExclusionCours)                 \
  X(t, Parcourir, ParcourirExclusionsCours)                                               \
  X(t, Courant, ExclusionCoursCourante, TArticleExclusionCours)                           \
  X(t, Modifier, ModifierPlaceExclusionCours, Place, uint32_t)  /* 0x806F0201 */          \
  X(t, ModifierArticle, ModifierExclusionCours, TArticleExclusionCours)  /* 0x806F0200 */
KORVALE_DECLARER_ALIAS(ALIAS_EXCLUSION_COURS)

// 0x806F0100: answered with the success and the new ident; its event is made.
bool CreerExclusionCours(uint32_t eleve, uint32_t place);
void SupprimerExclusionsCoursJoursNonOuvres();  // 0x806F0202
bool ParcourirExclusionsCoursEleveCourant(const std::function<bool()>& traitement);
#define ALIAS_EXCLUSION_COURS_COMPTES(X, t)                                                                   \
  X(t, Compter, CompterExclusionsCoursEleveCourantEntreDates, uint32_t, ParcourirExclusionsCoursEleveCourant, \
    EstExclusionCoursEntreDates, TDateTime, TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_EXCLUSION_COURS_COMPTES)
// The course of the current exclusion's student that holds its place; 0 when none.
uint32_t DonnerCoursExclusionCours();

}  // namespace korvale
