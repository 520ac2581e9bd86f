#pragma once
// Class-simulation relations (".RCS", table code 56, counter word 52, family 0x3D): the classes
// a coefficient simulation concerns, a class at most once per simulation (keys 2 and 3). A
// class's deletion deletes its relations. In a teachers' file only the relations whose
// simulation is known and has a teacher are created. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationClasseSimulation {
  int32_t Position;
  uint32_t Ident;
  uint32_t Simulation;  // ".SIM"
  uint32_t Classe;      // ".CLA"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationClasseSimulation) == 16);

void InitialiserRelationClasseSimulation();  // start-up (through InitialiserSimulation)
#define ALIAS_RELATION_CLASSE_SIMULATION(X, t)                           \
  X(t, Table, TableRelationClasseSimulation, InitialiserSimulation)      \
  X(t, RechercherParIdent, PositionnerRelationClasseSimulationSurNumero) \
  X(t, Supprimer, SupprimerRelationClasseSimulation)                      /* 0x803D0300; always False (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerRelationClasseSimulationDeNumero)      \
  X(t, Courant, RelationClasseSimulationCourante, TArticleRelationClasseSimulation) \
  X(t, SurIdentArticle, ModifierRelationClasseSimulationDeNumero, ModifierRelationClasseSimulation, TArticleRelationClasseSimulation) \
  X(t, ModifierArticle, ModifierRelationClasseSimulation, TArticleRelationClasseSimulation)  /* 0x803D0200 */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_CLASSE_SIMULATION)

void InitialiserArticleRelationClasseSimulation(TArticleRelationClasseSimulation& article);
// 0x803D0100 (record numbers): both must exist; the new relation current.
bool CreerRelationClasseSimulation(uint32_t classe, uint32_t simulation);
// The relations of the current class (key 2), the simulation table on each one's simulation.
bool ParcourirSimulationsDeClasse(const std::function<bool()>& traitement);
// The relations of the current simulation (key 3), the class table on each one's class.
bool ParcourirClassesDeSimulation(const std::function<bool()>& traitement);

}  // namespace korvale
