#pragma once
// The orientation-level relation (".RON", table code 77, counter word 78, family 0x4E): which
// orientations are open to which level (".NIV"), with which nature (".NAT", 0 for none). A level
// holds an orientation once (key 2: level then orientation); key 3 is orientation then level.
//
// The family answers its default rows (none), the creation [level ident][orientation ident]
// [nature ident or 0] (false, nothing created, when the level or the orientation is unknown or
// a nature given is), the whole record (16 bytes) and the deletion. A deleted level or
// orientation takes its relations. A mono-file relation whose file record names level 0 or
// orientation 0 is not read; a teachers' file's relations are matched by ident only. Main
// thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationOrientationNiveau {
  int32_t Position;
  uint32_t Ident;
  uint32_t Niveau;       // ".NIV"
  uint32_t Orientation;  // ".ORI"
  uint32_t Nature;       // ".NAT", 0 for none
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationOrientationNiveau) == 20);

void InitialiserRelationOrientationNiveau();
#define ALIAS_RELATION_ORIENTATION_NIVEAU(X, t)                                     \
  X(t, Table, TableRelationOrientationNiveau, InitialiserRelationOrientationNiveau) \
  X(t, Supprimer, SupprimerRelationOrientationNiveauCourante)                        /* always false (a walk step) */ \
  X(t, Courant, RelationOrientationNiveauCourante, TArticleRelationOrientationNiveau) \
  X(t, Parcourir, ParcourirRelationsOrientationNiveau)                               /* every relation in record order */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_ORIENTATION_NIVEAU)

// Record numbers; false, nothing created, when the orientation or the level is absent or the
// nature is given and absent, or when the pair exists. The new relation current.
bool CreerRelationOrientationNiveau(uint32_t orientation, uint32_t niveau, uint32_t nature);
// Creates the relation of that level and orientation, or sets its nature when it differs.
bool AffecterRelationOrientationNiveau(uint32_t orientation, uint32_t niveau, uint32_t nature);
bool RechercherRelationOrientationNiveau(uint32_t orientation, uint32_t niveau);  // key 2
bool RechercherRelationDuNiveauCourant(uint32_t orientation);
// The relations of an orientation, deleted (its deletion's cascade).
void SupprimerRelationsDeLOrientation(uint32_t orientation);

// Walks (positions kept; the last answer, false when never true): the current level's
// orientations (the orientation table on each); the current orientation's levels (the level
// table on each).
bool ParcourirOrientationsDuNiveau(const std::function<bool()>& traitement);
bool ParcourirNiveauxDeLOrientation(const std::function<bool()>& traitement);
// The orientation table on the orientation of the n-th (from 1) relation of the current level.
bool PositionnerNiemeOrientationDuNiveau(uint32_t n);
// A student of a class of the current level, over the selected period, has an orientation
// record of the current relation's orientation.
bool EstRelationOrientationNiveauUtilisee();

}  // namespace korvale
