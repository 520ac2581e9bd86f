#pragma once
// The current base index: which of the bases held by the process (0 the main base, served to
// clients; 1 to 3 auxiliary bases opened beside it) the per-base arrays of the tables answer for.
// Process-wide; main thread only (the bases are touched from the main thread alone).
#include <cstdint>

namespace korvale {

constexpr int32_t NOMBRE_BASES = 4;

int32_t IndiceBaseCourante();
// Indexes outside 0..NOMBRE_BASES-1 are refused (the index stays); answers the index in force.
int32_t ModifierIndiceBaseCourante(int32_t indice);

// Makes `indice` current for the guard's life, then puts the previous index back.
class TIndiceBaseTemporaire {
 public:
  explicit TIndiceBaseTemporaire(int32_t indice) : precedent_(IndiceBaseCourante()) {
    ModifierIndiceBaseCourante(indice);
  }
  ~TIndiceBaseTemporaire() { ModifierIndiceBaseCourante(precedent_); }
  TIndiceBaseTemporaire(const TIndiceBaseTemporaire&) = delete;
  TIndiceBaseTemporaire& operator=(const TIndiceBaseTemporaire&) = delete;

 private:
  int32_t precedent_;
};

}  // namespace korvale
