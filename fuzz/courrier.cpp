// Letter documents read by content, as the letters folder and the clients' stores give them:
// a malformed document is refused (false); an accepted one takes its address block and merge
// replacements, and what it then writes reads back with the same text.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/CibleFuzz.h"
#include "messaging/letters/KorCourrier.h"

namespace korvale::fuzz {

void InitialiserCible() {}

std::vector<std::string> Semences() {
  const auto document = [](int32_t version, int32_t marque, uint8_t categorie, const std::string& rtf) {
    std::string d(version >= 7 ? 400 : 384, '\0');
    std::memcpy(d.data(), &version, 4);
    std::memcpy(d.data() + 4, &marque, 4);
    d[361] = char(categorie);
    if (version == 7) d += std::string(20, '\0');
    return d + rtf;
  };
  const std::string lettre =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1{\\*\\panose 00}Times;}}{\\colortbl;\\red0\\green0\\blue0;}"
      "\\margl1134\\margt1701\\pard\\tx2268\\f0\\fs20 Madame \\b \\'abAdrResp.\\'bb\\b0\\tab fin\\par"
      "{\\pict\\bin2 {}}\\pard\\'abAdresse auto.\\'bb \\{x\\}\\par}";
  return {document(9, 0, 12, lettre), document(9, 1, 11, lettre), document(8, 1, 3, lettre), document(7, 1, 5, lettre),
          document(5, 1, 1, lettre)};
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  TKorCourrier courrier;
  if (!courrier.ChargerContenu(std::string_view(reinterpret_cast<const char*>(donnees), taille))) return 0;
  TTexteRiche& texte = *courrier.Editeur();
  (void)texte.Paragraphes();
  texte.Remplacer("\xAB" "CivResp.\xBB", "M.\r\tDupont {1}");
  courrier.InsererBlocAdresse(courrier.Entete().Categorie);
  TTexteRiche relu;
  if (!relu.Lire(texte.Ecrire()) || relu.Texte() != texte.Texte()) std::abort();
  return 0;
}
