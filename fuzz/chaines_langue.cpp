// A language module's dictionary (its "CHAINES" text, downloaded or kept beside the program)
// and a resource-string map, read into the translation table.
#include <string>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/text/Traduction.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() { InitialiserFondation(); }

std::vector<std::string> Semences() {
  return {
      "<chaines>\n<chaine cle=\"RTLConsts_SReadError\">Erreur de lecture &amp; traduite</chaine>\n"
      "<chaine cle=\"Cl&#233;\">Ligne 1\nLigne 2 &lt;&gt;&quot;</chaine>\n</chaines>\n",
      "#define RTLConsts_SReadError 65000\n#define SysConst_SRangeError 65001\n"
      "STRINGTABLE\nBEGIN\n  RTLConsts_SReadError, \"Stream read error\"\n"
      "  SysConst_SRangeError, \"Range check error\"\nEND\n",
  };
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  const std::string texte(reinterpret_cast<const char*>(donnees), taille);
  TTableTraductions chaines;
  LireChaines(chaines, texte);
  TTableTraductions carte;
  ChargerDRC(carte, texte, 3);
  return 0;
}
