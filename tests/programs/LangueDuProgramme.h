// The language a test of the program's windows runs in: the one a user's program shows.
#pragma once

#include <string>

#include "SourcesEssai.h"
#include "foundation/text/ChangementDeLangue.h"
#include "foundation/text/ModulesRessources.h"

namespace korvale::essai {

// The program's language files stand beside the installed program (and beside the built one);
// a test program's folder has none. This loads the module that the shipped "Config.lng" names for
// the user's language, as korvale-server loads the one beside it when it starts, once per test
// program; the processes it starts inherit it. The program's folder itself stays the test
// program's, where what the windows write goes. False when the module did not load.
inline bool ChargerLangueDuProgramme() {
  static const bool chargee = [] {
    const std::string programme = DonnerRepertoireProgramme();
    DefinirRepertoireProgramme(CheminSourcesEssai("resources/langues"));
    OublierConfigLangue();
    const std::string module = DonnerFichierLangue(0);
    DefinirRepertoireProgramme(programme);
    OublierConfigLangue();
    return !module.empty() && TChangementDeLangue::ChargerModule(module, nullptr);
  }();
  return chargee;
}

}  // namespace korvale::essai
