/*
 * Computes MD5 digests through OpenSSL's EVP interface. The file form reads the whole file into a
 * memory stream and hands it to the stream form, so both share the hashing and the hexadecimal
 * text.
 */
#include "foundation/system/EmpreinteMD5.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/objects/Flux.h"

namespace korvale {

std::string CalculerMD5Flux(TFlux& flux) {
  // Owned by the unique_ptr so that the early returns free the context too.
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> contexte(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!contexte || EVP_DigestInit_ex(contexte.get(), EVP_md5(), nullptr) != 1) return {};
  flux.DefinirPosition(0);
  char tampon[65536];
  for (int32_t n; (n = flux.Lire(tampon, sizeof tampon)) > 0;) EVP_DigestUpdate(contexte.get(), tampon, size_t(n));
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_DigestFinal_ex(contexte.get(), empreinte, &taille) != 1) return {};
  static constexpr char HEXA[] = "0123456789ABCDEF";
  std::string r;
  // Each byte gives two digits, high half first: 0xA7 becomes "A7".
  for (unsigned int i = 0; i < taille; ++i) {
    r += HEXA[empreinte[i] >> 4];
    r += HEXA[empreinte[i] & 0x0F];
  }
  return r;
}

std::string CalculerMD5Fichier(const std::string& nom) {
  std::ifstream f(nom, std::ios::binary);
  if (!f) return {};
  TFluxMemoire flux(std::string(std::istreambuf_iterator<char>(f), {}));
  return CalculerMD5Flux(flux);
}

}  // namespace korvale
