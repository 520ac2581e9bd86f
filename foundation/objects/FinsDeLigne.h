// Line breaks and line wrapping of 8-bit texts.
//
// Kinds of line break (`TypeFinDeLigne`): 0 CR LF, 1 LF, 2 CR, 3 "<BR/>", 4 the two
// characters backslash and n. Pure functions, thread-safe.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

enum TypeFinDeLigne : uint8_t {
  fdlWindows = 0,   // CR LF
  fdlUnix = 1,      // LF
  fdlMac = 2,       // CR
  fdlHtml = 3,      // "<BR/>"
  fdlEchappee = 4,  // "\n" as two characters
};

// Every CR LF, lone CR and lone LF of the text becomes the break of `genre`;
// an unknown kind gives the empty text.
std::string ConvertirFinsDeLigne(const std::string& texte, uint8_t genre);
// Every occurrence of `ancien` (not empty) replaced by `nouveau`, left to right, without
// rescanning what was inserted.
std::string RemplacerTout(const std::string& texte, const std::string& ancien, const std::string& nouveau);

// The separator that wrapping inserts for a kind; empty for an unknown kind.
// Kind 3 gives "<BR/>", the same break as the conversion.
std::string DonnerSeparateurLigne(uint8_t genre);

// `CouperLignes` with the separator of the kind.
std::string CouperTexte(const std::string& texte, int32_t largeur, uint8_t genre);

// Cuts the text into lines of at most `largeur` characters: existing separators
// are kept, a longer line is cut after its last space that fits (the space ends
// the line), or at exactly `largeur` characters when it has none. A line that
// fits is left as it is. A width below 1 or an empty separator leaves the text
// unchanged.
std::string CouperLignes(const std::string& texte, const std::string& separateur, int32_t largeur);

}  // namespace korvale
