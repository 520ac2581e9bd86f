#pragma once
// Profile assignment shortcuts: plain routines over the users base's Xi table of profile
// assignments (which profile a user has in a context).
//
// The users base owns the table, its validation and its notifications: it hands this unit, at
// its start, the services below (DonnerServicesAffectationsProfils). Until then every routine
// answers False or does nothing. The routines position on the table inside a position bracket,
// so the table's current record is the caller's again afterwards, whatever the outcome.
// One thread: the one that owns the users base.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "database/xi/Xi.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

class TFlux;

// An assignment record, as the table stores it (20 bytes).
struct TypeAffectationProfil {
  uint32_t Ident = 0;        // given by the users base at creation
  uint32_t Contexte = 0;     // ident of the named context
  uint32_t Profil = 0;       // ident of the profile
  uint32_t Utilisateur = 0;  // ident of the user
  uint8_t Valide = 0;
  uint8_t Reserve[3] = {0, 0, 0};
};
static_assert(std::is_trivially_copyable_v<TypeAffectationProfil> && sizeof(TypeAffectationProfil) == 20);
static_assert(offsetof(TypeAffectationProfil, Contexte) == 4 && offsetof(TypeAffectationProfil, Profil) == 8 &&
              offsetof(TypeAffectationProfil, Utilisateur) == 12 && offsetof(TypeAffectationProfil, Valide) == 16);

// Keys of the table: 1 ident (unique), 2 context then user (unique), 3 profile, 4 user.
inline constexpr int32_t kCleAffectationIdent = 1;
inline constexpr int32_t kCleAffectationContexteUtilisateur = 2;

// What the users base offers this unit.
struct TServicesAffectationsProfils {
  // The table's handle (the users base creates it when it starts).
  TCrochetUnique<PXi()> Table{"TServicesAffectationsProfils::Table"};
  // Creates the assignment (the base gives the ident and the valid flag); False when refused.
  TCrochetUnique<bool(TypeAffectationProfil affectation)>
      CreerAffectationProfilUtilisateur{"TServicesAffectationsProfils::CreerAffectationProfilUtilisateur"};
  // Rewrites the assignment of that ident; False when refused or unknown.
  TCrochetUnique<bool(TypeAffectationProfil affectation)>
      ModifierAffectationProfilUtilisateur{"TServicesAffectationsProfils::ModifierAffectationProfilUtilisateur"};
  TCrochetUnique<bool(uint32_t utilisateur, uint32_t contexte)>
      UtilisateurAUnProfilDansContexte{"TServicesAffectationsProfils::UtilisateurAUnProfilDansContexte"};
  TCrochetUnique<void(TFlux& flux)>
      EcrireTableAffectationsProfils{"TServicesAffectationsProfils::EcrireTableAffectationsProfils"};
  TCrochetUnique<void(bool supprimer)>
      AffecterSuppressionUtilisateurSansAffectation{"TServicesAffectationsProfils::AffecterSuppressionUtilisateurSansAffectation"};
};
// Each member installed by the users base under its name (a second unit is refused).
TServicesAffectationsProfils& DonnerServicesAffectationsProfils();

// Gives the user that profile in that context, creating or changing the assignment; True when
// done or already so (then nothing is written or announced).
bool AffecterProfilUtilisateur(uint32_t utilisateur, uint32_t profil, uint32_t contexte);
bool CreerAffectationProfil(TypeAffectationProfil affectation);
bool ModifierAffectationProfil(TypeAffectationProfil affectation);
bool UtilisateurAProfilDansContexte(uint32_t utilisateur, uint32_t contexte);
// Writes the assignment table to the stream (the users-file writer calls it last).
void EcrireAffectationsProfils(TFlux& flux);
// Whether deleting a user's last assignment also deletes the user.
void DefinirSuppressionUtilisateurSansAffectation(bool supprimer);

}  // namespace korvale
