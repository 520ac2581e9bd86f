// Where the UI tests write the pictures and files they make: the run's own folder
// (tests/DossierEssai.h).
#pragma once

#include <string>

#include "tests/DossierEssai.h"

namespace korvale::test {

// "korvale_ui_<nom>.png" in the run's folder.
inline std::string CheminPng(const std::string& nom) { return essai::CheminEssai("korvale_ui_" + nom + ".png"); }

// `nom` in the run's folder.
inline std::string CheminTemporaire(const std::string& nom) { return essai::CheminEssai(nom); }

}  // namespace korvale::test
