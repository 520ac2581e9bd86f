#pragma once
// The other schools the base refers to (".ETA", table code 26, counter word 23, request family
// 0x1F): the schools of a student's two years and its last school, and those of the history of
// previous years. Each has its national code (8, shared by several schools), an abbreviation
// (6), a name and a town (30 each); abbreviation, name and town together are unique whatever
// their case. A plain table of the engine; no default rows.
//
// Deleting a school clears the three school references of the students that hold it (the
// history's own references are left as they are). After a load that asks for the base's
// corrections (`DefinirPurgeEtablissementsApresChargement`), the schools nobody uses go.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEtablissement {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<8> Code;  // national RNE code
  TTexteCourt<6> Sigle;
  TTexteCourt<30> Nom, Ville;
  uint8_t Inutilise[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleEtablissement) == 88 && offsetof(TArticleEtablissement, Sigle) == 17 &&
              offsetof(TArticleEtablissement, Ville) == 55);

// Whether a record of the history of previous years refers to a school (the grades' history;
// absent: none does).
TCrochetUnique<bool(uint32_t etablissement)>& EtablissementDansHistorique();

// Registers the table and its requests (start-up).
void InitialiserEtablissement();
#define ALIAS_ETABLISSEMENT(X, t)                                                                         \
  X(t, Table, TableEtablissement, InitialiserEtablissement)                                               \
  X(t, ModifierDeIdent, ModifierCodeEtablissement, Code, std::string_view)  /* 0x801F0201 */               \
  X(t, ModifierDeIdent, ModifierSigleEtablissement, Sigle, std::string_view)  /* 0x801F0202 */             \
  X(t, ModifierDeIdent, ModifierNomEtablissement, Nom, std::string_view)  /* 0x801F0203 */                 \
  X(t, ModifierDeIdent, ModifierVilleEtablissement, Ville, std::string_view)  /* 0x801F0204 */             \
  X(t, Courant, EtablissementCourant, TArticleEtablissement)                                              \
  X(t, RechercherParIdent, PositionnerEtablissementSurNumero)                                             \
  X(t, RechercherParPosition, PositionnerEtablissementSurPositionFichier)                                 \
  X(t, Supprimer, SupprimerEtablissementCourant)                           /* 0x801F0300; always false */ \
  X(t, SupprimerDeIdent, SupprimerEtablissement)                                                          \
  X(t, SurIdentArticle, ModifierEtablissement, ModifierEtablissementCourant, TArticleEtablissement)        \
  X(t, ParcourirParCle, ParcourirEtablissements, CLE_CODE_ETABLISSEMENT)   /* Every school in code order; the cursor is kept. */ \
  X(t, Nombre, DonnerNombreEtablissements)                                                                 \
  X(t, ModifierArticle, ModifierEtablissementCourant, TArticleEtablissement)  /* 0x801F0200 */
KORVALE_DECLARER_ALIAS(ALIAS_ETABLISSEMENT)

inline void CreerEtablissementsParDefaut() {}
bool PositionnerEtablissementSurCode(std::string_view code);  // the first school of that code
bool EstEtablissementCourantUtilise();
// "code - " (with `avecCode` and a code), "abbreviation " (when there is one), the name, then
// " - town" (with `avecVille` and a town); empty when the table does not exist.
std::string DonnerLibelleEtablissementCourant(bool avecCode, bool avecVille);
std::string DonnerLibelleEtablissement(uint32_t etablissement);  // with the town, no code

// ---- Changes (each in its processing bracket) ----
// 0x801F0100: the new school is current; refused when abbreviation, name and town are taken.
bool CreerEtablissement(std::string_view code, std::string_view sigle, std::string_view nom, std::string_view ville);

// The after-load purge of unused schools, asked for by the base's corrections flag.
void DefinirPurgeEtablissementsApresChargement(bool purger);
void SupprimerEtablissementsInutilises();

}  // namespace korvale
