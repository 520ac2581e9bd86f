#pragma once
// The families (".FAM", table code 1, request family 0x0D, counter word 63): named categories
// of teachers (kind 1), classes (2) or students (3), each divided into sub-families
// (KorSousFamille), in which the elements are placed by family relations (KorRelationFamille).
//
// Invariants:
//   1. Two families of one kind never have the same name, whatever its case (key 2); names hold
//      at most 16 characters (longer ones are cut).
//   2. A family's rank among its kind is its place in key 2 (name order), from 1.
//   3. Deleting a family deletes its sub-families and every relation that names the family or
//      one of them, in the same bracket: a record number freed by the deletion and given to the
//      next family never inherits the old relations.
// Base files older than 9.0.0.0 held what are now sub-families: every old record becomes a
// sub-family of the one family of kind 1 "Famille Korvale8" (the old name, cut to 16).
//
// Routines work on the current base's table; positioning routines move the current record, the
// others keep it. Main thread only.
//
// ---- Families, sub-families and family relations ----
// - The families are a plain table with requests (family 0x0D); the sub-families and relations are
//   changed only through their hand-written orders (domain/orders/KorOrdresSousFamille,
//   KorOrdresRelationFamille); the routines of the units build, run and free them.
// - A relation's element is a record number of the table its family's kind names (1 ".PRO",
//   2 ".CLA", 3 ".ELE"), found through the registered engines (`DonnerReferenceElement`), so the
//   units need no teacher, class or student unit to be registered.
// - Deletions cascade in the same bracket: a family takes its sub-families (one array order) and
//   the relations that name it; a sub-family its relations; a teacher, a class or a deleted (not
//   archived) student its relations, through the hooks of those tables.
// - A base older than 9.0.0.0 held what are now sub-families: every old family record becomes a
//   sub-family of the one family "Famille Korvale8" (table files and mono-files alike).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleFamille {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<16> Nom;
  uint8_t Genre;  // 1 teachers, 2 classes, 3 students
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleFamille) == 28 && offsetof(TArticleFamille, Genre) == 25);

inline constexpr uint8_t GENRE_FAMILLE_PROFESSEURS = 1, GENRE_FAMILLE_CLASSES = 2, GENRE_FAMILLE_ELEVES = 3;
// The family every record of a base older than 9.0.0.0 becomes a sub-family of.
inline constexpr const char* NOM_FAMILLE_ANCIENNE = "Famille Korvale8";

// Registers the table, its mono-file form and its requests (start-up).
void InitialiserFamille();
#define ALIAS_FAMILLE(X, t)                                                                                     \
  X(t, Table, TableFamille, InitialiserFamille)                                                                 \
  X(t, SurIdentAvec, RenommerFamille, RenommerFamilleCourante, std::string_view)                                 \
  X(t, Courant, FamilleCourante, TArticleFamille)                                                               \
  X(t, RechercherParIdent, PositionnerFamilleSurNumero)                                                         \
  X(t, DonnerIdent, DonnerNumeroFamille)                                     /* ident; 0 when none */           \
  X(t, ModifierArticle, ModifierFamilleCourante, TArticleFamille)            /* 0x800D0200: name and kind */    \
  X(t, Modifier, RenommerFamilleCourante, Nom, std::string_view)             /* 0x800D0201 */                   \
  X(t, SupprimerDeIdent, SupprimerFamille)                                   /* true when the family existed */ \
  X(t, SurReference, SupprimerFamilleDeReference, SupprimerFamilleCourante)                                     \
  X(t, SurIdentArticle, ModifierFamille, ModifierFamilleCourante, TArticleFamille)                              \
  X(t, Existe, ExisteFamille)                                                                                    \
  X(t, Parcourir, ParcourirFamilles)                                         /* record order */                  \
  X(t, Supprimer, SupprimerFamilleCourante)                                  /* 0x800D0300: the family, its sub-families and their relations. Always false. */ \
  X(t, ChampDe, DonnerGenreFamille, Genre, uint8_t)                          /* 0 when none */                   \
  X(t, TexteSiCourant, DonnerNomFamilleCourante, Nom)                                                            \
  X(t, ChampDe, DonnerNomFamille, Nom, std::string)                          /* empty when none */
KORVALE_DECLARER_ALIAS(ALIAS_FAMILLE)

// ---- Reading (the positioning routines move the current record) ----
bool PositionnerFamilleSurNom(uint8_t genre, std::string_view nom);  // name cut to 16
// Walks with the record current; the next one is found before the step, which may delete.
bool ParcourirFamillesDeGenre(uint8_t genre, const std::function<bool()>& traitement);  // name order
#define ALIAS_FAMILLE_COMPTES(X, t)                                                    \
  X(t, CompterDe, CompterFamillesDeGenre, uint32_t, ParcourirFamillesDeGenre, uint8_t)
KORVALE_DECLARER_ALIAS(ALIAS_FAMILLE_COMPTES)
// The `rang`-th family (from 1) of the kind in name order; false for kind 0 or fewer families.
bool PositionnerFamilleDeRang(uint32_t rang, uint8_t genre);
uint32_t DonnerRangFamille(uint32_t famille);  // 0 for 0 or an absent family
bool EstFamilleCouranteUtilisee();             // a family relation names it

// ---- Changes (each in its request's processing bracket and a modification bracket) ----
bool CreerFamille(uint8_t genre, std::string_view nom);  // 0x800D0100; current on success
void SupprimerToutesFamilles();  // 0x800D0301

// The family request handler (family 0x0D): 1 when done, 0 otherwise.
uint8_t TraiterRequeteFamille(uint32_t code, uint32_t parametre, uint32_t longueur, const void* donnees);

}  // namespace korvale
