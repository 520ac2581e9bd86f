#pragma once
// The assignment-service relation (".RDS", table code 48, name "RELATIONDEVOIRSERVICE", counter
// word 44, family 0x35): one record per (assignment, service) pair (key 2, unique) with the
// period the assignment counts in and an optional second period.
//
// What is particular to the table:
// - A period is locked for a service when the service is graded in it and grade entry is closed
//   for the service's class (`EstClotureNotesPourService`). An assignment is modifiable when it
//   is not locked and none of its relations lies in a locked period.
// - The walks skip relations whose service carries the deletion mark.
// - `ParcourirDevoirsDuService` walks a service, then (for a main service) its sub-services and
//   the services linked to it, or (for a grouping without class) its grouped services; without
//   repeat, one visited list shared by the nested walks visits each assignment once.
// - A period's deletion deletes the relations whose first period it is (with their class's
//   grades) and clears it where it is the second period. A service's deletion deletes its
//   relations.
// - Regrouping is an option of the open operation (repair mode, OP_Reparation) and runs after
//   every conversion of an older base (`RegrouperRelationsDevoirService`).
// - In a teacher's file, a relation whose periods are both locked for its service is dropped;
//   one whose first period alone is locked takes its second period as first.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

struct TArticleDevoir;

#pragma pack(push, 1)
struct TArticleRelationDevoirService {
  int32_t Position;
  uint32_t Ident;
  uint32_t Devoir;          // ".DEV"
  uint32_t Service;         // ".SER"
  uint32_t Periode;         // ".PER", required
  uint32_t SecondePeriode;  // ".PER", 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationDevoirService) == 24 && offsetof(TArticleRelationDevoirService, Periode) == 16);

void InitialiserRelationDevoirService();
#define ALIAS_RELATION_DEVOIR_SERVICE(X, t)                                 \
  X(t, Table, TableRelationDevoirService, InitialiserRelationDevoirService) \
  X(t, Supprimer, SupprimerRelationDevoirService)                            /* 0x0300; false (a walk step) */ \
  X(t, Courant, RelationDevoirServiceCourante, TArticleRelationDevoirService)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_DEVOIR_SERVICE)

// 0x80350100 (record numbers): false when the assignment, the service or the period is missing
// or the pair exists; an unknown second period is none.
bool CreerRelationDevoirService(uint32_t devoir, uint32_t service, uint32_t periode, uint32_t secondePeriode);
bool ModifierPeriodeRelationDevoir(uint32_t periode);         // 0x0201
bool ModifierSecondePeriodeRelationDevoir(uint32_t periode);  // 0x0202: 0 or an existing period
// 0x0203. When the change makes another live service its assignment's first, the assignment's
// results leave the statistics record they were in and come to the new first's, as a rebuild
// counts them; when both services have the same teacher, subject family and level, that record
// is left as it stands (not written).
bool ModifierServiceRelationDevoir(uint32_t service);
// The grades of the assignment's students of the relation's class first, then the relation (the
// assignment's results then count in its next service's statistics when this one was its first).
bool SupprimerRelationEtNotesDeClasse();

// ---- Queries on the current assignment ----
bool RechercherRelationDevoirService(uint32_t devoir, uint32_t service);
// Its relations whose service is live, in service order, the service current.
bool ParcourirServicesDuDevoir(uint32_t devoir, const std::function<bool()>& traitement);
// The first of them, whose statistics record counts the assignment; 0: none.
uint32_t DonnerPremierServiceDuDevoir(uint32_t devoir);
uint32_t CompterServicesDuDevoir(uint32_t devoir);
bool DevoirAUnServiceValide(uint32_t devoir);
bool EstPeriodeVerrouilleePourService(uint32_t periode, uint32_t service);
// One of the relation's periods is locked for its service.
bool EstRelationVerrouillee(const TArticleRelationDevoirService& relation);
bool EstDevoirModifiable(uint32_t devoir);
// Bit 0 the assignment's lock, bit 1 a relation in a locked period.
uint8_t DonnerEtatDevoir(uint32_t devoir);
bool DevoirEstLibre(uint32_t devoir);
// Every period of the assignment's relations is graded for `service`; false without relations.
bool PeriodesDuDevoirActives(uint32_t devoir, uint32_t service);
bool PeriodeEstUtilisee(uint32_t periode);

