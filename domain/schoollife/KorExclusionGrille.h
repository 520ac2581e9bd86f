#pragma once
// Exclusions from class on the time grid: a punishment of the default exclusion nature starts at
// an annual place (`PlaceExclusion`) and lasts `DureePunition` consecutive places. The attendance
// grid's clicks, for a selection of students, find the exclusion at a place, create new ones,
// extend, cut, join or delete existing ones; the places follow a change of the time grid or of the
// first date of the school year. Every change goes through the punishment orders (KorPunition).
// Places: `placeSemaine` a worked place of week `semaine` (from 1), an annual place otherwise.
//
// Rules of a click (no remove flag, same dossier subject) on the exclusion found at the place,
// e its start and d its length within the week: the place e deletes it; a place before e moves its
// start there (length e + d - place); a place after e within its span cuts it to place - e; a
// place after its span extends it to place - e + 1. A click where no selected student has an
// exclusion joins the adjacent ones (`FusionnerExclusions`) or creates one: to the end place when
// given, else to the end of the student's course there. The place before the first place of a
// day is looked at only when that first place is an afternoon place. Changing the request date
// of an exclusion stores the date only. Main thread only.
#include <cstdint>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale {

// On the current student: the exclusion at annual place `place` becomes current; false when none.
bool RechercherExclusionALaPlace(int32_t place);
// One of the students (record numbers) has an exclusion at the place (with `dansDuree`, one whose
// span holds it).
bool ExisteExclusionALaPlacePourEleves(const std::vector<uint32_t>& eleves, int32_t place, bool dansDuree);
// The exclusion of the student within the course's places of the week: its start within the week
// and its length; false when none.
bool DonnerPlaceEtDureeExclusionDansCours(uint32_t cours, uint32_t eleve, int32_t semaine, int32_t& place,
                                          int32_t& duree);
// On the current student: the exclusion covering the place before (after, in the same day), when
// the student has no course there; 0 when none.
uint32_t DonnerExclusionPrecedente(int32_t placeSemaine, int32_t semaine);
uint32_t DonnerExclusionSuivante(int32_t placeSemaine, int32_t semaine);
void DonnerExclusionsAdjacentes(int32_t placeSemaine, int32_t semaine, uint32_t& precedente, uint32_t& suivante);
// The grid's click for each of `eleves`; `finSemaine` 0: no end place.
void PlacerExclusionsEleves(const std::vector<uint32_t>& eleves, int32_t placeSemaine, int32_t finSemaine,
                            uint32_t objetDossier, bool retirer, int32_t semaine);
// On the current exclusion (found at the place).
void BasculerExclusionALaPlace(int32_t placeSemaine, uint32_t objetDossier, int32_t semaine, bool retirer);
void FusionnerExclusions(uint32_t precedente, uint32_t suivante, int32_t place, uint32_t objetDossier);

// After the time grid changed (the grid's new values in force): each exclusion's slot in minutes,
// capped at the day's last place, then in the new places.
void ConvertirPlacesExclusions(int32_t ancienPasHoraire, int32_t anciennesPlacesParJour);
// After the school year's first week moved from the one starting on `ancienneDate`: requests
// dated before the new first day of the year take that day; the exclusions' places move back by
// the days the week moved (one out of the year: 0).
void DecalerPunitionsDebutAnnee(TDateTime ancienneDate);

}  // namespace korvale
