#include "users/ServicesUtilisateurs.h"

#include "database/xi/Xi.h"
#include "users/AdministrationUtilisateurs.h"
#include "users/BaseUtilisateurs.h"
#include "users/Codage.h"
#include "users/MotDePasse.h"
#include "users/Utilisateur.h"

namespace korvale {

bool TServicesUtilisateursRadirir::LibererProfilRadirir(uint32_t identProfil) {
  if (!RechercherProfilRadirirParIdent(identProfil)) return false;
  TypeProfilRadirir p = DonnerProfilCourant();
  p.Statuts[0] = 0;
  p.Statuts[1] = 0;
  return ModifierProfilRadirir(p);
}

std::string TServicesUtilisateursRadirir::DonnerTexte(const std::string& valeurCodee) {
  return TCustomCodage::DecoderTexte(valeurCodee);
}

namespace {

// The current user as a candidate; its password only when it may open a session.
TCandidatIdentification CandidatCourant(bool& ouvrable) {
  const TypeUtilisateur& u = DonnerUtilisateurCourant();
  std::string mdp = DonnerMotDePasseUtilisateurCourant();
  ouvrable = !mdp.empty() && mdp != TCustomCodage::DonnerMotDePasseParDefaut();
  if (!ouvrable) mdp.clear();
  return {u.Ident, u.Code.Lire(), std::move(mdp), u.Administrateur != 0};
}

// Runs `f` with the users, groups and assignments tables' positions kept.
template <class F>
auto AvecPositions(F f) {
  const TTablesUtilisateurs& t = DonnerTablesUtilisateurs();
  TGardePositionXi positions{t.Utilisateurs, t.Groupes, t.Affectations};
  return f();
}

}  // namespace

std::vector<TCandidatIdentification> DonnerCandidatsIdentification() {
  std::vector<TCandidatIdentification> candidats;
  ParcourirUtilisateurs([&candidats] {
    bool ouvrable = false;
    TCandidatIdentification c = CandidatCourant(ouvrable);
    if (ouvrable) candidats.push_back(std::move(c));
    return false;
  });
  return candidats;
}

std::vector<TCandidatIdentification> TServicesUtilisateursRadirir::DonnerUtilisateurs() {
  return DonnerCandidatsIdentification();
}

std::optional<TCandidatIdentification> TServicesUtilisateursRadirir::RechercherUtilisateurParCode(
    const std::string& code) {
  return AvecPositions([&]() -> std::optional<TCandidatIdentification> {
    if (!RechercherUtilisateurParCodeBase(code)) return std::nullopt;
    bool ouvrable = false;
    return CandidatCourant(ouvrable);
  });
}

bool TServicesUtilisateursRadirir::EstAccesWebAutorise(uint32_t identUtilisateur, uint32_t identProfil) {
  return AvecPositions([&] {
    if (!RechercherUtilisateurParIdent(identUtilisateur)) return false;
    return EstSuperviseur() || DonnerGroupeUtilisateurPourProfil(identProfil);
  });
}

std::optional<uint8_t> TServicesUtilisateursRadirir::DonnerGenreGroupe(uint32_t identUtilisateur, uint32_t identProfil) {
  return AvecPositions([&]() -> std::optional<uint8_t> {
    if (!RechercherUtilisateurParIdent(identUtilisateur) || !DonnerGroupeUtilisateurPourProfil(identProfil))
      return std::nullopt;
    return DonnerGroupeCourant().Genre;
  });
}

std::string TServicesUtilisateursRadirir::CoderTexte(const std::string& texte) {
  return TMotDePasse(texte).DonnerValeurCodee();
}

std::string TServicesUtilisateursRadirir::DonnerCodeUtilisateurCourant() { return G_CodeUtilisateurConnecte; }

void TServicesUtilisateursRadirir::DefinirCodeUtilisateurCourant(const std::string& code) {
  G_CodeUtilisateurConnecte = code.substr(0, LongueurCodeUtilisateur);
}

bool TServicesUtilisateursRadirir::EstAdministrateurUtilisateurs(const std::string& codeUtilisateur) {
  return korvale::EstAdministrateurUtilisateurs(codeUtilisateur);
}

std::pair<uint8_t, uint32_t> TServicesUtilisateursRadirir::Administrer(uint32_t code, const uint8_t* donnees,
                                                                       uint32_t longueur) {
  return AdministrerUtilisateurs(code, donnees, longueur, G_CodeUtilisateurConnecte);
}

std::vector<std::pair<uint32_t, std::string>> TServicesUtilisateursRadirir::ListerUtilisateurs(
    const std::string& codeUtilisateur) {
  return ListerUtilisateursPour(codeUtilisateur);
}

std::vector<std::string> TServicesUtilisateursRadirir::ListerProfilsRadirirs() { return ListerProfilsRadirirsReseau(); }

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
