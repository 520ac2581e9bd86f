// KorAffRepasHebdomadaires: the weekly meal table of a student selection, which the schooling
// screens show and the students' meal switch reads and writes.
// - One in-memory Xi table for the application (`XiRepasHebdomadaires`, nil when none), a row per
//   school day of the week: the base's first weekday first (at position 1, worked or not), then
//   the following worked days in week order, wrapping from Saturday to Sunday.
// - Each row has two states, midday and evening: 0 not computed, 1 no selected student takes the
//   meal that day, 2 every one does, 3 some do and some do not; and two allowed flags, the meals
//   of the regime of the last student read (the same in every row).
// - A student's meals are the seven canteen bytes of its record (Monday first; bit 0 midday,
//   bit 1 evening).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "database/xi/Xi.h"

namespace korvale {

#pragma pack(push, 1)
struct TLigneRepasHebdomadaire {
  int32_t Jour;      // 1 Sunday .. 7 Saturday
  int32_t Position;  // from 1; key 1, unique
  uint8_t EtatMidi, EtatSoir;
  uint8_t MidiPermis, SoirPermis;
};
#pragma pack(pop)
static_assert(sizeof(TLigneRepasHebdomadaire) == 12 && offsetof(TLigneRepasHebdomadaire, Position) == 4 &&
              offsetof(TLigneRepasHebdomadaire, EtatMidi) == 8 && offsetof(TLigneRepasHebdomadaire, SoirPermis) == 11);

inline constexpr uint8_t REPAS_NON_CALCULE = 0, REPAS_PERSONNE = 1, REPAS_TOUS = 2, REPAS_CERTAINS = 3;

extern PXi XiRepasHebdomadaires;
// The current row (the table's record buffer).
inline TLigneRepasHebdomadaire& LigneRepasHebdomadaire() {
  return *reinterpret_cast<TLigneRepasHebdomadaire*>(XiRepasHebdomadaires);
}

// Frees the table when it exists, then creates it empty.
void CreerTableRepasHebdomadaires();
// Frees the table; nothing when there is none.
void LibererTableRepasHebdomadaires();
// An empty selection leaves the table as it is; otherwise the table is made again from the days
// of the current base and the meals of these students (record numbers; one that reads no student
// is skipped). The students' position is kept.
void RemplirTableRepasHebdomadaires(std::span<const uint32_t> Eleves);
// The current row's allowed flag: `Genre` 1 midday, 2 evening; false for any other value.
bool RegimePermetRepas(uint8_t Genre);
// Positions the table on the row at `Ligne`; true when found.
bool RechercherLigneRepas(int32_t Ligne);
// Stores `Valeur` into `Etat` (a state byte of the current row) and writes the row.
void ModifierEtatRepas(uint8_t& Etat, uint8_t Valeur);

// A state combined with one more student (`mange`: the student takes that meal that day).
uint8_t CombinerEtatRepas(uint8_t etat, bool mange);

}  // namespace korvale
