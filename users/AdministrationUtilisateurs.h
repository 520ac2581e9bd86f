#pragma once
// The users base administered by clients: the administration messages (users, groups, server
// profiles, assignments) run as operations of the users base, and the listings a client asks
// for. The server component calls these through `IAdministrationUtilisateursRadirir`, which the
// users services implement; each change is then broadcast by the users base as any other.
//
// Safe forms (the server decides who may do what):
//  1. Only the supervisor, or a user of an administration group, may change the users base.
//  2. Passwords: a coded password carried by a user modification is taken only from the
//     supervisor (never the default password, and at least 8 characters for the supervisor's
//     own); from anyone else the stored password stays. A listing carries the coded
//     passwords only to the supervisor or a user of an administration group, and to any other
//     client only its own.
//  3. The built-in records stay: the supervisor, the guest and the school's account keep their
//     codes and are never deleted (nor their assignments, which would purge them); a protected
//     group (the administration group, the default groups) is never deleted and the
//     administration group keeps its kind and rights; the default server profile, which every
//     assignment names, is never deleted.
//  4. A malformed message (wrong length, a serialisation cut short) is refused: result 0.
//
// Answers: [result, ident] as the message's answer carries them (the new record's ident for a
// creation, the record's for a modification, the ident given for a deletion; 0 when refused).
// Thread-safety: main thread only, as the users base.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "users/BaseUtilisateurs.h"

namespace korvale {

inline constexpr uint32_t CM_CREER_UTILISATEUR = 0x10008;
inline constexpr uint32_t CM_MODIFIER_UTILISATEUR = 0x10009;
inline constexpr uint32_t CM_SUPPRIMER_UTILISATEUR = 0x10010;
inline constexpr uint32_t CM_CREER_PROFIL_UTIL = 0xE0001;
inline constexpr uint32_t CM_MODIFIER_PROFIL_UTIL = 0xE0002;
inline constexpr uint32_t CM_SUPPRIMER_PROFIL_UTIL = 0xE0003;
inline constexpr uint32_t CM_CREER_PROFIL_SRV = 0xD0004;
inline constexpr uint32_t CM_MODIFIER_PROFIL_SRV = 0xD0005;
inline constexpr uint32_t CM_SUPPRIMER_PROFIL_SRV = 0xD0006;
inline constexpr uint32_t CM_CREER_AFFECTATION_UTIL = 0xF0004;
inline constexpr uint32_t CM_MODIFIER_AFFECTATION_UTIL = 0xF0005;
inline constexpr uint32_t CM_SUPPRIMER_AFFECTATION_UTIL = 0xF0006;
// The listing's messages.
inline constexpr uint32_t CM_GROUPE_UTILISATEURS = 0xE0004;
inline constexpr uint32_t CM_UTILISATEUR = 0x10004;
inline constexpr uint32_t CM_AFFECTATION_UTILISATEUR = 0xF0002;

// Rules 2 and 3 on plain records, for the messages above and the administration window alike;
// each answers False and changes nothing when refused.
// A new coded password is admitted unless it is the default one, or shorter than 8 characters
// for the supervisor ("SPR").
bool EstMotDePasseAdmis(const std::string& codee, const std::string& code);
// The supervisor and the guest keep their codes.
bool ModifierUtilisateurAdministre(const TypeUtilisateur& utilisateur);
// Never the supervisor nor the guest (the school's account is protected by the users base).
bool SupprimerUtilisateurAdministre(uint32_t ident);
// The administration group keeps its kind and rights.
bool ModifierGroupeAdministre(const TypeGroupeUtilisateurs& groupe);
// Never a protected group.
bool SupprimerGroupeAdministre(uint32_t ident);

// Rule 1 (the tables' positions are kept).
bool EstAdministrateurUtilisateurs(const std::string& codeUtilisateur);
// Runs one administration message for the user of `codeDemandeur` (rules 2 to 4).
std::pair<uint8_t, uint32_t> AdministrerUtilisateurs(uint32_t code, const uint8_t* donnees, uint32_t longueur,
                                                     const std::string& codeDemandeur);
// Every group (coded), every user (coded, passwords as rule 2), every assignment (20 bytes), in
// that order.
std::vector<std::pair<uint32_t, std::string>> ListerUtilisateursPour(const std::string& codeDemandeur);
// Every server profile's 664-byte record.
std::vector<std::string> ListerProfilsRadirirsReseau();

}  // namespace korvale
