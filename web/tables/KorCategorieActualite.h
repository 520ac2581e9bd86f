#pragma once
// The news categories (".ICA", table code 110, family 0x73, counter word 130): a label and a code,
// both unique whatever their case, and two flags the server stores without reading them.
// - A new base, every load of a base (not a teachers' file) and request 0x0000 create the four
//   default categories whose label is missing, with both flags 1 and the label as code. A
//   default category whose code is held by a renamed one takes its ident as code, so it comes
//   back all the same. A client's category (0x0100) has its ident in decimal as code.
// - Images: "<ident>.jpg" in "Image/CategorieDesActualites/<base number>/" under the program
//   folder, else in ".../Defaut/" (delivered with the program). 0x0001 answers every
//   category's image in label order ([int32 ident][int64 size][JPEG bytes], size 0 without
//   one), each decoded and encoded again through libjpeg; 0x0002 stores the request's bytes as
//   the category's image (at most `TAILLE_MAX_PHOTO`, decoded without warning, re-encoded;
//   anything else fails with nothing stored) and tells the clients with message 0x80730003;
//   0x0004 answers the base folder's file as it stands (the default folder is not looked at).
// - Deleting a category clears the items that name it (its record number goes to a later
//   category) and deletes its image of the base folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCategorieActualite {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<50> Libelle;
  TTexteCourt<50> Code;
  uint8_t IndicateurA, IndicateurB;
};
#pragma pack(pop)
static_assert(sizeof(TArticleCategorieActualite) == 112 && offsetof(TArticleCategorieActualite, Code) == 59);

void InitialiserCategoriesActualite();
#define ALIAS_CATEGORIE_ACTUALITE(X, t)                                      \
  X(t, Table, TableCategorieActualite, InitialiserCategoriesActualite)       \
  X(t, Courant, CategorieActualiteCourante, TArticleCategorieActualite)
KORVALE_DECLARER_ALIAS(ALIAS_CATEGORIE_ACTUALITE)

// A new category, current once created; its code is the label (`libelleCommeCode`) or its ident.
bool CreerCategorieActualite(std::string_view libelle, uint8_t indicateurA, uint8_t indicateurB, bool libelleCommeCode);
void CreerCategoriesActualiteParDefaut();
bool ExisteLibelleCategorieActualite(std::string_view libelle);
// The base folder's path of the category's image, without ".jpg"; and the default folder's.
std::string DonnerCheminImageCategorie(uint32_t numero);
std::string DonnerRepertoireImagesCategoriesBase();
std::string DonnerRepertoireImagesCategoriesParDefaut();

}  // namespace korvale
