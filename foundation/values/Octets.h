#pragma once
// Bytes of the file and wire layouts, in one place: little-endian integers and doubles at
// explicit offsets (`octets_le`), and a reader / writer pair that walks a layout field by field.
//
// `octets_le` works byte by byte, so it holds on any host and any alignment; a double is the 8
// bytes of its IEEE representation, as the files store it. The caller guarantees the bytes are
// there (a record of known size): use it for fields at offsets inside a buffer already checked,
// and say so where it is used. Bytes a client or a peer sent go through TLecteurOctets.
//
// TLecteurOctets reads a block of memory, or a stream from its position on. Rules:
//  1. Every read checks the bytes that remain first. A read that does not fit reads nothing,
//     answers 0 / an empty text / false, and fails the reader; once failed, every later read
//     fails too. So a layout is read in a row and checked once (`Ok`), and no read ever goes
//     past the end.
//  2. A counted block (32-bit count, then the bytes) checks its count against what remains
//     before anything is allocated.
//  3. `Exiger` turns a failure into the read exception (EReadError) for the layers that raise.
// TEcrivainOctets appends to a std::string, or writes at a stream's position; a stream that
// takes fewer bytes than given fails the writer (checked with `Ok`; later writes do nothing).
//
// Neither owns its source or target, which must outlive it. One thread, one layout at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/TexteCourt.h"

namespace korvale {

class TFlux;

namespace octets_le {

inline void EcrireU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void EcrireU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline uint16_t LireU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LireU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline double LireDouble(const uint8_t* p) {
  double d;
  std::memcpy(&d, p, 8);
  return d;
}
inline void EcrireDouble(uint8_t* p, double d) { std::memcpy(p, &d, 8); }
inline uint64_t LireU64(const uint8_t* p) { return LireU32(p) | (uint64_t{LireU32(p + 4)} << 32); }
inline void EcrireU64(uint8_t* p, uint64_t v) {
  EcrireU32(p, static_cast<uint32_t>(v));
  EcrireU32(p + 4, static_cast<uint32_t>(v >> 32));
}

}  // namespace octets_le

class TLecteurOctets {
 public:
  TLecteurOctets(const void* octets, size_t taille)
      : memoire_(static_cast<const uint8_t*>(octets)), taille_(octets ? taille : 0) {}
  explicit TLecteurOctets(std::string_view octets) : TLecteurOctets(octets.data(), octets.size()) {}
  explicit TLecteurOctets(const std::vector<uint8_t>& octets) : TLecteurOctets(octets.data(), octets.size()) {}
  // Reads the stream from its position; the stream's position moves with the reads.
  explicit TLecteurOctets(TFlux& flux) : flux_(&flux) {}
  TLecteurOctets(const TLecteurOctets&) = delete;
  TLecteurOctets& operator=(const TLecteurOctets&) = delete;

  // No read has failed.
  bool Ok() const noexcept { return ok_; }
  // Bytes that were missing for the first read that failed (0 while Ok).
  size_t Manque() const noexcept { return manque_; }
  // Bytes left to read (0 once failed).
  size_t Reste() const;
  // Bytes read since the start.
  size_t Lus() const noexcept { return lus_; }

  // Copies `taille` bytes to `destination`; false (nothing copied) when they are not all there.
  bool Lire(void* destination, size_t taille);
  bool Sauter(size_t taille);
  // The next `taille` bytes: in place for memory, copied into the reader's own buffer (valid
  // until the next Prendre) for a stream. Null when they are not all there.
  const uint8_t* Prendre(size_t taille);
  // Fails the reader as if `taille` bytes were missing (a layout found wrong by its reader).
  void Echouer(size_t taille = 0);

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  double Double();
  // A fixed text: a length byte and `capacite` bytes (the length clamped to the capacity).
  std::string TexteCourt(size_t capacite);
  template <size_t N>
  bool Lire(TTexteCourt<N>& texte) {
    return Lire(texte.Octets, sizeof texte.Octets);
  }
  // A counted block: a 32-bit count, then that many bytes. A count beyond what remains (or
  // beyond `maximum`) fails the reader before anything is allocated; `octets` is left as it was.
  bool Bloc32(std::string& octets, size_t maximum = SIZE_MAX);
  bool Bloc32(std::vector<uint8_t>& octets, size_t maximum = SIZE_MAX);

  // Raises EReadError with `message` when a read failed.
  void Exiger(const std::string& message) const;

 private:
  bool Disponible(size_t taille);

  TFlux* flux_ = nullptr;
  const uint8_t* memoire_ = nullptr;
  size_t taille_ = 0, position_ = 0, lus_ = 0, manque_ = 0;
  bool ok_ = true;
  std::vector<uint8_t> tampon_;
};

class TEcrivainOctets {
 public:
  // Appends to `sortie`.
  explicit TEcrivainOctets(std::string& sortie) : texte_(&sortie) {}
  // Writes at the stream's position.
  explicit TEcrivainOctets(TFlux& flux) : flux_(&flux) {}
  TEcrivainOctets(const TEcrivainOctets&) = delete;
  TEcrivainOctets& operator=(const TEcrivainOctets&) = delete;

  // Every write went through whole.
  bool Ok() const noexcept { return ok_; }
  // Bytes written since the start.
  size_t Ecrits() const noexcept { return ecrits_; }

  bool Ecrire(const void* source, size_t taille);
  bool Zeros(size_t taille);
  bool U8(uint8_t v) { return Ecrire(&v, 1); }
  bool U16(uint16_t v);
  bool U32(uint32_t v);
  bool I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  bool Double(double v);
  // A fixed text of `capacite` (cut, zero-filled).
  bool TexteCourt(std::string_view texte, size_t capacite);
  template <size_t N>
  bool Ecrire(const TTexteCourt<N>& texte) {
    return Ecrire(texte.Octets, sizeof texte.Octets);
  }
  // A counted block: its 32-bit size, then its bytes.
  bool Bloc32(const void* octets, size_t taille);
  bool Bloc32(std::string_view octets) { return Bloc32(octets.data(), octets.size()); }

 private:
  std::string* texte_ = nullptr;
  TFlux* flux_ = nullptr;
  size_t ecrits_ = 0;
  bool ok_ = true;
};

}  // namespace korvale
