#pragma once
// Coefficients (".COE", table code 55, counter word 51, family 0x3C): the weight of a subject in
// the averages of a class for a period, in a coefficient set (KorJeuCoefficient.h, 0: the
// standard set) or in a teacher's simulation (KorSimulation.h). 1.00 (256) is the default and is
// the absence of a record: setting 1.00 deletes the record, and nothing creates one.
//
// Rules of the table:
// - Periods are stored normalised: the six standard periods (record numbers 1 to 6) all become
//   1, so a coefficient is common to the standard periods or belongs to one free period.
// - Key 2 (subject, simulation, set, class, period) is unique; key 8 is the file position and
//   key 9 (period, class) comes after it (`ClePosition` 8).
// - A creation checks every reference it is given (the subject must exist; any other non-zero
//   record must exist): otherwise nothing is written and the answer carries failure.
// - The lookup of a service's coefficient (`RechercherCoefficientDuService`) works on the
//   service the current one is linked to when it has a link; a class service reads key 5; a
//   group service (no class) finds a record only when each of its class parts has one and they
//   all give the same value (each part's record is of its own class, so they are never one
//   record). Setting a service's coefficient writes the record that lookup reads (the linked
//   service's; each class part's for a group service), so what is set is what is found.
// - The deletions of a class (and its history), a subject, a simulation, a set and a free
//   period take their coefficients, each announced.
// - In a teachers' file only the coefficients of the connected teacher's simulations are
//   created (the file's ident standing for the new one); any other coefficient is ignored, so a
//   file never writes another teacher's data or the school's coefficients.
// - The services' request 0x8031020A (a period description, then services) sets the general
//   coefficient of each listed service: a main service through this table, a sub-service
//   through its period-service records.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "domain/reference/KorPeriode.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

inline constexpr uint16_t COEFFICIENT_PAR_DEFAUT = 256;  // 1.00

#pragma pack(push, 1)
struct TArticleCoefficient {
  int32_t Position;
  uint32_t Ident;
  uint32_t Matiere;     // ".MAT"
  uint32_t Simulation;  // ".SIM", 0: none
  uint32_t Jeu;         // ".JEU", 0: the standard set
  uint32_t Classe;      // ".CLA", 0: none
  uint32_t Periode;     // ".PER", normalised (1: the standard periods)
  uint16_t Coefficient;  // grade word, 256 = 1.00
};
#pragma pack(pop)
static_assert(sizeof(TArticleCoefficient) == 30 && offsetof(TArticleCoefficient, Periode) == 24 &&
              offsetof(TArticleCoefficient, Coefficient) == 28);

// What the coefficients ask of tables built later.
struct TCrochetsCoefficient {
  // Whether free period `periode` is a mock-exam period of level `niveau` (the mock-exam
  // relations); absent: no free period concerns a level.
  TCrochetUnique<bool(uint32_t periode, uint32_t niveau)> PeriodeExamenBlancDuNiveau{
      "TCrochetsCoefficient::PeriodeExamenBlancDuNiveau"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsCoefficient, CrochetsCoefficient)

// Registers the coefficients, the coefficient sets and the students' sets, the services'
// request 0x8031020A and the hooks they fill (start-up; classes, subjects, periods, students,
// services and simulations first).
void InitialiserCoefficient();
#define ALIAS_COEFFICIENT(X, t)                                                                                  \
  X(t, Table, TableCoefficient, InitialiserCoefficient)                                                          \
  X(t, RechercherParIdent, RechercherCoefficient)                   /* key 1 */                                  \
  X(t, Modifier, ModifierValeurCoefficient, Coefficient, uint16_t)  /* 0x803C0201, the current record */         \
  X(t, Supprimer, SupprimerCoefficient)                             /* 0x803C0300; always False (a walk step) */ \
  X(t, Courant, CoefficientCourant, TArticleCoefficient)                                                         \
  X(t, ModifierArticle, ModifierCoefficient, TArticleCoefficient)  /* 0x803C0200 */
KORVALE_DECLARER_ALIAS(ALIAS_COEFFICIENT)

void InitialiserArticleCoefficient(TArticleCoefficient& article);  // zeros, coefficient 256
// 0x803C0100 (record numbers, 0: none; the subject required): the period normalised; the new
// record current. False when a reference names nothing or key 2 is taken.
bool CreerCoefficient(uint32_t matiere, uint32_t simulation, uint32_t jeu, uint32_t periode, uint16_t coefficient,
                      uint32_t classe);

// The coefficient of the current service (the services' table) in simulation `simulation` (0:
// none) or set `jeu` (0: the standard set) for `periode`: true with the record current; false
// when the default 1.00 applies. The service table's position is kept.
bool RechercherCoefficientDuService(uint32_t simulation, uint32_t jeu, uint32_t periode);
// The coefficient of service `service` in set `jeu` for `periode` (1.00 when none).
uint16_t DonnerCoefficientDuService(uint32_t service, uint32_t jeu, uint32_t periode);
// Sets the current service's coefficient in set `jeu` for the selected period (1.00 deletes).
void DefinirCoefficientDuService(uint32_t jeu, uint16_t valeur);
// The same for service `service` and period `periode`.
void FixerCoefficientDuService(uint32_t service, uint32_t jeu, uint32_t periode, uint16_t valeur);

// A standard period, or a free period that is a mock-exam period of the class's level.
bool PeriodeConcerneNiveauDeClasse(uint32_t periode, uint32_t classe);
// The general-average coefficient of service `service` (record number) for period `periode`: a
// group service's class parts each; a class service when the period concerns its class.
void ModifierCoefficientGeneralService(uint32_t service, uint16_t coefficient, const TDescriptionPeriode& periode);
// 0x8031020A: each listed service (main: above; sub-service: its period-service coefficient)
// when the period exists; the list keeps the services treated and is answered.
void ModifierCoefficientGeneralServices(TListeNumeros& liste, uint16_t coefficient, const TDescriptionPeriode& periode);

// ---- Walks (the records of the current record of the other table; the callback may delete) ----
bool ParcourirCoefficientsDeClasse(const std::function<bool()>& traitement);      // key 6
bool ParcourirCoefficientsDeMatiere(const std::function<bool()>& traitement);     // key 2
bool ParcourirCoefficientsDeSimulation(const std::function<bool()>& traitement);  // key 4
bool ParcourirCoefficientsDuJeu(const std::function<bool()>& traitement);         // key 7
bool ParcourirCoefficientsDePeriode(const std::function<bool()>& traitement);     // key 9
// The deletion cascades (record numbers; 0 deletes nothing).
void SupprimerCoefficientsDeClasse(uint32_t classe);
void SupprimerCoefficientsDeMatiere(uint32_t matiere);
void SupprimerCoefficientsDeSimulation(uint32_t simulation);
void SupprimerCoefficientsDuJeu(uint32_t jeu);
void SupprimerCoefficientsDePeriode(uint32_t periode);

}  // namespace korvale
