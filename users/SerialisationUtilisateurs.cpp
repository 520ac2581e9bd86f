#include "users/SerialisationUtilisateurs.h"

#include <cstring>

#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "network/orders/NetTraitement.h"
#include "users/AdministrationUtilisateurs.h"
#include "users/FichierUtilisateurs.h"
#include "users/Utilisateur.h"
#include "foundation/values/Octets.h"

namespace korvale {

namespace {

std::string ValeurStockee(const TypeUtilisateur& u) {
  return TCustomCodage::LireChaineCodee(u.MotDePasse, LongueurMotDePasseStocke - 1);
}

void Recharger(TFluxMemoire& flux, const std::string& octets) {
  flux.Vider();
  if (!octets.empty()) flux.Ecrire(octets.data(), static_cast<int32_t>(octets.size()));
  flux.DefinirPosition(0);
}

TBinaryFormatter* NouveauFormatter(TFluxMemoire* flux) {
  auto* f = new TBinaryFormatter(flux, false);
  f->LeverExceptions = true;
  return f;
}

}  // namespace

void UtilisateurVersCrypte(const TypeUtilisateur& u, TypeUtilisateurCrypte& c, bool avecMotDePasse) {
  c.Ident = u.Ident;
  c.Nom.ModifierTexte(u.Nom.Lire());
  c.Code.ModifierTexte(u.Code.Lire());
  c.Login.ModifierTexte(u.Login.Lire());
  c.MotDePasse.ModifierValeurCodee(avecMotDePasse ? ValeurStockee(u) : std::string());
  c.ModifMotDePasse = u.ModifMotDePasse;
  c.Libelle = u.Libelle.Lire();
  c.Administrateur = u.Administrateur;
}

void CrypteVersUtilisateur(const TypeUtilisateurCrypte& c, TypeUtilisateur& u) {
  u.Ident = c.Ident;
  u.Nom.Ecrire(c.Nom.DonnerTexte().substr(0, LongueurNomUtilisateur));
  u.Code.Ecrire(c.Code.DonnerTexte().substr(0, LongueurCodeUtilisateur));
  u.Login.Ecrire(c.Login.DonnerTexte().substr(0, LongueurLoginUtilisateur));
  const std::string& mdp = c.MotDePasse.DonnerValeurCodee();
  if (!mdp.empty()) {
    std::memset(u.MotDePasse, 0, sizeof u.MotDePasse);
    std::memcpy(u.MotDePasse, mdp.data(), std::min(mdp.size(), sizeof u.MotDePasse));
  }
  u.ModifMotDePasse = c.ModifMotDePasse;
  u.Libelle.Ecrire(c.Libelle.substr(0, LongueurLibelleUtilisateur));
  u.Administrateur = c.Administrateur;
}

void GroupeVersCrypte(const TypeGroupeUtilisateurs& g, TypeGroupeUtilisateursCrypte& c) {
  c.Ident = g.Ident;
  c.Nom.ModifierTexte(g.Nom.Lire());
  c.Genre = g.Genre;
  c.Droits = g.Droits;
  c.OctetTransmis = g.OctetTransmis;
  c.NombreTransmis = g.NombreTransmis;
}

void CrypteVersGroupe(const TypeGroupeUtilisateursCrypte& c, TypeGroupeUtilisateurs& g) {
  g.Ident = c.Ident;
  g.Nom.Ecrire(c.Nom.DonnerTexte().substr(0, LongueurNomGroupe));
  g.Genre = c.Genre;
  g.Droits = c.Droits;
  g.OctetTransmis = c.OctetTransmis;
  g.NombreTransmis = c.NombreTransmis;
}

// --- Plain user ---

TSerializationTypeUtilisateur::TSerializationTypeUtilisateur()
    : Flux(new TFluxMemoire()), Formatter(NouveauFormatter(Flux)) {}

TSerializationTypeUtilisateur::~TSerializationTypeUtilisateur() {
  Formatter->Free();
  delete Flux;
}

void TSerializationTypeUtilisateur::Ecrire(const TypeUtilisateur& u, bool avecMotDePasse) {
  IFormatter& f = *Formatter;
  f.EcrireCardinal(u.Ident);
  f.EcrireString(u.Nom.Lire());
  f.EcrireString(u.Code.Lire());
  f.EcrireString(u.Login.Lire());
  f.EcrireString(avecMotDePasse ? ValeurStockee(u) : std::string());  // the password coder
  f.EcrireByte(u.ModifMotDePasse);
  f.EcrireString(u.Libelle.Lire());
  f.EcrireByte(u.Administrateur);
}

std::string TSerializationTypeUtilisateur::DonnerOctets() const { return Flux->Texte(); }

// --- Coded user ---

TSerializationTypeUtilisateurCrypte::TSerializationTypeUtilisateurCrypte()
    : Flux(new TFluxMemoire()), Formatter(NouveauFormatter(Flux)) {}

TSerializationTypeUtilisateurCrypte::~TSerializationTypeUtilisateurCrypte() {
  Formatter->Free();
  delete Flux;
}

void TSerializationTypeUtilisateurCrypte::Ecrire(const TypeUtilisateurCrypte& c) {
  IFormatter& f = *Formatter;
  f.EcrireCardinal(c.Ident);
  f.EcrireString(c.Nom.DonnerValeurCodee());
  f.EcrireString(c.Code.DonnerValeurCodee());
  f.EcrireString(c.Login.DonnerValeurCodee());
  f.EcrireString(c.MotDePasse.DonnerValeurCodee());
  f.EcrireByte(c.ModifMotDePasse);
  f.EcrireString(c.Libelle.substr(0, LongueurLibelleUtilisateur));
  f.EcrireByte(c.Administrateur);
}

std::string TSerializationTypeUtilisateurCrypte::DonnerOctets() const { return Flux->Texte(); }

void TSerializationTypeUtilisateurCrypte::Lire(const std::string& octets) {
  Recharger(*Flux, octets);
  IFormatter& f = *Formatter;
  f.LireCardinal(Valeur.Ident);
  Valeur.Nom.Lire(f, nullptr);
  Valeur.Code.Lire(f, nullptr);
  Valeur.Login.Lire(f, nullptr);
  Valeur.MotDePasse.Lire(f, nullptr);
  f.LireByte(Valeur.ModifMotDePasse);
  f.LireString(Valeur.Libelle);
  Valeur.Libelle.resize(std::min(Valeur.Libelle.size(), LongueurLibelleUtilisateur));
  f.LireByte(Valeur.Administrateur);
}

void TSerializationTypeUtilisateurCrypte::Copier(TypeUtilisateurCrypte& c) const {
  c.Ident = Valeur.Ident;
  c.Nom.ModifierValeurCodee(Valeur.Nom.DonnerValeurCodee());
  c.Code.ModifierValeurCodee(Valeur.Code.DonnerValeurCodee());
  c.Login.ModifierValeurCodee(Valeur.Login.DonnerValeurCodee());
  c.MotDePasse.ModifierValeurCodee(Valeur.MotDePasse.DonnerValeurCodee());
  c.ModifMotDePasse = Valeur.ModifMotDePasse;
  c.Libelle = Valeur.Libelle;
  c.Administrateur = Valeur.Administrateur;
}

// --- Coded group ---

TSerializationTypeGroupeUtilisateursCrypte::TSerializationTypeGroupeUtilisateursCrypte()
    : Flux(new TFluxMemoire()), Formatter(NouveauFormatter(Flux)) {}

TSerializationTypeGroupeUtilisateursCrypte::~TSerializationTypeGroupeUtilisateursCrypte() {
  Formatter->Free();
  delete Flux;
}

void TSerializationTypeGroupeUtilisateursCrypte::Ecrire(const TypeGroupeUtilisateursCrypte& c) {
  IFormatter& f = *Formatter;
  f.EcrireCardinal(c.Ident);
  f.EcrireString(c.Nom.DonnerValeurCodee());
  f.EcrireWord(c.Genre);
  uint8_t droits[256] = {};
  for (uint32_t i = 1; i < 256; ++i) droits[i] = EstDroitDansEnsemble(c.Droits, static_cast<uint8_t>(i)) ? 1 : 0;
  for (uint8_t o : droits) f.EcrireByte(o);
  f.EcrireByte(c.OctetTransmis);
  f.EcrireCardinal(c.NombreTransmis);
}

std::string TSerializationTypeGroupeUtilisateursCrypte::DonnerOctets() const { return Flux->Texte(); }

void TSerializationTypeGroupeUtilisateursCrypte::Lire(const std::string& octets) {
  Recharger(*Flux, octets);
  IFormatter& f = *Formatter;
  f.LireCardinal(Valeur.Ident);
  Valeur.Nom.Lire(f, nullptr);
  uint16_t genre = 0;
  f.LireWord(genre);
  Valeur.Genre = static_cast<uint8_t>(genre & 0xFF);
  Valeur.Droits = TypeDroitsGroupe{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint8_t o = 0;
    f.LireByte(o);
    if (i > 0 && o == 1) AjouterDroitEnsemble(Valeur.Droits, static_cast<uint8_t>(i));
  }
  f.LireByte(Valeur.OctetTransmis);
  f.LireCardinal(Valeur.NombreTransmis);
}

void TSerializationTypeGroupeUtilisateursCrypte::Copier(TypeGroupeUtilisateursCrypte& c) const {
  c.Ident = Valeur.Ident;
  c.Nom.ModifierValeurCodee(Valeur.Nom.DonnerValeurCodee());
  c.Genre = Valeur.Genre;
  c.Droits = Valeur.Droits;
  c.OctetTransmis = Valeur.OctetTransmis;
  c.NombreTransmis = Valeur.NombreTransmis;
}

// --- Users-base changes on the wire ---

std::string GroupeVersReseau(const TypeGroupeUtilisateurs& g) {
  std::string r(TailleGroupeReseau, '\0');
  auto* o = reinterpret_cast<uint8_t*>(r.data());
  EcrireGroupeStocke(g, o);
  o[76] = g.EnMemoire;
  return r;
}

std::string ProfilVersReseau(const TypeProfilRadirir& p) {
  std::string r(TailleProfilReseau, '\0');
  auto* o = reinterpret_cast<uint8_t*>(r.data());
  EcrireProfilStocke(p, o);
  o[452] = p.Statuts[0];
  o[453] = p.Statuts[1];
  return r;
}

std::string AffectationVersReseau(const TypeAffectationUtilisateur& a) {
  std::string r(TailleAffectationReseau, '\0');
  auto* o = reinterpret_cast<uint8_t*>(r.data());
  octets_le::EcrireU32(o, a.Ident);
  octets_le::EcrireU32(o + 4, a.IdentProfil);
  octets_le::EcrireU32(o + 8, a.IdentGroupe);
  octets_le::EcrireU32(o + 12, a.IdentUtilisateur);
  o[16] = a.EnMemoire;
  return r;
}

namespace {

enum : uint32_t { DU_Profils = 1, DU_Utilisateurs = 2, DU_Groupes = 3, DU_Affectations = 4 };

void Diffuser(uint32_t genre, TypeGenreModif changement, uint32_t ident, bool avecTous, const std::string& donnees,
              const std::string& donneesAdministrateur) {
  if (IEnvoiServeurDonnees* serveur = DonnerServeurDonnees())
    serveur->DiffuserChangementUtilisateurs(genre, static_cast<uint8_t>(changement), ident, avecTous, donnees,
                                            donneesAdministrateur);
}

std::string FormeUtilisateur(const TypeUtilisateur& u, bool avecMotDePasse) {
  TSerializationTypeUtilisateur s;
  s.Ecrire(u, avecMotDePasse);
  return s.DonnerOctets();
}

// The client whose request changed a user sees that user's coded password when the change is
// its own record or its user may administer the users base (the supervisor, an administration
// group): the users base's current user code is the requesting client's while its request runs.
bool DemandeurVoitMotDePasse(const std::string& codeChange) {
  const std::string demandeur = G_CodeUtilisateurConnecte.substr(0, LongueurCodeUtilisateur);
  if (demandeur.empty()) return false;
  return demandeur == codeChange || EstAdministrateurUtilisateurs(demandeur);
}

}  // namespace

void AbonnerDiffusionChangementsUtilisateurs() {
  static uint32_t jetons[4] = {0, 0, 0, 0};  // tokens are never reused: a stale one removes nothing
  DesabonnerChangementsProfilsRadirirs(jetons[0]);
  DesabonnerChangementsUtilisateurs(jetons[1]);
  DesabonnerChangementsGroupesUtilisateurs(jetons[2]);
  DesabonnerChangementsAffectationsUtilisateurs(jetons[3]);
  jetons[0] = AbonnerChangementsProfilsRadirirs([](TypeGenreModif c, uint32_t id, TypePointeurProfilRadirir p) {
    const std::string d = p ? ProfilVersReseau(*p) : std::string();
    Diffuser(DU_Profils, c, id, true, d, d);
  });
  jetons[1] = AbonnerChangementsUtilisateurs([](TypeGenreModif c, uint32_t id, TypePointeurUtilisateur u) {
    if (!DonnerServeurDonnees()) return;
    if (!u) {
      Diffuser(DU_Utilisateurs, c, id, false, std::string(), std::string());
      return;
    }
    const std::string sans = FormeUtilisateur(*u, false);
    std::string demandeur = sans;
    if (DonnerClientCourant()) {
      // The forms are taken before the look-up below moves the users table.
      const std::string avec = FormeUtilisateur(*u, true);
      if (DemandeurVoitMotDePasse(u->Code.Lire())) demandeur = avec;
    }
    Diffuser(DU_Utilisateurs, c, id, false, sans, demandeur);
  });
  jetons[2] = AbonnerChangementsGroupesUtilisateurs([](TypeGenreModif c, uint32_t id, TypePointeurGroupeUtilisateurs g) {
    const std::string d = g ? GroupeVersReseau(*g) : std::string();
    Diffuser(DU_Groupes, c, id, false, d, d);
  });
  jetons[3] = AbonnerChangementsAffectationsUtilisateurs(
      [](TypeGenreModif c, uint32_t id, TypePointeurAffectationUtilisateur a) {
        const std::string d = a ? AffectationVersReseau(*a) : std::string();
        Diffuser(DU_Affectations, c, id, false, d, d);
      });
}

}  // namespace korvale
