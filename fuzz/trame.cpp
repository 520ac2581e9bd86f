// The frame reader of a connection whose key is not in force yet (mode 1).
#include "fuzz/TramesFuzz.h"
#include "foundation/objects/Fondation.h"

namespace korvale::fuzz {
void InitialiserCible() { InitialiserFondation(); }
std::vector<std::string> Semences() { return SemencesTrames(false); }
}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  korvale::fuzz::LireTramesFuzz(donnees, taille, false);
  return 0;
}
