/*
 * Walks byte layouts field by field, over memory or a string on one side and a stream on the
 * other, picked by which pointer is set. Reads pass through Disponible, which compares the request
 * with Reste and fails the reader at the first shortfall; numbers, texts and counted blocks are
 * built on Lire and Prendre. Writes go through Ecrire, except that zero filling of a string
 * appends directly. On both sides ok_ never returns to true, so a caller can run a whole layout
 * and test once.
 */
#include "foundation/values/Octets.h"

#include <algorithm>
#include <climits>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"

namespace korvale {

using namespace octets_le;

// ---------------------------------------------------------------- reader

size_t TLecteurOctets::Reste() const {
  if (!ok_) return 0;
  if (flux_ != nullptr) return static_cast<size_t>(flux_->Restant());
  return taille_ - position_;
}

bool TLecteurOctets::Disponible(size_t taille) {
  if (!ok_) return false;
  // Taken before ok_ is cleared, since Reste answers 0 on a failed reader. With 10 bytes left, a
  // request for 12 fails with manque_ = 2; comparing sizes without adding to the position means a
  // huge request cannot wrap around.
  const size_t reste = Reste();
  if (taille <= reste) return true;
  ok_ = false;
  manque_ = taille - reste;
  return false;
}

void TLecteurOctets::Echouer(size_t taille) {
  // The first failure wins: manque_ keeps its value when the reader has already failed.
  if (!ok_) return;
  ok_ = false;
  manque_ = taille;
}

bool TLecteurOctets::Lire(void* destination, size_t taille) {
  if (!Disponible(taille)) return false;
  // An empty read stops here, so memcpy is never given the null pointer an empty source may have.
  if (taille == 0) return true;
  if (flux_ != nullptr) {
    // The stream's reads take at most INT32_MAX bytes at a time.
    auto* d = static_cast<uint8_t*>(destination);
    // A read of 3000000000 bytes goes as 2147483647, then 852516353.
    for (size_t fait = 0; fait < taille;) {
      const int32_t morceau = static_cast<int32_t>(std::min<size_t>(taille - fait, INT32_MAX));
      if (flux_->Lire(d + fait, morceau) != morceau) {
        ok_ = false;
        manque_ = taille - fait;
        return false;
      }
      fait += static_cast<size_t>(morceau);
    }
  } else {
    std::memcpy(destination, memoire_ + position_, taille);
    position_ += taille;
  }
  lus_ += taille;
  return true;
}

bool TLecteurOctets::Sauter(size_t taille) {
  if (!Disponible(taille)) return false;
  if (flux_ != nullptr)
    flux_->DefinirPosition(flux_->Position() + static_cast<int64_t>(taille));
  else
    position_ += taille;
  // Skipped bytes count as read, so Lus stays the distance from the starting point.
  lus_ += taille;
  return true;
}

const uint8_t* TLecteurOctets::Prendre(size_t taille) {
  if (!Disponible(taille)) return nullptr;
  if (flux_ != nullptr) {
    // Disponible has already accepted the size, so the buffer never grows for a request larger
    // than what the stream reports as left.
    tampon_.resize(taille);
    return Lire(tampon_.data(), taille) ? tampon_.data() : nullptr;
  }
  const uint8_t* p = memoire_ + position_;
  // The stream branch leaves the counting to Lire; here nothing is copied, so the position and
  // lus_ are moved by hand.
  position_ += taille;
  lus_ += taille;
  return p;
}

uint8_t TLecteurOctets::U8() {
  uint8_t v = 0;
  Lire(&v, 1);
  return v;
}

uint16_t TLecteurOctets::U16() {
  uint8_t o[2];
  return Lire(o, 2) ? LireU16(o) : 0;
}

uint32_t TLecteurOctets::U32() {
  uint8_t o[4];
  return Lire(o, 4) ? LireU32(o) : 0;
}

double TLecteurOctets::Double() {
  uint8_t o[8];
  return Lire(o, 8) ? LireDouble(o) : 0.0;
}

std::string TLecteurOctets::TexteCourt(size_t capacite) {
  // The whole field is consumed whatever its length byte says, so the next field starts at the
  // right place: a capacity of 20 takes 21 bytes.
  const uint8_t* champ = Prendre(1 + capacite);
  return champ ? LireTexteCourt(champ, capacite) : std::string();
}

bool TLecteurOctets::Bloc32(std::string& octets, size_t maximum) {
  const uint32_t n = U32();
  if (!ok_) return false;
  if (n > maximum) {
    // manque_ receives the full count, not the excess: a count of 500 against a maximum of 100
    // records 500.
    Echouer(n);
    return false;
  }
  if (!Disponible(n)) return false;
  // Filled aside and moved in only once complete, so a stream that stops midway leaves the
  // caller's content intact.
  std::string lu(n, '\0');
  if (!Lire(lu.data(), n)) return false;
  octets = std::move(lu);
  return true;
}

bool TLecteurOctets::Bloc32(std::vector<uint8_t>& octets, size_t maximum) {
  const uint32_t n = U32();
  if (!ok_) return false;
  if (n > maximum) {
    Echouer(n);
    return false;
  }
  if (!Disponible(n)) return false;
  std::vector<uint8_t> lu(n);
  if (!Lire(lu.data(), n)) return false;
  octets = std::move(lu);
  return true;
}

void TLecteurOctets::Exiger(const std::string& message) const {
  if (!ok_) throw EReadError(message);
}

// ---------------------------------------------------------------- writer

bool TEcrivainOctets::Ecrire(const void* source, size_t taille) {
  if (!ok_) return false;
  if (taille == 0) return true;
  if (texte_ != nullptr) {
    texte_->append(static_cast<const char*>(source), taille);
  } else {
    const auto* s = static_cast<const uint8_t*>(source);
    for (size_t fait = 0; fait < taille;) {
      const int32_t morceau = static_cast<int32_t>(std::min<size_t>(taille - fait, INT32_MAX));
      if (flux_->Ecrire(s + fait, morceau) != morceau) {
        ok_ = false;
        return false;
      }
      fait += static_cast<size_t>(morceau);
    }
  }
  ecrits_ += taille;
  return true;
}

bool TEcrivainOctets::Zeros(size_t taille) {
  if (texte_ != nullptr) {
    if (!ok_) return false;
    texte_->append(taille, '\0');
    ecrits_ += taille;
    return true;
  }
  static const uint8_t zeros[4096] = {};
  // 10000 zeros reach the stream as 4096, 4096 and 1808.
  for (size_t fait = 0; fait < taille;) {
    const size_t morceau = std::min(taille - fait, sizeof zeros);
    if (!Ecrire(zeros, morceau)) return false;
    fait += morceau;
  }
  // With a size of 0 the loop does not run, and this still reports an earlier failure.
  return ok_;
}

bool TEcrivainOctets::U16(uint16_t v) {
  uint8_t o[2];
  EcrireU16(o, v);
  return Ecrire(o, 2);
}

bool TEcrivainOctets::U32(uint32_t v) {
  uint8_t o[4];
  EcrireU32(o, v);
  return Ecrire(o, 4);
}

bool TEcrivainOctets::Double(double v) {
  uint8_t o[8];
  EcrireDouble(o, v);
  return Ecrire(o, 8);
}

bool TEcrivainOctets::TexteCourt(std::string_view texte, size_t capacite) {
  if (!ok_) return false;
  // With capacity 3, "ABCDE" is stored as 3, A, B, C and "AB" as 2, A, B, 0: the field has the
  // same width either way.
  const size_t n = texte.size() < capacite ? texte.size() : capacite;
  const uint8_t longueur = static_cast<uint8_t>(n);
  return Ecrire(&longueur, 1) && Ecrire(texte.data(), n) && Zeros(capacite - n);
}

bool TEcrivainOctets::Bloc32(const void* octets, size_t taille) {
  return U32(static_cast<uint32_t>(taille)) && Ecrire(octets, taille);
}

}  // namespace korvale
