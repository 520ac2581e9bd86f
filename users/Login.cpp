#include "users/Login.h"

#include "foundation/values/TexteCourt.h"

namespace korvale {

TLogin::TLogin(bool temporaire, IInterface* conteneur, bool detruireAZero)
    : TCustomCodage(TValeurDonnee{}, CoderTexte(std::string()), temporaire, conteneur, detruireAZero) {}

TLogin::TLogin(const std::string& clair) : TCustomCodage(TValeurDonnee{}, CoderTexte(clair), false, nullptr, false) {}

std::string TLogin::CoderTexte(const std::string& clair, const std::string& cle) {
  return CoderAvec(clair, cle.empty() ? DonnerParametresCodage().CleLogin : cle, 32);
}

void TLogin::Coder(const std::string& clair, const std::string& cle, std::string& codee) const {
  codee = CoderTexte(clair, cle);
}

int32_t ComparerLoginsCodes(const void* premier, const void* second, int32_t longueur) {
  const size_t capacite = longueur > 1 ? size_t(longueur) - 1 : 255;
  return TCustomCodage::ComparerChainesCodees(LireTexteCourt(static_cast<const uint8_t*>(premier), capacite),
                                              LireTexteCourt(static_cast<const uint8_t*>(second), capacite));
}

}  // namespace korvale
