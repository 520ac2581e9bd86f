#include "users/Login.h"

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

}  // namespace korvale
