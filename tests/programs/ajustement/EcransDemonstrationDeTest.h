// The screens' server started on the demonstration school in a scratch folder, with a headless
// session: `pendant` runs there, then the screens stop and the folder goes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "programs/EcransServeur.h"
#include "server/ApplicationRadirir.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {

inline void SurEcransDemonstration(const std::string& prefixe, const std::function<void(TSessionHeadless&)>& pendant) {
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / (prefixe + "-" + std::to_string(::getpid()));
  std::string erreurs;
  const bool servi = ExecuterSurBaseDemonstration(dossier.string(), [&](TApplicationRadirir&) {
    TSessionHeadless s;
    DemarrerEcransServeur();
    pendant(s);
    ArreterEcransServeur();
    FinaliserComposantsUI();
  }, erreurs);
  EXPECT_TRUE(servi) << erreurs;
  std::filesystem::remove_all(dossier);
}

}  // namespace korvale
