// A fuzz target: one reader of outside input, fed arbitrary bytes. Every target file defines
// the three functions below; `CibleFuzz.cpp` gives libFuzzer its start-up hook and
// `RejouerCorpus.cpp` the program that replays the seeds and the regression inputs once (the
// CTest test of the target, built by every build, with or without clang).
//
// Contract: `LLVMFuzzerTestOneInput` never crashes, leaks, reads out of bounds or waits on
// any input; a malformed input is refused the way the reader refuses it (an error answer or
// an exception of the system's family, caught by the target).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvale::fuzz {

// What the reader needs before its first input (start-up lists, hooks).
void InitialiserCible();
// Valid inputs written by the project's own writers: the starting corpus.
std::vector<std::string> Semences();

// The start-up of the subsystems up to the networked base (foundation, database kernel,
// network, networked base), in building order, for targets that need them.
void InitialiserJusquABaseReseau();

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille);
