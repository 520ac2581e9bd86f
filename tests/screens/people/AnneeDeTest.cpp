/*
 * Swaps the shared school-year parameters for a test's own on construction and puts the saved ones
 * back on destruction, so overlapping instances must end in reverse order of creation.
 */
#include "AnneeDeTest.h"

#include <algorithm>

#include "domain/reference/KorParametresBase.h"

namespace korvale::essai {

AnneeDeTest::AnneeDeTest(double debut, double fin)
    : debut_(ParametresBase().DebutAnneeScolaire),
      fin_(ParametresBase().FinAnneeScolaire),
      premierJour_(ParametresBase().PremierJourSemaine) {
  ParametresBase().PremierJourSemaine = 2;   // Monday
  ParametresBase().DebutAnneeScolaire = debut;
  ParametresBase().FinAnneeScolaire = fin;
  CalculerDebutPremiereSemaine();
  uint8_t* alternees = ParametresBase().GrilleHoraire.SemainesAlternees;
  // Must precede the fill, which would otherwise leave only zeros to give back.
  std::copy(alternees, alternees + 52, alternees_.begin());
  std::fill(alternees, alternees + 52, uint8_t{0});
}

AnneeDeTest::~AnneeDeTest() {
  std::copy(alternees_.begin(), alternees_.end(), ParametresBase().GrilleHoraire.SemainesAlternees);
  ParametresBase().DebutAnneeScolaire = debut_;
  ParametresBase().FinAnneeScolaire = fin_;
  ParametresBase().PremierJourSemaine = premierJour_;
  // Comes after the restored dates and weekday, so nothing computed from the test's year remains.
  CalculerDebutPremiereSemaine();
}

}  // namespace korvale::essai
