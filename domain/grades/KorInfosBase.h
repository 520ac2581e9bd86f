#pragma once
// The small services around the base parameters record of each base slot (KorParametresBase.h)
// that the grade, history and attendance code uses:
// - the base-index stack: code that works on another base (the carrying of records into the main
//   base, the history) pushes the current base index, makes another current and pops it back.
//   `TBaseEmpilee` does both as a guard, so every path out (exceptions included) pops what it
//   pushed. Popping an empty stack leaves the current base as it is.
// - three raw readers of blocks of the record (950, 48 and 56 bytes) and the skip of the older
//   absence display options, for the base loaders that read blocks one by one; a stream that
//   ends early raises the stream's read error (EReadError).
// - the absence display parameters: the teacher-deletion option (`ParametreAffichageAbsence` of
//   the record: a teacher entering absences may delete one entered by the school-life office or
//   by another teacher) and the 17 display flags (`ParametresAffichageAbsence`), whose request
//   0x80060016 answers the flags to the client that sent them and to no other.
// Main thread only.
#include <cstdint>

#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/Version.h"

namespace korvale {

// ---- The base-index stack ----
// Pushes the current base index (the caller then makes another base current).
void EmpilerIndiceBase();
// Pops an index and makes that base current; nothing when the stack is empty.
void DepilerIndiceBase();
// Empties the stack (start-up and shutdown), the current base unchanged.
void ViderPileIndicesBase();
// The number of indexes on the stack.
int32_t ProfondeurPileIndicesBase();
// Pushes the current index and makes `indice` current; pops on the way out.
class TBaseEmpilee {
 public:
  explicit TBaseEmpilee(int32_t indice);
  ~TBaseEmpilee() { DepilerIndiceBase(); }
  TBaseEmpilee(const TBaseEmpilee&) = delete;
  TBaseEmpilee& operator=(const TBaseEmpilee&) = delete;
};

// ---- Raw block readers (EReadError when the stream ends early) ----
void LireBlocInfosBase950(TFlux& flux, uint8_t (&tampon)[950]);
// A file older than 9.0.0.0 holds 40 bytes: the block's last field, a date, becomes the current
// base's first day of the school year + 364.
void LireBlocInfosBase48(TFlux& flux, uint8_t (&bloc)[48], const TypeVersion& version);
void LireBlocInfosBase56(TFlux& flux, uint8_t (&tampon)[56]);
// A file older than 9.0.0 carries 6 bytes of older display options: skipped; nothing otherwise.
void LireParametresAffichageAbsenceAvant9(TFlux& flux, const TypeVersion& version);

// ---- Absence display parameters ----
uint8_t DonnerParametreAffichageAbsence(const TypeInfosBase& infos);
// Nothing when the record holds the value; the current base's own record changes through the
// broadcast order (server and clients follow); another record (a copy being edited) is written.
void ModifierParametreAffichageAbsence(TypeInfosBase& infos, uint8_t valeur);
// Request 0x80060016: the 17 flags into the current base's record, inside the code's processing
// and modification brackets, then sent back under that code to the client of the request.
// Always true.
bool ModifierParametresAffichageAbsence(const uint8_t (&bloc)[17]);

// Installs the request's handler in the base-parameter setters (start-up).
void InitialiserInfosBase();

}  // namespace korvale
