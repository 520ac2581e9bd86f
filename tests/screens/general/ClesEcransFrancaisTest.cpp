// The program looks a text up by its key; a key looked up without a built-in text of its own shows
// nothing (or the key itself, where the key stands as its own default) when the French dictionary
// shipped with the program has no text for it: a message with a hole, a default record with an
// empty name. The tests list those keys from the screens' sources, then from every other source of
// the program (domain, bases, users, server, network...), and find each in the dictionary.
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

// Key -> the first source place under `dossier` that looks it up with no text of its own: a lookup
// with the key alone, or with the key given as its own default (`elleMeme`: in the screens any call
// of two equal words, elsewhere only a call of a text or translation helper, since other code
// passes equal names to calls that look nothing up).
const std::regex& ElleMemeDesEcrans() {
  static const std::regex r(R"re(\(\s*"([A-Za-z][A-Za-z0-9_]*)"\s*,\s*"\1"\s*\))re");
  return r;
}
const std::regex& ElleMemeDesRecherches() {
  static const std::regex r(R"re(\b\w*(?:Tradui|Texte|Cle)\w*\(\s*"([A-Za-z][A-Za-z0-9_]*)"\s*,\s*"\1"\s*\))re");
  return r;
}

void AjouterClesSansTexte(const fs::path& dossier, const std::regex& elleMeme, std::map<std::string, std::string>& cles) {
  const std::regex seule(R"re(\b(?:Traduire|TraduireCle|TexteCleVersEcran)\(\s*"([A-Za-z][A-Za-z0-9_]*)"\s*\))re");
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dossier)) {
    if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
    const std::string source = LireFichier(e.path());
    for (const std::regex* r : {&seule, &elleMeme})
      for (auto it = std::sregex_iterator(source.begin(), source.end(), *r); it != std::sregex_iterator(); ++it)
        cles.emplace((*it)[1].str(), fs::relative(e.path(), dossier.parent_path()).string());
  }
}

std::map<std::string, std::string> ClesSansTexteDesEcrans() {
  std::map<std::string, std::string> cles;
  AjouterClesSansTexte(essai::CheminSourcesEssai("screens"), ElleMemeDesEcrans(), cles);
  return cles;
}

// Every source folder of the program outside the screens: the tree's top folders that hold code,
// less the tests, the build folders and what is no code of the program.
std::map<std::string, std::string> ClesSansTexteHorsEcrans() {
  const std::set<std::string> exclus = {"screens", "tests", "docs", "resources", "cmake", "scripts"};
  std::map<std::string, std::string> cles;
  for (const fs::directory_entry& e : fs::directory_iterator(essai::CheminSourcesEssai(""))) {
    const std::string nom = e.path().filename().string();
    if (!e.is_directory() || nom.empty() || nom[0] == '.' || nom.rfind("build", 0) == 0 || exclus.count(nom)) continue;
    AjouterClesSansTexte(e.path(), ElleMemeDesRecherches(), cles);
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

// The same below the screens: the words of the absence and dispensation periods, the meal and
// lateness texts, the default names of the report-card kinds and of the standard transcript
// template, the messages of the base files and of the server's backups.
TEST(ClesProgramme, EveryKeyLookedUpWithoutItsOwnTextOutsideTheScreensHasAFrenchText) {
  const std::set<std::string> dictionnaire = ClesDictionnaire();
  const std::map<std::string, std::string> cles = ClesSansTexteHorsEcrans();
  // The scan reaches the domain, the base files and the server.
  for (const char* cle : {"KorRetardMn", "KorMaquetteReleveStandard", "KorFichierImpossibleDEcrire",
                          "EcnArchivageEtSauvegardeEt"})
    ASSERT_GT(cles.count(cle), 0u) << cle;
  for (const auto& [cle, fichier] : cles) EXPECT_GT(dictionnaire.count(cle), 0u) << cle << " (" << fichier << ")";
}

}  // namespace
}  // namespace korvale
