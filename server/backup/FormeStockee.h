#pragma once
// Little-endian fields of the stored settings records (backups, archiving): fixed-size values and
// texts with a 32-bit byte count. Reads check the bytes left first and answer False when short.
// The machines served are little-endian, as the stored form (checked below).
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace korvale::forme_stockee {

static_assert(std::endian::native == std::endian::little);

template <typename T>
void Ajouter(std::string& octets, T valeur) {
  char tampon[sizeof(T)];
  std::memcpy(tampon, &valeur, sizeof(T));
  octets.append(tampon, sizeof(T));
}

template <typename T>
bool Lire(const std::string& octets, size_t& pos, T& valeur) {
  if (pos > octets.size() || octets.size() - pos < sizeof(T)) return false;
  std::memcpy(&valeur, octets.data() + pos, sizeof(T));
  pos += sizeof(T);
  return true;
}

// The text trimmed of surrounding blanks, with its byte count.
void AjouterTexte(std::string& octets, const std::string& texte);
bool LireTexte(const std::string& octets, size_t& pos, std::string& texte);

}  // namespace korvale::forme_stockee
