#pragma once
// Loads the French dictionary shipped with the program for the life of the object, so that a
// test reads the texts a French user sees; the test program's own language comes back after.
#include <string>

#include "foundation/text/ChangementDeLangue.h"
#include "foundation/text/ModulesRessources.h"
#include "tests/SourcesEssai.h"

namespace korvale::essai {

class TFrancaisCharge {
 public:
  TFrancaisCharge() : programme_(DonnerRepertoireProgramme()) {
    DefinirRepertoireProgramme(essai::CheminSourcesEssai("resources/langues"));
    OublierConfigLangue();
    Charge = TChangementDeLangue::ChangerLangue("fr", "FR", nullptr);
  }
  ~TFrancaisCharge() {
    DefinirRepertoireProgramme(programme_);
    OublierConfigLangue();
    TChangementDeLangue::ChangerLangue("fr", "FR", nullptr);
  }
  TFrancaisCharge(const TFrancaisCharge&) = delete;
  TFrancaisCharge& operator=(const TFrancaisCharge&) = delete;

  bool Charge = false;

 private:
  std::string programme_;
};

}  // namespace korvale::essai
