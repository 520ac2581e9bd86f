#pragma once
// The long-text store (".TLG", table code 109, family 0x72, counter word 110): texts of any
// length for the tables whose records are fixed, cut into pieces of at most 255 characters.
// The pieces of one text form a chain: each holds the ident of the next (`Suite`), the last
// holds 0. A text of L characters is L div 255 + 1 pieces (so a multiple of 255 ends with an
// empty piece); a chain is created from its last piece to its first, so the first piece has the
// highest ident of its chain. An owner keeps the record number of the first piece in memory (its
// "reference") and that piece's ident on file (its "number").
//
// Invariants kept here whatever a client sends: a `Suite` that leads back into its own chain is
// refused, so no chain is a cycle; chain walks stop after as many steps as the table has pieces
// (a cycle left by an older file still ends); a chain whose creation fails part-way is deleted
// (result 0), never left pointing at a piece that does not exist.
//
// Every piece created, rewritten or deleted is one change of the base with its own notice.
// The chain routines keep the table's current record (position guard) except
// `CreerChaineTexteLong`, which leaves the new first piece current. Main thread only; the chain
// routines are not re-entrant from within a walk step.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleTexteLong {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<255> Texte;
  uint32_t Suite;  // ident of the next piece, 0 on the last
};
#pragma pack(pop)
static_assert(sizeof(TArticleTexteLong) == 268 && offsetof(TArticleTexteLong, Suite) == 264);

inline constexpr size_t TAILLE_MORCEAU_TEXTE_LONG = 255;

// Registers the table and its requests (start-up).
void InitialiserTexteLong();

// ---- Pieces (each its own change, answered under its request code) ----
#define ALIAS_TEXTE_LONG(X, t)                                                                                     \
  X(t, Table, TableTexteLong, InitialiserTexteLong)                                                                \
  X(t, SurIdentAvec, ModifierTexteMorceauTexteLong, ModifierTexteMorceauCourant, std::string_view)                  \
  X(t, SurIdentAvec, ModifierSuiteMorceauTexteLong, ModifierSuiteMorceauCourant, uint32_t)                          \
  X(t, RechercherParIdent, PositionnerTexteLongSurNumero)                                                          \
  X(t, Supprimer, SupprimerMorceauCourant)                            /* 0x80720300; always false (a walk step) */ \
  X(t, SurIdent, SupprimerMorceauTexteLong, SupprimerMorceauCourant)                                               \
  X(t, DonnerIdent, DonnerNumeroTexteLong)                                                                         \
  X(t, DonnerReference, RechercherTexteLongParNumero)                                                              \
  X(t, Existe, ExisteTexteLong)                                                                                    \
  X(t, Courant, MorceauTexteLongCourant, TArticleTexteLong)
KORVALE_DECLARER_ALIAS(ALIAS_TEXTE_LONG)
bool CreerMorceauTexteLong(std::string_view texte, uint32_t suite);  // 0x80720100
bool ModifierTexteMorceauCourant(std::string_view texte);           // 0x80720200
// 0x80720201; refused when `suite` leads back to the current piece (or past the table's size).
bool ModifierSuiteMorceauCourant(uint32_t suite);

// ---- Chains ----
// From the current piece along its chain; see TTableDomaine::Parcourir for the contract.
bool ParcourirTexteLong(const std::function<bool()>& traitement);
uint32_t CreerChaineTexteLong(std::string_view texte);  // reference of the first piece, 0 on failure
bool RemplacerTexteLong(uint32_t reference, std::string_view texte);
bool SupprimerTexteLong(uint32_t reference);
void LireTexteLong(uint32_t reference, std::string& texte);
// Stores `texte` under `reference` and answers the reference to keep: empty text, the chain
// deleted and 0; reference 0 (or one that designates no piece), a new chain; otherwise the chain
// rewritten only when its text differs.
uint32_t AffecterTexteLong(uint32_t reference, std::string_view texte);

}  // namespace korvale
