#pragma once
// The merge fields of the letters to inspectors: 20 names numbered from 0 (entries 6 and 18 are
// separator lines of the editor's field list, not fields).
#include <cstdint>
#include <string>

namespace korvale {

inline constexpr int32_t NOMBRE_CHAMPS_FUSION_IPR = 20;
// «name» of entry `numero` (Windows-1252 guillemets, no spaces); empty for a number outside 0..19.
std::string DonnerChampFusionIPR(int32_t numero);

}  // namespace korvale
