// The school year of base 0's parameters for a test's life (no base needed), given back after.
#pragma once

namespace korvale::essai {

class AnneeDeTest {
 public:
  AnneeDeTest(double debut, double fin);
  ~AnneeDeTest();
  AnneeDeTest(const AnneeDeTest&) = delete;
  AnneeDeTest& operator=(const AnneeDeTest&) = delete;

 private:
  double debut_, fin_;
};

}  // namespace korvale::essai
