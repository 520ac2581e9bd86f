#pragma once
// A small spelling dictionary a test writes into a folder of its own: the words it is given are
// right, any other is misspelt. The folder goes with the object.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale::essai {

class DictionnaireDeTest {
 public:
  DictionnaireDeTest(const std::string& nom, const std::vector<std::string>& mots)
      : dossier_(std::filesystem::temp_directory_path() / ("korvale-" + nom + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dossier_);
    std::ofstream((dossier_ / "fr_FR.aff").string()) << "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n";
    std::ofstream dic((dossier_ / "fr_FR.dic").string());
    dic << mots.size() << "\n";
    for (const std::string& m : mots) dic << m << "\n";
  }
  ~DictionnaireDeTest() {
    std::error_code e;
    std::filesystem::remove_all(dossier_, e);
  }
  DictionnaireDeTest(const DictionnaireDeTest&) = delete;
  DictionnaireDeTest& operator=(const DictionnaireDeTest&) = delete;
  // The checker takes this dictionary as its French one.
  bool Charger(TCorrecteurOrthographique& correcteur) const {
    return correcteur.ChargerDictionnaire("fr_FR", {dossier_.string()});
  }

 private:
  std::filesystem::path dossier_;
};

// Scripts the answer of the next "Orthographe" dialog: the misspelt word replaced by `mot`.
inline void RemplacerMot(TSessionHeadless& s, const std::string& nom, const std::string& mot) {
  s.script(nom, [mot](TSessionHeadless& x) {
    x.find<TEdit>("Remplacement").SetText(mot);
    x.click("Remplacer");
  });
}
// Scripts the end message of a check sequence.
inline void FinirVerification(TSessionHeadless& s) {
  s.script("end", [](TSessionHeadless& x) { x.click("OK"); });
}

}  // namespace korvale::essai
