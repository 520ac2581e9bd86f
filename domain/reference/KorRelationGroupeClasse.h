#pragma once
// The group-class relation (".RGC", table code 49, family 0x36, counter word 45): the classes a
// group belongs to while it has no student. Once students are put into the group, its classes
// follow from their memberships and its links here are removed (on each membership, and for
// every group with students after each load).
//
// Invariant: one link per (group, class) pair (key 2). Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationGroupeClasse {
  int32_t Position;
  uint32_t Ident;
  uint32_t Groupe;  // ".GRO"
  uint32_t Classe;  // ".CLA"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationGroupeClasse) == 16);

void InitialiserRelationGroupeClasse();
#define ALIAS_RELATION_GROUPE_CLASSE(X, t)                                \
  X(t, Table, TableRelationGroupeClasse, InitialiserRelationGroupeClasse) \
  X(t, Supprimer, SupprimerRelationGroupeClasse)                           /* 0x80360300, the current link; false */ \
  X(t, SupprimerDeIdent, SupprimerRelationGroupeClasseDeNumero)           \
  X(t, Courant, RelationGroupeClasseCourante, TArticleRelationGroupeClasse)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_GROUPE_CLASSE)

// 0x80360100 (record numbers): false when the group or the class is missing or the link exists.
bool CreerRelationGroupeClasse(uint32_t classe, uint32_t groupe);
void SupprimerRelationGroupeClasseDe(uint32_t classe, uint32_t groupe);
// The group's classes (key 2), the class table on each; the class's groups (key 3).
bool ParcourirClassesDeGroupe(uint32_t groupe, const std::function<bool()>& traitement);
bool ParcourirGroupesDeClasse(uint32_t classe, const std::function<bool()>& traitement);
// Adds the group's declared classes to `classes`, kept sorted and without repeats.
void AjouterClassesDeGroupe(uint32_t groupe, std::vector<uint32_t>& classes);
// Every group with a student over the school year loses its links.
void SupprimerRelationsGroupeClasseDesGroupesPeuples();

}  // namespace korvale
