// The listing of the update server's folder (an FTP answer: Unix- or DOS-style lines), read to
// find the archive to offer and the updater's size.
#include <string>
#include <vector>

#include "server/MiseAJourFtp.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

void InitialiserCible() {}

std::vector<std::string> Semences() {
  return {
      "-rw-r--r--   1 ftp      ftp            111 Mar 14  2026 KORfr1000110.zip\n"
      "-rw-r--r--   1 ftp      ftp          98765 Nov 07  2026 KORfr1000111.zip\n"
      "-rw-r--r--   1 ftp      ftp             17 Nov 07  2026 majftp.dll\n",
      "03-21-26  10:15AM              5432 KORfr1000120.zip\r\n"
      "03-21-26  10:15AM               17 majftp.dll\r\n",
  };
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  const std::string listing(reinterpret_cast<const char*>(donnees), taille);
  for (uint8_t mode : {KOffreNouvelle, KOffreEgale})
    (void)AnalyserListing(listing, "KOR", "fr", NumeroVersion(10, 0, 1, 10), mode, 17);
  return 0;
}
