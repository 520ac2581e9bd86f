// The screens look a text up by its key; a key looked up without a built-in text of its own shows
// nothing (or the key itself, where the key stands as its own default) when the French dictionary
// shipped with the program has no text for it. The test lists those keys from the screens' sources
// and finds each in the dictionary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <iterator>
#include <string>

#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

std::string LireFichier(const fs::path& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>());
}

// The keys of the dictionary whose text is not empty.
std::set<std::string> ClesDictionnaire() {
  const std::string texte = LireFichier(essai::CheminSourcesEssai("resources/langues/Francais.lng"));
  std::set<std::string> cles;
  const std::regex entree(R"re(<chaine cle="([^"]+)">([^<]+)</chaine>)re");
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), entree); it != std::sregex_iterator(); ++it)
    cles.insert((*it)[1].str());
  return cles;
}

// Key -> the first source place that looks it up with no text of its own: a lookup with the key
// alone, or with the key given as its own default.
std::map<std::string, std::string> ClesSansTexteDesEcrans() {
  const std::regex seule(R"re(\b(?:Traduire|TraduireCle|TexteCleVersEcran)\(\s*"([A-Za-z][A-Za-z0-9_]*)"\s*\))re");
  const std::regex elleMeme(R"re(\(\s*"([A-Za-z][A-Za-z0-9_]*)"\s*,\s*"\1"\s*\))re");
  std::map<std::string, std::string> cles;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(essai::CheminSourcesEssai("screens"))) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    const std::string source = LireFichier(e.path());
    for (const std::regex* r : {&seule, &elleMeme})
      for (auto it = std::sregex_iterator(source.begin(), source.end(), *r); it != std::sregex_iterator(); ++it)
        cles.emplace((*it)[1].str(), e.path().filename().string());
  }
  return cles;
}

TEST(ClesEcrans, EveryKeyLookedUpWithoutItsOwnTextHasAFrenchText) {
  const std::set<std::string> dictionnaire = ClesDictionnaire();
  ASSERT_GT(dictionnaire.size(), 100u);
  const std::map<std::string, std::string> cles = ClesSansTexteDesEcrans();
  // The scan finds the lookups it is written for (the class card's titles among them).
  ASSERT_GT(cles.count("KorAffBulletinAvisGeneralClasse"), 0u);
  for (const auto& [cle, fichier] : cles) EXPECT_GT(dictionnaire.count(cle), 0u) << cle << " (" << fichier << ")";
}

}  // namespace
}  // namespace korvale
