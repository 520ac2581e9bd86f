#include "users/ServicesUtilisateurs.h"

#include "users/BaseUtilisateurs.h"
#include "users/Codage.h"

namespace korvale {

bool TServicesUtilisateursTransport::LibererProfilRadirir(uint32_t identProfil) {
  if (!RechercherProfilRadirirParIdent(identProfil)) return false;
  TypeProfilRadirir p = DonnerProfilCourant();
  p.Statuts[0] = 0;
  p.Statuts[1] = 0;
  return ModifierProfilRadirir(p);
}

std::string TServicesUtilisateursTransport::DonnerTexte(const std::string& valeurCodee) {
  return TCustomCodage::DecoderTexte(valeurCodee);
}

std::vector<TCandidatIdentification> DonnerCandidatsIdentification() {
  std::vector<TCandidatIdentification> candidats;
  ParcourirUtilisateurs([&candidats] {
    const TypeUtilisateur& u = DonnerUtilisateurCourant();
    std::string mdp = DonnerMotDePasseUtilisateurCourant();
    if (mdp.empty() || mdp == TCustomCodage::DonnerMotDePasseParDefaut()) return false;
    candidats.push_back({u.Ident, u.Code.Lire(), std::move(mdp), u.Administrateur != 0});
    return false;
  });
  return candidats;
}

std::string DonnerMotDePasseInvite() {
  std::string mdp;
  ParcourirUtilisateurs([&mdp] {
    if (DonnerUtilisateurCourant().Code.Lire() != CodeInvite) return false;
    mdp = DonnerMotDePasseUtilisateurCourant();
    return true;
  });
  return mdp == TCustomCodage::DonnerMotDePasseParDefaut() ? std::string() : mdp;
}

}  // namespace korvale
