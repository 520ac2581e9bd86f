#pragma once
// The users facade: what the rest of the program calls to reach the users base, beyond the
// base's own operations (which already cut the texts they are given to the field widths and are
// called directly: CreerUtilisateur, ModifierUtilisateur, RechercherUtilisateurParIdent,
// ParcourirUtilisateurs, the server-profile and group operations ...). Also the values of the
// connected user, the access kinds of connected clients, the head of school's password, and the
// request that lists the connected clients.
//
// Thread-safety: main thread only, as the users base.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "users/BaseUtilisateurs.h"

namespace korvale {

// --- The connected user (the last code entered is NetUser's DonnerDernierCodeSaisi) ---
extern std::string G_CodeUtilisateurConnecte;  // "SPR" at start-up, then each user let in
extern uint8_t G_ModeModification;             // shown by the debug counters; 0
extern uint8_t G_ModifMotDePassePossible;      // shown by the debug counters; 0

// --- Users ---
enum TypeResultatReponseLogin : uint8_t { LoginOk = 0, LoginInconnu = 1, MotDePasseIncorrect = 2 };

// Deletes the current user with saving, unless it is the supervisor (then False).
bool SupprimerUtilisateurCourantSaufSuperviseur();
// Always True in this server.
bool EstModeSuperviseur();
// The code cut to 3 characters; positions the users table.
bool RechercherUtilisateurParCode(const std::string& code);
// `VerifierMotDePasse` without accepting the default password as such.
bool VerifierUtilisateur(const std::string& code, const std::string& motDePasse, TypeResultatReponseLogin& resultat);

// --- Groups ---
// Refused for the administration group or an unchanged kind; else written with ModifierGroupe.
bool ModifierGenreGroupeCourant(uint8_t genre);
// Refused for the administration group or unchanged rights; else written with ModifierGroupe.
bool ModifierDroitsGroupeCourant(const TypeDroitsGroupe& droits);

// --- Access kinds of connected clients ---
// The display text of an access kind (its low 7 bits choose the translation key).
void DonnerCleAutorisation(uint8_t genre, std::string& texte);
// The key itself.
const char* DonnerNomCleAutorisation(uint8_t genre);

// --- The head of school's password ---
// The supervisor's coded password, or the coding of the empty text when there is no supervisor.
void DonnerMotDePasseEtablissement(std::string& codee);
// The current user (positioned on "SPR" by the caller) takes the coded password.
bool ModifierMotDePasseSuperviseur(const std::string& codee);

// --- The connected clients request (code 0x80080000, family 0x00080000) ---
inline constexpr uint32_t RequeteListeClientsConnectes = 0x80080000;
inline constexpr uint32_t TailleDescriptionClient = 101;
inline constexpr uint32_t TailleReponseClientsConnectes = 16840;
// The 101-byte description blocks of the connected clients, in the order of the connection
// table's key 1 (a test's own; none installed: the running server component's).
TCrochetUnique<std::vector<std::string>()>& FournisseurClientsConnectes();
// The answer's data part, as sent: the count of every client, then as many blocks as fit in
// 16834 bytes, in a data part of 16840 bytes (the stream's size first).
std::string ConstruireReponseClientsConnectes(const std::vector<std::string>& blocs);

// Start-up: registers the row of request 0x80080000, which answers the data part of the
// provider's blocks.
void InitialiserFacadeUtilisateurs();

}  // namespace korvale