// The assignment's own service when it has a relation to it; else the service of its first
// relation with a live service, at group level when it has a group counterpart; 0 when none.
uint32_t DonnerServicePrincipalDuDevoir(uint32_t devoir);
uint32_t DonnerPremierePeriodeRelation(uint32_t devoir, uint32_t service);  // 0 when no relation
// The first relation of the assignment whose service has class `classe` becomes current.
bool PositionnerRelationDuDevoirPourClasse(uint32_t devoir, uint32_t classe);
// A service with a class: a relation has it with `periode` as first or second period, or one of
// its sub-services has one; a grouping: one of its grouped services has some.
bool ServiceADesDevoirsDansPeriode(uint32_t periode, uint32_t service);
// On the current assignment: one of its relations has its first or second period in the
// period selection and, when `classe` is given, a service of that class (0: any class, the class
// found given back) whose class, or group when it has one, has students on the assignment's date.
bool ExisteServiceAvecPeriode(uint32_t* classe);
// The same for assignment `devoir`, current or not, whose date is `date`.
bool ExisteServiceAvecPeriodeDuDevoir(uint32_t devoir, double date, uint32_t* classe);
// While one lives on the thread (nested ones share the outermost's), `ExisteServiceAvecPeriode`
// keeps its answers per assignment, class asked and period selection: a computation over a
// class's students asks the same of each student's grade and changes no record meanwhile.
class TReponsesServiceAvecPeriode {
 public:
  TReponsesServiceAvecPeriode();
  ~TReponsesServiceAvecPeriode();
  TReponsesServiceAvecPeriode(const TReponsesServiceAvecPeriode&) = delete;
  TReponsesServiceAvecPeriode& operator=(const TReponsesServiceAvecPeriode&) = delete;
};
// For some period locked for the service, the service has assignments in it.
bool ServiceADesDevoirsDansPeriodeVerrouillee(uint32_t service);

// The assignments of `service`, the assignment current at each call.
struct TOptionsDevoirsDuService {
  // None: every teacher; otherwise the service's teacher, for a main service one of its
  // sub-services' teachers, for a sub-service its parent's or one of the parent's sub-services'
  // teachers must be among them.
  std::vector<uint32_t> Professeurs;
  bool AvecSousServices = true;
  bool AvecServicesLies = false;
  // Only the assignments with a service of this service's class whose period is in the
  // selection and whose class (or group) has students on the assignment's date.
  bool AvecPeriodeCouvrante = false;
  bool IgnorerVerrouilles = false;
  bool Repetition = false;  // false: each assignment once over the nested walks
};
bool ParcourirDevoirsDuService(uint32_t service, const TOptionsDevoirsDuService& options,
                               const std::function<bool()>& traitement);
// The same, the relation walked (a copy) given to each call.
bool ParcourirRelationsDevoirsDuService(uint32_t service, const TOptionsDevoirsDuService& options,
                                        const std::function<bool(const TArticleRelationDevoirService&)>& traitement);
// The same walk, no assignment made current: each call gets the assignment's record number and
// its record (inside a `TReponsesServiceAvecPeriode`, the copy kept with the walk).
bool ParcourirArticlesDevoirsDuService(uint32_t service, const TOptionsDevoirsDuService& options,
                                       const std::function<bool(uint32_t, const TArticleDevoir&)>& traitement);
uint32_t CompterDevoirsDuService(uint32_t service);
// The assignments walked with `options` one of whose two periods is in the period selection.
uint32_t CompterDevoirsServicePeriode(uint32_t service, const TOptionsDevoirsDuService& options = {});
// ---- The services' questions about their assignments ----
// Some assignment of the service (its sub-services and linked services too) has a relation in
// a period locked for that relation's service.
bool ServiceADesDevoirsVerrouilles(uint32_t service);
bool ServiceSansDevoirVerrouille(uint32_t service);
// The service has assignments and one of them counts for a service `professeur` teaches.
bool ProfesseurADesDevoirsDuService(uint32_t service, uint32_t professeur);
// Period 0 or a standard period (1 to 6): no assignment of the service lies in a period locked
// for it; a free period: not (locked for the service and the service has assignments in it).
bool PeutModifierServiceDansPeriode(uint32_t service, uint32_t periode);
// The student's class at the assignment's date is the class of one of its services.
bool EstDevoirPourClasseDeEleve(uint32_t eleve, uint32_t devoir);

// The current base carries operation bit `operation` (OP_Conversion, OP_Reparation).
bool EstBaseEnOperation(uint8_t operation);
// A base opened in repair mode (after its load) or converted from an older file: a class part's
// assignment has its relations after the first moved to the grouping's services after the
// first, each to the first one left of the relation's class; a main service's relation goes when
// one of its sub-services covers its first period. The statistics follow the assignments' first
// services, as a relation's change or deletion by request has them.
void RegrouperRelationsDevoirService();

// The assignment moves to `service` when it is free and the new service is graded in its
// periods; its relations follow.
bool DeplacerDevoirVersService(uint32_t devoir, uint32_t service);

}  // namespace korvale
