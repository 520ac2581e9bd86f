#pragma once
// A coded login: payload of 32 bytes (36 stored); an empty key takes the login default key.
// Same rules as `TCustomCodage`.
#include "users/Codage.h"

namespace korvale {

class TLogin : public TCustomCodage {
  KORVALE_CLASSE(TLogin, TCustomCodage)

  TLogin(bool temporaire, IInterface* conteneur, bool detruireAZero);
  explicit TLogin(const std::string& clair = std::string());

  int32_t LongueurCodee() const override { return 32; }
  void Coder(const std::string& clair, const std::string& cle, std::string& codee) const override;

  static std::string CoderTexte(const std::string& clair, const std::string& cle = std::string());
};

}  // namespace korvale
