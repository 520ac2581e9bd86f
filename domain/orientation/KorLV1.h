#pragma once
// The first modern languages (".LV1", table code 85, counter word 86, family 0x56) that host
// establishments teach: a label of 12 characters unique whatever its case. The family answers
// its default rows (none), the creation [label ShortString 12], the whole record (20 bytes) and
// the deletion. Deleting a language takes its establishment links. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleLV1 {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<12> Libelle;
};
#pragma pack(pop)
static_assert(sizeof(TArticleLV1) == 21);

void InitialiserLV1();
#define ALIAS_LV1(X, t)                                                                     \
  X(t, Table, TableLV1, InitialiserLV1)                                                     \
  X(t, Courant, LV1Courante, TArticleLV1)                                                   \
  X(t, RechercherParIdent, RechercherLV1)                                                   \
  X(t, ModifierArticle, ModifierLV1Courante, TArticleLV1)                                   \
  X(t, Supprimer, SupprimerLV1Courante)                    /* always false (a walk step) */
KORVALE_DECLARER_ALIAS(ALIAS_LV1)

bool CreerLV1(std::string_view libelle);  // cut to 12; false (counter given back) when it exists
std::string DonnerLibelleLV1(uint32_t numero);  // empty for 0 or none

}  // namespace korvale
