// EcnCivilite and EcnPays: the civilities and the countries (with their nationalities) chosen and
// edited in the tick-list window (`ChoisirDansListeSelection`).
// - Civilities: one column of labels in label order, the blank first civility never listed; the
//   creation row and an in-place entry (20 characters) create or rename one; the first five
//   (records 1 to 5) are never deleted. On OK the civility table is on the chosen civility.
// - Countries: code (3), country (30) and nationality (30) in country order; a new country is
//   typed column by column on the creation row and created when its nationality is validated;
//   a deletion of a used country first asks, naming each use. On OK the country table is on the
//   chosen country.
// - The list's positions of every table are saved and restored around its painting.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "domain/reference/KorPays.h"

namespace korvale {

bool ChoisirCivilite();
// `ModePays`: a country is chosen, else a nationality (the caption says which).
bool ChoisirPays(bool ModePays);

// The country of the first selected row (0: none) and the fields typed on the creation row.
extern uint32_t PaysCourant;
extern TArticlePays PaysEnSaisie;

// The question asked before deleting a country used as `drapeaux` says (Windows-1252).
std::string QuestionSuppressionPays(uint8_t drapeaux);

}  // namespace korvale
