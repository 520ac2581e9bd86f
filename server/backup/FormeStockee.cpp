/*
 * Stores a text as a 32-bit byte count followed by its bytes, counted after the surrounding blanks
 * are cut.
 */
#include "server/backup/FormeStockee.h"

namespace korvale::forme_stockee {

void AjouterTexte(std::string& octets, const std::string& texte) {
  const auto debut = texte.find_first_not_of(" \t\r\n");
  const std::string rogne =
      debut == std::string::npos ? std::string() : texte.substr(debut, texte.find_last_not_of(" \t\r\n") - debut + 1);
  Ajouter<uint32_t>(octets, static_cast<uint32_t>(rogne.size()));
  octets += rogne;
}

bool LireTexte(const std::string& octets, size_t& pos, std::string& texte) {
  // Works on a copy of the position, so a short read leaves `pos` and `texte` unchanged.
  size_t i = pos;
  uint32_t n = 0;
  if (!Lire(octets, i, n) || octets.size() - i < n) return false;
  texte.assign(octets, i, n);
  pos = i + n;
  return true;
}

}  // namespace korvale::forme_stockee
