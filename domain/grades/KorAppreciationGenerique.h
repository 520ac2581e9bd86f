#pragma once
// The generic appreciations and their families: ready-made report-card comments, grouped in
// families (".FGN", table code 104, request family 0x68, counter word 105) of their
// appreciations (".AGN", table code 105, request family 0x69, counter word 106). A family serves
// one kind of appreciation and belongs to the school (owner 0) or to one teacher.
//
// Invariants:
//   1. Key 2 is unique: no two families of one mark, kind, name (whatever its case) and owner;
//      no two appreciations of one mark, family, owner and text.
//   2. Deleting a family deletes all its appreciations, whatever their owner.
//   3. Requests and files from a teacher's session change and delete only that teacher's own
//      families and appreciations (and create only records it owns); an administration session
//      changes everything. A teacher's own records never leave its base by the import from
//      another base.
// Routines work on the current base's tables. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleFamilleGenerique {
  int32_t Position;
  uint32_t Ident;
  uint8_t Supprime;  // deletion mark (teachers' files)
  uint8_t Genre;     // the kind of appreciation served
  uint8_t Libre[2];
  uint32_t Proprietaire;  // teacher record number; 0 = the school's
  TTexteCourt<50> Nom;
  uint8_t Libre2;
};
struct TArticleAppreciationGenerique {
  int32_t Position;
  uint32_t Ident;
  uint8_t Supprime;
  uint8_t Libre[3];
  uint32_t Famille;  // record number in ".FGN"
  TTexteCourt<255> Texte;
  uint32_t Proprietaire;  // teacher record number; 0 = the school's
};
#pragma pack(pop)
static_assert(sizeof(TArticleFamilleGenerique) == 68 && offsetof(TArticleFamilleGenerique, Nom) == 16);
static_assert(sizeof(TArticleAppreciationGenerique) == 276 &&
              offsetof(TArticleAppreciationGenerique, Proprietaire) == 272);

// Registers both tables, their mono-file forms and their requests (start-up).
void InitialiserAppreciationGenerique();
#define ALIAS_FAMILLE_GENERIQUE(X, t)                                                         \
  X(t, Table, TableFamilleGenerique, InitialiserAppreciationGenerique)                        \
  X(t, Courant, FamilleGeneriqueCourante, TArticleFamilleGenerique)                           \
  X(t, ModifierArticle, ModifierFamilleGenerique, TArticleFamilleGenerique)  /* 0x80680200 */ \
  X(t, RechercherParIdent, PositionnerFamilleGeneriqueSurNumero)                              \
  X(t, Parcourir, ParcourirFamillesGeneriques)
KORVALE_DECLARER_ALIAS(ALIAS_FAMILLE_GENERIQUE)
#define ALIAS_APPRECIATION_GENERIQUE(X, t)                                                              \
  X(t, Table, TableAppreciationGenerique, InitialiserAppreciationGenerique)                             \
  X(t, Courant, AppreciationGeneriqueCourante, TArticleAppreciationGenerique)                           \
  X(t, ModifierArticle, ModifierAppreciationGenerique, TArticleAppreciationGenerique)  /* 0x80690200 */ \
  X(t, Supprimer, SupprimerAppreciationGenerique)                                      /* 0x80690300 */  \
  X(t, ParcourirParCle, ParcourirAppreciationsGeneriques, 1)                           /* ident order */
KORVALE_DECLARER_ALIAS(ALIAS_APPRECIATION_GENERIQUE)

// Whether the request's session may change a record of that owner (a teacher record number).
bool EstGeneriqueModifiableParSession(uint32_t proprietaire);

// ---- Families ----
bool CreerFamilleGenerique(uint8_t genre, std::string_view nom, uint32_t proprietaire);  // 0x80680100
bool RenommerFamilleGenerique(std::string_view nom);                                       // 0x80680201
// 0x80680300: the current family and all its appreciations. Always false.
bool SupprimerFamilleGenerique();
void SupprimerToutesFamillesGeneriques();  // 0x80680301
bool FamilleGeneriqueAUneAppreciation();
// The unmarked appreciations of the family, whatever their owner.
uint32_t CompterAppreciationsDeLaFamille(uint32_t famille);

// ---- Appreciations ----
bool CreerAppreciationGenerique(uint32_t famille, std::string_view texte, uint32_t proprietaire);  // 0x80690100
bool ModifierTexteAppreciationGenerique(std::string_view texte);                                    // 0x80690201
void SupprimerToutesAppreciationsGeneriques();                                                       // 0x80690301

// ---- Import from another base ----
// The school's families and appreciations of the base of index `autreBase` copied into the
// current base (found by key 2 or created, then given every field of the imported record);
// teachers' own records and appreciations of families not imported are left out.
void ImporterAppreciationsGeneriques(int32_t autreBase);

}  // namespace korvale
