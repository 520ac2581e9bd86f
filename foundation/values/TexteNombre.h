#pragma once
// Number texts shared by traces, property trees and durations: the shortest general
// decimal text of a double (15 significant digits, no grouping) and strict readers of
// decimal integers and reals. Readers never throw; they answer False on any text that is
// not wholly a number in range. Thread-safety: pure functions, independent of the locale.
#include <cstdint>
#include <string>

namespace korvale {

// 15 significant digits, trailing zeros removed, scientific form ("1E20", "1E-5") only
// when the exponent is below -4 or at least 15; "NAN", "INF", "-INF" for the specials.
std::string TexteReelGeneral(double valeur, char separateurDecimal = '.');

// Optional blanks around, optional sign, decimal digits. False when empty, not a number
// or out of the type's range.
bool LireEntier32(const std::string& texte, int32_t& valeur);
bool LireEntier64(const std::string& texte, int64_t& valeur);
bool LireCardinal32(const std::string& texte, uint32_t& valeur);

// A decimal real with the given separator (and an optional exponent); blanks around
// are allowed.
bool LireReel(const std::string& texte, double& valeur, char separateurDecimal = '.');

}  // namespace korvale
