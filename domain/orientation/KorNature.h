#pragma once
// The orientation natures (".NAT", table code 76, counter word 77, family 0x4D): how an
// orientation is open to a level (moving up, repeating ...), a label of 20 characters unique
// whatever its case, and a display order. A ranked-label table (orientation/TablesOrientation.h):
// the table file's 28-byte record carries no order, the mono-file's 32-byte record does; 0x0201
// sets the order of the parameter's nature.
//
// Five natures are made in an empty table (the default rows), orders 1 to 5. Deleting a nature
// takes it off the level relations that name it. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orientation/TablesOrientation.h"
#include "domain/structure/AliasTable.h"

namespace korvale {

using TArticleNatureOrientation = orientation::TArticleLibelleRang<20>;
static_assert(sizeof(TArticleNatureOrientation) == 33);

void InitialiserNature();
TTableDomaine& TableNature();
TArticleNatureOrientation& NatureCourante();

#define ALIAS_NATURE(X, t)                                                      \
  X(t, RechercherParIdent, RechercherNature)                                    \
  X(t, CreerParDefaut, CreerNaturesParDefaut)  /* in an empty table only */     \
  X(t, Supprimer, SupprimerNatureCourante)     /* always false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerNature)
KORVALE_DECLARER_ALIAS(ALIAS_NATURE)
// The label cut to 20, its order the table's count once inserted.
bool CreerNature(std::string_view libelle);
bool ModifierNatureCourante(const TArticleNatureOrientation& article);
// The current nature's order (written in the table alone, no notice).
bool AffecterRangNatureOrientation(int32_t rang);
bool AffecterRangNatureOrientationParIdent(uint32_t ident, int32_t rang);
bool EstNatureOrientationUtilisee();  // a level relation names the current nature
// "Redoublement" for the levels "3G" and "3TEC", else "Passage".
std::string DonnerNatureParDefaut(std::string_view niveau);
// "Redoubl.", "Réorient.", "Vie Act.", "Apprent." for the four known labels (exact), else the
// label's first 8 characters; empty for none.
std::string DonnerAbreviationNature(uint32_t nature);

}  // namespace korvale
