#pragma once
// The family relations (".RFM", table code 41, class TNetRelationFamille declared as a plain
// table, counter word 65, from base files 9.0.0.0): each places one element, a teacher, a class
// or a student as the kind of its family says (KorFamille), in one sub-family (KorSousFamille).
//
// Invariants:
//   1. An element is in at most one sub-family of a family (key 2: family, element).
//   2. The element's table is always the one of its family's kind: 1 ".PRO", 2 ".CLA", 3 ".ELE".
//   3. A relation whose family, sub-family or element is gone is deleted by the base
//      verification; deleting a teacher, a class or a student deletes its relations.
// Changes go through the orders of domain/orders/KorOrdresRelationFamille (run on the server);
// the routines below build, run and free them. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationFamille {
  int32_t Position;
  uint32_t Ident;
  uint32_t Element;      // record number in the table of the family's kind
  uint32_t Famille;      // record number in ".FAM"
  uint32_t SousFamille;  // record number in ".SFM"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationFamille) == 20);

// Registers the table and its orders, and fills the element tables' deletion hooks (start-up;
// registers the families and sub-families first).
void InitialiserRelationFamille();
#define ALIAS_RELATION_FAMILLE(X, t)                              \
  X(t, Table, TableRelationFamille, InitialiserRelationFamille)   \
  X(t, Courant, RelationFamilleCourante, TArticleRelationFamille) \
  X(t, RechercherParIdent, PositionnerRelationFamilleSurNumero)   \
  X(t, DonnerIdent, DonnerNumeroRelationFamille)                 \
  X(t, CourantExiste, RelationFamilleCouranteExiste)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_FAMILLE)

// ---- Elements by kind ----
uint32_t DonnerReferenceElement(uint8_t genre, uint32_t ident);   // 0 for 0 or another kind
uint32_t DonnerNumeroElement(uint8_t genre, uint32_t element);    // ident; 0 for 0 or another kind
bool ExisteElement(uint8_t genre, uint32_t element);

// ---- Through the orders (true on success) ----
// The element (a record number of the sub-family's family's kind) placed in the sub-family;
// the table then positioned on the new relation.
bool CreerRelationFamille(uint32_t sousFamille, uint32_t element);
bool SupprimerRelationFamilleCourante();
// One array order for the listed record numbers; true at once for an empty list.
bool SupprimerTableauRelationsFamille(const TListeNumeros& liste);
// Every relation of element `element` (a record number of the table of `genre`) in a family of
// that kind: what a teacher's, class's or student's deletion runs.
void SupprimerRelationsFamilleDeElement(uint8_t genre, uint32_t element);
// Every relation of the family, or of the sub-family (deletion cascades).
void SupprimerRelationsDeFamille(uint32_t famille);
void SupprimerRelationsDeSousFamille(uint32_t sousFamille);

// ---- Reading ----
bool PositionnerRelationFamilleDeElement(uint32_t famille, uint32_t element);
// Walks with the relation current, in element order; the next one is found before the step.
bool ParcourirRelationsDeFamille(uint32_t famille, const std::function<bool()>& traitement);
bool ParcourirRelationsDeSousFamille(uint32_t sousFamille, const std::function<bool()>& traitement);
// The relations of `element` of the table of `genre` whose family has that kind.
bool ParcourirRelationsDeElement(uint8_t genre, uint32_t element, const std::function<bool()>& traitement);
bool FamilleARelation(uint32_t famille);
bool SousFamilleARelation(uint32_t sousFamille);
std::string DonnerNomFamilleRelationCourante();
std::string DonnerNomSousFamilleRelationCourante();
std::string DonnerNomElementRelationCourante();
// "Ident = n;Famille = x;SousFamille = y;Element = z;"
std::string DonnerTexteTraceRelationFamille();

}  // namespace korvale
