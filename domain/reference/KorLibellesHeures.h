#pragma once
// The clock times and texts of the day's places (slots) of the current base, and the time
// texts they are written in ("08h30").
//
// Each base keeps, beside its time grid, two arrays of P + 1 entries (P = `PlacesParJour`):
// entry i of the start labels is the start of slot i, entry i of the end labels its end (the
// start of slot i + 1). The arrays belong to the base-parameters record (KorParametresBase);
// an index that the arrays do not hold reads as an empty label, never past them.
//
// Texts are 8-bit; the time separator is always "h" or ":", whatever the locale. Pure over the
// current base's record; main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/system/DateHeure.h"

namespace korvale {

// ---- Time texts ----
// "hh" "h" "nn" (08h30), the time of day rounded to the millisecond.
std::string FormaterHeure(TDateTime heure);
// A 4-character text gets a leading "0"; a 5-character text whose third character is not "h"
// gets "h" there: 8h30 and 08:30 give 08h30. Other texts are kept.
std::string NormaliserTexteHeure(std::string_view texte);
// The text cut to 5; with an "h" (either case) the hours before it and the minutes after it
// ("0" when nothing follows), else the whole text as hours and 0 minutes; both trimmed. A part
// that is not a whole number gives 0 and 0 (answers false).
bool DecomposerTexteHeure(std::string_view texte, int32_t& heures, int32_t& minutes);
// Empty: 0; otherwise the time of `DecomposerTexteHeure` (a time that does not exist: 0).
TDateTime HeureTexteVersDateTime(std::string_view texte);

// ---- Labels of the day's places ----
// The start label of `place`; for place = P the end label of slot P - 1.
std::string DonnerLibelleHeurePlace(int32_t place);
// The start label of place + 1; for the last place and for P the end label of slot P - 1.
std::string DonnerLibelleFinPlace(int32_t place);
// The place (0 to P - 1) whose start label is `texte`, P for the end label of the last place;
// each compared as it stands, then without a leading "0" on either side. -1 when none (or empty).
int32_t RechercherPlaceDeLibelleHoraire(std::string_view texte);

}  // namespace korvale
