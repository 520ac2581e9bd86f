#pragma once
// ComparaisonChaines: the one case-insensitive comparison of 8-bit (Windows-1252) texts used by
// every key, every sorted list and every uniqueness rule of the system.
//
// It follows the Windows "string sort" with case ignored: texts are compared first on their
// primary weights (the base letter, digit or symbol, accents and case removed), then, when those
// are all equal, on their accents (secondary weights, left to right); case never matters.
// Symbols and punctuation (space, hyphen and apostrophe included) sort as symbols, before digits,
// and digits before letters. Control characters, the soft hyphen and the code points that
// Windows-1252 leaves undefined are ignored. Ligatures expand (Æ as AE, Œ as OE, ß as SS) and
// fractions expand (½ as 1/2); superscript digits are their digit with a secondary mark.
// A text that is a prefix of the other (on primary weights) sorts first.
//
// Thread-safety: pure functions over constant tables; callable from any thread.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvale {

// Compares two Windows-1252 texts as described above: -1, 0 or 1.
int ComparerTextesSansCasse(std::string_view a, std::string_view b);

// The same comparison with case counting last (the user-locale, case-sensitive form): texts
// equal without case are ordered by the case of their letters taken in order, a small letter
// before its capital; -1, 0 or 1.
int ComparerTextesAvecCasse(std::string_view a, std::string_view b);

// Writes up to `maximum` primary weights of the text into `poids` (each 1..255; the expansions
// of ligatures count as several) and returns how many were written. Two texts whose primary
// weights differ in this prefix compare in the order of the first differing weight, and a text
// whose weights end first compares before; equal prefixes decide nothing. Used to build
// order-preserving abbreviations of keys.
std::size_t DonnerPoidsPrimaires(std::string_view texte, std::uint8_t* poids, std::size_t maximum);

}  // namespace korvale
