#pragma once
// The staff-discipline relation (".RAD", class TNetRelationAgentDiscipline declared as a plain
// table, table code 96, counter word 98, from base files 9.0.0.0): one record per (staff member,
// discipline) pair, unique (key 2). Changed only through the three orders of
// domain/orders/KorOrdresRelationAgentDiscipline. A staff member's relations go with it when it
// is an inspector, a discipline's with the discipline (the hooks of KorAgent and KorDiscipline,
// filled here). A verification run deletes a relation whose staff member or discipline is gone.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationAgentDiscipline {
  int32_t Position;
  uint32_t Ident;
  uint32_t Agent;       // record number in ".AGE"
  uint32_t Discipline;  // record number in ".DSP"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationAgentDiscipline) == 16);

// Registers the table (after the staff and the disciplines), its orders and its hooks (start-up).
void InitialiserRelationAgentDiscipline();
#define ALIAS_RELATION_AGENT_DISCIPLINE(X, t)                                                           \
  X(t, Table, TableRelationAgentDiscipline, InitialiserRelationAgentDiscipline)                         \
  X(t, Courant, RelationAgentDisciplineCourante, TArticleRelationAgentDiscipline)                       \
  X(t, RechercherParIdent, RechercherRelationAgentDiscipline)                                           \
  X(t, DonnerIdent, DonnerNumeroRelationAgentDiscipline)                           /* ident, 0: none */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_AGENT_DISCIPLINE)

bool RechercherRelationAgentEtDiscipline(uint32_t agent, uint32_t discipline);  // record numbers
// "Ident = n;Agent = <surname>;Discipline = <label>;" (empty names for records that are gone).
std::string DonnerTexteTraceRelationAgentDiscipline(const TArticleRelationAgentDiscipline& relation);

// The walks: the step runs with the relation current and may delete it; true stops.
bool ParcourirDisciplinesDeAgent(uint32_t agent, const std::function<bool()>& traitement);
bool ParcourirAgentsDeDiscipline(uint32_t discipline, const std::function<bool()>& traitement);

// ---- Through the orders (true on success) ----
// Relates the staff member of ident `identAgent` to the disciplines of `identsDisciplines`.
bool CreerRelationsAgentDiscipline(uint32_t identAgent, const std::vector<uint32_t>& identsDisciplines);
bool SupprimerRelationAgentDisciplineCourante();
bool SupprimerTableauRelationsAgentDiscipline(const std::vector<uint32_t>& relations);  // record numbers
void SupprimerRelationsDeAgent(uint32_t agent);
void SupprimerRelationsDeDiscipline(uint32_t discipline);

}  // namespace korvale
