#pragma once
// The homework templates of the homework book (".MTF", table code 140, family 0x94, counter word
// 144): a ready-made homework text (at most 200 characters) with its kind, common to all (teacher
// 0) or owned by one teacher. A teacher, or the common set, never holds two templates of the same
// text, whatever its case (key 2); a teacher may hold a common template's text. A new base gets
// the five common templates of `MODELES_TRAVAIL_PAR_DEFAUT`; request 0x80940000 creates again those whose
// text is missing.
//
// Requests (rows of the table; data shorter than a code's layout is refused, False):
//   0x0000 the default templates, 0x0100 [teacher ident][text, ShortString of 200][kind][2 bytes]
//   answered [success][ident] (an unknown teacher makes the template common), 0x0200 the 212-byte
//   file record, 0x0201 the text, 0x0300 deletion; any other code False. A teachers' file brings no
//   template: its records are read past. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleModeleTravailAFaire {
  int32_t Position;
  uint32_t Ident;
  uint32_t Professeur;  // ".PRO", 0: common to all
  TTexteCourt<200> Texte;
  uint8_t Genre;
};
#pragma pack(pop)
static_assert(sizeof(TArticleModeleTravailAFaire) == 214 && offsetof(TArticleModeleTravailAFaire, Texte) == 12 &&
              offsetof(TArticleModeleTravailAFaire, Genre) == 213);

inline constexpr uint16_t TAILLE_FICHIER_MODELE_TRAVAIL_A_FAIRE = 212;
inline constexpr size_t LONGUEUR_TEXTE_MODELE = 200;

// The default common templates: the translation key of the text, its text when the language has
// none, and the kind.
struct TModeleTravailParDefaut {
  const char* Cle;
  const char* Defaut;
  uint8_t Genre;
};
inline constexpr TModeleTravailParDefaut MODELES_TRAVAIL_PAR_DEFAUT[] = {
    {"KorModeleTravailAFaireLeconDuJour", "Le\xE7on du jour", 1},
    {"KorModeleTravailAFaireRevisionGeneralePourControle", "R\xE9vision g\xE9n\xE9rale pour contr\xF4le", 1},
    {"KorModeleTravailAFaireChapitre", "Chapitre", 1},
    {"KorModeleTravailAFaireExercices", "Exercices", 2},
    {"KorModeleTravailAFaireRedaction", "R\xE9" "daction", 2}};

void InitialiserModeleTravailAFaire();
#define ALIAS_MODELE_TRAVAIL_A_FAIRE(X, t)                                                                \
  X(t, Table, TableModeleTravailAFaire, InitialiserModeleTravailAFaire)                                   \
  X(t, Supprimer, SupprimerModeleTravailAFaireCourant)                   /* always false (a walk step) */ \
  X(t, RechercherParIdent, RechercherModeleTravailAFaire)                                                 \
  X(t, DonnerReference, DonnerReferenceModeleTravailAFaire)                                               \
  X(t, DonnerIdent, DonnerNumeroModeleTravailAFaire)                                                      \
  X(t, Courant, ModeleTravailAFaireCourant, TArticleModeleTravailAFaire)                                   \
  X(t, Modifier, ModifierModeleTravailAFaireCourant, Texte, std::string_view)  /* 0x0201 on the current record: its text, cut to the field. */
KORVALE_DECLARER_ALIAS(ALIAS_MODELE_TRAVAIL_A_FAIRE)

void CreerModelesTravailAFaireParDefaut();
// The text cut to 200 characters; false (the counter where it was) when the teacher holds it.
bool CreerModeleTravailAFaire(uint32_t professeur, std::string_view texte, uint8_t genre);
// Exact search of teacher `professeur`'s (0: the common) template of that text cut to 200
// characters, whatever its case; the template then current.
bool RechercherModeleTravailAFaireParTexte(uint32_t professeur, std::string_view texte);

}  // namespace korvale
