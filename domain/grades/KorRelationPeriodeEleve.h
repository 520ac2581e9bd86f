#pragma once
// The period-student relations (class table ".RPE", "RELATIONPERIODEELEVE", class
// TNetRelationPeriodeEleve, counter word 152, from base files 10.0.0.0): for one student and
// one period, the mention the class council gave (KorMention, 0 = none) and its comment.
//
// Invariants:
//   1. One relation per student and period (key 3).
//   2. A relation's period and student exist: the base verification deletes a relation that
//      lost either, through its deletion order.
// Changes go through the generated orders of domain/orders/OrdresKor_RelationPeriodeEleve
// (coded results of module 161). Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationPeriodeEleve {
  int32_t Position;
  uint32_t Ident;
  uint32_t Periode;  // record number in ".PER"
  uint32_t Eleve;    // record number in ".ELE"
  uint32_t Mention;  // record number in ".MET"; 0 = none
  TTexteCourt<255> Commentaire;
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationPeriodeEleve) == 276);

inline constexpr uint32_t MODULE_RELATION_PERIODE_ELEVE = 161;

// Registers the table and its orders (start-up; registers the mentions first).
void InitialiserRelationPeriodeEleve();
#define ALIAS_RELATION_PERIODE_ELEVE(X, t)                                             \
  X(t, Table, TableRelationPeriodeEleve, InitialiserRelationPeriodeEleve)              \
  X(t, Courant, RelationPeriodeEleveCourante, TArticleRelationPeriodeEleve)            \
  X(t, OrdreForce, SupprimerRelationPeriodeEleve, TOrdreSupprimerRelationPeriodeEleve)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_PERIODE_ELEVE)

bool PositionnerRelationPeriodeEleveSurElevePeriode(uint32_t eleve, uint32_t periode);
// The record numbers of the relations that give `mention`, in record order.
std::vector<uint32_t> DonnerRelationsDeMention(uint32_t mention);
// "RelationPeriodeEleve :N°n;Position = p;Ident = i;Periode = x;Eleve = y;Mention = z;" with
// record numbers, or idents when asked.
std::string DonnerTexteTraceRelationPeriodeEleve(bool idents = false);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// Positions the table on the new relation.
bool CreerRelationPeriodeEleve(uint32_t eleve, uint32_t periode, uint32_t mention, uint8_t genre,
                               IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierMentionRelationPeriodeEleve(uint32_t mention, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierCommentaireRelationPeriodeEleve(std::string_view commentaire, uint8_t genre,
                                             IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
