#pragma once
// The comments (".CMT", table code 80, request family 0x51, counter word 81): free texts of up
// to 255 characters, each about a student, which other records (orientation wishes) name by
// record number.
//
// Invariants:
//   1. A comment is created only for a student that exists.
//   2. The deletion mark is 0 in the base; in a teacher's file it marks a comment the teacher
//      deleted, and merging that file deletes the base's comment.
// Merging a teacher's file takes only the comments of the students the teacher sees (the
// teacher's perimeter): the file's and, when it names one, the base's comment's.
// Routines work on the current base's table. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCommentaire {
  int32_t Position;
  uint32_t Ident;
  uint8_t Supprime;  // deletion mark (teachers' files)
  TTexteCourt<255> Texte;
  uint8_t Libre[3];
  uint32_t Eleve;  // record number in ".ELE"; 0 = none
};
#pragma pack(pop)
static_assert(sizeof(TArticleCommentaire) == 272 && offsetof(TArticleCommentaire, Eleve) == 268);

// Registers the table, its mono-file form and its requests (start-up).
void InitialiserCommentaire();
#define ALIAS_COMMENTAIRE(X, t)                                                                   \
  X(t, Table, TableCommentaire, InitialiserCommentaire)                                           \
  X(t, SurIdentAvec, ModifierTexteCommentaire, ModifierTexteCommentaireCourant, std::string_view)  \
  X(t, Courant, CommentaireCourant, TArticleCommentaire)                                          \
  X(t, RechercherParIdent, PositionnerCommentaireSurNumero)                                       \
  X(t, ModifierArticle, ModifierCommentaireCourant, TArticleCommentaire)         /* 0x80510200 */ \
  X(t, Modifier, ModifierTexteCommentaireCourant, Texte, std::string_view)       /* 0x80510201 */ \
  X(t, SupprimerDeIdent, SupprimerCommentaire)                                                    \
  X(t, SurReference, SupprimerCommentaireDeNumero, SupprimerCommentaireCourant)                   \
  X(t, SurIdentArticle, ModifierCommentaire, ModifierCommentaireCourant, TArticleCommentaire)      \
  X(t, Supprimer, SupprimerCommentaireCourant)                                   /* 0x80510300 */
KORVALE_DECLARER_ALIAS(ALIAS_COMMENTAIRE)

// 0x80510100: false (nothing created) when the student does not exist; current on success.
bool CreerCommentaire(std::string_view texte, uint32_t eleve);
// The current comment's text; without `garderSauts` each CR LF becomes one space.
std::string DonnerTexteCommentaire(bool garderSauts);

}  // namespace korvale
