#pragma once
// The regional settings the system formats numbers and dates with: the French settings of
// the schools it serves (decimal ",", thousands " ", dates dd/mm/yyyy). They are
// process-wide, set once at start-up before other threads run, and only read afterwards;
// tests may change them and must put them back.
namespace korvale {

struct TReglagesRegionaux {
    char SeparateurDecimal = ',';
    char SeparateurMilliers = ' ';
    char SeparateurDate = '/';
};

TReglagesRegionaux& ReglagesRegionaux();

}  // namespace korvale
