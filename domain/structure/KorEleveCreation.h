#pragma once
// Students' lifecycle: creation (with credentials and a class membership for the school year),
// whole-record changes, the clashes with history students, putting in history and deletion with
// the data that depend on a student.
//
// The identity (name, first name, date of birth) is unique. A creation that meets a history
// student of that identity revives it instead (no new ident); a change that would give a student
// a history student's identity hands that student's previous years over, deletes it and writes
// the change; a current student's identity is refused. A deletion removes the dependent data
// through their owners (`ServicesEleve().DonneesEleveSupprimees`), the emergency contacts, and the
// guardian record when no other student uses it; putting in history removes only the current
// year's dependent data and keeps the record with the history flag.
//
// An ident is never handed out twice: a creation undone because its class membership failed
// keeps the counter where it is. Routines on the current student unless named otherwise; main
// thread only.
#include <cstdint>
#include <string>

#include "domain/structure/AliasTable.h"
#include "domain/structure/KorEleve.h"

namespace korvale {

// Registers the lifecycle's requests and the table's cascades (with the table's start-up).
void EnregistrerCycleDeVieEleve();

// 0x802A0100. `classe`: a class record number or 0. The new or revived student is left current
// and the request answered with its ident.
bool CreerEleve(const std::string& nom, const std::string& prenom, uint32_t classe, double naissance);
// Every field of `article` but its ident, position and credentials.
bool CreerEleveDepuisArticle(const TArticleEleve& article, uint32_t classe);
// Revives the history student of `article`'s identity (history flag 0, current mark 1).
bool ReactiverEleveHistorique(const TArticleEleve& article);

// 0x802A0200: the current student takes `article`, its ident and position kept; a clash with a
// history student replaces it when `remplacerDoublon`.
bool ModifierArticleEleve(const TArticleEleve& article, bool remplacerDoublon);
// After a rewrite of the current student met `article`'s identity on another student: when that
// one is a history student, its previous years go to the current student, it is deleted and
// `article` written. False (nothing written) otherwise.
bool RemplacerDoublonEleve(const TArticleEleve& article);

bool ModifierHistoriqueEleve(uint8_t historique);  // 0x802A0214; the current mark its opposite
bool MettreEleveEnHistorique();                     // 0x802A0215
#define ALIAS_ELEVE_CREATION(X, t)                                                             \
  X(t, SurIdentAvec, ModifierArticleEleveDeNumero, ModifierArticleEleve, const TArticleEleve&, bool) \
  X(t, Supprimer, SupprimerEleve)                 /* 0x802A0300; always False (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerEleveDeNumero)                                                \
  X(t, SurIdentRepond, MettreEleveEnHistoriqueDeNumero, MettreEleveEnHistorique)
KORVALE_DECLARER_ALIAS(ALIAS_ELEVE_CREATION)
// 0x802A0301: each listed student with records in the history of previous years is put in
// history, the others deleted; the list goes back empty (answer count 0).
void SupprimerEleves(TListeNumeros& liste);

// 0x802A020B. `responsable`: a guardian record number or 0 (then both kinship links cleared);
// with `supprimerAncien` the former guardian record goes when no student uses it any more.
bool ModifierResponsableEleve(uint32_t responsable, bool supprimerAncien);
// Students whose guardian record is `responsable`.
uint32_t CompterElevesDuResponsable(uint32_t responsable);

// Flags of the kinds of school-life data the current student has in the school year (grades,
// punishments, sanctions, absences ...): every kind with `toutes`, else the first found.
bool EleveADesDonneesDeLAnnee(uint32_t* drapeaux = nullptr);

}  // namespace korvale
