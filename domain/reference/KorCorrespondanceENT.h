#pragma once
// Digital-workspace correspondences (".ENT", class TNetCorrespondanceENT, table name
// "CORRESPONDANCEENT"): a person's identifier in this system paired with that person's
// identifier in the school's digital workspace, for one kind of resource. The server only holds,
// saves and serves the table: clients create, change and delete its records through the
// networked table's own commands, and no routine here reads it.
//
// A class table that numbers its records itself, from base version 10.0.0.0 on; one layout for
// every version (300 bytes on file, 304 in memory); no default rows. Key 2 (kind, identifier
// here, workspace identifier) is unique: the identifier here compares byte by byte over its
// whole field, the workspace identifier as a name (case ignored). Its verifier reports nothing.
// Main thread only.
#include <cstddef>
#include <cstdint>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCorrespondanceENT {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<36> IdentifiantKorvale;  // the person's identifier in this system
  uint8_t GenreRessource;              // kind of person or resource (set by the clients)
  TTexteCourt<255> IdentifiantENT;     // the person's identifier in the workspace
  uint8_t Bourrage[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleCorrespondanceENT) == 304 && offsetof(TArticleCorrespondanceENT, GenreRessource) == 45 &&
              offsetof(TArticleCorrespondanceENT, IdentifiantENT) == 46);

extern const TDescriptionTable DESCRIPTION_CORRESPONDANCE_ENT;

// Registers the table (start-up).
void InitialiserCorrespondanceENT();
#define ALIAS_CORRESPONDANCE_ENT(X, t)                              \
  X(t, Table, TableCorrespondanceENT, InitialiserCorrespondanceENT)
KORVALE_DECLARER_ALIAS(ALIAS_CORRESPONDANCE_ENT)

}  // namespace korvale
