#pragma once
// The zones of the host establishments (".ZON", table code 82, counter word 83, family 0x53):
// the school's sector, its academy, abroad ..., a label of 20 characters unique whatever its case,
// and a display order. A ranked-label table (orientation/TablesOrientation.h): the table file's
// 28-byte record carries no order; the mono-file's 32-byte record holds it before the label. The
// family has no order request.
//
// Six zones are made in an empty table, orders 1 to 6. Deleting a zone takes it off the
// establishments that name it. Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/orientation/TablesOrientation.h"
#include "domain/structure/AliasTable.h"

namespace korvale {

using TArticleZone = orientation::TArticleLibelleRang<20>;

void InitialiserZone();
TTableDomaine& TableZone();
TArticleZone& ZoneCourante();

#define ALIAS_ZONE(X, t)                                                      \
  X(t, RechercherParIdent, RechercherZone)                                    \
  X(t, CreerParDefaut, CreerZonesParDefaut)  /* in an empty table only */     \
  X(t, Supprimer, SupprimerZoneCourante)     /* always false (a walk step) */
KORVALE_DECLARER_ALIAS(ALIAS_ZONE)
bool CreerZone(std::string_view libelle);  // cut to 20; order the table's count
bool ModifierZoneCourante(const TArticleZone& article);
bool AffecterRangZone(int32_t rang);
bool EstZoneUtilisee();  // an establishment names the current zone

}  // namespace korvale
