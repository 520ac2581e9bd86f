#pragma once
// The coder's pseudo-random generator: four 16-bit state words A B C D, two counters E F and a
// shuffle table of 146 words. It only scrambles coded logins and passwords (its output is fully
// determined by its seed and its start values): it is never a source of secrets. Random codes and
// keys come from the system's cryptographic source instead.
//
// `TGraineFibonacci` holds the one process-wide state; `TNombreAleatoire` is the facade the rest
// of the program calls. The start values of A B C D are a setting (`TParametresCodage`): every
// component that codes or decodes must use the same ones.
//
// Thread-safety: the state is process-wide and unlocked; coding runs on the main thread only.
#include <array>
#include <cstdint>
#include <string_view>

namespace korvale {

class TGraineFibonacci {
 public:
  TGraineFibonacci() = delete;
  // Resets the state from the start values, mixes in the seed's bytes, fills the table.
  static void Initialiser(std::string_view graine);
  // The next 16-bit value.
  static uint16_t Suivant();
  // One step over three state cells: s := p + q + r; r := r + 1; p := q; q := s with its bytes
  // swapped; answers the new q. All arithmetic modulo 65536.
  static uint16_t Avancer(uint16_t& p, uint16_t& q, uint16_t& r);
};

class TNombreAleatoire {
 public:
  TNombreAleatoire() = delete;
  static void Initialiser(std::string_view graine) { TGraineFibonacci::Initialiser(graine); }
  static uint16_t Suivant() { return TGraineFibonacci::Suivant(); }
};

}  // namespace korvale
