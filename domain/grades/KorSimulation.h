#pragma once
// Coefficient simulations (".SIM", table code 54, counter word 50, family 0x3B): named scenarios
// of subject coefficients, each belonging to a teacher or to nobody, attached to the classes it
// concerns through the class-simulation relation (KorRelationClasseSimulation.h). Key 2 (flag,
// teacher, label without case) is unique. Deleting a simulation deletes its coefficient records
// (by their simulation field's rule) and its class relations first, each announced. Deleting a
// teacher deletes his simulations (by their teacher field's rule). In a teachers' file, a simulation
// without teacher adds nothing, one with a flag and an ident the file's counter did not hand out
// is dropped, and the others are created for their teacher (or matched on key 2). No default
// rows. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSimulation {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<12> Libelle;
  uint8_t Reserve[3];
  uint32_t Professeur;  // ".PRO", 0: nobody
  uint8_t Drapeau;      // first segment of key 2; set by the clients
  uint8_t Reserve2[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSimulation) == 32 && offsetof(TArticleSimulation, Professeur) == 24 &&
              offsetof(TArticleSimulation, Drapeau) == 28);

// Registers the simulations and the class-simulation relation (start-up; teachers and classes
// first).
void InitialiserSimulation();
#define ALIAS_SIMULATION(X, t)                                                                      \
  X(t, Table, TableSimulation, InitialiserSimulation)                                               \
  X(t, ModifierDeIdent, ModifierLibelleSimulationDeNumero, Libelle, std::string_view)                \
  X(t, RechercherParIdent, PositionnerSimulationSurNumero)                                          \
  X(t, Modifier, ModifierLibelleSimulation, Libelle, std::string_view)  /* 0x803B0201: cut to 12 */ \
  X(t, Supprimer, SupprimerSimulation)                                  /* 0x803B0300; always False (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerSimulationDeNumero)                   /* True when found */       \
  X(t, SupprimerTous, SupprimerToutesSimulations, SupprimerSimulation)  /* 0x803B0301 */            \
  X(t, Parcourir, ParcourirSimulations)                                                             \
  X(t, Courant, SimulationCourante, TArticleSimulation)                                             \
  X(t, SurIdentArticle, ModifierSimulationDeNumero, ModifierSimulation, TArticleSimulation)          \
  X(t, ModifierArticle, ModifierSimulation, TArticleSimulation)         /* 0x803B0200 */
KORVALE_DECLARER_ALIAS(ALIAS_SIMULATION)

void InitialiserArticleSimulation(TArticleSimulation& article);
// 0x803B0100: `professeur` a teacher's record number or 0; the label cut to 12; the new
// simulation current. False for a teacher that does not exist or a duplicate of key 2.
bool CreerSimulation(uint32_t professeur, std::string_view libelle);
// The simulations of flag 0 of the current teacher, in label order.
bool ParcourirSimulationsDuProfesseur(const std::function<bool()>& traitement);

}  // namespace korvale
