#pragma once
// The substitute-course relations (".RCR", table code 70, counter word 71, class
// "TNetRelationCoursSubstitut" declared as a plain table, from base version 8.0.0.1): one record
// per (normal course, substitute course) pair (key 2), with the weeks the substitution holds.
// Changed through the orders of domain/orders/KorOrdresRelationCoursSubstitut.
//
// A relation whose normal or substitute course is gone is reported by the base's verification
// and deleted when it repairs. Walks keep the positions of the course table and this table; the
// course table stands on the relation's substitute course in each call. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationCoursSubstitut {
  int32_t Position;
  uint32_t Ident;
  uint32_t CoursNormal;     // ".COU"
  uint32_t CoursSubstitut;  // ".COU"
  TypeDomaineHebdomadaire Domaine;
  uint8_t Libre;
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationCoursSubstitut) == 24 && offsetof(TArticleRelationCoursSubstitut, Domaine) == 16);

void InitialiserRelationCoursSubstitut();
#define ALIAS_RELATION_COURS_SUBSTITUT(X, t)                                  \
  X(t, Table, TableRelationCoursSubstitut, InitialiserRelationCoursSubstitut) \
  X(t, RechercherParIdent, RechercherRelationCoursSubstitut)                  \
  X(t, DonnerIdent, DonnerIdentRelationCoursSubstitut)                        \
  X(t, Nombre, DonnerNombreRelationsCoursSubstitut)                           \
  X(t, Parcourir, ParcourirRelationsCoursSubstitut)                           \
  X(t, Courant, RelationCoursSubstitutCourante, TArticleRelationCoursSubstitut)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_COURS_SUBSTITUT)

bool RechercherRelationCoursSubstitutExacte(uint32_t normal, uint32_t substitut);
uint32_t DonnerCoursNormalDeCoursSubstitut(uint32_t substitut);  // 0: none
// "Ident = %d;CoursNormal = %s;CoursSubstitut = %s;Domaine = %s;"
std::string DonnerDescriptionRelationCoursSubstitut(const TArticleRelationCoursSubstitut& relation);

bool ParcourirRelationsCoursSubstitutDeCoursNormal(uint32_t cours, const std::function<bool()>& traitement,
                                                    const TypeDomaineHebdomadaire& domaine);
bool ParcourirRelationsCoursSubstitutDeCoursSubstitut(uint32_t cours, const std::function<bool()>& traitement,
                                                       const TypeDomaineHebdomadaire& domaine);

// ---- Through the orders ----
bool CreerRelationCoursSubstitut(uint32_t normal, uint32_t substitut, const TypeDomaineHebdomadaire& domaine);
bool ModifierDomaineRelationCoursSubstitut(const TypeDomaineHebdomadaire& domaine);  // the current one
bool SupprimerRelationCoursSubstitutCourante();
bool SupprimerRelationsCoursSubstitut(const std::vector<uint32_t>& relations);  // record numbers
// Every relation in which `cours` is the normal or the substitute course.
bool SupprimerRelationsCoursSubstitutDuCours(uint32_t cours);
// The weeks of `domaine` past `limite` that the normal (else the substitute) course holds leave
// every relation; one left without week is deleted.
void RetirerSemainesRelationsCoursSubstitut(int32_t limite, const TypeDomaineHebdomadaire& domaine);

}  // namespace korvale
