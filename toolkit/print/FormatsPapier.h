// Paper formats: the Windows paper codes that the system stores in its print
// settings, mapped to the standard (PWG 5101.1) media names that CUPS speaks.
//
// The codes stay the system's own: settings files keep them, and a printer's
// paper list gives each of its papers one. A paper that no code names (a
// printer's own size) gets a code from kPremierCodePapierLibre up, as Windows
// drivers number their own forms. The table is constant data; every function
// is thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

// First code given to papers that have no Windows code.
constexpr int16_t kPremierCodePapierLibre = 256;

constexpr int16_t kPapierLetter = 1;
constexpr int16_t kPapierLegal = 5;
constexpr int16_t kPapierA3 = 8;
constexpr int16_t kPapierA4 = 9;
constexpr int16_t kPapierA5 = 11;

struct TFormatPapier {
  int16_t code;           // Windows paper code
  const char* nom;        // display name (ASCII)
  const char* nomMedia;   // PWG media name
  int32_t largeur;        // portrait width, tenths of a millimetre
  int32_t longueur;       // portrait length, tenths of a millimetre
};

// The known formats, by increasing code.
const std::vector<TFormatPapier>& DonnerFormatsPapier();

// The format of a Windows paper code; none when the code is unknown.
std::optional<TFormatPapier> DonnerFormatPapier(int16_t code);

// The format of a PWG media name (exact name); none when no code names it.
// Several codes share a media (Letter and Letter Small): the lowest answers.
std::optional<TFormatPapier> DonnerFormatPapierMedia(const std::string& nomMedia);

// The code of the format whose size is the given one within 1 mm (either
// orientation); 0 when none.
int16_t DonnerCodePapierTaille(int32_t largeurDixiemesMm, int32_t longueurDixiemesMm);

}  // namespace korvale
