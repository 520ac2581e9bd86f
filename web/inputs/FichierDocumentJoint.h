#pragma once
// What the attached documents record of their file: its size and its MD5 digest.
#include <cstdint>
#include <string>

namespace korvale::web {

struct TInfosFichierDocument {
  int64_t taille = 0;     // 0 when the file cannot be read
  std::string empreinte;  // upper-case hexadecimal; empty when the file cannot be read
};
TInfosFichierDocument DonnerInfosFichierDocument(const std::string& chemin);

}  // namespace korvale::web
