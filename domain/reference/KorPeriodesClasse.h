#pragma once
// The periods of a class: which period slots fit its division, the per-class settings of the
// period-class relation read with their defaults (coefficient 256, otherwise 0), the closure of a
// period for a teaching service through its class or its group's classes, the council dates
// moved after an official end date changed, and the relation's corrections after a load.
//
// Slots: 1-3 trimesters, 4-5 semesters, 6 the year, 0 no period, 7 and above custom periods.
// Every query keeps the positions of the tables it reads. Main thread only.
#include <cstdint>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

struct TCrochetsPeriodesClasse {
  // The base asks for its repairs after loading (absent: while the base is being converted).
  TCrochetUnique<bool()> ReparationsDemandees{
      "TCrochetsPeriodesClasse::ReparationsDemandees",
      TRempliParRien{"absent, the repairs run while the base is being converted"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsPeriodesClasse, CrochetsPeriodesClasse)

// The hooks of the classes, periods and base parameters (the period-class relation's start-up).
void InstallerPeriodesClasse();

// Whether slot `periode` fits division `decoupage` (1 trimesters: 0-3; 2 semesters: 0, 4, 5;
// 3 continuous: 0, 6; custom periods fit all three; 0 and 4 fit nothing).
bool EstPeriodeDuDecoupage(uint32_t periode, uint8_t decoupage);

// ---- Per class ----
// The report-card kind of the current class's slot when it fits the class's division and has
// a record; else 0.
uint32_t DonnerBulletinPeriodeDeClasseCourante(uint32_t periode);
uint16_t DonnerValeurPeriodeDeClasse(uint32_t classe, uint32_t periode);      // `Coefficient`, 256
uint8_t DonnerIndicateurPeriodeDeClasse(uint32_t classe, uint32_t periode);   // `Arrondi`
uint8_t DonnerIndicateur2PeriodeDeClasse(uint32_t periode, uint32_t classe);  // `ClotureNotes`
uint8_t DonnerClotureAppreciationsPeriodeDeClasse(uint32_t periode, uint32_t classe);
// Slots 0 to 6: the council date (0 without record); a custom period: its own end date.
TDateTime DonnerDatePeriodeDeClasse(uint32_t classe, uint32_t periode);
// The slot of rank `rang` (from 1) in the class's division; 0 when it has none.
uint32_t DonnerNumeroPeriodeDeRang(uint32_t classe, int32_t rang);
// The records below slot 6 share one report-card kind (0 counts as unset).
bool EstMemeBulletinPourPeriodesDeClasse(uint32_t classe);
bool ClasseAUnePeriodeCloturee(uint32_t classe);
bool ClasseAUnePeriodeNonCloturee(uint32_t classe);
void AnnulerArrondisPeriodesDeClasse(uint32_t classe);
// The current record's report-card kind back to 1 when its slot is not one of its class's
// division (a custom period keeps its kind).
void ReinitialiserBulletinSelonDecoupage();

// ---- Closure of a period for a teaching service ----
// Grade entry: only for a service graded in the period; its class's flag, or for a group
// service without class the flag of one of its grouped services' classes.
bool EstClotureNotesPourService(uint32_t periode, uint32_t service);
bool EstClotureAppreciationsPourService(uint32_t periode, uint32_t service);
bool EstNotesOuAppreciationsClotureesPourService(uint32_t periode, uint32_t service);
bool EstPeriodeClotureePourService(uint32_t periode, uint32_t service);

// ---- Dates ----
// Official end date `genre` (low 7 bits: 0-2 trimesters, 3-4 semesters) moved from `ancienne`
// to `nouvelle`: the records of that period whose council date was the old one follow. Any
// other kind does nothing.
void ReporterDateFinOfficielle(uint8_t genre, TDateTime ancienne, TDateTime nouvelle);
// After a load: second and third dates still at the year's end take the slot's official date;
// with the base's repairs, the report-card kinds, the closure flags of the records without
// period and the annual period's unset council dates; every council date outside the school
// year recomputed from its period's label.
void VerifierRelationsPeriodeClasseApresChargement();

}  // namespace korvale
