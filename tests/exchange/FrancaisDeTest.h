#pragma once
// Loads the French dictionary shipped with the program for the life of the object, so that a
// test reads the texts a French user sees; the test program's own language comes back after.
// Given a folder, the French module that folder's "Config.lng" names is loaded instead.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/ChangementDeLangue.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "tests/SourcesEssai.h"

namespace korvale::essai {

class TFrancaisCharge {
 public:
  TFrancaisCharge() : TFrancaisCharge(essai::CheminSourcesEssai("resources/langues")) {}
  explicit TFrancaisCharge(const std::string& dossier) : programme_(DonnerRepertoireProgramme()) {
    for (THandleModule m : ListerModules()) ressources_.emplace_back(m, DonnerModuleRessources(m));
    DefinirRepertoireProgramme(dossier);
    OublierConfigLangue();
    Charge = TChangementDeLangue::ChangerLangue("fr", "FR", nullptr);
  }
  ~TFrancaisCharge() {
    DefinirRepertoireProgramme(programme_);
    OublierConfigLangue();
    // A program that read its own texts (no language module) reads them again: its modules lose
    // the French module and the dictionary is built anew from them on its next use. One that had
    // a language module loads its language again.
    const bool sansModule = std::all_of(ressources_.begin(), ressources_.end(),
                                        [](const auto& r) { return r.second == r.first; });
    if (!sansModule) {
      TChangementDeLangue::ChangerLangue("fr", "FR", nullptr);
      return;
    }
    for (const auto& [module, ressources] : ressources_) AffecterModuleRessources(module, ressources);
    DonnerDictionnaire();
    TerminerDictionnaire();
    LibererDictionnaire();
  }
  TFrancaisCharge(const TFrancaisCharge&) = delete;
  TFrancaisCharge& operator=(const TFrancaisCharge&) = delete;

  bool Charge = false;

 private:
  std::string programme_;
  std::vector<std::pair<THandleModule, THandleModule>> ressources_;  // each module's resources (itself: none)
};

}  // namespace korvale::essai
