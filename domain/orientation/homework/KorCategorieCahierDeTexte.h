#pragma once
// The categories of the homework book (".CCT", table code 138, family 0x92, counter word 142): a
// label that classifies the course contents (".CDC"). Two categories never share a label, whatever
// its case (key 2). A new base gets six of them, in the order of `CLES_CATEGORIES_PAR_DEFAUT`, each
// labelled with its translation key's text; request 0x80920000 creates again those whose label
// is missing (a default whose label the users changed comes back under its default label).
//
// Requests (rows of the table; data shorter than a code's layout is refused, False):
//   0x0000 the default categories, 0x0100 a label (ShortString of 150) answered [success][ident],
//   0x0200 the 156-byte file record, 0x0201 the label, 0x0300 deletion; any other code False.
// Deleting a category clears it from the course contents that name it (its record number goes to
// the next category created). A teachers' file brings no category: its records are read past.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCategorieCahierDeTexte {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<150> Libelle;
};
#pragma pack(pop)
static_assert(sizeof(TArticleCategorieCahierDeTexte) == 159 && offsetof(TArticleCategorieCahierDeTexte, Libelle) == 8);

inline constexpr uint16_t TAILLE_FICHIER_CATEGORIE_CAHIER_DE_TEXTE = 156;
inline constexpr size_t LONGUEUR_LIBELLE_CATEGORIE = 150;

// The translation keys of the default categories, with the text used when the language has none.
inline constexpr const char* CLES_CATEGORIES_PAR_DEFAUT[][2] = {
    {"KorCategorieCahierDeTexteCours", "Cours"},     {"KorCategorieCahierDeTexteCorrection", "Correction"},
    {"KorCategorieCahierDeTexteDevoir", "Devoir"},   {"KorCategorieCahierDeTexteInterro", "Interro"},
    {"KorCategorieCahierDeTexteTD", "TD"},           {"KorCategorieCahierDeTexteTP", "TP"}};

void InitialiserCategorieCahierDeTexte();
#define ALIAS_CATEGORIE_CAHIER_DE_TEXTE(X, t)                                 \
  X(t, Table, TableCategorieCahierDeTexte, InitialiserCategorieCahierDeTexte) \
  X(t, Supprimer, SupprimerCategorieCourante)                                  /* always false (a walk step) */ \
  X(t, RechercherParIdent, RechercherCategorie)                               \
  X(t, DonnerReference, DonnerReferenceCategorie)                             \
  X(t, DonnerIdent, DonnerNumeroCategorie)                                    \
  X(t, Texte, DonnerLibelleCategorieCourante, Libelle)                        \
  X(t, Courant, CategorieCourante, TArticleCategorieCahierDeTexte)             \
  X(t, Modifier, ModifierCategorieCourante, Libelle, std::string_view)         /* 0x0201 on the current record: its label, cut to the field. */ \
  X(t, RechercherParTexte, RechercherCategorieParLibelle, CLE_LIBELLE, Libelle)  /* Exact search on the label cut to 150 characters, whatever its case; the category then current. */ \
  X(t, ChampDe, DonnerLibelleCategorie, Libelle, std::string)                 /* of category `numero`, "" for 0 or none; the current record kept */
KORVALE_DECLARER_ALIAS(ALIAS_CATEGORIE_CAHIER_DE_TEXTE)

void CreerCategoriesParDefaut();
// The label cut to 150 characters; false (the counter where it was) when it is taken.
bool CreerCategorie(std::string_view libelle);

}  // namespace korvale
