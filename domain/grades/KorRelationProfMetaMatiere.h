#pragma once
// The teacher statistics (".RPM", table code 22, counter word 19, family 0x1B): per teacher,
// subject family and level (key 2, unique), the sums over the teacher's graded assignments of
// coefficient x average, coefficient x mean gap above, coefficient x mean gap below, and of the
// coefficients (grade sum words, `TCumulNotes`, products by `MultiplierNotes`).
//
// What is particular to the table:
// - An assignment counts in the record of its first live service (its teacher, the subject
//   family of the service's subject, the service's level); only while its average is a real
//   grade. `ModifierResultatsDevoir` replaces its contribution when its statistics or its
//   coefficient change; a sum that would go below 0 stays at 0. When its first service is
//   deleted and it stays (it has other services), or a relation's service changes so that
//   another service comes first (the relations' 0x0203, a service's assignments moved to its
//   sub-service, a main service's relation left to its sub-services by the regrouping), its
//   contribution moves to the record of its new first live service (the assignments' unit runs
//   `ModifierResultats` around the relation's deletion or change), so the records stay what a
//   rebuild makes them; an assignment deleted takes its contribution out first (the
//   assignments' deletion cascade).
// - The rebuild of a teacher adds each of the teacher's assignments once, and only into the
//   teacher's own records (an assignment whose first service is another teacher's counts
//   there), so rebuilding every teacher in turn counts each assignment once.
// - The rebuild of every teacher walks the teacher records (a deleted teacher leaves a gap in
//   the record numbers); it runs after a load that raised the counter.
// - A mono-file record naming an unknown teacher, family or level is dropped; in a teacher's
//   file the record is created with zero sums (the file's ident standing for it), an existing
//   one is left and given no correspondence.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationProfMetaMatiere {
  int32_t Position;
  uint32_t Ident;
  uint32_t Professeur;   // ".PRO"
  uint32_t MetaMatiere;  // ".MTM"
  uint32_t Niveau;       // ".NIV"
  int32_t SommeMoyennes;
  int32_t SommeEcartsDessus;
  int32_t SommeEcartsDessous;
  int32_t SommeCoefficients;
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationProfMetaMatiere) == 36 &&
              offsetof(TArticleRelationProfMetaMatiere, SommeMoyennes) == 20 &&
              offsetof(TArticleRelationProfMetaMatiere, SommeCoefficients) == 32);

// Registers the table and fills the assignments', services' and classes' statistics hooks
// (start-up; before the assignments).
void InitialiserRelationProfMetaMatiere();
#define ALIAS_RELATION_PROF_META_MATIERE(X, t)                                                        \
  X(t, Table, TableRelationProfMetaMatiere, InitialiserRelationProfMetaMatiere)                       \
  X(t, Supprimer, SupprimerStatistiqueProfesseur)                                /* 0x0300; false */  \
  X(t, Courant, StatistiqueProfesseurCourante, TArticleRelationProfMetaMatiere)                       \
  X(t, ModifierArticle, ModifierStatistiqueProfesseur, TArticleRelationProfMetaMatiere)  /* 0x0200 */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_PROF_META_MATIERE)

// 0x801B0100 (record numbers): false when one is missing or the triple exists.
bool CreerStatistiqueProfesseur(uint32_t professeur, uint32_t metaMatiere, uint32_t niveau);
bool PositionnerStatistiqueProfesseur(uint32_t professeur, uint32_t metaMatiere, uint32_t niveau);
// The record of a service (its teacher, its subject's family, its level); created when missing
// and `creer`.
bool PositionnerStatistiqueDuService(uint32_t service, bool creer);
// A service being deleted (its assignments already gone): the record of its teacher, family and
// level goes unless another live service of that teacher has the same family and level; the
// teacher's other records stay as they are.
void SupprimerStatistiqueDuService(uint32_t service);
// The record of the assignment's first live service.
bool PositionnerStatistiqueDuDevoir(uint32_t devoir, bool creer);
// The teacher's records in family order, each current in turn, until `traitement` answers true.
bool ParcourirStatistiquesDuProfesseur(uint32_t professeur, const std::function<bool()>& traitement);

// The contribution of an assignment changed from (average, gaps) `avant` with coefficient
// `coefAvant` to `apres` with `coefApres` (a code average contributes nothing); the record is
// created when missing for a statistics change (equal coefficients).
void ModifierResultatsDevoir(uint32_t devoir, const int16_t avant[3], const int16_t apres[3], uint16_t coefAvant,
                             uint16_t coefApres);
// The assignment's contribution added to its record (created when missing).
void AjouterResultatsDevoir(uint32_t devoir);
// The teacher's records deleted and made again from the assignments of the teacher's services
// (a service without assignments gets no record).
void ReconstruireStatistiquesProfesseur(uint32_t professeur);
void ReconstruireStatistiques();

}  // namespace korvale
