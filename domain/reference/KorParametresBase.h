#pragma once
// The base-parameters record of each base (least form): one 2928-byte record per base index with
// its two per-base arrays of 24-byte entries, the base number at P+4, and the defaults a new base
// gets. The meaning of the other fields belongs to the reference-data units that will extend it;
// the base parameters block of the main file moves them byte for byte.
//
// `InstallerParametresBaseDomaine` hands the domain base its steps: when a base's data are
// initialised its record takes the defaults and a new random base number (0 to 65534); when they
// are released its arrays are freed; the main file's parameters block is read into and written
// from the record of the base's index (a file newer than 10.0.1 abandons the read with kind 3, a
// block cut short fails it with the stream error and changes nothing). Around the main base's
// block (index 0) it calls the installed `TServicesSauvegardeBase`: after a whole read, and
// before writing, so the server's backup and archiving settings travel with the base.
// Process-wide, one record per base index; main thread only.
#include <cstdint>

#include "netbase/domain/BlocParametresBase.h"

namespace korvale {

using TypeInfosBase = TParametresBaseFichier;

// The record of base index `indice` (0 to 3; another index gives the current base's).
TypeInfosBase& DonnerInfosBase(int32_t indice);

uint16_t LireNumeroInfosBase(const TypeInfosBase& infos);
void AffecterNumeroInfosBase(TypeInfosBase& infos, uint16_t numero);

// Defaults: all zero but the 360-byte block's own defaults and the two integers at P+2848
// (2560 and 28160); the arrays hold one empty entry each (count 0); both counters records, the
// backup and archiving settings and the picture empty.
void InitialiserParametresParDefaut(int32_t indice);
void DonnerDefauts(TypeInfosBase& infos);
// Frees the two arrays of the base index.
void LibererTableauxParametres(int32_t indice);

// Installs the steps above as the domain base's services (keeps the block readers installed).
void InstallerParametresBaseDomaine();

}  // namespace korvale
