#pragma once
// The bonus and malus points of a student in a service for one period (".RES", table code 46,
// family 0x33, counter word 42): each record links a student to a period-service record (one
// service in one period) with its points, a grade word (256 = 1.00) whose bit 15 takes them off
// the average (malus) instead of adding them (bonus); 0 and 0xFFFE are no points.
//
// Invariants: one record per student and period-service record (key 2); a record never holds
// "no points" (setting them deletes it); points read from a mono-file are capped at 20.00.
// The period-service records belong to another unit: they are reached through
// `CrochetsRelationEleveService()`; absent, a service has no period records and no points.
// Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

class TFlux;

#pragma pack(push, 1)
struct TArticleRelationEleveService {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;                   // ".ELE"
  uint32_t RelationPeriodeService;  // ".RPS"
  uint16_t Bonus;
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationEleveService) == 20 && offsetof(TArticleRelationEleveService, Bonus) == 16);

inline constexpr uint16_t BONUS_MAXIMUM = 5120;  // 20.00

struct TCrochetsRelationEleveService {
  // The period-service record of a service for a period (0: none); whether it takes bonus and
  // malus points into account.
  TCrochetUnique<uint32_t(uint32_t service, uint32_t periode)> RelationPeriodeServicePourService{"TCrochetsRelationEleveService::RelationPeriodeServicePourService"};
  TCrochetUnique<bool(uint32_t relationPeriodeService)> PrendreEnCompteBonus{"TCrochetsRelationEleveService::PrendreEnCompteBonus"};
  // The service and the period (its number: 1 to 3 trimesters, 4 and 5 semesters, 6 the year)
  // of a period-service record.
  TCrochetUnique<uint32_t(uint32_t relationPeriodeService)> ServiceDeRelationPeriodeService,
      PeriodeDeRelationPeriodeService;
};
KORVALE_DECLARER_CROCHETS(TCrochetsRelationEleveService, CrochetsRelationEleveService)

// Registers the table and its requests (start-up; the students first) and the students' deletion step.
void InitialiserRelationEleveService();
#define ALIAS_RELATION_ELEVE_SERVICE(X, t)                                \
  X(t, Table, TableRelationEleveService, InitialiserRelationEleveService) \
  X(t, Courant, RelationEleveServiceCourante, TArticleRelationEleveService) \
  X(t, Modifier, ModifierBonusRelationEleveService, Bonus, uint16_t)  /* 0x80330201: the current record's points. */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_ELEVE_SERVICE)

// 0x80330100: false when the student or the period-service record is missing or the pair exists.
bool CreerRelationEleveService(uint32_t eleve, uint32_t relationPeriodeService, uint16_t bonus);
// The points of student `eleve` in service `service` for period `periode`: set (created when
// needed), or the record deleted for 0 and 0xFFFE. True when something changed.
bool DefinirBonusEleveServicePeriode(uint32_t eleve, uint32_t service, uint16_t bonus, uint32_t periode);
// The points counted for the period: 0 for period 0, a sub-service, a linked service, a service
// without record for the period, or one that does not count them (unless `forcer`).
uint16_t DonnerBonusEleveService(uint32_t eleve, uint32_t service, uint32_t periode, bool forcer);
// The current record follows its class's new period division (1 trimesters, 2 semesters,
// 3 continuous): moved to the matching period, copied to the periods that a longer one covers,
// deleted for a period the division no longer has. A class's notation change runs it on each
// record of its students.
void ConvertirBonusSelonDecoupage(uint8_t decoupage);
// Deletes the points that hang on period-service record `relationPeriodeService` (its deletion).
void SupprimerRelationsEleveDeRelationPeriodeService(uint32_t relationPeriodeService);
// A teacher's file read into the base (the mono-file reader in teacher-file mode): its points
// on the services the merging teacher teaches, in periods whose grade entry is open, for
// students the base holds, are created, or replace the points of the same student and
// period-service record; each file ident then stands for the base's record.
void FusionnerBonusFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version);
// A mono-file's positive points above 20.00 are 20.00.
uint16_t PlafonnerBonus(uint16_t bonus);

// The record of the student with points `bonus` on the period-service record of service
// `service` for period `periode`; false when the service has none for the period or the
// creation is refused.
bool CreerRelationEleveServicePourPeriode(uint32_t eleve, uint32_t service, uint32_t periode, uint16_t bonus);
// A walk step: deletes the current record when grade entry is not closed for its period and
// service (the service stops counting points: the periods still open lose them). Always false.
bool SupprimerBonusSiPeriodeOuverte();
// The records of period-service record `relationPeriodeService` (key 3), the student table on
// each record's student, until `traitement` answers true; positions kept.
bool ParcourirElevesDeRelationPeriodeService(uint32_t relationPeriodeService, const std::function<bool()>& traitement);
// 0x80330202: the current record moved onto period-service record `relationPeriodeService`;
// false when that record does not exist or the write is refused.
bool ModifierRelationPeriodeServiceRelationEleveService(uint32_t relationPeriodeService);
// The student's records, collected first, each current in ascending record number until
// `traitement` answers true (it may delete the record); position kept.
bool ParcourirRelationsDeEleve(uint32_t eleve, const std::function<bool()>& traitement);
// The record of ident `ident` deleted; false when there was none.
bool SupprimerRelationEleveServiceDeNumero(uint32_t ident);

}  // namespace korvale
