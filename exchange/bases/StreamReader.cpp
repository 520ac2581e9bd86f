/*
 * Serves a stream line by line out of one block buffer. LireLigne searches the buffer for LF and
 * calls LireBloc whenever position_ has passed the buffer's end, so one line may be gathered over
 * several blocks. Blocks are read from the stream's own position, so nothing else may move it
 * between two calls unless Reinitialiser follows.
 */
#include "exchange/bases/StreamReader.h"

#include <algorithm>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"

namespace korvale {

TTextStreamReader::TTextStreamReader(TFlux* flux, int32_t tailleBloc, size_t longueurMaxLigne)
    : flux_(flux), tailleBloc_(tailleBloc > 0 ? tailleBloc : 1024), longueurMaxLigne_(longueurMaxLigne) {
  tampon_.reserve(static_cast<size_t>(tailleBloc_));
  Reinitialiser();
}

void TTextStreamReader::Reinitialiser() {
  tampon_.clear();
  nbBlocs_ = 0;
  const bool vide = Taille() == 0;
  dernierBloc_ = vide;
  // Position 1 over an empty buffer already lies past its end, which makes the first LireLigne
  // fetch a block; a null or empty stream gets 0 and is never read.
  position_ = vide ? 0 : 1;
  if (!vide) flux_->DefinirPosition(0);
}

bool TTextStreamReader::LireBloc() {
  const int64_t restant = flux_->Taille() - flux_->Position();
  // With 1024-byte blocks, a 2048-byte stream has 1024 bytes left before its second block, which
  // is thus marked last: FinAtteinte can answer True without another read.
  dernierBloc_ = restant <= tailleBloc_;
  const int32_t aLire = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(tailleBloc_, restant)));
  tampon_.resize(static_cast<size_t>(aLire));
  const int32_t lus = aLire > 0 ? flux_->Lire(tampon_.data(), aLire) : 0;
  if (lus < aLire) {
    tampon_.clear();
    position_ = 0;
    throw EReadError("Erreur de lecture du flux");
  }
  if (lus == 0) {
    position_ = 0;
    return false;
  }
  position_ = 1;
  ++nbBlocs_;
  return true;
}

bool TTextStreamReader::LireLigne(std::string& ligne) {
  ligne.clear();
  bool tropLongue = false;
  while (position_ > 0) {
    if (tampon_.size() < position_ && !LireBloc()) break;
    const auto debut = tampon_.begin() + static_cast<std::ptrdiff_t>(position_ - 1);
    const auto fin = std::find(debut, tampon_.end(), uint8_t{'\n'});
    const size_t n = static_cast<size_t>(fin - debut);
    if (!tropLongue && ligne.size() + n > longueurMaxLigne_) {
      tropLongue = true;
      ligne.clear();
      ligne.shrink_to_fit();
    }
    if (!tropLongue) ligne.append(debut, fin);
    if (fin != tampon_.end()) {
      // A line end that is the stream's last byte ends the last line: no empty line follows.
      position_ += n + 1;
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      break;
    }
    position_ = tampon_.size() + 1;
  }
  return !tropLongue;
}

bool TTextStreamReader::FinAtteinte() const {
  if (position_ == 0) return true;
  if (!dernierBloc_) return false;
  return tampon_.size() < position_;
}

int64_t TTextStreamReader::Taille() const { return flux_ != nullptr ? flux_->Taille() : 0; }

int64_t TTextStreamReader::PositionLue() const {
  if (flux_ == nullptr) return 0;
  if (position_ == 0) return flux_->Taille();
  // Blocks before the current one count whole: position_ 5 in the second 1024-byte block gives 5 +
  // 1024 = 1029.
  return static_cast<int64_t>(position_) + static_cast<int64_t>(nbBlocs_ - 1) * tailleBloc_;
}

}  // namespace korvale
