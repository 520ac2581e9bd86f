/*
 * Encodes bytes as Base64 through OpenSSL, on one line or in CRLF-ended lines.
 */
#include "messaging/mail/Base64.h"

#include <openssl/evp.h>

namespace korvale {

std::string EncoderBase64(std::string_view octets) {
  // One more byte for the NUL OpenSSL writes at the end: 5 octets need 8 + 1.
  std::string texte(4 * ((octets.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texte.data()),
                                reinterpret_cast<const unsigned char*>(octets.data()), static_cast<int>(octets.size()));
  texte.resize(static_cast<size_t>(n));
  return texte;
}

std::string EncoderBase64EnLignes(std::string_view octets, size_t longueur) {
  // 76 gives 57 octets, a multiple of 3, so only the last line can be padded.
  const size_t parLigne = longueur / 4 * 3;
  std::string texte;
  for (size_t i = 0; i < octets.size(); i += parLigne) texte += EncoderBase64(octets.substr(i, parLigne)) + "\r\n";
  return texte;
}

}  // namespace korvale
