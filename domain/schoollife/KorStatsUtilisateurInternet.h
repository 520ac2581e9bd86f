#pragma once
// The connections of the web users (".STU", table code 117, family 0x7A, counter word 117): one
// record per web space, user and person, with the days of each month on which that user
// connected (the year is not kept). The spaces are those of ".STP": 1 teachers (".PRO"),
// 2 guardians (".REP", whose two persons have a record each), 3 students (".ELE"), 4 internship
// masters (".MDS"), 5 staff (".AGE"); the user is a record number of the space's table in
// memory and its ident on file and on the wire.
//
// Invariants:
//   1. One record per space, user and person (key 3, unique); a space is 1 to 5: a creation
//      (0x807A0100) or a change of space (0x807A0201) outside that range is refused.
//   2. The twelve monthly masks live inside the record (`TFixedArrayOfDomaineJour`, 48 bytes, the
//      same in the file and stream record): no record owns memory, so deleting a record or
//      dropping the table frees nothing and leaks nothing. Bit d (1 to 31) of a month's mask is
//      day d; bit 0 is never set.
//   3. A user of a space whose table the base does not serve keeps its ident both ways, as the
//      references to tables not yet registered do.
//   4. A user's records go with him (the description's reference by kind, each space's table
//      deleting them), so the next user given his number starts without his days.
// A base starts without records (0x0000 creates none). Main thread only.
#include <cstdint>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// The days of connection of one user: twelve masks, January first. Reads and writes outside
// the months or the days 1..31 give 0 / false and change nothing.
struct TFixedArrayOfDomaineJour {
  uint32_t Masques[12];

  uint32_t LireMasque(int32_t mois) const { return mois >= 0 && mois < 12 ? Masques[mois] : 0; }
  void EcrireMasque(int32_t mois, uint32_t masque) {
    if (mois >= 0 && mois < 12) Masques[mois] = masque;
  }
  // Month 1 to 12, day 1 to 31.
  bool EstJour(int32_t mois, int32_t jour) const {
    return jour >= 1 && jour <= 31 && (LireMasque(mois - 1) >> jour & 1u) != 0;
  }
  void AjouterJour(int32_t mois, int32_t jour) {
    if (jour >= 1 && jour <= 31) EcrireMasque(mois - 1, LireMasque(mois - 1) | 1u << jour);
  }
};
static_assert(sizeof(TFixedArrayOfDomaineJour) == 48);

enum TEspaceInternet : uint8_t {
  EI_Professeurs = 1,
  EI_Responsables = 2,
  EI_Eleves = 3,
  EI_MaitresDeStage = 4,
  EI_Personnels = 5
};

#pragma pack(push, 1)
struct TArticleStatsUtilisateurInternet {
  int32_t Position;
  uint32_t Ident;
  uint8_t GenreUtilisateur;  // TEspaceInternet
  uint8_t Libre[3];
  uint32_t Utilisateur;  // record number in the space's table; 0 = none
  int32_t Personne;      // 1 or 2 for a guardian record, else 0
  TFixedArrayOfDomaineJour JoursConnexion;
};
#pragma pack(pop)
static_assert(sizeof(TArticleStatsUtilisateurInternet) == 68 &&
              offsetof(TArticleStatsUtilisateurInternet, JoursConnexion) == 20);

inline constexpr uint32_t TAILLE_FICHIER_STATS_UTILISATEUR_INTERNET = 64;

void InitialiserStatsUtilisateurInternet();
#define ALIAS_STATS_UTILISATEUR_INTERNET(X, t)                                     \
  X(t, Table, TableStatsUtilisateurInternet, InitialiserStatsUtilisateurInternet)  \
  X(t, Nombre, DonnerNombreStatsUtilisateurInternet)                               \
  X(t, Modifier, ModifierGenreUtilisateurStatsUtilisateurInternet, GenreUtilisateur, uint8_t)  /* 0x807A0201, 1 to 5 */ \
  X(t, Supprimer, SupprimerStatsUtilisateurInternet)                                           /* 0x807A0300, the current record; always false */ \
  X(t, Courant, StatsUtilisateurInternetCourant, TArticleStatsUtilisateurInternet) \
  X(t, ModifierArticle, ModifierStatsUtilisateurInternet, TArticleStatsUtilisateurInternet)  /* 0x807A0200, the current record */
KORVALE_DECLARER_ALIAS(ALIAS_STATS_UTILISATEUR_INTERNET)

int64_t DonnerTailleFluxStatsUtilisateurInternet();  // records x 64
// The extension of the space's table; null outside 1 to 5.
const char* DonnerExtensionEspaceInternet(uint8_t espace);

// 0x807A0100: answered with the success and the new ident; current on success.
bool CreerStatsUtilisateurInternet(uint8_t espace, uint32_t utilisateur, int32_t personne,
                                   const TFixedArrayOfDomaineJour& jours);
// 0x807A0202: when the record exists in the table of the current record's space, or 0.
bool ModifierUtilisateurStatsUtilisateurInternet(uint32_t utilisateur);
bool ModifierJoursConnexionStatsUtilisateurInternet(const TFixedArrayOfDomaineJour& jours);  // 0x807A0203

// A web server's last-connection notice: the day of `date` is marked in the user's record,
// which is created when the user (and person) has none; a day already marked changes nothing.
void EnregistrerConnexionUtilisateurInternet(uint8_t espace, uint32_t utilisateur, int32_t personne, TDateTime date);

}  // namespace korvale
