#pragma once
// The activity sectors (".SAC", table code 78, counter word 79, family 0x4F): agricultural,
// general, hotel, industrial and tertiary technical education, a label of 30 characters unique
// whatever its case, and a display order. A ranked-label table (orientation/TablesOrientation.h):
// the table file's 36-byte record carries no order, the mono-file's 40-byte record does; 0x0201
// sets the order of the parameter's sector.
//
// Five sectors are made in an empty table, orders 1 to 5. Deleting a sector takes it off the
// specialities that name it. Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/orientation/TablesOrientation.h"
#include "domain/structure/AliasTable.h"

namespace korvale {

using TArticleSecteurDActivite = orientation::TArticleLibelleRang<30>;
static_assert(sizeof(TArticleSecteurDActivite) == 43);

void InitialiserSecteurDActivite();
TTableDomaine& TableSecteurDActivite();
TArticleSecteurDActivite& SecteurDActiviteCourant();

#define ALIAS_SECTEUR_D_ACTIVITE(X, t)                                                    \
  X(t, RechercherParIdent, RechercherSecteurDActivite)                                    \
  X(t, CreerParDefaut, CreerSecteursDActiviteParDefaut)  /* in an empty table only */     \
  X(t, Supprimer, SupprimerSecteurDActiviteCourant)      /* always false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerSecteurDActivite)
KORVALE_DECLARER_ALIAS(ALIAS_SECTEUR_D_ACTIVITE)
bool CreerSecteurDActivite(std::string_view libelle);  // cut to 30; order the table's count
bool ModifierSecteurDActiviteCourant(const TArticleSecteurDActivite& article);
bool AffecterRangSecteurDActivite(int32_t rang);
bool AffecterRangSecteurDActiviteParIdent(uint32_t ident, int32_t rang);
bool EstSecteurDActiviteUtilise();  // a speciality names the current sector
// For a teacher with a teacher record, false for a sector the loaded base file already held
// (its ident not above the file's count of sectors); otherwise whether it is used.
bool EstSecteurDActiviteNonSupprimable();

}  // namespace korvale
