#pragma once
// The regional settings the system formats numbers and dates with: the French settings of
// the schools it serves (decimal ",", thousands " ", dates dd/mm/yyyy). They are
// process-wide, set once at start-up before other threads run, and only read afterwards;
// tests may change them and must put them back.
#include <cstdint>
#include <string>

namespace korvale {

struct TReglagesRegionaux {
    char SeparateurDecimal = ',';
    char SeparateurMilliers = ' ';
    char SeparateurDate = '/';
};

TReglagesRegionaux& ReglagesRegionaux();

// The text every screen shows a number with: `decimales` digits after the regional decimal
// separator, rounded to the nearest, no grouping ("1,00", "-2,5", "12").
std::string TexteNombreRegional(double valeur, int32_t decimales);
// Hundredths (a half-day count, a percentage held x100) as units with two decimals ("1,50").
inline std::string TexteCentiemesRegional(int64_t centiemes) { return TexteNombreRegional(double(centiemes) / 100, 2); }

}  // namespace korvale
