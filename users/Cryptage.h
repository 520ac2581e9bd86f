#pragma once
// The XOR pass of coded logins and passwords. `TZoneEncryption` scrambles a whole stream in place
// as little-endian 16-bit words, each XORed with the next value of the generator seeded by its
// seed text (a last odd byte takes the low byte of its word's mask). `TEncryption::Crypter`
// keeps the first n characters of a text in clear and scrambles the rest with them as the seed.
// Both are their own inverse. This is an obfuscation that stored files and clients rely on, not
// a cipher: nothing secret depends on it alone.
//
// Thread-safety: uses the process-wide generator; main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

class TFlux;

// The work buffer of one pass.
using TypeEncryptionZone = std::vector<uint16_t>;

class TZoneEncryption {
 public:
  explicit TZoneEncryption(std::string graine) : Graine(std::move(graine)) {}
  // Scrambles (or unscrambles) the stream's whole content in place, from position 0.
  void Crypter(TFlux& flux) const;
  // The same pass over bytes in memory.
  void Crypter(std::string& octets) const;

 private:
  std::string Graine;
};

class TEncryption {
 public:
  TEncryption() = delete;
  // The first n characters in clear, the rest scrambled with them as the seed.
  static void Crypter(const std::string& texte, uint16_t n, std::string& resultat);
};

}  // namespace korvale
