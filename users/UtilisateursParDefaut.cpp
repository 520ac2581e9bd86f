/*
 * Adds the built-in accounts, groups, profile and assignments to the users base and tells which
 * records are built-in. InstallerUtilisateursParDefaut hands these functions to the base as hooks,
 * and two constant tables supply the accounts and the groups. The steps are tied together by
 * names: an account's group and the profile are looked up by name, so both must exist before
 * AffecterUtilisateursParDefaut can link a user to them. The creation steps then fill in the
 * record that the base has just made current.
 */
#include "users/UtilisateursParDefaut.h"

#include <initializer_list>
#include <utility>

#include "database/xi/Xi.h"
#include "foundation/text/ComparaisonChaines.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {

// Groupe has to match the name of a group in the base, here an entry of kGroupes; otherwise the
// account gets no assignment.
struct TCompteParDefaut {
  const char* Code;
  const char* Nom;
  const char* Groupe;
};

const TCompteParDefaut kComptes[] = {
    {"CE", "CPE", "CPE"},
    {"SU", "Surveillants", "Surveillants"},
    {"CO", "Conseiller d'orientation", "Conseillers d'orientation"},
    {"IF", "Infirmier(e)", "Infirmier(e)"},
    {"CC", "Conseil de classe", "Conseil de classe"},
};

struct TGroupeParDefaut {
  const char* Nom;
  uint8_t Genre;
  bool DepuisTous;                    // start from all rights and take these away
  std::initializer_list<std::pair<uint32_t, uint32_t>> Droits;  // ranges, bounds included
};

const TGroupeParDefaut kGroupes[] = {
    {"CPE", GG_Modification, true, {{15, 15}, {17, 17}, {22, 22}, {30, 30}, {45, 47}, {103, 103}, {112, 113}}},
    {"Surveillants", GG_Modification, false, {{24, 24}, {107, 108}}},
    {"Conseillers d'orientation", GG_Modification, false,
     {{21, 21}, {27, 28}, {34, 34}, {95, 95}, {99, 100}, {102, 102}, {104, 105}, {107, 108}, {110, 111}, {114, 114}}},
    {"Encadrement social", GG_Modification, false,
     {{27, 27}, {95, 95}, {99, 100}, {102, 102}, {104, 105}, {107, 108}, {114, 114}}},
    {"Infirmier(e)", GG_Modification, false, {{59, 59}, {90, 90}, {95, 95}, {98, 98}, {114, 114}}},
    {"Conseil de classe", GG_Modification, false, {{62, 72}}},
    {"Divers", GG_SaisieAbsence, false, {{24, 24}, {140, 140}}},
};

bool NomsEgaux(const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b) == 0; }

const TGroupeParDefaut* TrouverGroupe(const std::string& nom) {
  for (const TGroupeParDefaut& g : kGroupes)
    if (NomsEgaux(nom, g.Nom)) return &g;
  return nullptr;
}

}  // namespace

TypeDroitsGroupe DonnerTousLesDroits() {
  TypeDroitsGroupe d{};
  for (uint8_t element : DonnerElementsDroits()) AjouterDroitEnsemble(d, element);
  return d;
}

// "CPE" starts from the 109 known rights and loses ten (15, 17, 22, 30, 45 to 47, 103, 112 and
// 113), which leaves 99. "Conseil de classe" starts from nothing and gains the eleven from 62 to
// 72.
TypeDroitsGroupe DonnerDroitsGroupeParDefaut(const std::string& nom) {
  const TypeDroitsGroupe tous = DonnerTousLesDroits();
  const TGroupeParDefaut* g = TrouverGroupe(nom);
  if (!g) return tous;
  TypeDroitsGroupe d = g->DepuisTous ? tous : TypeDroitsGroupe{};
  for (auto [de, a] : g->Droits)
    for (uint32_t n = de; n <= a; ++n)
      g->DepuisTous ? RetirerDroitEnsemble(d, static_cast<uint8_t>(n)) : AjouterDroitEnsemble(d, static_cast<uint8_t>(n));
  // The counter is wider than the uint8_t it is cast to: a uint8_t would wrap from 255 to 0 and
  // the loop would not end.
  for (uint32_t n = 0; n < 256; ++n)
    if (!EstDroitDansEnsemble(tous, static_cast<uint8_t>(n))) RetirerDroitEnsemble(d, static_cast<uint8_t>(n));  // only the rights that exist
  return d;
}

// The account must already be current. The flag is set but not cleared here, so passing false
// leaves the value the record has.
bool NommerUtilisateurParDefaut(const std::string& nom, bool modifMotDePasse) {
  TypeUtilisateur u = DonnerUtilisateurCourant();
  u.Nom.Ecrire(nom.substr(0, LongueurNomUtilisateur));
  if (modifMotDePasse) u.ModifMotDePasse = 1;
  const TMotDePasse mdp(DonnerMotDePasseDemarrage());
  std::memcpy(u.MotDePasse, mdp.DonnerValeurCodee().data(), LongueurMotDePasseStocke);
  return ModifierUtilisateur(u);
}

