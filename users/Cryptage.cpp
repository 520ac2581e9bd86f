#include "users/Cryptage.h"

#include <algorithm>
#include <cstdint>

#include "foundation/objects/Flux.h"
#include "users/NombreAleatoire.h"

namespace korvale {

void TZoneEncryption::Crypter(std::string& octets) const {
  const size_t n = octets.size();
  // n words, not n / 2: the surplus values are drawn and discarded, as the stored files were
  // written; every pass reseeds, so this changes no result.
  TypeEncryptionZone zone(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t o = static_cast<uint8_t>(octets[i]);
    zone[i / 2] = static_cast<uint16_t>(zone[i / 2] | (i % 2 ? o << 8 : o));
  }
  TNombreAleatoire::Initialiser(Graine);
  for (uint16_t& mot : zone) mot = static_cast<uint16_t>(mot ^ TNombreAleatoire::Suivant());
  for (size_t i = 0; i < n; ++i)
    octets[i] = static_cast<char>(i % 2 ? zone[i / 2] >> 8 : zone[i / 2] & 0xFF);
}

void TZoneEncryption::Crypter(TFlux& flux) const {
  const int64_t taille = flux.Taille();
  if (taille <= 0 || taille > INT32_MAX) return;
  std::string octets(static_cast<size_t>(taille), '\0');
  flux.DefinirPosition(0);
  const int32_t lus = flux.Lire(octets.data(), static_cast<int32_t>(taille));
  octets.resize(static_cast<size_t>(lus < 0 ? 0 : lus));
  Crypter(octets);
  flux.DefinirPosition(0);
  flux.Ecrire(octets.data(), static_cast<int32_t>(octets.size()));
}

void TEncryption::Crypter(const std::string& texte, uint16_t n, std::string& resultat) {
  const size_t garde = std::min<size_t>(n, texte.size());
  std::string reste = texte.substr(garde);
  TZoneEncryption(texte.substr(0, garde)).Crypter(reste);
  resultat = texte.substr(0, garde) + reste;
}

}  // namespace korvale
