#pragma once
// The sanction natures (".NAS", table code 127, counter word 127, family 0x8D): the kinds of
// sanction the sanctions take, the four statutory ones (warning, reprimand, temporary and
// permanent exclusion, kinds 0 to 3, labelled by the translations of
// "KorNatureSanctionAvertissement", "KorNatureSanctionBlame", "KorEvenementExcTemp",
// "KorEvenementExcDef") and the school's own (kind 4), each with the letter and SMS types used to
// inform the family. The record's `Libelle` is the nature's name (`Nom`), its `Genre` the
// `GenreNatureSanction`, its types `NumeroLettreType` and `NumeroSMSType`.
//
// Invariants:
//   1. Names are unique whatever their case; a statutory nature deleted or renamed comes back
//      under its name at the next default rows.
//   2. The statutory natures count as in use: the screens never delete them; a nature of kind 4
//      is in use while a sanction names it.
//   3. A deleted nature's record number is given to a later nature: the sanctions naming it lose
//      it in the same bracket.
// The table, its keys and its family are those of the discipline natures
// (TableNaturesDiscipline.h); the sanctions come through `CrochetsNatureSanction()` until their
// unit exists. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/schoollife/TableNaturesDiscipline.h"
#include "domain/structure/AliasTable.h"
#include "foundation/objects/Crochets.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

using TArticleNatureSanction = TArticleNatureDiscipline;

enum TGenreNatureSanction : uint8_t { GNS_Avertissement = 0, GNS_Blame = 1, GNS_ExclusionTemporaire = 2,
                                      GNS_ExclusionDefinitive = 3, GNS_Etablissement = 4 };

// What the sanction natures need of the sanctions (absent: none, nothing).
struct TCrochetsNatureSanction {
  TCrochetUnique<bool(uint32_t nature)> EstNatureUtilisee{"TCrochetsNatureSanction::EstNatureUtilisee"};  // a sanction names it
  TCrochetsDomaine<void()> RafraichirFiltresSanctions{"TCrochetsNatureSanction::RafraichirFiltresSanctions"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsNatureSanction, CrochetsNatureSanction)

void InitialiserNatureSanction();
TTableDomaine& TableNatureSanction();
TArticleNatureSanction& NatureSanctionCourante();

#define ALIAS_NATURE_SANCTION(X, t)                                \
  X(t, RechercherParIdent, RechercherNatureSanction)               \
  X(t, RechercherParPosition, RechercherNatureSanctionParPosition) \
  X(t, Nombre, DonnerNombreNatureSanction)                         \
  X(t, Parcourir, ParcourirNaturesSanction)
KORVALE_DECLARER_ALIAS(ALIAS_NATURE_SANCTION)
bool ExisteNatureSanctionDeNom(std::string_view nom);  // positioned on an exact hit
bool EstNatureSanctionParDefaut(const TArticleNatureSanction& nature);
bool EstNatureSanctionUtilisee();  // the current nature
uint8_t DonnerGenreNatureSanction(uint32_t nature);
std::string DonnerNomNatureSanctionCourante();

// ---- Server-side writers (each in its code's brackets) ----
void CreerArticlesParDefautNatureSanction();                    // 0x808D0000
bool CreerNatureSanction(std::string_view nom, uint8_t genre);  // 0x808D0100
bool ModifierNatureSanction(const TArticleNatureSanction& article);
bool ModifierLettreTypeNatureSanction(uint32_t lettreType);
bool ModifierSMSTypeNatureSanction(uint32_t smsType);
bool SupprimerNatureSanction();  // the current nature; true when it was there

}  // namespace korvale