// Name and password are written only after a successful creation, so an account that the base
// refuses to create again keeps its own. For CodeENT the current name is passed back unchanged;
// the call is there for the password and the flag.
void CompleterUtilisateursParDefaut(bool vide) {
  if (vide)
    for (const TCompteParDefaut& c : kComptes)
      if (CreerUtilisateur(c.Code)) NommerUtilisateurParDefaut(c.Nom, false);
  if (CreerUtilisateur(std::string(CodeENT))) NommerUtilisateurParDefaut(DonnerUtilisateurCourant().Nom.Lire(), true);
}

bool EstUtilisateurENT() { return DonnerUtilisateurCourant().Code.Lire() == CodeENT; }

void CreerGroupesParDefaut() {
  for (const TGroupeParDefaut& d : kGroupes) {
    if (!CreerGroupe(d.Nom)) continue;  // an existing group is left as it is
    TypeGroupeUtilisateurs g = DonnerGroupeCourant();
    g.Genre = d.Genre;
    g.Droits = DonnerDroitsGroupeParDefaut(d.Nom);
    ModifierGroupe(g);
  }
}

// Only the name decides, compared without case: a group called "DIVERS" answers true whatever its
// kind and rights are.
bool EstGroupeParDefaut() { return TrouverGroupe(DonnerGroupeCourant().Nom.Lire()) != nullptr; }

void CreerProfilParDefaut() {
  TypeProfilRadirir p;
  InitialiserProfilRadirir(p);
  p.Nom.Ecrire(NomProfilParDefaut);
  CreerProfilRadirir(p);  // refused when it exists
}

bool EstUtilisateurSpecial() {
  if (EstSuperviseurOuInvite()) return true;
  const std::string code = DonnerUtilisateurCourant().Code.Lire();
  for (const TCompteParDefaut& c : kComptes)
    if (code == c.Code) return true;
  return false;
}

void AffecterUtilisateursParDefaut(bool vide) {
  ParcourirUtilisateurs([vide] {
    const std::string code = DonnerUtilisateurCourant().Code.Lire();
    const bool toujours = code == CodeSuperviseur || code == CodeInvite || code == CodeENT;
    // An account such as "CE" is therefore assigned only when the base is new, and a group chosen
    // for it later is kept. The supervisor, guest and ENT accounts are assigned at each run.
    if (!toujours && !(vide && EstUtilisateurSpecial())) return false;
    const uint32_t utilisateur = DonnerUtilisateurCourant().Ident;
    bool groupe = false;
    if (toujours) {
      groupe = RechercherGroupeAdministration();
    } else {
      // A successful search leaves its group current, which DonnerGroupeCourant below relies on.
      // The codes of kComptes are distinct, so at most one entry matches.
      for (const TCompteParDefaut& c : kComptes)
        if (code == c.Code) groupe = RechercherGroupeParNom(c.Groupe);
    }
    const uint32_t profil = DonnerIdentProfilRadirir(NomProfilParDefaut);
    if (groupe && profil != 0) AffecterUtilisateur(utilisateur, DonnerGroupeCourant().Ident, profil);
    return false;
  });
}

void InstallerUtilisateursParDefaut() {
  const std::string unite = "UtilisateursParDefaut";
  TCrochetsBaseUtilisateurs& c = DonnerCrochetsBaseUtilisateurs();
  c.CompleterUtilisateurs.Installer(unite, CompleterUtilisateursParDefaut);
  c.EstUtilisateurProtege.Installer(unite, EstUtilisateurENT);
  c.CompleterGroupes.Installer(unite, [](bool) { CreerGroupesParDefaut(); });
  c.EstGroupeProtege.Installer(unite, EstGroupeParDefaut);
  c.CompleterProfils.Installer(unite, [](bool) { CreerProfilParDefaut(); });
  c.CompleterAffectations.Installer(unite, AffecterUtilisateursParDefaut);
  DefinirPurgeUtilisateurs(true);
}

// numero is a record number, not the group's identifier. The search moves the position to the
// named group, and its number is compared while the guard is still alive. A null table handle
// gives false.
bool EstGroupeNomme(uint32_t numero, const std::string& nom) {
  PXi h = DonnerTablesUtilisateurs().Groupes;
  if (!h) return false;
  TGardePositionXi position(h);
  return RechercherGroupeParNom(nom) && DonnerNumeroCourantXi(h) == numero;
}

bool EstGroupeEncadrementSocial(uint32_t numero) { return EstGroupeNomme(numero, "Encadrement social"); }
bool EstGroupeConseillersOrientation(uint32_t numero) { return EstGroupeNomme(numero, "Conseillers d'orientation"); }
bool EstGroupeSurveillants(uint32_t numero) { return EstGroupeNomme(numero, "Surveillants"); }
bool EstGroupeInfirmiers(uint32_t numero) { return EstGroupeNomme(numero, "Infirmier(e)"); }
bool EstGroupeConseilDeClasse(uint32_t numero) { return EstGroupeNomme(numero, "Conseil de classe"); }

}  // namespace korvale
