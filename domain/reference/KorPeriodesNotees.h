#pragma once
// The graded periods of the teaching services: the rules that give a service its period-service
// records (KorRelationPeriodeService) when it or a period is created, keep its graded flags
// consistent between the trimesters, the semesters and the year, carry a change to its
// sub-services and to the services linked to it, and answer the grade screens' questions.
//
// Period kinds: 1 trimester, 2 semester, 3 year (the annual period is record 6), 0 a custom
// period (left alone by the harmonisation, and its own flag carried nowhere). A service's division is its group's notation when
// it has a group, else its class's (0 undetermined, 1 trimesters, 2 semesters, 3 continuous,
// 4 mixed). A class part or mirror (class and group) has no record of its own: its parent's
// flags stand for it. Services and periods are record numbers. Main thread only.
#include <cstdint>
#include <vector>

namespace korvale {

uint8_t DonnerDecoupageService(uint32_t service);
uint8_t DonnerGenrePeriode(uint32_t periode);  // 0 for period 0 and custom periods

// ---- Records of a new service or period ----
// The (period, service) record of a new service or period: none for a class part or mirror; a
// main service graded unless the period is closed for it; a sub-service graded when open and its
// parent is (a parent without record counts as graded), with its parent's optional assignments.
bool InitialiserRelationPeriodeServiceNouvelle(uint32_t periode, uint32_t service);
bool CreerRelationAnnuelleDeService(uint32_t service);  // the record without period
void CreerRelationsPeriodeDeService(uint32_t service);  // yearly record and one per period
void CreerRelationsServicesDePeriode(uint32_t periode);  // every service's record
// A service's records brought in step with the periods (after its creation or changes, and by
// the services' repair pass): the records it lacks are made as for a new service, those of a
// period that no longer exists go (with their students' points). A class part or mirror gets
// none.
void ActualiserRelationsPeriodesService(uint32_t service);

// ---- Graded flag ----
// 0x8032020B on the current record: `Note` toggled, then harmonised over the service's
// periods, carried to its sub-services and, when ungraded, to the services linked to it. False
// when the first write failed.
bool BasculerNoteRelationPeriodeService();
// The annual period's record of the service, unless that period is closed for it.
bool ModifierNotePeriodeAnnuelle(uint32_t service, uint8_t valeur);
// The grouped services' links whose two ends are graded together in no period are removed.
void VerifierLiensServicesRegroupes(uint32_t service);
// Whether the graded flag of (service, period) may change: open period, a sub-service's parent
// graded, no assignments on the service (or its grouped or linked services), and a group
// service's links still graded.
bool PeutModifierNotePeriodeService(uint32_t service, uint32_t periode);

// ---- Questions ----
bool EstServiceNoteDansPeriode(uint32_t service, uint32_t periode);  // period 0: true
bool SontServicesNotesDansPeriode(const std::vector<uint32_t>& services, uint32_t periode);
bool EstServiceNoteDansSelection(uint32_t service);
// Two services (of one class) graded in the same periods of the base.
bool ServicesActifsMemesPeriodes(uint32_t service, uint32_t autre);
// 0 for period 0 or closed grade entry, else `Note` (0 without record).
uint8_t DonnerNoteModifiable(uint32_t service, uint32_t periode);
// A period of kind 0 or of the service's division; for a mixed group, of the division of one
// of its students' classes.
bool EstPeriodeCompatibleAvecService(uint32_t service, uint32_t periode);
bool SontPeriodesCompatiblesAvecServices(const std::vector<uint32_t>& services, uint32_t periode);
// `MoyenneDesSousServices` equal over the trimesters and over the semesters (the parent's).
bool EstMemeModeCalculSurDecoupage(uint32_t service);
// Over the selected division or period: the common `CoefficientSousService`, -2 without
// record, -1 when they differ; a group service without class over its grouped services (each
// read through its group counterpart).
int32_t DonnerCoefficientSousServiceCommun(uint32_t service);
void DonnerEtatMoyenneDesSousServices(uint32_t service, bool& unActif, bool& unInactif);
// Wherever the parent (a sub-service's main service, a class part's group service) is graded
// (slots of the class division and custom periods), the service is too; false when there is no
// slot to look at.
bool EstNoteCoherenteAvecPere(uint32_t service);
bool ServiceAUnePeriodeOuverte(uint32_t service);
bool ServiceSansPeriodeCloturee(uint32_t service);
// A class part or mirror stays current when its group service takes the report card's
// reference on the same class's students; otherwise the table moves to its parent. False when
// the service (or that parent) does not exist.
bool PositionnerServiceDeReferenceBulletin(uint32_t service);
bool ExisteRelationPeriodeServiceDeLien(uint32_t service, uint32_t periode);

// ---- Settings over periods ----
// `CoefficientSousService` = `valeur` on the open records of the service's class division
// (`mode` 1 or 2) or of `periode` alone; outside `periode` only with `mode` 1 or no assignment.
// A group service without class: over each of its grouped services' divisions (a class part
// or mirror writes its group counterpart's record).
void ModifierCoefficientSousServicePourPeriodes(uint32_t service, uint16_t valeur, uint8_t mode, uint32_t periode);
// `ArrondiEleve` of the yearly record (a class part: its parent's).
bool ModifierArrondiEleveAnnuel(uint32_t service, uint8_t valeur);

}  // namespace korvale
