#pragma once
// The level and subject-family relation (".RNM", table code 20, family 0x19, counter word 17):
// which subject families are taught at which level, in an order proper to each level, with a
// display flag. The table file holds ident, level and family only (12 bytes); the mono-file
// section also the order and the flag (20 bytes), so a relation read from a table file has order 0
// and is shown.
//
// Invariants: a level carries a family at most once (key 2). A new relation takes as its order
// the number of shown families of its level. Services keep the relation in step: a service with a
// class relates its class's level to its subject's family; deleting the last service of that level
// and family deletes the relation. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationNiveauMetaMatiere {
  int32_t Position;
  uint32_t Ident;
  uint32_t Niveau;       // ".NIV"
  uint32_t MetaMatiere;  // ".MTM"
  uint32_t Ordre;        // rank of the family within the level, from 0
  uint8_t Affichage;     // 1 shown, 0 hidden from the level's walks
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationNiveauMetaMatiere) == 24 &&
              offsetof(TArticleRelationNiveauMetaMatiere, Affichage) == 20);

// Registers the table and its requests (start-up; levels and families first) and fills the
// services', families' and levels' hooks.
void InitialiserRelationNiveauMetaMatiere();
#define ALIAS_RELATION_NIVEAU_META_MATIERE(X, t)                                    \
  X(t, Table, TableRelationNiveauMetaMatiere, InitialiserRelationNiveauMetaMatiere) \
  X(t, Supprimer, SupprimerRelationNiveauMetaMatiere)                                /* the current relation; always false */ \
  X(t, Courant, RelationNiveauMetaMatiereCourante, TArticleRelationNiveauMetaMatiere)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_NIVEAU_META_MATIERE)
void InitialiserArticleRelationNiveauMetaMatiere(TArticleRelationNiveauMetaMatiere& article);

// 0x80190100: the family related to the level; false when either is missing or the pair exists.
// Answers the request with the ident. The new relation current.
bool CreerRelationNiveauMetaMatiere(uint32_t niveau, uint32_t metaMatiere);
bool RechercherRelationNiveauMetaMatiere(uint32_t niveau, uint32_t metaMatiere);  // key 2, current
// The relation of the level of service `service`'s class and the family of its subject, made
// current; false for a service without class.
bool PositionnerRelationDuService(uint32_t service);
// A service's deletion: the relation of its class's level and its subject's family goes when no
// other service of that level and family remains.
void SupprimerRelationNiveauMetaMatiereDuService(uint32_t service);
// The shown families of a level in order, the family table on each; the families of a level.
bool ParcourirMetaMatieresDeNiveau(uint32_t niveau, const std::function<bool()>& traitement);
bool ParcourirNiveauxDeMetaMatiere(uint32_t metaMatiere, const std::function<bool()>& traitement);
uint32_t CompterMetaMatieresDeNiveau(uint32_t niveau);
std::vector<uint32_t> DonnerMetaMatieresDeNiveau(uint32_t niveau);  // record numbers, sorted
// 0x80190201, 0x80190202: the order or the display flag of the current relation, written,
// announced and signalled like every field change.
bool ModifierOrdreRelationNiveauMetaMatiere(uint32_t ordre);
bool ModifierAffichageRelationNiveauMetaMatiere(uint8_t affichage);

}  // namespace korvale
