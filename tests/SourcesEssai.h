#pragma once
// The source tree's root, absolute, as the build was configured: test programs find their data
// files, the peers' scripts and the shipped resources there, whatever folder they are started
// from (a path taken from __FILE__ may be relative to the build folder).
#include <string>

namespace korvale::essai {

// The source root, without a final separator.
const char* DossierSourcesEssai();
// `relatif`, a path from the source root, made absolute.
inline std::string CheminSourcesEssai(const std::string& relatif) {
  return std::string(DossierSourcesEssai()) + "/" + relatif;
}

}  // namespace korvale::essai
