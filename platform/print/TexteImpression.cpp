/*
 * Converts text one character at a time between Windows-1252, UTF-8 and US-ASCII. Both Unicode
 * directions share kPlage80: Cp1252VersUnicode indexes it by byte, while Utf8VersCp1252 searches
 * it for a code point. The ASCII conversion works straight from the bytes with its own letter
 * table. No state is kept between calls.
 */
#include "platform/print/TexteImpression.h"

#include <cstdint>

namespace korvale {

namespace {

// Code points of the bytes 0x80 to 0x9F of Windows-1252 (0 = unassigned).
constexpr uint16_t kPlage80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, enough for the 16-bit values that Cp1252VersUnicode returns. For
// example 0x20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
void AjouterUtf8(std::string& sortie, uint32_t c) {
  if (c < 0x80) {
    sortie += static_cast<char>(c);
  } else if (c < 0x800) {
    sortie += static_cast<char>(0xC0 | (c >> 6));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    sortie += static_cast<char>(0xE0 | (c >> 12));
    sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Base letter of the bytes 0xC0 to 0xFF, '?' where there is none.
constexpr char kBase[65] =
    "AAAAAAACEEEEIIII"   // C0-CF
    "DNOOOOO?OUUUUY?s"   // D0-DF
    "aaaaaaaceeeeiiii"   // E0-EF
    "dnooooo?ouuuuy?y";  // F0-FF

}  // namespace

uint16_t Cp1252VersUnicode(unsigned char o) {
  // Outside 0x80 to 0x9F a Windows-1252 byte equals its code point, so the table covers just these
  // 32 values.
  if (o >= 0x80 && o < 0xA0) return kPlage80[o - 0x80] ? kPlage80[o - 0x80] : 0xFFFD;
  return o;
}

std::string Cp1252VersUtf8(const std::string& texte) {
  std::string sortie;
  sortie.reserve(texte.size() + texte.size() / 4);
  for (unsigned char o : texte) AjouterUtf8(sortie, Cp1252VersUnicode(o));
  return sortie;
}

std::string Utf8VersCp1252(const std::string& texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  size_t i = 0;
  while (i < texte.size()) {
    unsigned char o = static_cast<unsigned char>(texte[i]);
    uint32_t c = 0;
    // Number of continuation bytes announced by the lead byte, whose remaining low bits start the
    // code point.
    size_t suite = 0;
    if (o < 0x80) c = o;
    else if ((o & 0xE0) == 0xC0) { c = o & 0x1F; suite = 1; }
    else if ((o & 0xF0) == 0xE0) { c = o & 0x0F; suite = 2; }
    else if ((o & 0xF8) == 0xF0) { c = o & 0x07; suite = 3; }
    else { sortie += '?'; ++i; continue; }
    bool valide = true;
    for (size_t k = 1; valide && k <= suite; ++k) {
      if (i + k >= texte.size() || (static_cast<unsigned char>(texte[i + k]) & 0xC0) != 0x80) valide = false;
      else c = (c << 6) | (static_cast<unsigned char>(texte[i + k]) & 0x3F);
    }
    // Only the lead byte is skipped, so decoding resumes at the very next byte. A text cut after
    // E2 82 therefore gives two '?', one for the lead and one for the stray continuation byte.
    if (!valide) { sortie += '?'; ++i; continue; }
    i += suite + 1;
    char octet = '?';
    // Code points 0x80 to 0x9F are left to the table search, where they match nothing and stay
    // '?'. The zero entries of the table cannot match either, since a zero code point is taken by
    // this branch.
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      octet = static_cast<char>(c);
    } else {
      for (int k = 0; k < 32; ++k)
        if (kPlage80[k] == c) octet = static_cast<char>(0x80 + k);
    }
    sortie += octet;
  }
  return sortie;
}

std::string Cp1252VersAsciiUs(const std::string& texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (unsigned char o : texte) {
    char c = '?';
    if (o < 0x80) {
      c = static_cast<char>(o);
    } else if (o >= 0xC0) {
      // The table starts at 0xC0: byte 0xE9 reads index 41, which is 'e'.
      c = kBase[o - 0xC0];
    } else {
      // Each byte gives exactly one character, so the result keeps the input's length; a ligature
      // is reduced to its first letter.
      switch (o) {
        case 0x8A: c = 'S'; break;  // Š
        case 0x8C: c = 'O'; break;  // Œ
        case 0x8E: c = 'Z'; break;  // Ž
        case 0x9A: c = 's'; break;  // š
        case 0x9C: c = 'o'; break;  // œ
        case 0x9E: c = 'z'; break;  // ž
        case 0x9F: c = 'Y'; break;  // Ÿ
        case 0xA0: c = ' '; break;  // no-break space
        default: break;
      }
    }
    sortie += c;
  }
  return sortie;
}

}  // namespace korvale
