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

}  // namespace korvale
