#include "AnneeDeTest.h"

#include "domain/reference/KorParametresBase.h"

namespace korvale::essai {

AnneeDeTest::AnneeDeTest(double debut, double fin)
    : debut_(ParametresBase().DebutAnneeScolaire), fin_(ParametresBase().FinAnneeScolaire) {
  ParametresBase().DebutAnneeScolaire = debut;
  ParametresBase().FinAnneeScolaire = fin;
  CalculerDebutPremiereSemaine();
}

AnneeDeTest::~AnneeDeTest() {
  ParametresBase().DebutAnneeScolaire = debut_;
  ParametresBase().FinAnneeScolaire = fin_;
  CalculerDebutPremiereSemaine();
}

}  // namespace korvale::essai
