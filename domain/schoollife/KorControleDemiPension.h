#pragma once
// The canteen control (".CDP", a class table "TNetControleDemiPension", table slot 150, counter
// word 151, base files from 10.0.0.0): per day, for the midday meal (0) and the evening meal (1),
// the students registered and absent, the meals to prepare and served with their extras, and
// whether the meal's counts are locked. It changes only through the orders of
// domain/orders/KorOrdresControleDemiPension; the meal absences keep a day's counts up to date.
//
// Invariants: one record per day (key 3, the date); a meal kind other than 0 or 1 names no
// count and is refused; counts never go below 0 through the meal-absence adjustment.
// Keys: 1 ident, 2 file position, 3 date. Main thread only.
//
// ---- Notes: The canteen control ----
// - A class table ("TNetControleDemiPension", no request family): one record per day with per-meal
//   arrays (index 0 midday, 1 evening), changed only by its eight hand-written orders; the four
//   orders that set one count are one template over the count (`TOrdreNombreRepasDemiPension<Compte>`).
// - A meal kind other than 0 or 1 is refused by every order with its write message, nothing written
//   (the arrays hold two meals). The meal absences move a day's counts through
//   `MettreAJourControleDemiPensionSelonAbsence`, which runs the count orders.
#include <cstdint>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleControleDemiPension {
  int32_t Position;
  uint32_t Ident;
  double Date;   // the day
  double Heure;  // given at creation and at the last locking change
  uint8_t Verrouille[2];
  uint32_t NbInscrits[2];
  uint32_t NbAbsents[2];
  uint32_t NbAPreparer[2];
  uint32_t NbAPreparerSup[2];
  uint32_t NbServis[2];
  uint32_t NbServisSup[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleControleDemiPension) == 74 && offsetof(TArticleControleDemiPension, NbInscrits) == 26);

inline constexpr uint32_t TAILLE_FICHIER_CONTROLE_DEMI_PENSION = 80;
// The two meals a record counts.
inline constexpr uint8_t REPAS_MIDI = 0, REPAS_SOIR = 1;
constexpr bool EstGenreRepas(uint32_t genre) { return genre == REPAS_MIDI || genre == REPAS_SOIR; }

void InitialiserControleDemiPension();
#define ALIAS_CONTROLE_DEMI_PENSION(X, t)                               \
  X(t, Table, TableControleDemiPension, InitialiserControleDemiPension) \
  X(t, RechercherParIdent, RechercherControleDemiPension)               \
  X(t, Nombre, DonnerNombreControleDemiPension)                         \
  X(t, Courant, ControleDemiPensionCourant, TArticleControleDemiPension)
KORVALE_DECLARER_ALIAS(ALIAS_CONTROLE_DEMI_PENSION)

// The first record dated `date` or later, copied into `article` (the search record when none;
// the table's current record does not move); true when it is of that day and meal `genre` has
// someone registered or something to prepare.
bool LireControleDemiPensionDuJour(uint8_t genre, TArticleControleDemiPension& article, TDateTime date);
// The day's lock of meal `genre`; 0 without a control record.
uint8_t EstRepasVerrouille(uint8_t genre, TDateTime date);
// The day's counts after a meal's state moved from `ancien` to `nouveau` (bit 0 planned, bit 1
// actual): planned changes the meals to prepare unless the meal is locked, actual the meals served.
void MettreAJourControleDemiPensionSelonAbsence(uint8_t genre, uint8_t ancien, uint8_t nouveau, TDateTime date);

}  // namespace korvale
