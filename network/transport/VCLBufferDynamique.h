// TBufferDynamique: the byte queue behind every connection of the transports.
//
// Bytes are appended in chunks as they arrive (one chunk per arrival, of exactly
// the size received) and read from the front. A reader brackets every read
// sequence with Marquer() and then Valider() (the bytes read are released) or
// Revenir() (the bytes become readable again), so a frame is consumed only once
// it has arrived whole.
//
// Invariants:
//  1. The readable bytes are those from the read position to the end of the
//     last chunk; DonnerTailleDisponible() counts them in O(1).
//  2. The mark, when set, is always in the first chunk held: Marquer() drops
//     the chunks already read before it, Valider() drops every chunk read
//     since the mark.
//  3. When the read position reaches the end of a chunk it moves to the start
//     of the next one; past the last chunk there is no read chunk (EstVide()).
//
// Ownership: an interfaced object destroyed at zero. Creer() answers a buffer
// holding one reference (the creator's); Retenir() adds one, Relacher()
// removes one and frees the buffer when none is left; IPtr<TBufferDynamique>
// holds one too. The connection record holds one reference, every socket event
// that uses the buffer holds another while it runs.
//
// Thread-safety: none. A buffer belongs to the main thread; the reference
// count is a plain counter (not atomic). No copying.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

// What the buffer needs of a stream socket. The platform's sockets provide it
// through a small adapter; the tests use fakes.
class ISocketOctets {
public:
  virtual ~ISocketOctets() = default;
  // Bytes waiting to be received (0 when none, negative on error).
  virtual int64_t DonnerOctetsEnAttente() = 0;
  // Receives at most count bytes; answers the count received, negative on error.
  virtual int64_t Recevoir(uint8_t* destination, uint32_t count) = 0;
  // Sends at most count bytes; answers the count the socket took (0 when it
  // would block), negative on error.
  virtual int64_t Envoyer(const uint8_t* source, uint32_t count) = 0;
};

class TBufferDynamique : public TObjetInterfacable {
  KORVALE_CLASSE(TBufferDynamique, TObjetInterfacable)

  // A new empty buffer holding one reference. The hint is not used.
  static TBufferDynamique* Creer(uint32_t indicationCapacite = 512);

  void Retenir() { _AddRef(); }
  // Removes one reference; frees the buffer when none is left. The caller
  // must not touch the buffer afterwards unless it holds another.
  void Relacher() { _Release(); }
  int32_t DonnerNombreReferences() const { return CompteReferences(); }

  // Use Creer(); public for the object model's Creer<>.
  TBufferDynamique() : TObjetInterfacable(nullptr, true) {}
  ~TBufferDynamique() override = default;

  // Saves the read position as the mark (chunks before it are released).
  void Marquer();
  // Returns the read position to the mark and forgets it; nothing without a mark.
  void Revenir();
  // Releases every chunk read since the mark and forgets the mark.
  void Valider();
  // Releases everything: an empty buffer with no mark.
  void Vider();

  uint32_t DonnerTailleDisponible() const {
    return static_cast<uint32_t>(total_ - lusDepuisPremier_);
  }
  bool EstVide() const { return lecture_ >= morceaux_.size(); }
  bool EstMarque() const { return marque_ >= 0; }

  // Appends a copy of the bytes as a new chunk (nothing for a count of 0).
  bool Ajouter(const void* octets, uint32_t count);
  // Copies count bytes to the destination and advances; False (nothing read,
  // position unchanged) when fewer than count bytes are readable.
  bool Lire(void* destination, uint32_t count);
  // As Lire, but hands the bytes to visiteur(pointer, length) piece by piece,
  // straight from the chunks, without gathering them first.
  template <typename Visiteur>
  bool LireParMorceaux(uint32_t count, Visiteur&& visiteur);

  // Appends every byte waiting on the socket as one chunk. False when none
  // was waiting; a failed receive leaves the buffer unchanged and answers True.
  bool RecevoirDeSocket(ISocketOctets& socket);
  // Sends the readable bytes, at most 1024 at a time, until the socket takes
  // fewer than offered; what it did not take stays readable. Answers True.
  bool EnvoyerVersSocket(ISocketOctets& socket);

private:
  struct Morceau {
    std::unique_ptr<uint8_t[]> octets;
    uint32_t taille;
  };

  void LibererAvantLecture();
  void Avancer(uint32_t n);

  std::deque<Morceau> morceaux_;  // first chunk at the front
  size_t lecture_ = 0;            // index of the read chunk; size() = none
  uint32_t decalage_ = 0;         // read offset inside the read chunk
  int64_t marque_ = -1;           // read offset in the first chunk, -1 = none
  uint64_t total_ = 0;            // bytes held by all chunks
  uint64_t lusDepuisPremier_ = 0; // bytes before the read position
};

template <typename Visiteur>
bool TBufferDynamique::LireParMorceaux(uint32_t count, Visiteur&& visiteur) {
  if (DonnerTailleDisponible() < count) return false;
  while (count > 0) {
    const Morceau& m = morceaux_[lecture_];
    uint32_t n = m.taille - decalage_;
    if (n > count) n = count;
    visiteur(m.octets.get() + decalage_, n);
    Avancer(n);
    count -= n;
  }
  return true;
}

}  // namespace korvale
