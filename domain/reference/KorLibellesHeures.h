#pragma once
// The clock times and texts of the day's places (slots) of the current base, and the time
// texts they are written in ("08h30").
//
// Each base keeps, beside its time grid, two arrays of P + 1 entries (P = `PlacesParJour`):
// entry i of the start labels is the start of slot i, entry i of the end labels its end (the
// start of slot i + 1). The arrays belong to the base-parameters record (KorParametresBase);
// an index that the arrays do not hold reads as an empty label, never past them.
//
// Beside them each base keeps the school's print header (a 624-byte block of the record, stored
// and sent whole) and its logo (the base's bitmap stream, `TParametresBaseFichier::Image`), with
// their request family 0x8003.
//
// Texts are 8-bit; the time separator is always "h" or ":", whatever the locale. Pure over the
// current base's record; main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/objects/Flux.h"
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

// The start label of slot (place mod P); every multiple of P, 0 included, gives the end label of
// slot P - 1.
std::string DonnerLibelleHeureLimitePlace(int32_t place);
// The slot of a time of day (the date part dropped, compared to the millisecond): 0 before the
// first start, P - 1 at or after the last end, else the first slot whose start is not after it
// and whose next start (or own end) is after it; -1 when none.
int32_t DonnerPlaceDeHeure(TDateTime heure);

// ---- The label arrays (current base unless an index is given) ----
// Both arrays with P + 1 entries filled from 08:00.
void CreerLibellesHeures(int32_t indice);
void LibererLibellesHeures(int32_t indice);
// Both arrays of the current base resized from `ancienneTaille` to `nouvelleTaille` bytes
// (whole 24-byte entries; the contents kept up to the smaller size, the rest empty).
void RedimensionnerLibellesHeures(int32_t ancienneTaille, int32_t nouvelleTaille);
// Resized to P + 1 entries, then filled from `premiere` as `InitialiserLibellesHeures` does.
void ReinitialiserLibellesHeures(int32_t ancienneTaille, TDateTime premiere);
// Fills the entries whose time is 0 from their neighbours (a step of MinutesParHeure div
// PlacesParHeure minutes); the last start and end copy the end of slot P - 1.
void CompleterLibellesHeures();
// The hour marks of the start entries (the hours restart at the afternoon when the grid's
// version-10 option byte is set).
void RecalculerReperesHeures();
// Start of `place` = `heure` with its label, and the end of the previous slot; true.
bool ModifierHeurePlace(int32_t place, TDateTime heure);

// ---- Print header and logo ----
constexpr uint32_t TAILLE_ENTETE_ETABLISSEMENT = 624;
// Always (no comparison): the block into the record, base modified, the 624 bytes sent back.
void ModifierEnteteEtablissement(const uint8_t (&bloc)[TAILLE_ENTETE_ETABLISSEMENT]);
// The logo from a bitmap file's bytes: refused (false, the old logo kept) unless they hold a
// whole bitmap ("BM", its size within the bytes); else stored, base modified, the bytes sent.
// Empty bytes remove the logo (the base then has none).
bool ModifierLogo(std::string_view bitmap);
// 0 without a logo or in teacher-file mode, else the logo's size.
int32_t DonnerTailleLogo();
// The logo's stream form: int32 size N then N bytes (N = 0 in teacher-file mode).
void EcrireLogo(int32_t indice, TFlux& flux);
// Reads that form; a stream cut short, a bad size or teacher-file mode leave the logo as it was.
void LireLogo(int32_t indice, TFlux& flux);
void CreerLogo(int32_t indice);
void LibererLogo(int32_t indice);
// Registers the family 0x8003 (start-up): 0x80030000 the header (its 624 bytes, what follows not
// read), 0x80030001 the logo (the bytes whole); other codes of the family are refused (0).
void InitialiserLibellesHeuresEtLogo();

}  // namespace korvale
