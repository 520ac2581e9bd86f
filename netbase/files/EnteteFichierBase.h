#pragma once
// The leading bytes of the files of a domain base, and the recognition of each file kind by
// them. All integers little-endian; every read is bounds-checked (a short file is "not this
// kind", never a read past its end).
//
// Main file ".KOR" and per-table files (316 bytes): signature (2), kind byte (1 main, 2 table),
// 0, the 272-byte version record (a 256-byte length-prefixed name, written as zeros, then major,
// minor, release, build as uint32), at 276 the base identifier as a length-prefixed text[38],
// then 0. A per-table file goes on with its table's 4-byte identifier counter at 316.
// Aggregated file (276 bytes): signature 0xFFF0, 2, 0, the version record.
// Older files: a main file that starts with its 64-byte parameters header (first four 16-bit
// words: the version); a mono-file (0xFFFF, a 16-bit word, then that header at 4, whose fifth
// word is the teacher the file was written for, 0 for a whole base); a per-table file that
// starts with its header block of 0xFF bytes.
//
// Recognition tests leave the stream's position as they found it. Pure functions; any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Version.h"

namespace korvale {

constexpr uint16_t SIGNATURE_FICHIER_KOR = 0xFF00;
constexpr uint16_t SIGNATURE_FICHIER_KOR_AGREGE = 0xFFF0;
constexpr uint16_t SIGNATURE_FICHIER_TABLE = 0xEDBD;
constexpr uint16_t SIGNATURE_MONO_FICHIER = 0xFFFF;
constexpr uint32_t TAILLE_ENTETE_FICHIER_BASE = 316;
constexpr uint32_t TAILLE_ENTETE_FICHIER_AGREGE = 276;
constexpr uint32_t TAILLE_ENREGISTREMENT_VERSION = 272;
constexpr uint32_t POSITION_IDENTIFIANT_BASE = 276;
constexpr uint32_t LONGUEUR_IDENTIFIANT_BASE = 38;
constexpr uint32_t TAILLE_ENTETE_PARAMETRES = 64;

// The 272-byte record: name part zeroed, then the four numbers.
void EcrireEnregistrementVersion(uint8_t* destination, const TypeVersion& version);
// Name (length clamped to 255) and numbers from the 272 bytes at `source`.
TypeVersion LireEnregistrementVersion(const uint8_t* source);

// A 316-byte header (main file: genre 1; table file: genre 2), the identifier cut to 38.
std::vector<uint8_t> ConstruireEnteteFichierBase(uint16_t signature, uint8_t genre, const TypeVersion& version,
                                                 const std::string& identifiantBase);
// The 276-byte header of the aggregated file.
std::vector<uint8_t> ConstruireEnteteFichierAgrege(const TypeVersion& version);
// The base identifier held at 276 of a 316-byte header (length clamped to 38).
std::string LireIdentifiantBase(const uint8_t* entete);

// Version numbers from four 16-bit words (older files).
TypeVersion VersionDeMots(const uint8_t* mots);

// --- Recognition (the signature is the file's first word, 0 when it has fewer than 2 bytes) ---
bool EstFichierKor(uint16_t signature);
bool EstFichierKorAgrege(uint16_t signature);
bool EstFichierTable(uint16_t signature);
// The five words at 0: w0 <= 10, w1 = 0, w2 <= 99, w3 <= 99, w4 = 0.
bool EstFichierKorAncien(TFlux& flux);
// 0xFFFF and at least 4 bytes of 0xFF from 0.
bool EstFichierTableSansEntete(uint16_t signature, TFlux& flux);
// 0xFFFF and the five words at 4 as for the older main file, w4 (the teacher) not 0.
bool EstFichierProfesseurAncien(uint16_t signature, TFlux& flux);
// The same with w4 = 0: a whole base in one file.
bool EstMonoFichierAncien(uint16_t signature, TFlux& flux);

}  // namespace korvale
