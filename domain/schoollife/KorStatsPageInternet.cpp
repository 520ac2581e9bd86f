/*
 * Counts visits per tab, web space and day. A notice goes through EnregistrerVisiteOnglet, which
 * searches key 3, then creates the day's record or raises the count of the record the search made
 * current. The field list, file layout, keys and request rows are constants gathered in one
 * description, which InitialiserStatsPageInternet registers and from which the alias macro defines
 * the table accessors. Changes apply to the current record, so a search or a creation has to come
 * first.
 */
#include "domain/schoollife/KorStatsPageInternet.h"

#include <cmath>
#include <cstring>

#include "domain/structure/ContexteRequete.h"
#include "foundation/system/ComparateursCles.h"

namespace korvale {

// Espace is the one field with a range. Position is not listed, as it has no place on file.
#define CHAMPS_STATS_PAGE_INTERNET(X)                                                                  \
  X(Ident, champ::Valeur) X(Onglet, champ::Valeur) X(Espace, champ::Plage(1, 5)) X(Date, champ::Valeur) \
  X(NombreVisites, champ::Valeur) X(Valeur1, champ::Valeur) X(Valeur2, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampStatsPageInternet, TArticleStatsPageInternet, CHAMPS_STATS_PAGE_INTERNET)
#undef CHAMPS_STATS_PAGE_INTERNET

namespace {
namespace ChpSTP = ChampStatsPageInternet;
using TArticleSTP = TArticleStatsPageInternet;

constexpr int32_t CLE_JOUR_STATS_PAGE = 3;

// The places add up to 4 + 1 + 1 + 2 + 8 + 4 + 4 + 8 = 32 bytes. The memory record has 36 because
// Position comes first there, so the day is at offset 8 on file and 12 in memory.
inline constexpr TPlaceFichier PLACES_STATS_PAGE_INTERNET[] = {
    {ChpSTP::Ident},         {ChpSTP::Onglet},  {ChpSTP::Espace},  Bourrage(2), {ChpSTP::Date},
    {ChpSTP::NombreVisites}, {ChpSTP::Valeur1}, {ChpSTP::Valeur2}};
inline constexpr TDispositionFichier DISPOSITIONS_STATS_PAGE_INTERNET[] = {
    {.Taille = TAILLE_FICHIER_STATS_PAGE_INTERNET, .Places = PLACES_STATS_PAGE_INTERNET}};
// Key 2 the position; key 3 one record per tab, space and day; key 4 the days of a space.
inline constexpr TCleTable CLES_STATS_PAGE_INTERNET[] = {
    {false, {KORVALE_SEGMENT(TArticleSTP, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(TArticleSTP, Onglet, ComparerOctets), KORVALE_SEGMENT(TArticleSTP, Espace, ComparerOctets),
      KORVALE_SEGMENT(TArticleSTP, Date, ComparerReels)}},
    {false, {KORVALE_SEGMENT(TArticleSTP, Espace, ComparerOctets), KORVALE_SEGMENT(TArticleSTP, Date, ComparerReels)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_STATS_PAGE_INTERNET[] = {
    {0x0201, ChpSTP::Onglet},        {0x0202, ChpSTP::Espace},  {0x0203, ChpSTP::Date},
    {0x0204, ChpSTP::NombreVisites}, {0x0205, ChpSTP::Valeur1}, {0x0206, ChpSTP::Valeur2}};

// Creation: tab, space, 6 bytes not read, day, visits, first value, second value (8 bytes).
inline constexpr TChampRequete LU_CREATION_STP[] = {lu::Octet,  lu::Octet,  lu::Bourrage(6), lu::Reel,
                                                    lu::Entier, lu::Entier, lu::Entier, lu::Entier};
// Skipped bytes count as a value: index 2 is the 6-byte gap, so the day is value 3. The request
// has the first value before the pair, while the routine called takes the pair first.
bool CreerStatsPageInternetRecu(TContexteRequete& r) {
  const int32_t valeur2[2] = {r.I32(6), r.I32(7)};
  return CreerStatsPageInternet(r.U8(0), r.U8(1), r.I32(4), valeur2, r.I32(5), r.Reel(3));
}
inline constexpr TRequeteTable REQUETES_STATS_PAGE_INTERNET[] = {{OP_CREER, LU_CREATION_STP, CreerStatsPageInternetRecu}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_STATS_PAGE_INTERNET = {
    .Extension = ".STP",
    .Code = 118,
    .Compteur = 118,
    .Famille = 0x7B,
    .RequetesChamps = CHAMPS_MODIFIES_STATS_PAGE_INTERNET,
    .TailleMemoire = sizeof(TArticleSTP),
    .Champs = ChpSTP::CHAMPS,
    .Dispositions = DISPOSITIONS_STATS_PAGE_INTERNET,
    .Cles = CLES_STATS_PAGE_INTERNET,
    .ClePosition = 2,
    .CreerParDefaut = [] {},  // the request's brackets only: a base starts without visits
    .Requetes = REQUETES_STATS_PAGE_INTERNET};
static_assert(EstDescriptionValide(DESCRIPTION_STATS_PAGE_INTERNET));

void InitialiserStatsPageInternet() { EnregistrerTableDomaine(DESCRIPTION_STATS_PAGE_INTERNET); }

KORVALE_DEFINIR_ALIAS(ALIAS_STATS_PAGE_INTERNET, TableStatsPageInternet,
                      DESCRIPTION_STATS_PAGE_INTERNET, ChpSTP)

int64_t DonnerTailleFluxStatsPageInternet() {
  // Widened before multiplying: 134,217,728 records x 32 is 2^32, which a 32-bit product would
  // wrap to 0.
  return int64_t(DonnerNombreStatsPageInternet()) * TAILLE_FICHIER_STATS_PAGE_INTERNET;
}

bool CreerStatsPageInternet(uint8_t onglet, uint8_t espace, int32_t nombreVisites, const int32_t (&valeur2)[2],
                            int32_t valeur1, TDateTime date) {
  TArticleSTP a{};
  a.Onglet = onglet;
  a.Espace = espace;
  a.Date = date;
  a.NombreVisites = nombreVisites;
  a.Valeur1 = valeur1;
  std::memcpy(a.Valeur2, valeur2, sizeof(a.Valeur2));
  return TableStatsPageInternet().Creer(OctetsArticle(a));
}

// The reference to an array fixes the length at two integers, so the 8 bytes of the field are
// there to be read.
bool ModifierValeur2StatsPageInternet(const int32_t (&valeur2)[2]) {
  return TableStatsPageInternet().ModifierChamp(ChpSTP::Valeur2, valeur2, 0x0206);
}

void EnregistrerVisiteOnglet(uint8_t onglet, uint8_t espace, TDateTime date) {
  TArticleSTP modele{};
  modele.Onglet = onglet;
  modele.Espace = espace;
  // The time of day is dropped, 45000.73 becoming 45000, so that visits of one day share one key.
  modele.Date = std::floor(date);
  TTableDomaine& t = TableStatsPageInternet();
  if (!t.Rechercher(CLE_JOUR_STATS_PAGE, OctetsArticle(modele))) {
    CreerStatsPageInternet(onglet, espace, 1, {0, 0}, 0, modele.Date);
    return;
  }
  // Relies on the search above having made the day's record current; moving to another record in
  // between would count the visit there.
  ModifierNombreVisitesStatsPageInternet(StatsPageInternetCourant().NombreVisites + 1);
}

}  // namespace korvale
