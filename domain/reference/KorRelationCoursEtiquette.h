#pragma once
// The course-label relations (class table ".RCL", "RELATIONCOURSETIQUETTE", class
// TNetRelationCoursEtiquette, from base files 10.0.0.0): a label of KorEtiquetteCours attached
// to a course (KorCours) for one week of the school year, in the numbering of the course's
// weekly domain. The table numbers its records itself.
//
// Invariants:
//   1. A course carries at most one label in a week (key 3); a (course, label, week) triple is
//      held once (keys 3 and 5).
//   2. A relation's course and label exist: the base's verification reports a relation that
//      lost either (course or label 0 included) and, when it repairs, deletes it through its
//      deletion order. A course's deletion order deletes its relations; removing weeks from
//      courses deletes the relations of those weeks; deleting a label deletes its relations.
// Changes go through the generated orders of domain/orders/OrdresKor_RelationCoursEtiquette
// (coded results of module 158). The course table's week status text shows the label of the
// course for the week. Walks keep the table's position. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationCoursEtiquette {
  int32_t Position;
  uint32_t Ident;
  uint32_t Cours;      // ".COU"
  uint32_t Etiquette;  // ".ECO"
  uint32_t Semaine;    // a week of the course's weekly domain
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationCoursEtiquette) == 20 && offsetof(TArticleRelationCoursEtiquette, Semaine) == 16);

inline constexpr uint32_t MODULE_RELATION_COURS_ETIQUETTE = 158;

// Registers the label table, this table and their orders (start-up), and fills the course
// table's hooks (the week's label, the deletion's clean-up).
void InitialiserRelationCoursEtiquette();
#define ALIAS_RELATION_COURS_ETIQUETTE(X, t)                                                       \
  X(t, Table, TableRelationCoursEtiquette, InitialiserRelationCoursEtiquette)                      \
  X(t, InitialiserArticle, InitialiserArticleRelationCoursEtiquette)                               \
  X(t, RechercherParIdent, RechercherRelationCoursEtiquette)                                       \
  X(t, Nombre, DonnerNombreRelationsCoursEtiquette)                                                \
  X(t, Courant, RelationCoursEtiquetteCourante, TArticleRelationCoursEtiquette)                    \
  X(t, NumerosPar, DonnerRelationsCoursEtiquetteDeCours, CLE_COURS_ETIQUETTE_SEMAINE, Cours, uint32_t)  /* The course's relations in walk order. */ \
  X(t, OrdreForce, SupprimerRelationCoursEtiquetteCourante, TOrdreSupprimerRelationCoursEtiquette)  \
  X(t, ParcourirDe, ParcourirRelationsCoursEtiquetteDeCours, DonnerRelationsCoursEtiquetteDeCours, uint32_t)  /* The course's relations, each current in turn, in key 2 order (label, then week); the call may delete the current one; stops at the first true, which it answers. */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_COURS_ETIQUETTE)

bool RechercherRelationCoursEtiquetteExacte(uint32_t cours, uint32_t etiquette, uint32_t semaine);
bool PositionnerRelationCoursEtiquetteCoursSemaine(uint32_t cours, uint32_t semaine);
// The relation of the course in the week (0 when either is 0 or none holds); the cursor is kept.
uint32_t DonnerRelationCoursEtiquetteDeCoursSemaine(uint32_t cours, uint32_t semaine);
// The label text of a relation, empty when there is none; the cursor is kept.
std::string DonnerLibelleRelationCoursEtiquette(uint32_t relation);
// "Ident = i;Cours = c;Etiquette = e;" of the current relation (record numbers).
std::string DonnerDescriptionRelationCoursEtiquette();

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The new relation is current when true.
bool CreerRelationCoursEtiquette(uint32_t cours, uint32_t etiquette, uint32_t semaine, uint8_t genre = 0,
                                 IPtr<IResultatParCode>* resultat = nullptr);
// Record numbers, in one array order; on return `relations` holds those that failed.
bool SupprimerTableauRelationsCoursEtiquette(std::vector<uint32_t>& relations, uint8_t genre = 0,
                                             IPtr<IResultatParCode>* resultat = nullptr);
// The relations of the course on which the course table stands, in one array order; false when
// it has none.
bool SupprimerRelationsCoursEtiquetteDuCours();
// Weeks taken away from courses: every relation whose week is one of the weeks of `domaine`
// that its course holds (less what `limite` keeps, as DonnerSemainesCoursHorsLimite says) goes,
// in one array order; nothing is sent when none does.
void SupprimerRelationsCoursEtiquetteDeSemaines(int32_t limite, const TypeDomaineHebdomadaire& domaine);

}  // namespace korvale
