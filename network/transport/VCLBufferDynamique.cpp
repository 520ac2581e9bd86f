#include "network/transport/VCLBufferDynamique.h"

#include <cstring>

namespace korvale {

TBufferDynamique* TBufferDynamique::Creer(uint32_t /*indicationCapacite*/) {
  TBufferDynamique* buffer = korvale::Creer<TBufferDynamique>();
  buffer->_AddRef();
  return buffer;
}

// Drops the chunks before the read chunk: they are read and no mark can
// reach them any more.
void TBufferDynamique::LibererAvantLecture() {
  while (lecture_ > 0) {
    total_ -= morceaux_.front().taille;
    lusDepuisPremier_ -= morceaux_.front().taille;
    morceaux_.pop_front();
    --lecture_;
  }
}

void TBufferDynamique::Marquer() {
  LibererAvantLecture();
  marque_ = decalage_;
}

void TBufferDynamique::Revenir() {
  if (marque_ < 0) return;
  lecture_ = 0;
  decalage_ = static_cast<uint32_t>(marque_);
  lusDepuisPremier_ = decalage_;
  marque_ = -1;
  // A mark taken at the very end of the data stands past the last chunk.
  if (!morceaux_.empty() && decalage_ >= morceaux_.front().taille) {
    decalage_ = 0;
    lecture_ = 1;
  }
}

void TBufferDynamique::Valider() {
  LibererAvantLecture();
  marque_ = -1;
}

void TBufferDynamique::Vider() {
  morceaux_.clear();
  lecture_ = 0;
  decalage_ = 0;
  marque_ = -1;
  total_ = 0;
  lusDepuisPremier_ = 0;
}

bool TBufferDynamique::Ajouter(const void* octets, uint32_t count) {
  if (count == 0) return true;
  Morceau m{std::make_unique_for_overwrite<uint8_t[]>(count), count};
  std::memcpy(m.octets.get(), octets, count);
  morceaux_.push_back(std::move(m));
  total_ += count;
  return true;
}

void TBufferDynamique::Avancer(uint32_t n) {
  decalage_ += n;
  lusDepuisPremier_ += n;
  if (decalage_ == morceaux_[lecture_].taille) {
    ++lecture_;
    decalage_ = 0;
  }
}

bool TBufferDynamique::Lire(void* destination, uint32_t count) {
  uint8_t* d = static_cast<uint8_t*>(destination);
  return LireParMorceaux(count, [&d](const uint8_t* p, uint32_t n) {
    std::memcpy(d, p, n);
    d += n;
  });
}

bool TBufferDynamique::RecevoirDeSocket(ISocketOctets& socket) {
  int64_t attente = socket.DonnerOctetsEnAttente();
  if (attente <= 0) return false;
  if (attente > UINT32_MAX) attente = UINT32_MAX;
  uint32_t n = static_cast<uint32_t>(attente);
  auto octets = std::make_unique_for_overwrite<uint8_t[]>(n);
  int64_t recus = socket.Recevoir(octets.get(), n);
  if (recus <= 0) return true;
  if (static_cast<uint64_t>(recus) < n) {
    // Shrink to what really came, so the chunk is exactly the size received.
    uint32_t r = static_cast<uint32_t>(recus);
    auto juste = std::make_unique_for_overwrite<uint8_t[]>(r);
    std::memcpy(juste.get(), octets.get(), r);
    octets = std::move(juste);
    n = r;
  }
  morceaux_.push_back(Morceau{std::move(octets), n});
  total_ += n;
  return true;
}

bool TBufferDynamique::EnvoyerVersSocket(ISocketOctets& socket) {
  uint8_t bloc[1024];
  for (;;) {
    uint32_t n = DonnerTailleDisponible();
    if (n > sizeof bloc) n = sizeof bloc;
    if (n == 0) break;
    Marquer();
    Lire(bloc, n);
    int64_t pris = socket.Envoyer(bloc, n);
    if (pris > static_cast<int64_t>(n)) pris = n;
    if (pris == static_cast<int64_t>(n)) {
      Valider();
      continue;
    }
    Revenir();
    if (pris > 0) {
      Marquer();
      Lire(bloc, static_cast<uint32_t>(pris));
      Valider();
    }
    break;
  }
  return true;
}

}  // namespace korvale
