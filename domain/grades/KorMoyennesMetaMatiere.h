#pragma once
// Yearly averages over a subject family (a meta-subject): the student's coefficient-weighted
// average over the services of a class whose subject belongs to the family, and the class's
// mean of those averages. Both read the whole school year, whatever period is selected (the
// selection comes back), and keep every table position. Main thread only.
#include <cstdint>
#include <vector>

#include "domain/grades/KorNote.h"

namespace korvale {

// The subjects of family `metaMatiere` (record numbers, in the subject table's order).
std::vector<uint32_t> DonnerMatieresDeMetaMatiere(uint32_t metaMatiere);
// The current student's weighted yearly average over the services of class `classe` in the
// family; NOTE_NON_DEFINIE when the family has no subject or nothing was computed.
TNote CalculerMoyenneEleveMetaMatiereAnnee(uint32_t metaMatiere, uint32_t classe);
// The mean of those averages over the students of the current class.
TNote CalculerMoyenneClasseMetaMatiereAnnee(uint32_t metaMatiere);

// The subjects of the listed families, each once, in the families' order.
std::vector<uint32_t> DonnerMatieresDeMetaMatieres(const std::vector<uint32_t>& familles);
// The current student's general average over his services whose subject belongs to one of the
// families, for the selected period (`classe` 0: his class at each assignment's date);
// NOTE_NON_DEFINIE when no family has a subject or nothing was computed.
TNote DonnerMoyenneGeneraleEleveSelection(const std::vector<uint32_t>& familles, uint32_t classe);
// The same over the whole school year, whatever period is selected (the selection comes back).
TNote DonnerMoyenneGeneraleEleveSelectionAnnee(const std::vector<uint32_t>& familles, uint32_t classe);
// The current class's general average over the families for the selected period.
TNote DonnerMoyenneGeneraleClasseSelection(const std::vector<uint32_t>& familles);

}  // namespace korvale
