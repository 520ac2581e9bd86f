#pragma once
// The teacher-absence reasons (".MAP", table code 144, family 0x98, counter word 139): a label,
// a display colour and a kind (personal or administrative) that a teacher absence (".ABP") may
// name. The imports and the clients create reasons; a reason is never changed (one whose colour
// or kind must change is deleted and created again), and only the server deletes them (the
// year's cleaning).
//
// Invariants: two reasons never share a label, whatever its case (key 2). The family answers
// the default rows (0x0000, which create none) and the creation (0x0100); every other code is
// refused. A teachers' file brings no reason: its records are read past. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleMotifAbsenceProfesseur {
  int32_t Position;
  uint32_t Ident;
  uint32_t Couleur;  // 0x00BBGGRR
  uint8_t Genre;     // TGenreMotifAbsenceProfesseur
  TTexteCourt<25> Libelle;
  uint8_t Libre;
};
#pragma pack(pop)
static_assert(sizeof(TArticleMotifAbsenceProfesseur) == 40 && offsetof(TArticleMotifAbsenceProfesseur, Libelle) == 13);

enum TGenreMotifAbsenceProfesseur : uint8_t { GMA_Administratif = 0, GMA_Personnel = 1 };

void InitialiserMotifAbsenceProfesseur();
#define ALIAS_MOTIF_ABSENCE_PROFESSEUR(X, t)                                       \
  X(t, Table, TableMotifAbsenceProfesseur, InitialiserMotifAbsenceProfesseur)      \
  X(t, RechercherParIdent, PositionnerMotifAbsenceProfesseurSurNumero)             \
  X(t, RechercherParPosition, PositionnerMotifAbsenceProfesseurSurPositionFichier) \
  X(t, Nombre, DonnerNombreMotifsAbsenceProfesseur)                                \
  X(t, Courant, MotifAbsenceProfesseurCourant, TArticleMotifAbsenceProfesseur)      \
  X(t, Parcourir, ParcourirMotifsAbsenceProfesseur)  /* Every reason, in record-number order, the reason current in each call; stops at the first true. */ \
  X(t, Supprimer, SupprimerMotifAbsenceProfesseurCourant)  /* 0x80980300, the current reason (the absences naming it lose it); always false (a walk step). */
KORVALE_DECLARER_ALIAS(ALIAS_MOTIF_ABSENCE_PROFESSEUR)

// 0x80980100: the label cut to 25 characters; false (nothing stored, the counter where it was)
// when a reason holds that label in any case. Answered with the success and the current ident.
bool CreerMotifAbsenceProfesseur(std::string_view libelle, uint32_t couleur, uint8_t genre);

}  // namespace korvale
