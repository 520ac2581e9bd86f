#include "users/AdministrationUtilisateurs.h"

#include "database/xi/Xi.h"
#include "foundation/objects/Exception.h"
#include "foundation/values/Octets.h"
#include "network/transport/VclCommIp.h"
#include "users/BaseUtilisateurs.h"
#include "users/FichierUtilisateurs.h"
#include "users/SerialisationUtilisateurs.h"
#include "users/UtilisateursParDefaut.h"

namespace korvale {

bool EstMotDePasseAdmis(const std::string& codee, const std::string& code) {
  return EstMotDePasseValide(codee, code == CodeSuperviseur ? 8 : 1);
}

bool ModifierUtilisateurAdministre(const TypeUtilisateur& utilisateur) {
  const TypeUtilisateur u = utilisateur;  // the caller may hand the table's own buffer
  if (!RechercherUtilisateurParIdent(u.Ident)) return false;
  if (EstSuperviseurOuInvite() && u.Code.Lire() != DonnerUtilisateurCourant().Code.Lire()) return false;
  return ModifierUtilisateur(u);
}

bool SupprimerUtilisateurAdministre(uint32_t ident) {
  return RechercherUtilisateurParIdent(ident) && !EstSuperviseurOuInvite() && SupprimerUtilisateurCourant(true);
}

bool ModifierGroupeAdministre(const TypeGroupeUtilisateurs& groupe) {
  const TypeGroupeUtilisateurs g = groupe;
  if (!RechercherGroupeParIdent(g.Ident)) return false;
  const TypeGroupeUtilisateurs& stocke = DonnerGroupeCourant();
  if (EstGroupeAdministration() && (g.Genre != stocke.Genre || g.Droits != stocke.Droits)) return false;
  return ModifierGroupe(g);
}

bool SupprimerGroupeAdministre(uint32_t ident) {
  return RechercherGroupeParIdent(ident) && !EstGroupeProtege() && SupprimerGroupeCourant(true);
}

namespace {

using TReponse = std::pair<uint8_t, uint32_t>;

TReponse Fait(bool fait, uint32_t ident) { return {static_cast<uint8_t>(fait ? 1 : 0), ident}; }

TypeAffectationUtilisateur LireAffectation(const uint8_t* p) {
  TypeAffectationUtilisateur a{};
  a.Ident = octets_le::LireU32(p);
  a.IdentProfil = octets_le::LireU32(p + 4);
  a.IdentGroupe = octets_le::LireU32(p + 8);
  a.IdentUtilisateur = octets_le::LireU32(p + 12);
  a.EnMemoire = p[16];
  return a;
}

TReponse ModifierUtilisateurCrypte(const uint8_t* p, uint32_t n, bool superviseur) {
  TSerializationTypeUtilisateurCrypte s;
  s.Lire(std::string(reinterpret_cast<const char*>(p), n));
  TypeUtilisateurCrypte c;
  s.Copier(c);
  if (!RechercherUtilisateurParIdent(c.Ident)) return {0, 0};
  TypeUtilisateur u = DonnerUtilisateurCourant();
  const std::string ancienCode = u.Code.Lire();
  if (!superviseur) c.MotDePasse.ModifierValeurCodee(std::string());  // an empty password keeps the stored one
  // A new password is never the default one, and the supervisor's has at least 8 characters.
  const std::string& nouveau = c.MotDePasse.DonnerValeurCodee();
  if (!nouveau.empty() && !EstMotDePasseAdmis(nouveau, ancienCode)) return {0, 0};
  CrypteVersUtilisateur(c, u);
  if (!ModifierUtilisateurAdministre(u)) return {0, 0};
  return {1, u.Ident};
}

TReponse ModifierGroupeCrypte(const uint8_t* p, uint32_t n) {
  TSerializationTypeGroupeUtilisateursCrypte s;
  s.Lire(std::string(reinterpret_cast<const char*>(p), n));
  TypeGroupeUtilisateursCrypte c;
  s.Copier(c);
  if (!RechercherGroupeParIdent(c.Ident)) return {0, 0};
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  CrypteVersGroupe(c, g);
  if (!ModifierGroupeAdministre(g)) return {0, 0};
  return {1, g.Ident};
}

bool EstProfilParDefautCourant() { return DonnerProfilCourant().Nom.Lire() == NomProfilParDefaut; }

// The user of an assignment is a built-in one (its assignment is never deleted).
bool EstAffectationProtegee(uint32_t identAffectation) {
  uint32_t utilisateur = 0;
  ParcourirAffectations([&] {
    if (DonnerAffectationCourante().Ident != identAffectation) return false;
    utilisateur = DonnerAffectationCourante().IdentUtilisateur;
    return true;
  });
  if (utilisateur == 0) return false;
  TGardePositionXi position(DonnerTablesUtilisateurs().Utilisateurs);
  return RechercherUtilisateurParIdent(utilisateur) && EstSuperviseurOuInvite();
}

TReponse Executer(uint32_t code, const uint8_t* p, uint32_t n, bool superviseur) {
  switch (code) {
    case CM_CREER_UTILISATEUR: {
      if (n != 4) return {0, 0};
      const std::string c = LireTexteCourt(p, LongueurCodeUtilisateur);
      if (c.empty() || !CreerUtilisateur(c)) return {0, 0};
      return {1, DonnerUtilisateurCourant().Ident};
    }
    case CM_MODIFIER_UTILISATEUR:
      return ModifierUtilisateurCrypte(p, n, superviseur);
    case CM_SUPPRIMER_UTILISATEUR: {
      if (n != 4) return {0, 0};
      const uint32_t id = octets_le::LireU32(p);
      return Fait(SupprimerUtilisateurAdministre(id), id);
    }
    case CM_CREER_PROFIL_UTIL: {
      if (n != 1 + LongueurNomGroupe) return {0, 0};
      const std::string nom = LireTexteCourt(p, LongueurNomGroupe);
      if (nom.empty() || !CreerGroupe(nom)) return {0, 0};
      return {1, DonnerGroupeCourant().Ident};
    }
    case CM_MODIFIER_PROFIL_UTIL:
      return ModifierGroupeCrypte(p, n);
    case CM_SUPPRIMER_PROFIL_UTIL: {
      if (n != 4) return {0, 0};
      const uint32_t id = octets_le::LireU32(p);
      return Fait(SupprimerGroupeAdministre(id), id);
    }
    case CM_CREER_PROFIL_SRV: {
      if (n != TailleProfilReseau) return {0, 0};
      const TypeProfilRadirir profil = LireProfilStocke(p);
      if (profil.Nom.EstVide() || !CreerProfilRadirir(profil)) return {0, 0};
      return {1, DonnerProfilCourant().Ident};
    }
    case CM_MODIFIER_PROFIL_SRV: {
      if (n != TailleProfilReseau) return {0, 0};
      TypeProfilRadirir profil = LireProfilStocke(p);
      if (!RechercherProfilRadirirParIdent(profil.Ident)) return {0, 0};
      // The default profile keeps its name; the status bytes are the network layer's.
      if (EstProfilParDefautCourant() && profil.Nom.Lire() != NomProfilParDefaut) return {0, 0};
      profil.Statuts[0] = DonnerProfilCourant().Statuts[0];
      profil.Statuts[1] = DonnerProfilCourant().Statuts[1];
      return Fait(ModifierProfilRadirir(profil), profil.Ident);
    }
    case CM_SUPPRIMER_PROFIL_SRV: {
      if (n != 4) return {0, 0};
      const uint32_t id = octets_le::LireU32(p);
      if (!RechercherProfilRadirirParIdent(id) || EstProfilParDefautCourant()) return {0, id};
      return Fait(SupprimerProfilRadirir(id), id);
    }
    case CM_CREER_AFFECTATION_UTIL: {
      if (n != TailleAffectationReseau) return {0, 0};
      if (!CreerAffectation(LireAffectation(p))) return {0, 0};
      return {1, DonnerAffectationCourante().Ident};
    }
    case CM_MODIFIER_AFFECTATION_UTIL: {
      if (n != TailleAffectationReseau) return {0, 0};
      const TypeAffectationUtilisateur a = LireAffectation(p);
      return Fait(ModifierAffectation(a), a.Ident);
    }
    case CM_SUPPRIMER_AFFECTATION_UTIL: {
      if (n != 4) return {0, 0};
      const uint32_t id = octets_le::LireU32(p);
      if (EstAffectationProtegee(id)) return {0, id};
      return Fait(SupprimerAffectation(id), id);
    }
    default:
      return {0, 0};
  }
}

}  // namespace

bool EstAdministrateurUtilisateurs(const std::string& codeUtilisateur) {
  PXi h = DonnerTablesUtilisateurs().Utilisateurs;
  if (!h || codeUtilisateur.empty()) return false;
  TGardePositionXi position(h);
  return RechercherUtilisateurParCodeBase(codeUtilisateur) && EstDansGroupeAdministration();
}

std::pair<uint8_t, uint32_t> AdministrerUtilisateurs(uint32_t code, const uint8_t* donnees, uint32_t longueur,
                                                     const std::string& codeDemandeur) {
  if (!EstAdministrateurUtilisateurs(codeDemandeur) || (longueur > 0 && !donnees)) return {0, 0};
  try {
    return Executer(code, donnees, longueur, codeDemandeur == CodeSuperviseur);
  } catch (const Exception&) {  // a serialisation cut short
    return {0, 0};
  }
}

std::vector<std::pair<uint32_t, std::string>> ListerUtilisateursPour(const std::string& codeDemandeur) {
  std::vector<std::pair<uint32_t, std::string>> messages;
  const bool administrateur = EstAdministrateurUtilisateurs(codeDemandeur);
  ParcourirGroupes([&] {
    TypeGroupeUtilisateursCrypte c;
    GroupeVersCrypte(DonnerGroupeCourant(), c);
    TSerializationTypeGroupeUtilisateursCrypte s;
    s.Ecrire(c);
    messages.emplace_back(CM_GROUPE_UTILISATEURS, s.DonnerOctets());
    return false;
  });
  ParcourirUtilisateurs([&] {
    const TypeUtilisateur& u = DonnerUtilisateurCourant();
    TypeUtilisateurCrypte c;
    UtilisateurVersCrypte(u, c, administrateur || u.Code.Lire() == codeDemandeur);
    TSerializationTypeUtilisateurCrypte s;
    s.Ecrire(c);
    messages.emplace_back(CM_UTILISATEUR, s.DonnerOctets());
    return false;
  });
  ParcourirAffectations([&] {
    messages.emplace_back(CM_AFFECTATION_UTILISATEUR, AffectationVersReseau(DonnerAffectationCourante()));
    return false;
  });
  return messages;
}

std::vector<std::string> ListerProfilsRadirirsReseau() {
  std::vector<std::string> profils;
  ParcourirProfilsRadirirs([&] {
    profils.push_back(ProfilVersReseau(DonnerProfilCourant()));
    return false;
  });
  return profils;
}

}  // namespace korvale
