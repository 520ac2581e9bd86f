// ChampsLiesDomaine: the source of a form's bound controls (ui/forms/LiaisonsFiches.h) over a
// domain table. A binding's field is the table's field number (`ChampEleve::Nom`); the record is
// the table's current one once `positionner` answered true (it makes the form's record current:
// the student the form shows). Reads take the field's memory bytes as the converter asks: a text
// field as its text, a number field of 1 to 8 bytes as a whole number (unsigned), an 8-byte field
// as a real (a date). Writes go through the table's change (`ModifierTexte` / `ModifierChamp`)
// under the binding's operation code, so they are bracketed, written and notified as any change.
// A field the table does not hold, or a kind its width cannot carry, reads and writes nothing.
#pragma once

#include <functional>

#include "domain/structure/TableDomaine.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TSourceChamps SourceTableDomaine(TTableDomaine& table, std::function<bool()> positionner);

// The converters of the domain's own formats, registered by `EnregistrerConvertisseursDomaine`
// (run once when the program starts; running it again changes nothing):
// - "Telephone": a stored number (digits) shown grouped by pairs as the telephone masks take it,
//   its blanks removed on the way back;
// - "Coefficient" and "Bareme": a grade coefficient and a grading scale (a `TNote`: the whole part
//   in the high byte, hundredths in the low) as their text ("1,50", "20"); a text that gives no
//   coefficient is refused, an unreadable scale reads as the default 20.
inline constexpr const char* kConvertisseurTelephone = "Telephone";
inline constexpr const char* kConvertisseurCoefficient = "Coefficient";
inline constexpr const char* kConvertisseurBareme = "Bareme";
void EnregistrerConvertisseursDomaine();

}  // namespace korvale
