#pragma once
// The users base: users, groups of users with their kind and rights, server profiles, and the
// assignments that put a user in a group under a profile; four Xi tables, each with its current
// record (its buffer), its identifier counter (identifiers are never reused) and its change
// handlers.
//
// Rules:
//  1. Searches position a table; a creation leaves the new record current. Modifications and
//     every scan push and pop the positions of the tables they move, so the record current
//     before the call is current again.
//  2. Text keys ignore case (the system's one text comparison); texts given to searches are cut
//     to their field's width. The codes "SPR", "INV" and "ENT" compare exactly.
//  3. A change notifies the table's handlers (in registration order, the record current), then
//     runs its cascades (a user, group or profile deleted takes its assignments; with the purge
//     flag, a user left without assignment goes too), then saves once when asked and no load is
//     running. Operations answer False and change nothing when the record is missing, a unique
//     key would be duplicated, or the assignment rule refuses.
//  4. Passwords are compared through their decoded, upper-cased texts and never logged.
//
// Records are the Xi engine's fixed-size buffers (Xi.h): trivially copyable, every offset and
// size asserted below. Texts are length-prefixed Windows-1252 fields (`TTexteCourt<N>`: one
// length byte, then up to N characters). A user keeps its password as the 16 stored bytes of its
// coded value (`TMotDePasse`, MotDePasse.h): never the clear text.
//
// Thread-safety: the base is process-wide and unlocked; main thread only.
#include <cstddef>
#include <functional>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "users/EnsembleDroits.h"

