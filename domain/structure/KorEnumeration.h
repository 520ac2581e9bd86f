#pragma once
// The legacy enumeration (".ENU", class TNetEnumeration, table "ENUMERATION"): the four short lists
// of values of bases older than version 10 (guardians' professions, kinship links, boarding
// regimes, student statuses), each value a label of 35 characters with its kind. The table is
// declared only in such bases; its values become records of the newer tables, and the older
// student and guardian records that name enumeration idents are converted through
// `TraduireEnumeration` (installed as the students' and guardians' translation).
//
// Three maps remember which newer record each value became (professions, kinship links,
// statuses), so a value converts to one record however often it is asked; they are emptied
// whenever the table is declared. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEnumeration {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<35> Libelle;
  uint8_t Genre;  // 0 profession, 1 kinship link, 2 boarding regime, 3 student status
  uint8_t Inutilise[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleEnumeration) == 48);

inline constexpr uint8_t ENUMERATION_PROFESSION = 0, ENUMERATION_LIEN_PARENTE = 1, ENUMERATION_REGIME = 2,
                         ENUMERATION_STATUT = 3;

// The creation of a boarding regime (the regimes' unit; absent: none is created).
TCrochetUnique<bool(const std::string& libelle, bool interne)>& CreationRegimeEnumeration();

// Registers the table (declared only in bases older than 10.0.0.0), its mono-file reader and
// the students' and guardians' translation (start-up).
void InitialiserEnumeration();
#define ALIAS_ENUMERATION(X, t)                                                               \
  X(t, Table, TableEnumeration, InitialiserEnumeration)                                       \
  X(t, RechercherParIdent, RechercherEnumeration)                                             \
  X(t, DonnerReference, DonnerReferenceEnumeration)      /* 0 when absent; the cursor kept */
KORVALE_DECLARER_ALIAS(ALIAS_ENUMERATION)
// Declares the table in `base` when the base is older than 10.0.0.0; the maps are emptied.
void DeclarerTableEnumeration(TKorCustomNetBase& base);

// The record of the newer table that the value of `ident` stands for, created on first use;
// 0 for an unknown ident, a regime or another kind, or a creation that failed.
uint32_t TraduireEnumeration(uint32_t ident);
// The newer record of one value read from a mono-file (created, whatever the maps hold).
void ConvertirValeurEnumeration(const TArticleEnumeration& valeur);

}  // namespace korvale
