#pragma once
// The cleaning's steps of the units a test did not start (or whose steps it withdrew), registered
// for the test as steps that do nothing (the cleaning refuses a step no unit registered), and
// withdrawn when it goes. A step a unit of the program registered before takes that unit's name.
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale::essai {

class TEtapesNettoyageAbsentes {
 public:
  TEtapesNettoyageAbsentes() {
    for (const std::string& cle : EtapesNettoyageNonEnregistrees()) {
      const std::string unite = RemplisseurCrochet("EtapeNettoyage " + cle);
      etapes_.emplace_back(cle, unite.empty() ? "essai" : unite);
      EnregistrerEtapeNettoyage(cle, etapes_.back().second, [] {});
    }
  }
  ~TEtapesNettoyageAbsentes() {
    for (const auto& [cle, unite] : etapes_) EnregistrerEtapeNettoyage(cle, unite, nullptr);
  }
  TEtapesNettoyageAbsentes(const TEtapesNettoyageAbsentes&) = delete;
  TEtapesNettoyageAbsentes& operator=(const TEtapesNettoyageAbsentes&) = delete;

 private:
  std::vector<std::pair<std::string, std::string>> etapes_;  // key, unit
};

}  // namespace korvale::essai