namespace korvale {

// What a change handler is told.
enum TypeGenreModif : uint8_t { GM_Creation = 0, GM_Modification = 1, GM_Suppression = 2 };

// The kind of a group of users.
enum TypeGenreGroupe : uint8_t {
  GG_Administration = 0,  // administration: every right, may manage the users
  GG_Modification = 1,    // modification
  GG_SaisieAbsence = 2,   // absence entry
  GG_Consultation = 3,    // consultation
};

// A group's set of 256 rights (bit n mod 8 of byte n div 8), numbered as the functional rights:
// the rights set and its operations (EnsembleDroits.h).
using TypeDroitsGroupe = TypeEnsembleDroits;

using TypeCodeUtilisateur = TTexteCourt<3>;
using TypeLoginUtilisateur = TTexteCourt<30>;

// Longest texts of the records.
inline constexpr size_t LongueurNomUtilisateur = 32;
inline constexpr size_t LongueurCodeUtilisateur = 3;
inline constexpr size_t LongueurLoginUtilisateur = 30;
inline constexpr size_t LongueurLibelleUtilisateur = 20;
inline constexpr size_t LongueurNomGroupe = 32;
inline constexpr size_t LongueurNomProfil = 32;
inline constexpr size_t LongueurNomCourtProfil = 30;
inline constexpr size_t LongueurMotDePasseStocke = 16;

// A user (112 bytes). The login always equals the code.
struct TypeUtilisateur {
  uint32_t Ident;                      // never reused
  TTexteCourt<32> Nom;
  TypeCodeUtilisateur Code;            // unique
  TypeLoginUtilisateur Login;          // unique, = Code
  uint8_t MotDePasse[16];              // the coded password's 16 bytes
  uint8_t ModifMotDePasse;             // 1: the user may change his own password
  TTexteCourt<20> Libelle;             // carried for the clients
  uint8_t Administrateur;              // 1: may be put in an administration group
  uint8_t EnMemoire;                   // 1 once initialised; memory only
};
using TypePointeurUtilisateur = TypeUtilisateur*;

// A group of users (76 bytes).
struct TypeGroupeUtilisateurs {
  uint32_t Ident;
  TTexteCourt<32> Nom;                 // unique
  uint8_t Genre;                       // TypeGenreGroupe
  TypeDroitsGroupe Droits;
  uint8_t OctetTransmis;               // 0 at creation, carried for the clients
  uint8_t EnMemoire;                   // 1 at creation; memory only
  uint32_t NombreTransmis;             // 900 at creation, carried for the clients
};
using TypePointeurGroupeUtilisateurs = TypeGroupeUtilisateurs*;

// A server profile (456 bytes).
struct TypeProfilRadirir {
  uint32_t Ident;
  TTexteCourt<32> Nom;                 // unique
  TTexteCourt<30> NomCourt;            // unique
  TTexteCourt<255> Description;
  TTexteCourt<30> Texte;
  uint8_t Bourrage1;
  uint32_t Nombres[4];
  uint32_t Reserve1[10];
  uint32_t Reserve2[10];
  uint8_t Statuts[2];                  // kept up to date by the network layer; memory only
  uint8_t OctetsTransmis[2];           // carried for the clients
};
using TypePointeurProfilRadirir = TypeProfilRadirir*;

// An assignment (20 bytes): at most one per (profile, user).
struct TypeAffectationUtilisateur {
  uint32_t Ident;
  uint32_t IdentProfil;
  uint32_t IdentGroupe;
  uint32_t IdentUtilisateur;
  uint8_t EnMemoire;                   // 1 at creation; memory only
  uint8_t Bourrage[3];
};
using TypePointeurAffectationUtilisateur = TypeAffectationUtilisateur*;

static_assert(std::is_trivially_copyable_v<TypeUtilisateur> && sizeof(TypeUtilisateur) == 112);
static_assert(offsetof(TypeUtilisateur, Nom) == 4 && offsetof(TypeUtilisateur, Code) == 37 &&
              offsetof(TypeUtilisateur, Login) == 41 && offsetof(TypeUtilisateur, MotDePasse) == 72 &&
              offsetof(TypeUtilisateur, ModifMotDePasse) == 88 && offsetof(TypeUtilisateur, Libelle) == 89 &&
              offsetof(TypeUtilisateur, Administrateur) == 110 && offsetof(TypeUtilisateur, EnMemoire) == 111);
static_assert(std::is_trivially_copyable_v<TypeGroupeUtilisateurs> && sizeof(TypeGroupeUtilisateurs) == 76);
static_assert(offsetof(TypeGroupeUtilisateurs, Genre) == 37 && offsetof(TypeGroupeUtilisateurs, Droits) == 38 &&
              offsetof(TypeGroupeUtilisateurs, OctetTransmis) == 70 &&
              offsetof(TypeGroupeUtilisateurs, EnMemoire) == 71 &&
              offsetof(TypeGroupeUtilisateurs, NombreTransmis) == 72);
static_assert(std::is_trivially_copyable_v<TypeProfilRadirir> && sizeof(TypeProfilRadirir) == 456);
static_assert(offsetof(TypeProfilRadirir, NomCourt) == 37 && offsetof(TypeProfilRadirir, Description) == 68 &&
              offsetof(TypeProfilRadirir, Texte) == 324 && offsetof(TypeProfilRadirir, Nombres) == 356 &&
              offsetof(TypeProfilRadirir, Reserve1) == 372 && offsetof(TypeProfilRadirir, Reserve2) == 412 &&
              offsetof(TypeProfilRadirir, Statuts) == 452 && offsetof(TypeProfilRadirir, OctetsTransmis) == 454);
static_assert(std::is_trivially_copyable_v<TypeAffectationUtilisateur> && sizeof(TypeAffectationUtilisateur) == 20);

// The built-in codes: the supervisor, the guest, the school's head account.
inline constexpr std::string_view CodeSuperviseur = "SPR";
inline constexpr std::string_view CodeInvite = "INV";
inline constexpr std::string_view CodeENT = "ENT";

// --- The tables -------------------------------------------------------------------------------
// The four tables and their counters; the file unit and private copies of a users base swap them.
struct TTablesUtilisateurs {
  uint8_t* Utilisateurs = nullptr;   // Xi handles (PXi)
  uint8_t* Groupes = nullptr;
  uint8_t* Profils = nullptr;
  uint8_t* Affectations = nullptr;
  uint32_t CompteurUtilisateurs = 0, CompteurGroupes = 0, CompteurProfils = 0, CompteurAffectations = 0;
  uint32_t IdentGroupeAdministration = 0;  // remembered once found, until the groups table is re-created
};
// Keys of the tables (key 0 is record-number order).
enum : int32_t { CleUtilIdent = 1, CleUtilCode = 2, CleUtilNom = 3, CleUtilLibelle = 4, CleUtilLogin = 5 };
enum : int32_t { CleGroupeNom = 1, CleGroupeGenre = 2, CleGroupeIdent = 3 };
enum : int32_t { CleProfilNom = 1, CleProfilIdent = 2, CleProfilNomCourt = 3, CleProfilStatuts = 4 };
enum : int32_t { CleAffIdent = 1, CleAffProfilUtilisateur = 2, CleAffGroupe = 3, CleAffUtilisateur = 4 };

TTablesUtilisateurs& DonnerTablesUtilisateurs();
// Empty tables with their keys, counters 0.
void CreerTablesUtilisateurs(TTablesUtilisateurs& tables);
// Frees the tables (assignments, profiles, groups, users) without notifying anybody.
void DetruireTablesUtilisateurs(TTablesUtilisateurs& tables);
// Start-up: the global tables, the administration group's name. Finalisation: the global tables
// are emptied record by record (notified, not saved) and freed; the handler lists are cleared.
void InitialiserBaseUtilisateursModule();
void FinaliserBaseUtilisateurs();
// Re-creation of a table: every record deleted (notified, cascaded, not saved), then a new table.
void RecreerTableUtilisateurs();
void RecreerTableGroupes();

// The current records (the tables' buffers).
TypeUtilisateur& DonnerUtilisateurCourant();
TypeGroupeUtilisateurs& DonnerGroupeCourant();
TypeProfilRadirir& DonnerProfilCourant();
TypeAffectationUtilisateur& DonnerAffectationCourante();

// --- Settings, hooks and handlers ------------------------------------------------------------
// The start-up password (empty: the default password).
void DefinirMotDePasseDemarrage(const std::string& motDePasse);
std::string DonnerMotDePasseDemarrage();
void DefinirChargementUtilisateurs(bool enCours);
bool EstChargementUtilisateurs();
void DefinirPurgeUtilisateurs(bool purge);
// While suspended, no handler is told of changes (a private copy of a users base being loaded).
void DefinirNotificationsSuspendues(bool suspendues);
bool EstPurgeUtilisateurs();
std::string DonnerNomGroupeAdministration();
// Saves the whole base (the users file unit installs it); called after a saved change.
TCrochetUnique<void()>& SauvegardeBaseUtilisateurs();
void SauverBaseUtilisateurs();

struct TCrochetsBaseUtilisateurs {
  TCrochetUnique<void(bool vide)> CompleterUtilisateurs{"TCrochetsBaseUtilisateurs::CompleterUtilisateurs"};
  // Whether the current user is one the base protects.
  TCrochetUnique<bool()> EstUtilisateurProtege{"TCrochetsBaseUtilisateurs::EstUtilisateurProtege"};
  TCrochetUnique<void(bool vide)> CompleterGroupes{"TCrochetsBaseUtilisateurs::CompleterGroupes"};
  // Whether the current group is one the base protects.
  TCrochetUnique<bool()> EstGroupeProtege{"TCrochetsBaseUtilisateurs::EstGroupeProtege"};
  TCrochetUnique<void(bool vide)> CompleterProfils{"TCrochetsBaseUtilisateurs::CompleterProfils"};
  TCrochetUnique<void(bool vide)> CompleterAffectations{"TCrochetsBaseUtilisateurs::CompleterAffectations"};
};
// Each unit installs its members under its own name (a second unit is refused).
TCrochetsBaseUtilisateurs& DonnerCrochetsBaseUtilisateurs();

using TypeNotifierChangementUtilisateurs = std::function<void(TypeGenreModif, uint32_t, TypePointeurUtilisateur)>;
using TypeNotifierChangementGroupesUtilisateurs =
    std::function<void(TypeGenreModif, uint32_t, TypePointeurGroupeUtilisateurs)>;
using TypeNotifierChangementProfilsRadirirs = std::function<void(TypeGenreModif, uint32_t, TypePointeurProfilRadirir)>;
using TypeNotifierChangementAffectationsUtilisateurs =
    std::function<void(TypeGenreModif, uint32_t, TypePointeurAffectationUtilisateur)>;
// Subscriptions answer a token that takes the handler out again.
uint32_t AbonnerChangementsUtilisateurs(TypeNotifierChangementUtilisateurs gestionnaire);
void DesabonnerChangementsUtilisateurs(uint32_t jeton);
uint32_t AbonnerChangementsGroupesUtilisateurs(TypeNotifierChangementGroupesUtilisateurs gestionnaire);
void DesabonnerChangementsGroupesUtilisateurs(uint32_t jeton);
uint32_t AbonnerChangementsProfilsRadirirs(TypeNotifierChangementProfilsRadirirs gestionnaire);
void DesabonnerChangementsProfilsRadirirs(uint32_t jeton);
uint32_t AbonnerChangementsAffectationsUtilisateurs(TypeNotifierChangementAffectationsUtilisateurs gestionnaire);
void DesabonnerChangementsAffectationsUtilisateurs(uint32_t jeton);

// --- Users -------------------------------------------------------------------------------------
// Initialises a record as a creation does: zeros, administrator flag 1, memory byte 1.
void InitialiserUtilisateur(TypeUtilisateur& utilisateur);
bool CreerUtilisateur(const std::string& code);
bool ModifierUtilisateur(const TypeUtilisateur& utilisateur);
bool SupprimerUtilisateurCourant(bool sauver);
bool SupprimerUtilisateur(uint32_t ident, bool sauver);
bool RechercherUtilisateurParIdent(uint32_t ident);
bool RechercherUtilisateurParCodeBase(const std::string& code);
bool RechercherUtilisateurParLogin(const std::string& login);
bool EstSuperviseur();
bool EstInvite();
bool EstSuperviseurOuInvite();
bool EstLoginAdministrateur(const std::string& login);
bool EstAdministrateurPourProfil(uint32_t identProfil);
bool EstDansGroupeAdministration();
// Status 0 accepted, 1 unknown code, 2 wrong password. With `accepterMotDePasseParDefaut`, a
// user still holding the default password is accepted as such. Otherwise the upper-cased texts
// are compared, and an empty password or a stored default one is always refused.
bool VerifierMotDePasse(const std::string& code, const std::string& motDePasse, uint8_t& statut,
                        bool accepterMotDePasseParDefaut);
bool ModifierMotDePasseUtilisateurCourant(const std::string& codee, bool forcer);
bool EstMotDePasseSuperviseurDefini();
bool EstMotDePasseValide(const std::string& codee, int32_t longueurMinimale);
// The decoded password of the current user (for the identification keys; never logged).
std::string DonnerMotDePasseUtilisateurCourant();
// The action runs with each user current, in record-number order, until it answers True; it
// may delete the current user. Positions are restored. Answers the last answer.
bool ParcourirUtilisateurs(const std::function<bool()>& action);

// --- Groups ------------------------------------------------------------------------------------
void InitialiserGroupe(TypeGroupeUtilisateurs& groupe);  // the default group
bool CreerGroupe(const std::string& nom);
bool ModifierGroupe(const TypeGroupeUtilisateurs& groupe);
bool SupprimerGroupeCourant(bool sauver);
bool SupprimerGroupe(uint32_t ident);
bool RechercherGroupeParIdent(uint32_t ident);
bool RechercherGroupeParNom(const std::string& nom);
bool EstGroupeAdministration();
bool RechercherGroupeAdministration();
bool EstGroupeProtege();
bool ParcourirGroupes(const std::function<bool()>& action);

// --- Server profiles ---------------------------------------------------------------------------
void InitialiserProfilRadirir(TypeProfilRadirir& profil);
bool CreerProfilRadirir(const TypeProfilRadirir& profil);
bool ModifierProfilRadirir(const TypeProfilRadirir& profil);
bool SupprimerProfilRadirir(uint32_t ident);
bool RechercherProfilRadirirParIdent(uint32_t ident);
bool RechercherProfilRadirirParNom(const std::string& nom);
uint32_t DonnerIdentProfilRadirir(const std::string& nom);
bool ParcourirProfilsRadirirs(const std::function<bool()>& action);

// --- Assignments -------------------------------------------------------------------------------
bool CreerAffectation(const TypeAffectationUtilisateur& affectation);
bool ModifierAffectation(const TypeAffectationUtilisateur& affectation);
bool SupprimerAffectation(uint32_t ident);
// Positions the groups table on the current user's group under the profile (the administration
// group for "SPR").
bool DonnerGroupeUtilisateurPourProfil(uint32_t identProfil);
bool EstUtilisateurAffecte(uint32_t identUtilisateur);
// The user's assignment under the profile gets the group (created when missing).
bool AffecterUtilisateur(uint32_t identUtilisateur, uint32_t identGroupe, uint32_t identProfil);
bool ParcourirAffectations(const std::function<bool()>& action);

}  // namespace korvale
