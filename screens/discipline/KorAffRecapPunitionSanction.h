// KorAffRecapPunitionSanction: the work table of the punishment and sanction recap, and the texts
// and sort values of its two lists' columns.
//
// - `TableRecap` holds one row per punishment or sanction kept: its record number, whether it is
//   a punishment, and the sort value of its list's sort column. Key 1 (not unique): punishments
//   first, then the sort value; the punishments take ranks 1 to P, the sanctions P + 1 to P + S.
// - A load keeps, for each student given in turn, the punishments dated within the bounds (both
//   days included) whose nature is among the punishment criteria's, then the sanctions in the same
//   bounds whose nature is among the sanction criteria's. The sanction criteria take the
//   punishment criteria's dates first (the two lists share their dates).
// - The punishment criteria are the request-date filter of the punishment lists; the sanction
//   criteria the sanction lists' filter (KorFiltrePunitions).
// - The columns are named "1_P" to "6_P" and "1_S" to "7_S": their number is the prefix. A text
//   reads the row's record without moving the table's or the records' current positions; a
//   nature, reason or person that cannot be found gives an empty text.
// - A sort rewrites the sort value of every row of its kind for the column and lets key 1 reorder
//   them; a column without sort value leaves the order as it is. The cursors are kept.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TLigneRecapPunitionSanction {
  uint32_t ValeurTri;
  uint32_t Numero;      // the punishment's or the sanction's record number
  uint8_t EstPunition;  // 1 punishment, 0 sanction
};
#pragma pack(pop)
static_assert(sizeof(TLigneRecapPunitionSanction) == 9);

extern PXi TableRecap;
TLigneRecapPunitionSanction& LigneRecapCourante();  // the table's buffer; the table must exist
void CreerTableRecap();    // an existing one freed first
void LibererTableRecap();  // null afterwards

// The sort columns of the two lists (names cut to 30 characters), kept for the whole run.
extern std::string ColonneTriPunitions;  // "1_P" at start
extern std::string ColonneTriSanctions;  // "1_S" at start

// Recreates the table with the rows of `eleves` (in that order) over [debut, fin].
void RemplirTableRecap(bool avecPunitions, bool avecSanctions, TDateTime debut, TDateTime fin,
                       const std::vector<uint32_t>& eleves);
// The same for the students picked in the students side list, over the period selected in the
// period panel (`periodeCourante`) or the punishment criteria's dates.
void RemplirTableRecap(bool avecPunitions, bool avecSanctions, bool periodeCourante);

int32_t NombrePunitionsRecap();
// The classes the classes criterion counts: the named classes out of the history; a teacher's
// only those of his perimeter (the classes the teacher mode marks).
uint32_t NombreClassesCritereRecap();
int32_t NombreSanctionsRecap();
// Positions the table on rank `rang` of key 1 (false when none).
bool PositionnerRecap(uint32_t rang);

// The column's text of the current row (empty on a row of the other kind or an unknown column).
std::string DonnerTexteColonneRecap(const std::string& colonne);
// The column's title (its key's translation).
std::string DonnerTitreColonneRecap(const std::string& colonne);
// The columns of each list, in order, with their initial widths.
struct TColonneRecap {
  const char* Nom;
  int32_t Largeur;
};
const std::vector<TColonneRecap>& ColonnesRecapPunitions();
const std::vector<TColonneRecap>& ColonnesRecapSanctions();
// A column's number (its prefix, 0 when none).
int32_t NumeroColonneRecap(const std::string& colonne);

void TrierPunitionsRecap(int32_t colonne);
void TrierSanctionsRecap(int32_t colonne);

// The requester's text of a punishment: its name, then " (" its function ")" when it has one.
std::string DonnerTexteDemandeurRecap(uint32_t punition);
// The punishment's time column: for an exclusion from class the start time of its place and its
// length, else its duration (empty when 0).
std::string DonnerTexteDureeHeureRecap(uint32_t punition);

}  // namespace korvale
