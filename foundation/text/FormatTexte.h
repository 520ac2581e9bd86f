// Formatting of 8-bit texts with the run time's format directives:
//   "%" [index ":"] ["-"] [width] ["." precision] type
// with the types d (signed), u (unsigned), x (hexadecimal), s (text), f, e, g, n, m
// (floating point; n with thousands separators), and "%%". An index picks the
// argument (from 0) and the next directives continue after it.
//
// Arguments are typed values (`TArgFormat`); a directive meets an argument of its
// kind or the formatting fails: `EssayerFormater` answers False, `FormaterTexte`
// throws EConvertError ("Format '...' invalid or incompatible with argument").
// Nothing reads past the arguments given, so a text from outside (a translation)
// can never misread them. Pure functions, thread-safe.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvale {

struct TArgFormat {
  enum TGenre : uint8_t { Entier, Reel, Texte } genre;
  int64_t entier = 0;
  double reel = 0;
  std::string texte;
  TArgFormat(int v) : genre(Entier), entier(v) {}
  TArgFormat(unsigned v) : genre(Entier), entier(v) {}
  TArgFormat(long v) : genre(Entier), entier(v) {}
  TArgFormat(unsigned long v) : genre(Entier), entier(static_cast<int64_t>(v)) {}
  TArgFormat(long long v) : genre(Entier), entier(v) {}
  TArgFormat(unsigned long long v) : genre(Entier), entier(static_cast<int64_t>(v)) {}
  TArgFormat(double v) : genre(Reel), reel(v) {}
  TArgFormat(const char* v) : genre(Texte), texte(v ? v : "") {}
  TArgFormat(std::string v) : genre(Texte), texte(std::move(v)) {}
};

using TArgsFormat = std::vector<TArgFormat>;

bool EssayerFormater(const std::string& format, const TArgsFormat& args, std::string& resultat);
std::string FormaterTexte(const std::string& format, const TArgsFormat& args);

// `n` in at least two digits ("07", "42", "123"), as dates and times are written.
std::string DeuxChiffres(int32_t n);

}  // namespace korvale
