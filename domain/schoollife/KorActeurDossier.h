#pragma once
// The dossier actors (".ADO", table code 120, counter word 120, family 0x85): the persons a
// dossier names as its victim or witness, each only a name of 40 characters.
//
// Invariants:
//   1. Names are unique whatever their case (key 2).
//   2. An empty table gets three actors by the default rows ("L'élève", "Un professeur",
//      "Un autre élève", literal names); a table with any record gets none.
//   3. A teachers' file's actors are matched by ident, then by name; one the base does not hold
//      is created here and stands for the file's.
//   4. An actor that a dossier names is in use (`EstActeurDossierUtilise`); a deletion is not
//      refused at this level, and what names the actor loses it in the same bracket.
// Keys: 1 ident, 2 name, 3 file position. The family: 0x0000 defaults, 0x0100 and 0x0200 the
// engine's (file records), 0x0201 rename, 0x0300 deletion, 0x0301 every actor. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleActeurDossier {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<40> Nom;
  uint8_t Libre49[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleActeurDossier) == 52 && offsetof(TArticleActeurDossier, Nom) == 8);

void InitialiserActeurDossier();
#define ALIAS_ACTEUR_DOSSIER(X, t)                                                         \
  X(t, Table, TableActeurDossier, InitialiserActeurDossier)                                \
  X(t, RechercherParIdent, RechercherActeurDossier)                                        \
  X(t, DonnerReference, DonnerReferenceActeurDossier)                     /* 0 for none */ \
  X(t, DonnerIdent, DonnerNumeroActeurDossier)                            /* 0 for none */ \
  X(t, Nombre, DonnerNombreActeurDossier)                                                  \
  X(t, Parcourir, ParcourirActeursDossier)                                                 \
  X(t, CreerParDefaut, CreerArticlesParDefautActeurDossier)               /* 0x80850000 */ \
  X(t, SurIdent, SupprimerActeurDossierParIdent, SupprimerActeurDossier)                   \
  X(t, Courant, ActeurDossierCourant, TArticleActeurDossier)                               \
  X(t, Texte, DonnerNomActeurDossierCourant, Nom)                                           \
  X(t, Existe, EstActeurDossier)                                                            \
  X(t, ChampDe, DonnerNomActeurDossier, Nom, std::string)  /* empty for none */
KORVALE_DECLARER_ALIAS(ALIAS_ACTEUR_DOSSIER)

// A dossier names the current actor as its victim or witness.
bool EstActeurDossierUtilise();

// ---- Server-side writers (each in its code's brackets) ----
bool CreerActeurDossier(std::string_view nom);  // 0x80850100 (cut to 40), answered with the new ident
bool RenommerActeurDossier(std::string_view nom);  // 0x80850201, the current actor
bool RenommerActeurDossierParIdent(uint32_t ident, std::string_view nom);
bool SupprimerActeurDossier();  // 0x80850300, the current actor; always false (a walk step)
void SupprimerTousLesActeursDossier();  // 0x80850301

}  // namespace korvale
