#pragma once
// Students' names and labels as the screens, prints and exports show them: the name in eleven
// formats, first names normalised and split, the mobile number in pairs, certificate labels,
// decoded credentials (KorEleveLogins.h) and the plain readers. Case changes touch the ASCII
// letters only (accented letters stay as stored). Routines on the current student unless they
// take a record number (`...DeReference`, the position kept); main thread only.
#include <cstdint>
#include <string>

#include "domain/structure/AliasTable.h"

namespace korvale {

// Formats: 0 N; 1 P; 2 "N Prenom"; 3 "Prenom N"; 4 "N P."; 5 initials ("D." with one);
// 6 "N.p"; 7 "N_p"; 8 the first word of P; 9 the second first name after its first word;
// 10 the three first names. Another format: empty.
std::string DonnerNomEleve(uint8_t format);
#define ALIAS_ELEVE_NOMS(X, t) X(t, ValeurSurReference, DonnerNomEleveDeReference, std::string, DonnerNomEleve, uint8_t)
KORVALE_DECLARER_ALIAS(ALIAS_ELEVE_NOMS)
std::string DonnerNomPrenomEleve();  // format 2
std::string DonnerNomPrenomEleveDeReference(uint32_t eleve);
std::string DonnerPrenomEleveFormate();
// The first letter and the letters after a hyphen in capitals, the rest in lower case; from the
// 4th character on, a space ends the text ("jean-pierre": "Jean-Pierre", "LI NA": "Li na").
std::string FormaterPrenom(const std::string& prenom);
// At the first two spaces (a leading space splits nothing).
void SeparerPrenoms(const std::string& prenoms, std::string& prenom1, std::string& prenom2, std::string& prenom3);

// The classes over [debut, fin] joined by ", " ("KorEleveHistorique" for a history student).
std::string DonnerClassesEleve(double debut, double fin);
// The name of the student's class at the date; of its class with the latest membership end over
// [debut, fin] (a history student: the label the past years' history keeps). Empty when none.
std::string DonnerNomClasseEleveALaDate(double date);
std::string DonnerNomDerniereClasseEleve(double debut, double fin);
// The student's groups over the span of its class membership with the latest end in [debut,
// fin], joined by `separateur`; at a date: over the span of the membership holding the date (from
// the school year's start at the earliest), the groups it belongs to at that date. Empty without
// a class membership.
std::string DonnerGroupesEleve(const std::string& separateur, double debut, double fin);
std::string DonnerGroupesEleveALaDate(const std::string& separateur, double date);
std::string DonnerLibelleExamenEleve();
// The current year's regime; only boarders' ("INTERNE...") with `internesSeulement`.
std::string DonnerLibelleRegimeEleve(bool internesSeulement, bool entreParentheses);
std::string DonnerLibelleNiveauASSR(uint8_t niveau);
std::string DonnerLibelleNiveauB2I(uint8_t niveau);
std::string DonnerLibelleNiveauASSREleve();
std::string DonnerLibelleNiveauB2IEleve();
std::string DonnerLibelleAFPSEleve();
bool EstTitulaireAFPSEleve();
// "06 12 34 56 78"; more than 10 characters as stored.
std::string DonnerTelephonePortableEleveFormate();
std::string DonnerLibellePaysAdresseEleve();

}  // namespace korvale
