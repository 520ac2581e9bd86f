#pragma once
// The built-in records of every users base: the staff accounts "ENT" (always), "CE", "SU",
// "CO", "IF", "CC" (only in a new base), the seven default groups with their kinds and rights,
// the server profile "Bidon" and the default assignments, all added through the completion hooks
// of the users base after each load. Also the tests that protect them from the administration.
//
// Every account made here gets the start-up password (the default one unless another was
// given): such an account cannot open a session until the supervisor gives it a password.
//
// Thread-safety: main thread only, as the users base.
#include <cstdint>
#include <string>

#include "users/BaseUtilisateurs.h"

namespace korvale {

inline constexpr const char* NomProfilParDefaut = "Bidon";

// Installs the six completion hooks into the users base and sets its purge flag.
void InstallerUtilisateursParDefaut();

void CompleterUtilisateursParDefaut(bool vide);
bool EstUtilisateurENT();
void CreerGroupesParDefaut();
bool EstGroupeParDefaut();
void CreerProfilParDefaut();
void AffecterUtilisateursParDefaut(bool vide);

// The rights of a default group; any other name gives all the known rights.
TypeDroitsGroupe DonnerDroitsGroupeParDefaut(const std::string& nom);
// The 109 rights the functional rights know (1-77, 90-114, 120-122, 140-143).
TypeDroitsGroupe DonnerTousLesDroits();
// On the current user: name, password-change flag when asked, the start-up password coded anew.
bool NommerUtilisateurParDefaut(const std::string& nom, bool modifMotDePasse);
// The current user is "SPR", "INV", "ENT", "CE", "SU", "CO", "IF" or "CC".
bool EstUtilisateurSpecial();
// Record number `numero` of the groups table is the group named `nom`; the position is kept.
bool EstGroupeNomme(uint32_t numero, const std::string& nom);
bool EstGroupeEncadrementSocial(uint32_t numero);
bool EstGroupeConseillersOrientation(uint32_t numero);
bool EstGroupeSurveillants(uint32_t numero);
bool EstGroupeInfirmiers(uint32_t numero);
bool EstGroupeConseilDeClasse(uint32_t numero);

}  // namespace korvale
