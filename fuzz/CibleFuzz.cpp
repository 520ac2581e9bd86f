#include "fuzz/CibleFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "database/NoyauBase.h"
#include "foundation/objects/Fondation.h"
#include "netbase/NetBase.h"
#include "network/Reseau.h"

void korvale::fuzz::InitialiserJusquABaseReseau() {
  InitialiserFondation();
  InitialiserNoyauBase();
  InitialiserReseau();
  InitialiserBaseReseau();
}

// Run once before the first input. With KORVALE_FUZZ_SEMENCES set to a folder, the target's
// seeds are written there (one file each) and the program ends: `scripts/fuzz` starts each
// campaign from them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvale::fuzz::InitialiserCible();
  if (const char* dossier = std::getenv("KORVALE_FUZZ_SEMENCES")) {
    int i = 0;
    for (const std::string& s : korvale::fuzz::Semences()) {
      std::ofstream f(std::string(dossier) + "/semence-" + std::to_string(i++), std::ios::binary);
      f.write(s.data(), static_cast<std::streamsize>(s.size()));
    }
    std::printf("%d semences dans %s\n", i, dossier);
    std::exit(0);
  }
  return 0;
}
