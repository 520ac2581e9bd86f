#pragma once
// The ident counters record of a base: 154 signed 32-bit words (616 bytes, little-endian), word n
// the last ident given to a record of one entity. Older bases stored shorter records whose words
// sat elsewhere; `LireCompteurs` picks the layout from the file's version (and, for 9.x files,
// whether the base is the main one) and moves each word to its place.
//
// Layouts (file version, bytes read, entities counted):
//   < 8.0.1.0                                   584  137
//   < 9.0.0.0                                   592  139
//   < 9.0.1.0, or < 10.0.0.0 for an auxiliary
//     base or a teacher-restricted read         600  141
//   < 10.0.0.0                                  604  142
//   later                                       616  153
// A record cut short by the end of the stream is an error and leaves the record as it was.
// Pure functions; any thread.
#include <array>
#include <cstdint>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Version.h"

namespace korvale {

constexpr int32_t NOMBRE_COMPTEURS = 154;
constexpr int32_t TAILLE_COMPTEURS = NOMBRE_COMPTEURS * 4;
using TCompteursBase = std::array<int32_t, NOMBRE_COMPTEURS>;

void ViderCompteurs(TCompteursBase& compteurs);
// Bytes the record of a file of that version takes.
int32_t TailleCompteursVersion(const TypeVersion& version, bool baseAuxiliaireOuRestreinte);
// False when the stream holds fewer bytes than the layout (the record unchanged).
bool LireCompteurs(TFlux& flux, TCompteursBase& compteurs, int32_t& nombre, const TypeVersion& version,
                   bool baseAuxiliaireOuRestreinte = false);
bool EcrireCompteurs(TFlux& flux, const TCompteursBase& compteurs);

}  // namespace korvale
