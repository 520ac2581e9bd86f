// KorAffInfosEleveIdentite: what the student identity page writes, computed without controls.
// - The telephone in pairs, the address block, the period of schooling, the classes of the year
//   at a reference date, the weekly meal lines and the certificates.
// - The reference date of the year: today inside the school year, else its last day (first day
//   + 364), also before the year has begun.
// - The stacking of a column of shown lines (5 pixels between them) that the page's places read.
// Texts are Windows-1252 (the base's). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

inline constexpr const char* kFinLigneIdentite = "\r\n";

// A number of at most 10 characters as its characters 1-2, 3-4, 5-6, 7-8 and 9-10 joined by
// single blanks (a shorter number gives shorter or empty pieces); a longer one as stored; empty
// for none.
std::string TexteTelephoneEleve(const std::string& numero);

// The address block: each non-empty line and a line break (the first line at most 32
// characters), then the postal code and the town (the one given alone when the other is empty)
// and a line break, then the country in upper case. Empty when nothing is given.
struct TAdresseEleve {
  std::array<std::string, 4> Lignes;
  std::string CodePostal, Ville, Pays;
};
std::string TexteAdresseEleve(const TAdresseEleve& adresse);

// The day the year's classes and groups are read at: `aujourdhui` (its day) when it lies in
// [premierJour, premierJour + 364], else premierJour + 364.
double DateReferenceAnnee(double aujourdhui, double premierJour);

// "Scolarisé du d1 au d2", "à partir du d1", "jusqu'au d2" or empty (short dates).
std::string TextePeriodeScolarisation(double debut, double fin);

// The class memberships of a student in the order of their end dates.
struct TAppartenanceAffichee {
  std::string Classe;
  double Debut = 0, Fin = 0;
};
struct TClassesAffichees {
  std::string Courante;                 // empty: no current class
  std::vector<std::string> Anciennes;  // "name du dd/mm au dd/mm", the dates clipped to the year
};
// Of the memberships beginning on or before `reference` and ending on or after `premierJour`:
// with `classeALaDate`, the last is the current one and the others are former lines; without,
// every one is a former line.
TClassesAffichees ClassesAffichees(const std::vector<TAppartenanceAffichee>& parFin, double reference,
                                   double premierJour, bool classeALaDate);

// The meal lines of the week: visible by the regime's meals; from the base's first day of the
// week (week index 0 Monday .. 6 Sunday), that day's short name when the student eats then, then
// each following worked day's " name". A visible line left empty shows " - ".
struct TLignesRepas {
  bool Midi = false, Soir = false;
  std::string JoursMidi, JoursSoir;
};
TLignesRepas LignesRepasEleve(const std::array<uint8_t, 7>& cantine, bool regimeMidi, bool regimeSoir,
                              int32_t premierJour, const std::array<bool, 7>& ouvres);
// The short name of week index 0 (Monday) .. 6.
const std::string& NomCourtJourSemaine(int32_t jour);

// The certificates' text: the B2i and ASSR levels' labels (empty for level 0) and the AFPS.
std::string TexteTitulaireEleve(const std::string& b2i, const std::string& assr, bool afps);

}  // namespace korvale
