#pragma once
// The canteen menus: the meals (".IRE", one per date), the dishes (".IAL", one per name, the
// name compared byte for byte) and the links of a meal to its dishes (".IRA").
// - Meals and dishes change field by field through the engine's codes (0x0201 ...), with no
//   test of the stored value; a date or a name another record holds is refused by its key.
// - The links are the agenda's link description (domain/orientation/TablesOrientation.h,
//   `TTableLien`): 0x0100 one link, 0x0101 the parameter's meal linked to each listed dish it
//   lacks (answered with the dishes linked), 0x0301 listed links deleted (an empty buffer back).
// - Deleting a meal or a dish deletes its links with it (the record number it frees is handed to
//   the next record, so no link may keep it) and clears what else names it.
// - A link whose meal or dish was not found when a base file was read keeps 0 there; a base
//   written before 10.0.0.8 loses such links after its load.
// - A teachers' file carries no meal and no dish (read past).
// - The value-list import from another base takes a dish by its name (`ImporterAliment`).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRepas {
  int32_t Position;
  uint32_t Ident;
  double Date;
  TTexteCourt<150> Texte;
  uint8_t Octet;
};
struct TArticleAliment {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<100> Nom;
  uint8_t Octet;
  uint8_t Bourrage[2];
};
struct TArticleLienRepasAliment {
  int32_t Position;
  uint32_t Ident;
  uint32_t Repas;    // record number, 0 none
  uint32_t Aliment;  // record number, 0 none
};
#pragma pack(pop)
static_assert(sizeof(TArticleRepas) == 168 && offsetof(TArticleRepas, Texte) == 16 && offsetof(TArticleRepas, Octet) == 167);
static_assert(sizeof(TArticleAliment) == 112 && offsetof(TArticleAliment, Octet) == 109);
static_assert(sizeof(TArticleLienRepasAliment) == 16);

void InitialiserCantine();
// A new meal or dish with the fields given (its position and ident are the table's); it is current.
// A date or a name that another record holds is refused.
#define ALIAS_REPAS(X, t) X(t, Table, TableRepas, InitialiserCantine) X(t, Creer, CreerRepas, TArticleRepas)
KORVALE_DECLARER_ALIAS(ALIAS_REPAS)
#define ALIAS_ALIMENT(X, t) X(t, Table, TableAliment, InitialiserCantine) X(t, Creer, CreerAliment, TArticleAliment)
KORVALE_DECLARER_ALIAS(ALIAS_ALIMENT)
TTableDomaine& TableLienRepasAliment();

// The links of a meal or of a dish (record numbers).
std::vector<uint32_t> LiensDuRepas(uint32_t repas);
std::vector<uint32_t> LiensDeLAliment(uint32_t aliment);
bool CreerLienRepasAliment(uint32_t repas, uint32_t aliment);
// A dish of another base: the dish of that name, created (name and byte) when there is none; the
// translator learns that `identifiant` stands for it.
void ImporterAliment(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur);

}  // namespace korvale
