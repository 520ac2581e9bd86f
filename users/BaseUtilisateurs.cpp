#include "users/BaseUtilisateurs.h"

#include <algorithm>
#include <vector>

#include "database/xi/AffectationsProfils.h"
#include "database/xi/Xi.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "users/MotDePasse.h"
#include "users/SerialisationUtilisateurs.h"

namespace korvale {

namespace {

bool Muet();

template <class F>
struct TListeGestionnaires {
  std::vector<std::pair<uint32_t, F>> Entrees;
  uint32_t Prochain = 1;
  uint32_t Ajouter(F f) {
    Entrees.emplace_back(Prochain, std::move(f));
    return Prochain++;
  }
  void Retirer(uint32_t jeton) {
    for (auto it = Entrees.begin(); it != Entrees.end(); ++it)
      if (it->first == jeton) {
        Entrees.erase(it);
        return;
      }
  }
  template <class R>
  void Notifier(TypeGenreModif commande, uint32_t ident, R* enregistrement) {
    if (Muet()) return;
    const auto copie = Entrees;  // a handler may subscribe or unsubscribe
    for (const auto& e : copie)
      if (e.second) e.second(commande, ident, commande == GM_Suppression ? nullptr : enregistrement);
  }
};

struct TEtatBase {
  TTablesUtilisateurs Tables;
  std::string MotDePasseDemarrage;
  bool Chargement = false;
  bool Purge = false;
  bool Muet = false;
  std::string NomGroupeAdministration;
  TCrochetsBaseUtilisateurs Crochets;
  TCrochetUnique<void()> Sauvegarde{"SauvegardeBaseUtilisateurs"};
  int32_t Profondeur = 0;       // nested operations: the save runs at the outermost one
  bool SauvegardeDemandee = false;
  TListeGestionnaires<TypeNotifierChangementUtilisateurs> SurUtilisateurs;
  TListeGestionnaires<TypeNotifierChangementGroupesUtilisateurs> SurGroupes;
  TListeGestionnaires<TypeNotifierChangementProfilsRadirirs> SurProfils;
  TListeGestionnaires<TypeNotifierChangementAffectationsUtilisateurs> SurAffectations;
};

TEtatBase& E() {
  static TEtatBase etat;
  return etat;
}

bool Muet() { return E().Muet; }

PXi HU() { return E().Tables.Utilisateurs; }
PXi HG() { return E().Tables.Groupes; }
PXi HP() { return E().Tables.Profils; }
PXi HA() { return E().Tables.Affectations; }

TypeUtilisateur& U() { return *reinterpret_cast<TypeUtilisateur*>(HU()); }
TypeGroupeUtilisateurs& G() { return *reinterpret_cast<TypeGroupeUtilisateurs*>(HG()); }
TypeProfilRadirir& P() { return *reinterpret_cast<TypeProfilRadirir*>(HP()); }
TypeAffectationUtilisateur& A() { return *reinterpret_cast<TypeAffectationUtilisateur*>(HA()); }

std::string Couper(const std::string& texte, size_t largeur) { return texte.substr(0, largeur); }

// One operation that may save: the save runs once, when the outermost operation ends.
class TOperation {
 public:
  TOperation() { ++E().Profondeur; }
  ~TOperation() {
    if (--E().Profondeur == 0 && E().SauvegardeDemandee) {
      E().SauvegardeDemandee = false;
      SauverBaseUtilisateurs();
    }
  }
  static void DemanderSauvegarde(bool sauver) {
    if (sauver) E().SauvegardeDemandee = true;
  }
};

bool Rechercher(PXi h, int32_t cle) {
  RechercherXi(h, cle);
  return StatutXi == 1;
}

// Record numbers of the table in record-number order.
std::vector<uint32_t> Numeros(PXi h) {
  std::vector<uint32_t> n;
  TParcoursXi p;
  CommencerParcoursXi(p, h, 0);
  const uint8_t* adresse = nullptr;
  while (ParcoursSuivantAdresseXi(p, adresse)) n.push_back(p.numero);
  return n;
}

// Idents of the assignments that pass the test, in record-number order.
template <class Test>
std::vector<uint32_t> AffectationsOu(Test test) {
  std::vector<uint32_t> r;
  TParcoursXi p;
  CommencerParcoursXi(p, HA(), 0);
  const uint8_t* adresse = nullptr;
  while (ParcoursSuivantAdresseXi(p, adresse)) {
    const auto* a = reinterpret_cast<const TypeAffectationUtilisateur*>(adresse);
    if (test(*a)) r.push_back(a->Ident);
  }
  return r;
}

bool ParcourirTable(PXi h, const std::function<bool()>& action) {
  if (!h) return false;
  TGardePositionXi position(h);
  bool resultat = false;
  for (uint32_t n : Numeros(h)) {
    if (!LireArticleXi(h, n)) continue;
    resultat = action();
    if (resultat) break;
  }
  return resultat;
}

void SupprimerAffectationInterne(uint32_t ident);
void SupprimerUtilisateurCourantInterne();

void SupprimerAffectations(const std::vector<uint32_t>& idents) {
  for (uint32_t id : idents) SupprimerAffectationInterne(id);
}

void SupprimerUtilisateurCourantInterne() {
  const uint32_t id = U().Ident;
  if (!SupprimerXi(HU())) return;
  E().SurUtilisateurs.Notifier(GM_Suppression, id, &U());
  SupprimerAffectations(AffectationsOu([id](const TypeAffectationUtilisateur& a) { return a.IdentUtilisateur == id; }));
}

void SupprimerAffectationInterne(uint32_t ident) {
  A().Ident = ident;
  if (!Rechercher(HA(), CleAffIdent)) return;
  const uint32_t utilisateur = A().IdentUtilisateur;
  if (!SupprimerXi(HA())) return;
  E().SurAffectations.Notifier(GM_Suppression, ident, &A());
  if (E().Purge && !EstUtilisateurAffecte(utilisateur)) {
    TGardePositionXi position(HU());
    if (RechercherUtilisateurParIdent(utilisateur)) SupprimerUtilisateurCourantInterne();
  }
}

void CreerTableUtilisateurs(TTablesUtilisateurs& t) {
  CreerXi(t.Utilisateurs, 0, sizeof(TypeUtilisateur), 5);
  auto* u = reinterpret_cast<TypeUtilisateur*>(t.Utilisateurs);
  DefinirCleXi(t.Utilisateurs, CleUtilIdent, 1, true);
  DefinirSegmentCleXi(t.Utilisateurs, CleUtilIdent, 1, &u->Ident, 4, ComparerCardinaux);
  DefinirCleXi(t.Utilisateurs, CleUtilCode, 1, true);
  DefinirSegmentCleXi(t.Utilisateurs, CleUtilCode, 1, &u->Code, sizeof u->Code, ComparerChainesSansCasse);
  DefinirCleXi(t.Utilisateurs, CleUtilNom, 1, false);
  DefinirSegmentCleXi(t.Utilisateurs, CleUtilNom, 1, &u->Nom, sizeof u->Nom, ComparerChainesSansCasse);
  DefinirCleXi(t.Utilisateurs, CleUtilLibelle, 1, false);
  DefinirSegmentCleXi(t.Utilisateurs, CleUtilLibelle, 1, &u->Libelle, sizeof u->Libelle, ComparerChainesSansCasse);
  DefinirCleXi(t.Utilisateurs, CleUtilLogin, 1, true);
  DefinirSegmentCleXi(t.Utilisateurs, CleUtilLogin, 1, &u->Login, sizeof u->Login, ComparerChainesSansCasse);
}

void CreerTableGroupes(TTablesUtilisateurs& t) {
  CreerXi(t.Groupes, 0, sizeof(TypeGroupeUtilisateurs), 3);
  auto* g = reinterpret_cast<TypeGroupeUtilisateurs*>(t.Groupes);
  DefinirCleXi(t.Groupes, CleGroupeNom, 1, true);
  DefinirSegmentCleXi(t.Groupes, CleGroupeNom, 1, &g->Nom, sizeof g->Nom, ComparerChainesSansCasse);
  DefinirCleXi(t.Groupes, CleGroupeGenre, 1, false);
  DefinirSegmentCleXi(t.Groupes, CleGroupeGenre, 1, &g->Genre, 1, ComparerOctets);
  DefinirCleXi(t.Groupes, CleGroupeIdent, 1, true);
  DefinirSegmentCleXi(t.Groupes, CleGroupeIdent, 1, &g->Ident, 4, ComparerCardinaux);
}

}  // namespace

// --- Tables ---

TTablesUtilisateurs& DonnerTablesUtilisateurs() { return E().Tables; }

void CreerTablesUtilisateurs(TTablesUtilisateurs& t) {
  t = TTablesUtilisateurs{};
  CreerTableUtilisateurs(t);
  CreerTableGroupes(t);
  CreerXi(t.Profils, 0, sizeof(TypeProfilRadirir), 4);
  CreerXi(t.Affectations, 0, sizeof(TypeAffectationUtilisateur), 4);
  auto* p = reinterpret_cast<TypeProfilRadirir*>(t.Profils);
  DefinirCleXi(t.Profils, CleProfilNom, 1, true);
  DefinirSegmentCleXi(t.Profils, CleProfilNom, 1, &p->Nom, sizeof p->Nom, ComparerChainesSansCasse);
  DefinirCleXi(t.Profils, CleProfilIdent, 1, true);
  DefinirSegmentCleXi(t.Profils, CleProfilIdent, 1, &p->Ident, 4, ComparerCardinaux);
  DefinirCleXi(t.Profils, CleProfilNomCourt, 1, true);
  DefinirSegmentCleXi(t.Profils, CleProfilNomCourt, 1, &p->NomCourt, sizeof p->NomCourt, ComparerChainesSansCasse);
  DefinirCleXi(t.Profils, CleProfilStatuts, 2, false);
  DefinirSegmentCleXi(t.Profils, CleProfilStatuts, 1, &p->Statuts[1], 1, ComparerOctets);
  DefinirSegmentCleXi(t.Profils, CleProfilStatuts, 2, &p->Statuts[0], 1, ComparerOctets);
  auto* a = reinterpret_cast<TypeAffectationUtilisateur*>(t.Affectations);
  DefinirCleXi(t.Affectations, CleAffIdent, 1, true);
  DefinirSegmentCleXi(t.Affectations, CleAffIdent, 1, &a->Ident, 4, ComparerCardinaux);
  DefinirCleXi(t.Affectations, CleAffProfilUtilisateur, 2, true);
  DefinirSegmentCleXi(t.Affectations, CleAffProfilUtilisateur, 1, &a->IdentProfil, 4, ComparerCardinaux);
  DefinirSegmentCleXi(t.Affectations, CleAffProfilUtilisateur, 2, &a->IdentUtilisateur, 4, ComparerCardinaux);
  DefinirCleXi(t.Affectations, CleAffGroupe, 1, false);
  DefinirSegmentCleXi(t.Affectations, CleAffGroupe, 1, &a->IdentGroupe, 4, ComparerCardinaux);
  DefinirCleXi(t.Affectations, CleAffUtilisateur, 1, false);
  DefinirSegmentCleXi(t.Affectations, CleAffUtilisateur, 1, &a->IdentUtilisateur, 4, ComparerCardinaux);
}

void DetruireTablesUtilisateurs(TTablesUtilisateurs& t) {
  if (t.Affectations) DetruireXi(t.Affectations);
  if (t.Profils) DetruireXi(t.Profils);
  if (t.Groupes) DetruireXi(t.Groupes);
  if (t.Utilisateurs) DetruireXi(t.Utilisateurs);
  t = TTablesUtilisateurs{};
}

namespace {

// The profile-assignment shortcuts see this base's assignments table as it is: its records are
// laid out alike (ident, then the server profile as their context, the group as their profile,
// the user, then the in-memory byte as their valid flag), its keys are theirs.
TypeAffectationUtilisateur VersAffectationUtilisateur(const TypeAffectationProfil& a) {
  TypeAffectationUtilisateur r{};
  r.Ident = a.Ident;
  r.IdentProfil = a.Contexte;
  r.IdentGroupe = a.Profil;
  r.IdentUtilisateur = a.Utilisateur;
  r.EnMemoire = a.Valide;
  return r;
}

static_assert(sizeof(TypeAffectationUtilisateur) == sizeof(TypeAffectationProfil) &&
              offsetof(TypeAffectationUtilisateur, IdentProfil) == offsetof(TypeAffectationProfil, Contexte) &&
              offsetof(TypeAffectationUtilisateur, IdentGroupe) == offsetof(TypeAffectationProfil, Profil) &&
              offsetof(TypeAffectationUtilisateur, IdentUtilisateur) == offsetof(TypeAffectationProfil, Utilisateur) &&
              offsetof(TypeAffectationUtilisateur, EnMemoire) == offsetof(TypeAffectationProfil, Valide));

// 1, the number of assignments, the last ident given, each assignment (ident, profile, group,
// user) in record-number order, then 555: the assignments section of the users file.
void EcrireTableAffectations(TFlux& flux) {
  const std::vector<uint32_t> numeros = HA() ? Numeros(HA()) : std::vector<uint32_t>{};
  std::string s(12, '\0');
  auto* p = reinterpret_cast<uint8_t*>(s.data());
  octets_le::EcrireU32(p, 1);
  octets_le::EcrireU32(p + 4, static_cast<uint32_t>(numeros.size()));
  octets_le::EcrireU32(p + 8, E().Tables.CompteurAffectations);
  if (HA()) {
    TGardePositionXi position(HA());
    for (uint32_t n : numeros) {
      if (!LireArticleXi(HA(), n)) continue;
      uint8_t r[16];
      octets_le::EcrireU32(r, A().Ident);
      octets_le::EcrireU32(r + 4, A().IdentProfil);
      octets_le::EcrireU32(r + 8, A().IdentGroupe);
      octets_le::EcrireU32(r + 12, A().IdentUtilisateur);
      s.append(reinterpret_cast<const char*>(r), sizeof r);
    }
  }
  uint8_t fin[4];
  octets_le::EcrireU32(fin, 555);
  s.append(reinterpret_cast<const char*>(fin), sizeof fin);
  flux.Ecrire(s.data(), static_cast<int32_t>(s.size()));
}

void InstallerServicesAffectations() {
  const std::string unite = "BaseUtilisateurs";
  TServicesAffectationsProfils& s = DonnerServicesAffectationsProfils();
  s.Table.Installer(unite, [] { return HA(); });
  s.CreerAffectationProfilUtilisateur.Installer(unite, [](TypeAffectationProfil a) {
    return CreerAffectation(VersAffectationUtilisateur(a));
  });
  s.ModifierAffectationProfilUtilisateur.Installer(unite, [](TypeAffectationProfil a) {
    return ModifierAffectation(VersAffectationUtilisateur(a));
  });
  s.UtilisateurAUnProfilDansContexte.Installer(unite, [](uint32_t utilisateur, uint32_t contexte) {
    if (!HA()) return false;
    TGardePositionXi position(HA());
    A().IdentProfil = contexte;
    A().IdentUtilisateur = utilisateur;
    return Rechercher(HA(), CleAffProfilUtilisateur);
  });
  s.EcrireTableAffectationsProfils.Installer(unite, &EcrireTableAffectations);
  s.AffecterSuppressionUtilisateurSansAffectation.Installer(unite, [](bool supprimer) { DefinirPurgeUtilisateurs(supprimer); });
}

}  // namespace

void InitialiserBaseUtilisateursModule() {
  TEtatBase& e = E();
  if (!e.Tables.Utilisateurs) CreerTablesUtilisateurs(e.Tables);
  e.NomGroupeAdministration = Couper(TraduireCleOuDefaut("GroupeUtilisateursAdministration", "Administration"), 32);
  InstallerServicesAffectations();
  AbonnerDiffusionChangementsUtilisateurs();
}

namespace {

// Every record of the table deleted one by one, notified and cascaded, not saved.
void ViderTable(PXi h, const std::function<void()>& supprimerCourant) {
  for (uint32_t n : Numeros(h))
    if (LireArticleXi(h, n)) supprimerCourant();
}

void ViderUtilisateurs() {
  TOperation op;
  ViderTable(HU(), [] { SupprimerUtilisateurCourantInterne(); });
}

void ViderGroupes() {
  TOperation op;
  ViderTable(HG(), [] {
    const uint32_t id = G().Ident;
    if (!SupprimerXi(HG())) return;
    E().SurGroupes.Notifier(GM_Suppression, id, &G());
    SupprimerAffectations(AffectationsOu([id](const TypeAffectationUtilisateur& a) { return a.IdentGroupe == id; }));
  });
}

}  // namespace

void FinaliserBaseUtilisateurs() {
  TEtatBase& e = E();
  if (e.Tables.Utilisateurs) {
    const bool chargement = e.Chargement;
    e.Chargement = true;  // nothing is saved while the base is taken down
    {
      TOperation op;
      for (uint32_t id : AffectationsOu([](const TypeAffectationUtilisateur&) { return true; }))
        SupprimerAffectationInterne(id);
      ViderTable(HP(), [] {
        const uint32_t id = P().Ident;
        if (SupprimerXi(HP())) E().SurProfils.Notifier(GM_Suppression, id, &P());
      });
    }
    ViderGroupes();
    ViderUtilisateurs();
    e.SauvegardeDemandee = false;
    e.Chargement = chargement;
    DetruireTablesUtilisateurs(e.Tables);
  }
  e.SurUtilisateurs.Entrees.clear();
  e.SurGroupes.Entrees.clear();
  e.SurProfils.Entrees.clear();
  e.SurAffectations.Entrees.clear();
}

void RecreerTableUtilisateurs() {
  const bool chargement = E().Chargement;
  E().Chargement = true;
  ViderUtilisateurs();
  E().Chargement = chargement;
  const uint32_t compteur = E().Tables.CompteurUtilisateurs;
  DetruireXi(E().Tables.Utilisateurs);
  CreerTableUtilisateurs(E().Tables);
  E().Tables.CompteurUtilisateurs = compteur;
}

void RecreerTableGroupes() {
  const bool chargement = E().Chargement;
  E().Chargement = true;
  ViderGroupes();
  E().Chargement = chargement;
  DetruireXi(E().Tables.Groupes);
  CreerTableGroupes(E().Tables);
  E().Tables.IdentGroupeAdministration = 0;
}

TypeUtilisateur& DonnerUtilisateurCourant() { return U(); }
TypeGroupeUtilisateurs& DonnerGroupeCourant() { return G(); }
TypeProfilRadirir& DonnerProfilCourant() { return P(); }
TypeAffectationUtilisateur& DonnerAffectationCourante() { return A(); }

// --- Settings, hooks, handlers ---

void DefinirMotDePasseDemarrage(const std::string& motDePasse) { E().MotDePasseDemarrage = motDePasse; }
std::string DonnerMotDePasseDemarrage() {
  return E().MotDePasseDemarrage.empty() ? TCustomCodage::DonnerMotDePasseParDefaut() : E().MotDePasseDemarrage;
}
void DefinirChargementUtilisateurs(bool enCours) { E().Chargement = enCours; }
bool EstChargementUtilisateurs() { return E().Chargement; }
void DefinirPurgeUtilisateurs(bool purge) { E().Purge = purge; }
void DefinirNotificationsSuspendues(bool suspendues) { E().Muet = suspendues; }
bool EstPurgeUtilisateurs() { return E().Purge; }
std::string DonnerNomGroupeAdministration() { return E().NomGroupeAdministration; }
TCrochetUnique<void()>& SauvegardeBaseUtilisateurs() { return E().Sauvegarde; }
void SauverBaseUtilisateurs() {
  if (!E().Chargement && E().Sauvegarde) E().Sauvegarde();
}
TCrochetsBaseUtilisateurs& DonnerCrochetsBaseUtilisateurs() { return E().Crochets; }

uint32_t AbonnerChangementsUtilisateurs(TypeNotifierChangementUtilisateurs g) { return E().SurUtilisateurs.Ajouter(std::move(g)); }
void DesabonnerChangementsUtilisateurs(uint32_t jeton) { E().SurUtilisateurs.Retirer(jeton); }
uint32_t AbonnerChangementsGroupesUtilisateurs(TypeNotifierChangementGroupesUtilisateurs g) {
  return E().SurGroupes.Ajouter(std::move(g));
}
void DesabonnerChangementsGroupesUtilisateurs(uint32_t jeton) { E().SurGroupes.Retirer(jeton); }
uint32_t AbonnerChangementsProfilsRadirirs(TypeNotifierChangementProfilsRadirirs g) { return E().SurProfils.Ajouter(std::move(g)); }
void DesabonnerChangementsProfilsRadirirs(uint32_t jeton) { E().SurProfils.Retirer(jeton); }
uint32_t AbonnerChangementsAffectationsUtilisateurs(TypeNotifierChangementAffectationsUtilisateurs g) {
  return E().SurAffectations.Ajouter(std::move(g));
}
void DesabonnerChangementsAffectationsUtilisateurs(uint32_t jeton) { E().SurAffectations.Retirer(jeton); }

// --- Users ---

void InitialiserUtilisateur(TypeUtilisateur& u) {
  std::memset(&u, 0, sizeof u);
  u.Administrateur = 1;
  u.EnMemoire = 1;
}

bool CreerUtilisateur(const std::string& codeDonne) {
  if (!HU()) return false;
  TOperation op;
  const std::string code = Couper(codeDonne, LongueurCodeUtilisateur);
  TypeUtilisateur& u = U();
  InitialiserUtilisateur(u);
  u.Ident = ++E().Tables.CompteurUtilisateurs;  // consumed even when the insertion fails
  u.Code.Ecrire(code);
  u.Login.Ecrire(code);
  u.ModifMotDePasse = code == CodeSuperviseur ? 1 : 0;
  const TMotDePasse mdp(TCustomCodage::DonnerMotDePasseParDefaut());
  std::memcpy(u.MotDePasse, mdp.DonnerValeurCodee().data(), LongueurMotDePasseStocke);
  if (!AjouterXi(HU())) {
    std::memset(&u, 0, sizeof u);
    return false;
  }
  E().SurUtilisateurs.Notifier(GM_Creation, u.Ident, &u);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool ModifierUtilisateur(const TypeUtilisateur& donne) {
  if (!HU()) return false;
  TOperation op;
  const TypeUtilisateur r = donne;  // the caller may hand the table's own buffer
  TGardePositionXi position(HU());
  if (!RechercherUtilisateurParIdent(r.Ident)) return false;
  TypeUtilisateur& u = U();
  u.Nom = r.Nom;
  u.Code = r.Code;
  u.Login.Ecrire(r.Code.Lire());
  std::memcpy(u.MotDePasse, r.MotDePasse, sizeof u.MotDePasse);
  u.ModifMotDePasse = r.ModifMotDePasse;
  u.Libelle = r.Libelle;
  if (r.Administrateur || u.Code.Lire() == CodeSuperviseur)
    u.Administrateur = 1;
  else
    u.Administrateur = EstDansGroupeAdministration() ? 1 : 0;
  u.EnMemoire = r.EnMemoire;
  if (!ModifierXi(HU())) return false;
  E().SurUtilisateurs.Notifier(GM_Modification, u.Ident, &u);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool SupprimerUtilisateurCourant(bool sauver) {
  if (!HU() || !EstArticleXi(HU(), DonnerNumeroCourantXi(HU()))) return false;
  TOperation op;
  SupprimerUtilisateurCourantInterne();
  TOperation::DemanderSauvegarde(sauver);
  return true;
}

bool SupprimerUtilisateur(uint32_t ident, bool sauver) {
  return RechercherUtilisateurParIdent(ident) && SupprimerUtilisateurCourant(sauver);
}

bool RechercherUtilisateurParIdent(uint32_t ident) {
  if (!HU()) return false;
  U().Ident = ident;
  return Rechercher(HU(), CleUtilIdent);
}

bool RechercherUtilisateurParCodeBase(const std::string& code) {
  if (!HU()) return false;
  U().Code.Ecrire(Couper(code, LongueurCodeUtilisateur));
  return Rechercher(HU(), CleUtilCode);
}

bool RechercherUtilisateurParLogin(const std::string& login) {
  if (!HU()) return false;
  U().Login.Ecrire(Couper(login, LongueurLoginUtilisateur));
  return Rechercher(HU(), CleUtilLogin);
}

bool EstSuperviseur() { return HU() && U().Code.Lire() == CodeSuperviseur; }
bool EstInvite() { return HU() && U().Code.Lire() == CodeInvite; }
bool EstSuperviseurOuInvite() {
  return EstSuperviseur() || EstInvite() || (E().Crochets.EstUtilisateurProtege && E().Crochets.EstUtilisateurProtege());
}

bool EstLoginAdministrateur(const std::string& login) {
  TGardePositionXi position(HU());
  return RechercherUtilisateurParLogin(login) && U().Administrateur != 0;
}

bool EstAdministrateurPourProfil(uint32_t identProfil) {
  if (EstSuperviseur()) return true;
  if (EstInvite()) return false;
  TGardePositionXi groupes(HG());
  return DonnerGroupeUtilisateurPourProfil(identProfil) && G().Genre == GG_Administration;
}

bool EstDansGroupeAdministration() {
  if (EstSuperviseur()) return true;
  if (!HP()) return false;
  TGardePositionXi groupes(HG());
  return ParcourirTable(HP(), [] {
    return DonnerGroupeUtilisateurPourProfil(P().Ident) && G().Genre == GG_Administration;
  });
}

bool VerifierMotDePasse(const std::string& code, const std::string& motDePasse, uint8_t& statut,
                        bool accepterMotDePasseParDefaut) {
  if (!RechercherUtilisateurParCodeBase(code)) {
    statut = 1;
    return false;
  }
  const std::string stocke = DonnerMotDePasseUtilisateurCourant();
  const bool parDefaut = stocke == TCustomCodage::DonnerMotDePasseParDefaut();
  if (parDefaut && accepterMotDePasseParDefaut) {
    statut = 0;
    return true;
  }
  // A default password counts as empty, and an empty password opens nothing.
  if (parDefaut || stocke.empty() || motDePasse.empty() ||
      TMethodesChaine::EnMajuscules(motDePasse) != TMethodesChaine::EnMajuscules(stocke)) {
    statut = 2;
    return false;
  }
  statut = 0;
  return true;
}

std::string DonnerMotDePasseUtilisateurCourant() {
  if (!HU()) return std::string();
  return TCustomCodage::DecoderTexte(TCustomCodage::LireChaineCodee(U().MotDePasse, LongueurMotDePasseStocke - 1));
}

bool ModifierMotDePasseUtilisateurCourant(const std::string& codee, bool forcer) {
  if (!HU() || !EstArticleXi(HU(), DonnerNumeroCourantXi(HU()))) return false;
  if (!forcer && !U().ModifMotDePasse) return false;
  TMotDePasse mdp;
  mdp.AffecterOctetsCodes(U().MotDePasse, LongueurMotDePasseStocke - 1);
  mdp.ModifierValeurCodee(codee);
  TypeUtilisateur r = U();
  std::memset(r.MotDePasse, 0, sizeof r.MotDePasse);
  const std::string& v = mdp.DonnerValeurCodee();
  std::memcpy(r.MotDePasse, v.data(), std::min(v.size(), sizeof r.MotDePasse));
  return ModifierUtilisateur(r);
}

bool EstMotDePasseSuperviseurDefini() {
  TGardePositionXi position(HU());
  return RechercherUtilisateurParCodeBase(std::string(CodeSuperviseur)) && U().Code.Lire() == CodeSuperviseur &&
         DonnerMotDePasseUtilisateurCourant() != TCustomCodage::DonnerMotDePasseParDefaut();
}

bool EstMotDePasseValide(const std::string& codee, int32_t longueurMinimale) {
  const std::string clair = TCustomCodage::DecoderTexte(codee);
  if (clair == TCustomCodage::DonnerMotDePasseParDefaut()) return false;
  return static_cast<int32_t>(clair.size()) >= longueurMinimale;
}

bool ParcourirUtilisateurs(const std::function<bool()>& action) { return ParcourirTable(HU(), action); }

// --- Groups ---

void InitialiserGroupe(TypeGroupeUtilisateurs& g) {
  std::memset(&g, 0, sizeof g);
  g.Genre = GG_Modification;
  AjouterIntervalleDroits(g.Droits, 1, 255);
  g.OctetTransmis = 0;
  g.NombreTransmis = 900;
  g.EnMemoire = 1;
}

bool CreerGroupe(const std::string& nom) {
  if (!HG()) return false;
  TOperation op;
  TypeGroupeUtilisateurs& g = G();
  InitialiserGroupe(g);
  g.Ident = ++E().Tables.CompteurGroupes;
  g.Nom.Ecrire(Couper(nom, LongueurNomGroupe));
  if (!AjouterXi(HG())) {
    std::memset(&g, 0, sizeof g);
    return false;
  }
  E().SurGroupes.Notifier(GM_Creation, g.Ident, &g);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool ModifierGroupe(const TypeGroupeUtilisateurs& donne) {
  if (!HG()) return false;
  TOperation op;
  const TypeGroupeUtilisateurs r = donne;
  TGardePositionXi position(HG());
  if (!RechercherGroupeParIdent(r.Ident)) return false;
  TypeGroupeUtilisateurs& g = G();
  g.Nom = r.Nom;
  g.Genre = r.Genre;
  g.Droits = r.Droits;
  g.OctetTransmis = r.OctetTransmis;
  g.NombreTransmis = r.NombreTransmis;
  g.EnMemoire = r.EnMemoire;
  if (!ModifierXi(HG())) return false;
  E().SurGroupes.Notifier(GM_Modification, g.Ident, &g);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool SupprimerGroupeCourant(bool sauver) {
  if (!HG() || !EstArticleXi(HG(), DonnerNumeroCourantXi(HG()))) return false;
  TOperation op;
  const uint32_t id = G().Ident;
  if (!SupprimerXi(HG())) return false;
  E().SurGroupes.Notifier(GM_Suppression, id, &G());
  SupprimerAffectations(AffectationsOu([id](const TypeAffectationUtilisateur& a) { return a.IdentGroupe == id; }));
  TOperation::DemanderSauvegarde(sauver);
  return true;
}

bool SupprimerGroupe(uint32_t ident) { return RechercherGroupeParIdent(ident) && SupprimerGroupeCourant(true); }

bool RechercherGroupeParIdent(uint32_t ident) {
  if (!HG()) return false;
  G().Ident = ident;
  return Rechercher(HG(), CleGroupeIdent);
}

bool RechercherGroupeParNom(const std::string& nom) {
  if (!HG()) return false;
  G().Nom.Ecrire(Couper(nom, LongueurNomGroupe));
  return Rechercher(HG(), CleGroupeNom);
}

bool EstGroupeAdministration() {
  return HG() && EstArticleXi(HG(), DonnerNumeroCourantXi(HG())) && G().Genre == GG_Administration;
}

bool RechercherGroupeAdministration() {
  if (!HG()) return false;
  if (E().Tables.IdentGroupeAdministration != 0) return RechercherGroupeParIdent(E().Tables.IdentGroupeAdministration);
  for (uint32_t n : Numeros(HG())) {
    if (LireArticleXi(HG(), n) && G().Genre == GG_Administration) {
      E().Tables.IdentGroupeAdministration = G().Ident;
      return true;
    }
  }
  return false;
}

bool EstGroupeProtege() {
  return EstGroupeAdministration() || (E().Crochets.EstGroupeProtege && E().Crochets.EstGroupeProtege());
}

bool ParcourirGroupes(const std::function<bool()>& action) { return ParcourirTable(HG(), action); }

// --- Server profiles ---

void InitialiserProfilRadirir(TypeProfilRadirir& p) { std::memset(&p, 0, sizeof p); }

bool CreerProfilRadirir(const TypeProfilRadirir& donne) {
  if (!HP()) return false;
  TOperation op;
  const TypeProfilRadirir r = donne;
  TypeProfilRadirir& p = P();
  InitialiserProfilRadirir(p);
  p.Ident = ++E().Tables.CompteurProfils;
  p.Nom = r.Nom;
  p.NomCourt = r.NomCourt;
  p.OctetsTransmis[0] = r.OctetsTransmis[0];
  p.OctetsTransmis[1] = r.OctetsTransmis[1];
  if (!AjouterXi(HP())) {
    std::memset(&p, 0, sizeof p);
    return false;
  }
  E().SurProfils.Notifier(GM_Creation, p.Ident, &p);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool ModifierProfilRadirir(const TypeProfilRadirir& donne) {
  if (!HP()) return false;
  TOperation op;
  const TypeProfilRadirir r = donne;
  TGardePositionXi position(HP());
  if (!RechercherProfilRadirirParIdent(r.Ident)) return false;
  P() = r;
  if (!ModifierXi(HP())) return false;
  E().SurProfils.Notifier(GM_Modification, r.Ident, &P());
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool SupprimerProfilRadirir(uint32_t ident) {
  if (!RechercherProfilRadirirParIdent(ident)) return false;
  TOperation op;
  if (!SupprimerXi(HP())) return false;
  E().SurProfils.Notifier(GM_Suppression, ident, &P());
  SupprimerAffectations(AffectationsOu([ident](const TypeAffectationUtilisateur& a) { return a.IdentProfil == ident; }));
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool RechercherProfilRadirirParIdent(uint32_t ident) {
  if (!HP()) return false;
  P().Ident = ident;
  return Rechercher(HP(), CleProfilIdent);
}

bool RechercherProfilRadirirParNom(const std::string& nom) {
  if (!HP()) return false;
  P().Nom.Ecrire(Couper(nom, LongueurNomProfil));
  return Rechercher(HP(), CleProfilNom);
}

uint32_t DonnerIdentProfilRadirir(const std::string& nom) {
  if (!HP()) return 0;
  TGardePositionXi position(HP());
  return RechercherProfilRadirirParNom(nom) ? P().Ident : 0;
}

bool ParcourirProfilsRadirirs(const std::function<bool()>& action) { return ParcourirTable(HP(), action); }

// --- Assignments ---

namespace {

// The group exists, the user exists, and an administration group takes only administrators.
bool AffectationPermise(const TypeAffectationUtilisateur& r) {
  TGardePositionXi groupes(HG());
  TGardePositionXi utilisateurs(HU());
  if (!RechercherGroupeParIdent(r.IdentGroupe) || !RechercherUtilisateurParIdent(r.IdentUtilisateur)) return false;
  return G().Genre != GG_Administration || U().Administrateur != 0;
}

}  // namespace

bool CreerAffectation(const TypeAffectationUtilisateur& donne) {
  if (!HA()) return false;
  const TypeAffectationUtilisateur r = donne;
  if (!AffectationPermise(r)) return false;
  TOperation op;
  TypeAffectationUtilisateur& a = A();
  std::memset(&a, 0, sizeof a);
  a.Ident = ++E().Tables.CompteurAffectations;
  a.IdentProfil = r.IdentProfil;
  a.IdentGroupe = r.IdentGroupe;
  a.IdentUtilisateur = r.IdentUtilisateur;
  a.EnMemoire = 1;
  if (!AjouterXi(HA())) {
    std::memset(&a, 0, sizeof a);
    return false;
  }
  E().SurAffectations.Notifier(GM_Creation, a.Ident, &a);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool ModifierAffectation(const TypeAffectationUtilisateur& donne) {
  if (!HA()) return false;
  const TypeAffectationUtilisateur r = donne;
  if (!AffectationPermise(r)) return false;
  TOperation op;
  TGardePositionXi position(HA());
  A().Ident = r.Ident;
  if (!Rechercher(HA(), CleAffIdent)) return false;
  TypeAffectationUtilisateur& a = A();
  a.IdentProfil = r.IdentProfil;
  a.IdentGroupe = r.IdentGroupe;
  a.IdentUtilisateur = r.IdentUtilisateur;
  a.EnMemoire = r.EnMemoire;
  if (!ModifierXi(HA())) return false;
  E().SurAffectations.Notifier(GM_Modification, a.Ident, &a);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool SupprimerAffectation(uint32_t ident) {
  if (!HA()) return false;
  A().Ident = ident;
  if (!Rechercher(HA(), CleAffIdent)) return false;
  TOperation op;
  SupprimerAffectationInterne(ident);
  TOperation::DemanderSauvegarde(true);
  return true;
}

bool DonnerGroupeUtilisateurPourProfil(uint32_t identProfil) {
  if (!HU() || !HA()) return false;
  if (U().Code.Lire() == CodeSuperviseur) return RechercherGroupeAdministration();
  const uint32_t utilisateur = U().Ident;
  uint32_t groupe = 0;
  {
    TGardePositionXi position(HA());
    A().IdentProfil = identProfil;
    A().IdentUtilisateur = utilisateur;
    if (!Rechercher(HA(), CleAffProfilUtilisateur)) return false;
    groupe = A().IdentGroupe;
  }
  return RechercherGroupeParIdent(groupe);
}

bool EstUtilisateurAffecte(uint32_t identUtilisateur) {
  if (!HA()) return false;
  TGardePositionXi position(HA());
  A().IdentUtilisateur = identUtilisateur;
  return Rechercher(HA(), CleAffUtilisateur);
}

bool AffecterUtilisateur(uint32_t identUtilisateur, uint32_t identGroupe, uint32_t identProfil) {
  if (!HA()) return false;
  TypeAffectationUtilisateur existante{};
  bool trouvee = false;
  {
    TGardePositionXi position(HA());
    A().IdentProfil = identProfil;
    A().IdentUtilisateur = identUtilisateur;
    trouvee = Rechercher(HA(), CleAffProfilUtilisateur);
    if (trouvee) existante = A();
  }
  TGardePositionXi position(HA());
  if (trouvee) {
    if (existante.IdentGroupe == identGroupe) return true;
    existante.IdentGroupe = identGroupe;
    return ModifierAffectation(existante);
  }
  TypeAffectationUtilisateur r{};
  r.IdentProfil = identProfil;
  r.IdentGroupe = identGroupe;
  r.IdentUtilisateur = identUtilisateur;
  return CreerAffectation(r);
}

bool ParcourirAffectations(const std::function<bool()>& action) { return ParcourirTable(HA(), action); }

KORVALE_ATTEINDRE_CROCHETS(BaseUtilisateurs_E, E())
KORVALE_ATTEINDRE_CROCHETS(BaseUtilisateurs_DonnerCrochetsBaseUtilisateurs, DonnerCrochetsBaseUtilisateurs())

}  // namespace korvale
