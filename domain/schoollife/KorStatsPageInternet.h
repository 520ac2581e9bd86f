#pragma once
// The visits of the web spaces' tabs (".STP", table code 118, family 0x7B, counter word 118):
// one record per tab, web space and day, counting the visits the web servers report. The web
// spaces are numbered alike in ".STU": 1 teachers, 2 guardians, 3 students, 4 internship
// masters, 5 staff. The tab is the ordinal of the web publication's tab enumeration, stored as
// it comes.
//
// Invariants: one record per tab, space and day (key 3, unique); a space is 1 to 5 (a creation
// or change outside refused). The two values set by clients (`Valeur1`, `Valeur2`) are read by
// no rule of the server. A base starts without records (0x0000 creates none). Main thread only.
#include <cstdint>

#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleStatsPageInternet {
  int32_t Position;
  uint32_t Ident;
  uint8_t Onglet;  // ordinal of the tab enumeration of the web spaces
  uint8_t Espace;  // 1 to 5
  uint8_t Libre[2];
  TDateTime Date;  // a whole day
  int32_t NombreVisites;
  int32_t Valeur1;
  int32_t Valeur2[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleStatsPageInternet) == 36 && offsetof(TArticleStatsPageInternet, Date) == 12 &&
              offsetof(TArticleStatsPageInternet, Valeur2) == 28);

inline constexpr uint32_t TAILLE_FICHIER_STATS_PAGE_INTERNET = 32;

void InitialiserStatsPageInternet();
TTableDomaine& TableStatsPageInternet();
TArticleStatsPageInternet& StatsPageInternetCourant();

uint32_t DonnerNombreStatsPageInternet();
int64_t DonnerTailleFluxStatsPageInternet();  // records x 32

// 0x807B0100: answered with the success and the new ident; the record is current on success.
bool CreerStatsPageInternet(uint8_t onglet, uint8_t espace, int32_t nombreVisites, const int32_t (&valeur2)[2],
                            int32_t valeur1, TDateTime date);
// 0x807B0200: every field but the position and the ident, on the current record.
bool ModifierStatsPageInternet(const TArticleStatsPageInternet& article);
// 0x807B0201 to 0x807B0206, on the current record.
bool ModifierOngletStatsPageInternet(uint8_t onglet);
bool ModifierEspaceStatsPageInternet(uint8_t espace);
bool ModifierDateStatsPageInternet(TDateTime date);
bool ModifierNombreVisitesStatsPageInternet(int32_t nombreVisites);
bool ModifierValeur1StatsPageInternet(int32_t valeur1);
bool ModifierValeur2StatsPageInternet(const int32_t (&valeur2)[2]);
bool SupprimerStatsPageInternet();  // 0x807B0300, the current record; always false

// One visit of the tab in the space on that day (a web server's navigation notice): the day's
// record counts one more, or is created with 1 visit.
void EnregistrerVisiteOnglet(uint8_t onglet, uint8_t espace, TDateTime date);

}  // namespace korvale
