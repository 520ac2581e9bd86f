#pragma once
// The domain base: the networked base of the school domain. What does not need the base object
// itself: the version rules of the domain's file formats and the messages of a base whose files
// could not be opened in exclusive mode.
//
// Version rules (after the generic refusal of a file newer than the program): the multi-file
// formats (main file, aggregated file, older main file, older teacher file) are read from
// version 8.0.0.0 on, four parts compared; older ones are refused with
// "KorCustomNetBaseMessageBaseInferieureA8". An older mono-file base is always refused with
// "KorCustomNetBaseMessageBaseMonoFichierInferieureA10". Other formats let the detection decide.
//
// Thread-safety: main thread only (file attributes are read as they stand).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/Version.h"

namespace korvale {

enum class TGenreFormatBaseKor : uint8_t {
  MultiFichier,       // main, aggregated, older main file, older teacher file
  MonoFichierAncien,  // an older whole base in one file
  Autre,
};

// 1 accepted, -1 refused (with `message`), 0 the detection decides.
int32_t VerifierVersionFormatKor(TGenreFormatBaseKor genre, const TypeVersion& version, std::string& message);

// Files of the list that exist and are read-only (no write permission for their owner).
int32_t CompterFichiersLectureSeule(const std::vector<std::string>& fichiers);

// The message of a base whose files `echecs` (of its `nombreFichiers`) could not be opened:
// in use or read-only, for the whole base or C/N (R/N) of its files; the write-rights message
// when the first failed file does not exist; empty when no file failed. `nomBase` is the name of
// the base's first file.
std::string MessageAccesFichiers(const std::vector<std::string>& echecs, int32_t nombreFichiers,
                                 const std::string& nomBase);

}  // namespace korvale
