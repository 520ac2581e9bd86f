#pragma once
// The dossier places (".LDO", "LIEUDOSSIER", class TNetLieuDossier declared as a plain table,
// table code 119, counter word 119, family 0x84): where a school-life incident happened or a
// punishment is served (kind 1), and the places of internship follow-ups (kind 0).
//
// Invariants:
//   1. Kind and name are unique whatever the case (key 3), so one name may stand once for each
//      kind ("KorLieuDossierEtablissement" does by default). Names hold at most 40 characters.
//   2. Files before 10.0.0.0 (TNetLieuDossier9_0_0) held no kind: every place read from them is
//      a school-life place.
//   3. The default rows create nothing on a filled table unless the base is being converted; an
//      empty table gets the six school-life places, and every run adds the two internship places
//      that are missing.
//   4. A deletion is not refused here (the screens ask `EstLieuDossierUtilise`): what names the
//      place loses it in the same bracket, since its record number goes to a later place.
// Keys: 1 ident, 2 file position, 3 kind then name. The family: 0x0000 defaults, 0x0100 and
// 0x0200 the engine's (file records), 0x0201 rename, 0x0300 deletion, 0x0301 every place.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleLieuDossier {
  int32_t Position;
  uint32_t Ident;
  uint8_t Genre;  // TGenreLieuDossier
  TTexteCourt<40> Nom;
  uint8_t Libre50[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleLieuDossier) == 52 && offsetof(TArticleLieuDossier, Nom) == 9);

enum TGenreLieuDossier : uint8_t { GLD_Stage = 0, GLD_VieScolaire = 1 };

void InitialiserLieuDossier();
#define ALIAS_LIEU_DOSSIER(X, t)                                                       \
  X(t, Table, TableLieuDossier, InitialiserLieuDossier)                                \
  X(t, RechercherParIdent, RechercherLieuDossier)                                      \
  X(t, DonnerReference, DonnerReferenceLieuDossier)                   /* 0 for none */ \
  X(t, DonnerIdent, DonnerNumeroLieuDossier)                          /* 0 for none */ \
  X(t, Parcourir, ParcourirLieuxDossier)                                               \
  X(t, CreerParDefaut, CreerArticlesParDefautLieuDossier)             /* 0x80840000 */ \
  X(t, SurIdent, SupprimerLieuDossierParIdent, SupprimerLieuDossier)                   \
  X(t, Courant, LieuDossierCourant, TArticleLieuDossier)                               \
  X(t, Texte, DonnerNomLieuDossierCourant, Nom)                                         \
  X(t, ParcourirDe, ParcourirLieuxDossierDuGenre, LieuxDossierDuGenre, uint8_t)         \
  X(t, Existe, EstLieuDossier)                                                          \
  X(t, ChampDe, DonnerNomLieuDossier, Nom, std::string)  /* empty for none */
KORVALE_DECLARER_ALIAS(ALIAS_LIEU_DOSSIER)

inline constexpr uint32_t DonnerLieuDossierVide() { return 0; }
// Exact search on kind and name (cut to 40, any case); the place then current.
bool ExisteLieuDossier(uint8_t genre, std::string_view nom);
uint32_t CompterLieuxDossierDuGenre(uint8_t genre);
// The place's rank in key 3 (kind, name), from 1; 0 for none.
int32_t DonnerRangLieuDossier(uint32_t lieu);
// A punishment schedule, a dossier or an internship follow-up names the current place.
bool EstLieuDossierUtilise();

// ---- Server-side writers (each in its code's brackets) ----
// 0x80840100: answered with the success and the new ident.
bool CreerLieuDossier(uint8_t genre, std::string_view nom);
bool RenommerLieuDossier(std::string_view nom);  // 0x80840201, the current place
bool RenommerLieuDossierParIdent(uint32_t ident, std::string_view nom);
bool SupprimerLieuDossier();  // 0x80840300, the current place; always false (a walk step)
void SupprimerTousLesLieuxDossier();  // 0x80840301

}  // namespace korvale
