#pragma once
// Domain tables: the table-number registry through which domain code reaches its tables by code.
//
// Registry: for each base index (0 to 3) an array of 153 table numbers indexed by table code
// (0 to 152), all 0 at start-up; a base's declaration fills the row of its index, and the row
// keeps the numbers of the last base declared under that index. `DonnerNumerosTables` answers
// the row of the current base index.
//
// Thread-safety: main thread only; the registry and the base-to-be-saved flag are process-wide.
#include <array>
#include <cstdint>

namespace korvale {

constexpr int32_t NOMBRE_CODES_TABLES = 153;
constexpr uint32_t TAILLE_COMPTEUR_TABLE_KOR = 4;

using TNumerosTables = std::array<int32_t, NOMBRE_CODES_TABLES>;

// The row of the current base index (IndiceBaseCourante).
TNumerosTables& DonnerNumerosTables();
// The row of base index `indice` (0 to 3; any other index gives the row of the current base).
TNumerosTables& DonnerNumerosTablesDeBase(int32_t indice);
// Records `numero` under `code` for base index `indice`; codes above 152 are refused (false).
bool EnregistrerNumeroTable(int32_t indice, uint8_t code, int32_t numero);

// The process-wide flag "the base is to be saved" (set by the global form, cleared before a read).
bool EstBaseAEnregistrer();
void DefinirBaseAEnregistrer(bool valeur);

// Start-up: empties the registry rows and clears the base-to-be-saved flag.
void InitialiserTablesKor();

}  // namespace korvale
