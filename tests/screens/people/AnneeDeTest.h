// The school year of base 0's parameters for a test's life (no base needed), weeks starting on
// Monday and of no alternation, given back after.
#pragma once

#include <array>
#include <cstdint>

namespace korvale::essai {

class AnneeDeTest {
 public:
  AnneeDeTest(double debut, double fin);
  ~AnneeDeTest();
  AnneeDeTest(const AnneeDeTest&) = delete;
  AnneeDeTest& operator=(const AnneeDeTest&) = delete;

 private:
  double debut_, fin_;
  int32_t premierJour_;
  std::array<uint8_t, 52> alternees_{};
};

}  // namespace korvale::essai
