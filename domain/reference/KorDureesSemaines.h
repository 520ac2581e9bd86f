#pragma once
// Durations as short texts and week domains, shared by the attendance, discipline and
// infirmary screens: a number of places of the grid, of minutes or a fraction of a day as
// hours and minutes, a week's label and the kind of the weeks a domain holds. They read the
// current base's grid and calendar (KorParametresBase) and keep no state. The domain of the
// current week and the dates of a domain are `DonnerDomaineSemaineCourante` and
// `DonnerDatesDuDomaine` of KorParametresBase.
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

// `nombre` places of `PasHoraire` minutes, written as "1h30" (the hour character of
// TCustomTime, minutes on two digits).
void NombrePlacesVersTexteDuree(int32_t nombre, std::string& texte);
void MinutesVersTexteDuree(int32_t minutes, std::string& texte);
// `nombre` x (60 div places per hour); 0 when the grid has no place per hour.
int32_t NombrePlacesVersMinutes(int32_t nombre);
// The time of day of `duree` (whole days dropped): "2h05", or "45min" under an hour.
void DureeVersTexteHeuresMinutes(std::string& texte, TDateTime duree);
// "Semaine n (du F au L)": F the first day of week n, L its last worked day.
void DonnerLibelleSemaine(int32_t semaine, std::string& texte);
// The kind of the weeks 1 to 52 of `domaine` by the grid's week marks: 0 only marked weeks,
// 1 only unmarked ones, 2 both, 3 none.
uint8_t DonnerTypeSemainesDuDomaine(const TypeDomaineHebdomadaire& domaine);

}  // namespace korvale
