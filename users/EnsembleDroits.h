// The 256-element rights set a group of the users base holds: element n is bit n mod 8 of
// byte n div 8. The users base keeps and writes the set (BaseUtilisateurs.h); the session rights
// read it (DroitsSession.h). It sits below both, so that the two meet in one direction only:
// the session rights include the users base, never the other way.
#pragma once

#include <array>
#include <cstdint>

namespace korvale {

using TypeEnsembleDroits = std::array<uint8_t, 32>;

inline bool EstDroitDansEnsemble(const TypeEnsembleDroits& ensemble, uint8_t element) {
  return (ensemble[element / 8] >> (element % 8)) & 1;
}
inline void AjouterDroitEnsemble(TypeEnsembleDroits& ensemble, uint8_t element) {
  ensemble[element / 8] = static_cast<uint8_t>(ensemble[element / 8] | (1u << (element % 8)));
}
inline void RetirerDroitEnsemble(TypeEnsembleDroits& ensemble, uint8_t element) {
  ensemble[element / 8] = static_cast<uint8_t>(ensemble[element / 8] & ~(1u << (element % 8)));
}
// Elements premier to dernier, both included.
inline void AjouterIntervalleDroits(TypeEnsembleDroits& ensemble, uint8_t premier, uint8_t dernier) {
  for (int32_t e = premier; e <= dernier; ++e) AjouterDroitEnsemble(ensemble, static_cast<uint8_t>(e));
}

}  // namespace korvale
