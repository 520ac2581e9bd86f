#pragma once
// A coded password: payload of 12 bytes (16 stored). Same rules as `TCustomCodage`.
#include "users/Codage.h"

namespace korvale {

class TMotDePasse : public TCustomCodage {
  KORVALE_CLASSE(TMotDePasse, TCustomCodage)

  TMotDePasse(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TCustomCodage(temporaire, conteneur, detruireAZero) {}
  explicit TMotDePasse(const std::string& clair = std::string()) : TCustomCodage(clair) {}
};

}  // namespace korvale
