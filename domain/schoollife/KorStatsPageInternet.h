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
//
// ---- Notes: Web usage statistics, named sequences, class statistics and the date-range chooser ----
// - A web user's twelve monthly day masks (`TFixedArrayOfDomaineJour`, 48 bytes) are a field of the
//   ".STU" memory record, laid out as on file and on the wire: no record owns an object, so a
//   cleared buffer, a deletion or a dropped table frees and leaks nothing. A field whose value is a
//   fixed array is a plain `champ::Valeur` of its width; its change code carries the whole width.
// - A user is a record number of the table of its web space in memory (".PRO", ".REP", ".ELE",
//   ".MDS", ".AGE") and its ident on file and on the wire: the one layout has its own converters
//   over a places-only field map. A space whose table no unit serves yet (the internship masters)
//   keeps the ident both ways, as references to unregistered tables do.
// - The web space of both tables is `champ::Plage(1, 5)`: every creation and change, by routine,
//   request row or the engine's codes, refuses a space outside it (0x807A0201 and 0x807B0202 too).
// - The engine's `Table()` answers none while its Xi table is destroyed: a unit that drops and
//   creates its table again (the timetable's sequences, `DetruireTableSequences` /
//   `CreerTableSequences`) finds the networked table by its code (`DonnerNumerosTables()`).
// - The class statistics only divide and scale: the absence's length in each of the four units, the
//   expected amounts and the absence's three counter flags come through
//   `ServicesStatistiquesAbsences()` (absent: 0). Rates round halves to even
//   (`TMethodesMathematique::Arrondir(3, x)`).
// - The date-range chooser's form is a `TChoixPlageDates` the screen reflects (its list texts, its
//   selection, the two pickers' dates, bounds and enabled state); the logic never touches a
//   control, so it is tested without a window. The teacher's date restriction and week domain come
//   through `ServicesChoixPlageDates()` (absent: no restriction).
#include <cstdint>

#include "domain/structure/AliasTable.h"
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
#define ALIAS_STATS_PAGE_INTERNET(X, t)                                                                             \
  X(t, Table, TableStatsPageInternet, InitialiserStatsPageInternet)                                                 \
  X(t, Nombre, DonnerNombreStatsPageInternet)                                                                       \
  X(t, Modifier, ModifierEspaceStatsPageInternet, Espace, uint8_t)                                                  \
  X(t, Modifier, ModifierDateStatsPageInternet, Date, TDateTime)                                                    \
  X(t, Modifier, ModifierNombreVisitesStatsPageInternet, NombreVisites, int32_t)                                    \
  X(t, Modifier, ModifierValeur1StatsPageInternet, Valeur1, int32_t)                                                \
  X(t, Supprimer, SupprimerStatsPageInternet)                                     /* 0x807B0300, the current record; always false */ \
  X(t, Courant, StatsPageInternetCourant, TArticleStatsPageInternet)                                                \
  X(t, Modifier, ModifierOngletStatsPageInternet, Onglet, uint8_t)                                                  \
  X(t, ModifierArticle, ModifierStatsPageInternet, TArticleStatsPageInternet)  /* 0x807B0200, the current record */
KORVALE_DECLARER_ALIAS(ALIAS_STATS_PAGE_INTERNET)

int64_t DonnerTailleFluxStatsPageInternet();  // records x 32

// 0x807B0100: answered with the success and the new ident; the record is current on success.
bool CreerStatsPageInternet(uint8_t onglet, uint8_t espace, int32_t nombreVisites, const int32_t (&valeur2)[2],
                            int32_t valeur1, TDateTime date);
// 0x807B0201 to 0x807B0206, on the current record.
bool ModifierValeur2StatsPageInternet(const int32_t (&valeur2)[2]);

// One visit of the tab in the space on that day (a web server's navigation notice): the day's
// record counts one more, or is created with 1 visit.
void EnregistrerVisiteOnglet(uint8_t onglet, uint8_t espace, TDateTime date);

}  // namespace korvale
