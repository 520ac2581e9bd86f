#pragma once
// The staff functions (".FCT", table code 10, counter word 95, family 0x5F, from base files
// 9.0.0.0): the functions a person holds in the school (teacher, head, education adviser, social
// worker, supervisor, regional inspector, and those the school adds). One function is marked as
// the inspector function; the staff routines set its holders apart.
//
// Invariants:
//   1. A label (30 characters) exists at most once per inspector byte, whatever its case (key 2):
//      the same label may be an ordinary function and the inspector function.
//   2. The six default functions (their labels the texts of "KorConstProfesseur",
//      "KorFonctionAssSociale", "KorFonctionProviseur", "KorFonctionSurveillant",
//      "KorFonctionCPE", and "KorFonctionIPR" as the inspector function) are created in a new base
//      and again after every read when missing; they are reserved: renamed, never deleted.
//   3. Files older than 10.0.0 hold 36-byte records without the inspector byte: it is 1 exactly
//      when the label is the text of "KorFonctionIPR". A mono-file older than 9.0.0.0 has no
//      function section: the defaults are created instead.
// The references other tables keep to a deleted function are left to their verifiers (staff).
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleFonction {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<30> Libelle;
  uint8_t Inspecteur;  // 1: the inspector function
};
#pragma pack(pop)
static_assert(sizeof(TArticleFonction) == 40 && offsetof(TArticleFonction, Inspecteur) == 39);

// Registers the table and its requests (start-up).
void InitialiserFonction();
#define ALIAS_FONCTION(X, t)                                                                             \
  X(t, Table, TableFonction, InitialiserFonction)                                                        \
  X(t, Courant, FonctionCourante, TArticleFonction)                                                      \
  X(t, InitialiserArticle, InitialiserArticleFonction)                                                   \
  X(t, RechercherParIdent, PositionnerFonctionSurNumero)                                                 \
  X(t, DonnerReference, DonnerArticleFonctionDeNumero)    /* record number, 0: none (the cursor kept) */ \
  X(t, DonnerIdent, DonnerNumeroFonction)                 /* ident, 0: none (the cursor kept) */         \
  X(t, Existe, EstArticleFonction)                                                                       \
  X(t, SurIdentRepond, SupprimerFonctionDeNumero, SupprimerFonctionCourante)  /* a reserved one stays */
KORVALE_DECLARER_ALIAS(ALIAS_FONCTION)

// The label (cut to 30) with that inspector byte becomes current.
bool RechercherFonction(std::string_view libelle, uint8_t inspecteur);
// The record number of a label and inspector byte, 0: none (the cursor kept).
uint32_t DonnerFonctionDeLibelle(std::string_view libelle, uint8_t inspecteur);
uint32_t DonnerFonctionProfesseur();  // "KorConstProfesseur", inspector 0
uint32_t DonnerFonctionIPR();         // "KorFonctionIPR", inspector 1
// The text of a function key ("KorFonctionCPE"), cut to 30.
std::string TexteFonction(const char* cle);
std::string DonnerLibelleFonctionCourante();
std::string DonnerLibelleFonction(uint32_t numero);  // empty when none
bool EstFonctionReservee();                          // the current function

// ---- Changes (each in its processing bracket 0x805Fyyyy) ----
void CreerFonctionsParDefaut();
// The new function is current when true.
bool CreerFonction(std::string_view libelle, uint8_t inspecteur);
bool RenommerFonctionCourante(std::string_view libelle);
bool RenommerFonction(uint32_t ident, std::string_view libelle);
// A reserved function is never deleted (false).
bool SupprimerFonctionCourante();

}  // namespace korvale
