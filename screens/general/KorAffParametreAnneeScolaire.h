#pragma once
// The rules of the school-year parameters window (EcnParametreAnneeScolaire.h), free of controls
// and of the base: the limits of the year's date pickers, the month tabs and the month grid of
// the holidays (its drag and the holiday changes its release makes), the worked days that follow
// the half-days, the six division boundaries and the dates of a custom period. Dates are whole
// days (TDateTime); weekdays of the week's first day count 1 Sunday .. 7 Saturday, weekday
// indices 0 Monday .. 6 Sunday.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "screens/general/KorAffParametreFamille.h"

namespace korvale {

// A date picker's limits; 0 on a side: no limit there.
struct TLimitesDate {
  TDateTime Min = 0, Max = 0;
  bool operator==(const TLimitesDate&) const = default;
};

// 1 Sunday .. 7 Saturday.
int32_t JourSemaineDeDate(TDateTime date);
// The weekday index (0 Monday .. 6 Sunday) shown in grid column `colonne` (0..6) for weeks
// starting on `premierJourSemaine` (1 Sunday .. 7 Saturday).
int32_t ColonneVersJour(int32_t colonne, int32_t premierJourSemaine);

// The first day of the year: no limits without entered data (`plusAncienne` at 2^63 or above);
// otherwise the first weekday not before `plusRecente` - 365 (or the current first day when
// earlier) up to the later of the current first day and `plusAncienne`.
TLimitesDate LimitesPremierJour(TDateTime premierJour, int32_t premierJourSemaine, TDateTime plusAncienne,
                                TDateTime plusRecente);
// The last day: from the first day + 7 (or the latest school-life date when records exist,
// `plusAncienne` above 0, and it is later) to the first day of the first week + 363.
TLimitesDate LimitesDernierJour(TDateTime premierJour, TDateTime debutPremiereSemaine, TDateTime plusAncienne,
                                TDateTime plusRecente);

// ---- The month tabs and the month grid of the holidays ----
// The months (1..12) from the first day's month to the last day's, in calendar order.
std::vector<int32_t> MoisDesOnglets(TDateTime premierJour, TDateTime dernierJour);
// The tab shown: the chosen one (clamped to the last tab), or with none chosen (-1) the month of
// `aujourdhui` counted from the first day's month, kept between the first and the last tab.
int32_t OngletMoisAMontrer(int32_t choisi, TDateTime premierJour, int32_t nombreOnglets, TDateTime aujourdhui);
// D0: the first of the tab's month moved back to the first weekday.
TDateTime PremierJourGrilleMois(TDateTime premierJour, int32_t onglet, int32_t premierJourSemaine);

inline constexpr int32_t kJoursGrilleMois = 42;  // 6 rows of 7 days
using TJoursGrilleMois = std::array<bool, kJoursGrilleMois>;

// The drag over the month grid: the days' holiday flags, their copy taken at the press, the
// anchor cell and the last cell reached (cells 7 x row + column).
struct TGlisserGrilleMois {
  TJoursGrilleMois Jours{}, Sauves{};
  int32_t Ancre = -1, Dernier = -1;
  bool EnCours = false;
};
// The press on cell `ancre` with the days' current flags: inside [premier, dernier] the anchor's
// flag is inverted and the drag starts (true); outside nothing starts.
bool CommencerGlisserGrilleMois(TGlisserGrilleMois& g, const TJoursGrilleMois& jours, int32_t ancre, TDateTime d0,
                                TDateTime premier, TDateTime dernier);
// The drag reaches cell `cellule`: the flags are the saved ones, then every day between the
// anchor and the cell (calendar order, whichever comes first) that lies in [premier, dernier]
// takes the anchor's new flag. False when the cell did not change.
bool EtendreGlisserGrilleMois(TGlisserGrilleMois& g, int32_t cellule, TDateTime d0, TDateTime premier,
                              TDateTime dernier);

// A holiday as the grid's release sees it.
struct TPeriodeFeriee {
  uint32_t Ident = 0;
  TDateTime Debut = 0, Fin = 0;
  std::string Libelle;
  bool operator==(const TPeriodeFeriee&) const = default;
};
// One change of the holidays table; `Ident` names the record for the last three, `Libelle` is
// the label a created period takes (empty: its default label).
struct TOperationFeriee {
  enum TGenre : uint8_t { Creer, ModifierDebut, ModifierFin, Supprimer } Genre = Creer;
  uint32_t Ident = 0;
  TDateTime Debut = 0, Fin = 0;
  std::string Libelle;
};
// The changes that make the holidays of the view [d0, d0 + 41] the flagged days: the holidays
// crossing the view's first or last day are cut at it (one crossing both is split in two, the
// second part keeping the label), those starting in the view deleted, each run of flagged days
// made a holiday, and a run touching a cut holiday joined to it. Deletions come first, then the
// moved ends, then the creations, so that no two periods ever share a start or an end.
std::vector<TOperationFeriee> ValiderGrilleMois(const std::vector<TPeriodeFeriee>& feries, TDateTime d0,
                                               const TJoursGrilleMois& jours);
// The holidays after the changes (new periods get idents from `identSuivant`), in start order.
std::vector<TPeriodeFeriee> AppliquerOperationsFeriees(std::vector<TPeriodeFeriee> feries,
                                                       const std::vector<TOperationFeriee>& operations,
                                                       uint32_t identSuivant);

// ---- Worked days and half-days ----
using TJoursOuvres = std::array<uint8_t, 7>;          // index 0 Monday
using TDemiJourneesOuvrees = std::array<uint8_t, 14>;  // index 2 x day + half
// The worked days once the half-days changed: a day with a worked half-day is worked; one with
// both off is not, except `premierJour` (the week's first day, an index 0..6); with the imported
// timetable a worked day stays as it is.
TJoursOuvres JoursOuvresDesDemiJournees(const TJoursOuvres& jours, const TDemiJourneesOuvrees& demiJournees,
                                        int32_t premierJour, bool emploiDuTempsImporte);

// ---- The division boundaries (0..2 trimesters, 3..4 semesters, 5 the continuous period) ----
using TBornesDecoupage = std::array<TDateTime, 6>;
// The limits of boundary `indice`'s picker in the year [premier, dernier].
TLimitesDate LimitesBorneDecoupage(int32_t indice, TDateTime premier, TDateTime dernier);
// Boundary `indice` set to `date`, and the boundaries of its division pushed so that each
// period keeps at least one day; the continuous period moves nothing else.
TBornesDecoupage PousserBornesDecoupage(TBornesDecoupage bornes, int32_t indice, TDateTime date);

// ---- Custom periods ----
struct TDatesPeriode {
  TDateTime Debut = 0, Fin = 0;  // 0: not set
  bool operator==(const TDatesPeriode&) const = default;
};
// A start chosen (clamped into the year): after a set end, both dates move to it.
TDatesPeriode ChoisirDebutPeriode(TDatesPeriode dates, TDateTime jour, TDateTime premier, TDateTime dernier);
// An end chosen: kept between the start (else the first day) and the last day.
TDatesPeriode ChoisirFinPeriode(TDatesPeriode dates, TDateTime jour, TDateTime premier, TDateTime dernier);
// A label typed for a period: trimmed and cut to 20 characters; refused blank
// ("EcnParametreLibellePeriodeVide") or when another period holds it
// ("EcnParametreLibelleDejaDansListe").
TVerificationNomFamille VerifierLibellePeriode(std::string_view saisi, const std::function<bool(std::string_view)>& existe);

}  // namespace korvale
