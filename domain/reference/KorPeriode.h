#pragma once
// The periods (".PER", table code 36, family 0x2E, counter word 33): the trimesters, the
// semesters and the year (standard periods, dated by the division boundaries of the base
// parameters) and free periods with dates of their own. A period is designated everywhere by
// its record number: the nine default periods are created first in every new base and the six
// standard ones can never be deleted, so numbers 1 to 6 are fixed (1-3 the trimesters, 4-5 the
// semesters, 6 the year); numbers above 6 are free periods.
//
// Invariants: labels are unique (key 2); a standard period, or one labelled with the text of a
// special period (mock baccalauréat, mock brevet, outside any period), is protected: deletions
// keep it. Changes are the engine's (TableDomaine.h). The process-wide selection (kind, period,
// division, description) is one set per process. Calls into tables built later (classes, the
// relations of a period) go through `CrochetsPeriode()`; a hook nobody filled does nothing or
// answers "none". Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticlePeriode {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Libelle;
  uint8_t Decoupage;  // 1 trimester, 2 semester, 3 year; 0 free
  uint8_t Rang;       // 0-based rank in the division
  uint8_t Libre;      // 1: a free period with its own dates
  double DateDebut;   // own dates of a free period; 0 or less: none
  double DateFin;
};
#pragma pack(pop)
static_assert(sizeof(TArticlePeriode) == 48 && offsetof(TArticlePeriode, Decoupage) == 29 &&
              offsetof(TArticlePeriode, DateDebut) == 32);

// `Decoupage` (low byte) and `Rang` (high byte) as one value.
constexpr uint16_t DecoupageRang(uint8_t decoupage, uint8_t rang) { return uint16_t(decoupage | rang << 8); }

struct TDescriptionPeriode {
  uint8_t Genre = 0;  // 0 or 1 whole year; 2 standard period; 3 free date range; 4 free period
  uint32_t NumeroPeriode = 0;
  uint16_t DecoupageRang = 0;
  TDateTime Debut = 0;
  TDateTime Fin = 0;
};

// What the periods ask of tables built later.
struct TCrochetsPeriode {
  // A new period's relations with every service and every class.
  TCrochetsDomaine<void(uint32_t periode)> CreerRelations{"TCrochetsPeriode::CreerRelations"};
  // What a deleted period's assessment-service relations need beyond a rule: each relation of
  // the period goes with its class's grades, one naming it as second period loses it. The other
  // records naming a period go by their field's `Cascade` rule.
  TCrochetsDomaine<void(uint32_t periode)> SupprimerRelations{"TCrochetsPeriode::SupprimerRelations"};
  // Whether other records refer to the period (assessments, appreciations): none, false.
  TCrochetUnique<bool(uint32_t periode)> EstPeriodeUtilisee{"TCrochetsPeriode::EstPeriodeUtilisee"};
  // The division type of a class (1 trimesters, 2 semesters, 3 continuous); none: -1 (no class).
  TCrochetUnique<int32_t(uint32_t classe)> DonnerDecoupageClasse{"TCrochetsPeriode::DonnerDecoupageClasse"};
  // The class's own last day of period slot `numero` (1 to 6); 0 (or no hook): the base's dates.
  TCrochetUnique<TDateTime(uint32_t classe, uint32_t numero)> DonnerFinPeriodeClasse{"TCrochetsPeriode::DonnerFinPeriodeClasse"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsPeriode, CrochetsPeriode)

// Registers the table and its requests (start-up).
void InitialiserPeriode();
TTableDomaine& TablePeriode();

// ---- Reading the table (position kept) ----
bool ExistePeriodeDeLibelle(std::string_view libelle);
uint32_t RechercherPeriodeParLibelle(std::string_view libelle);  // the record number, 0 when none
std::string DonnerLibellePeriode(uint32_t periode);
uint16_t DonnerDecoupageRangPeriode(uint32_t periode);
int32_t DonnerRangPeriode(uint32_t periode);
bool EstDernierePeriodeDuDecoupage(uint32_t periode);
bool EstPeriodeDeDecoupageNumero(uint32_t periode);
bool PeriodeADateDebut(uint32_t periode);
bool PeriodeADateFin(uint32_t periode);
TDateTime DonnerDebutPeriodeCourante();
TDateTime DonnerFinPeriodeCourante();
uint32_t CompterPeriodesLibres();
bool ParcourirPeriodesDeDecoupage(const std::function<bool()>& action);
std::string DonnerLibelleTrimestre(int32_t rang);
std::string DonnerLibelleSemestre(int32_t rang);
// The translated label of standard period `numero` (1 to 6); empty for any other number.
std::string DonnerLibellePeriodeStandard(uint32_t numero);
// The label a new base gives its default period of translation key `cle` ("KorPeriodeBrevetBlanc"):
// the translation, or the built-in text, cut to 20; empty for a key of no default period.
std::string DonnerLibellePeriodeParDefaut(std::string_view cle);
// 0 undetermined, 1 trimesters, 2 semesters, 3 continuous, 4 multiple (low 7 bits); other
// values leave `libelle` as it is.
void DonnerLibelleTypeDecoupage(uint8_t type, std::string& libelle);

// ---- Writers (0x802Eyyyy) ----
bool CreerPeriode(std::string_view libelle, uint16_t decoupageRang, uint8_t libre);  // 0x802E0100
bool ModifierLibellePeriodeCourante(std::string_view libelle);                       // 0x802E0201
// The dates of the current period, as requests 0x0202 and 0x0203.
#define ALIAS_PERIODE(X, t)                                                                             \
  X(t, Courant, PeriodeCourante, TArticlePeriode)                                                       \
  X(t, RechercherParIdent, PositionnerPeriodeSurIdent)                /* moves */                       \
  X(t, DonnerReference, DonnerPeriodeDeNumero)                                                          \
  X(t, DonnerIdent, DonnerIdentPeriode)                                                                 \
  X(t, Existe, ExistePeriode)                                                                           \
  X(t, Nombre, DonnerNombrePeriodes)                                                                    \
  X(t, Parcourir, ParcourirPeriodes)                                                                    \
  X(t, CreerParDefaut, CreerPeriodesParDefaut)                        /* 0x802E0000: the nine defaults whose label no period has */ \
  X(t, ModifierArticle, ModifierPeriodeCourante, TArticlePeriode)     /* 0x802E0200 */                  \
  X(t, SurIdent, SupprimerPeriode, SupprimerPeriodeCourante)          /* whether the ident was found */ \
  X(t, Modifier, ModifierDebutPeriodeCourante, DateDebut, TDateTime)                                    \
  X(t, Modifier, ModifierFinPeriodeCourante, DateFin, TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_PERIODE)
// 0x802E0300: nothing for a protected period; always false (a walk step).
bool SupprimerPeriodeCourante();
void SupprimerPeriodesLibres();         // 0x802E0301
bool EstPeriodeSpeciale();
bool EstPeriodeProtegee();
bool EstPeriodeNonSupprimable();
// The periods' own dates cut at the school year's new end `fin`.
void AjusterPeriodesAFinAnnee(TDateTime fin);

// ---- Descriptions and selection ----
// Number 0 (or no table): kind 1 with S and E; otherwise kind 4 (free, own dates or the year's)
// or 2 (standard, dated by the division boundaries).
void LirePeriode(uint32_t periode, TDescriptionPeriode& description);
void ConstruireDescriptionPeriode(uint8_t genre, uint32_t periode, TDateTime debut, TDateTime fin,
                                  TDescriptionPeriode& description);
void DonnerDatesPeriodeSelectionnee(TDescriptionPeriode& description);
void InitialiserSelectionPeriode(const std::vector<uint32_t>& periodes);
uint8_t GenreSelectionPeriode();
uint32_t PeriodeSelectionnee();
uint8_t DecoupageSelection();
const TDescriptionPeriode& DescriptionSelection();
uint32_t DonnerNumeroPeriodeDeDecoupage(uint8_t decoupage);
// Selects standard period `periode` (1 to 6) with kind `genre`: the division it belongs to, the
// base's memorised period of that division, and the description rebuilt. Any other number
// selects it with the division left as it is.
void SelectionnerPeriode(uint8_t genre, uint32_t periode);
// The selection back to the base's division and the period the base remembers for it (a
// trimester, a semester or the year; the first trimester for any other division), its dates
// those of the base's current year.
void ReinitialiserPeriodeSelectionnee();
// The process-wide selection (kind, period, division, description) and the base's memorised
// periods of the divisions, saved for a scope and given back when it ends.
class TSelectionPeriodeSauvee {
 public:
  TSelectionPeriodeSauvee();
  ~TSelectionPeriodeSauvee();
  TSelectionPeriodeSauvee(const TSelectionPeriodeSauvee&) = delete;
  TSelectionPeriodeSauvee& operator=(const TSelectionPeriodeSauvee&) = delete;

 private:
  uint8_t genre_, decoupage_;
  uint32_t periode_;
  TDescriptionPeriode description_;
  int32_t memorise_[5];
};
bool EstPeriodeCouranteDansSelection(bool strict);
bool EstPeriodeDansSelection(uint32_t periode, bool strict);
int32_t ComparerDecoupageRang(uint16_t a, uint16_t b);
int32_t ComparerDescriptionsPeriode(const TDescriptionPeriode& a, const TDescriptionPeriode& b);

// ---- Period numbers ----
uint32_t DonnerPremierNumeroDecoupage(uint8_t decoupage);
void NormaliserNumeroPeriode(uint32_t& periode);
bool EstNumeroPeriodeUnOuLibre(uint32_t periode);
int32_t DonnerRangDansDecoupage(uint32_t periode);
uint32_t DonnerNumeroDeRangDansDecoupage(int32_t code, uint8_t decoupage);
int32_t DonnerCodeDecoupageRang(uint16_t decoupageRang);
// A period slot mapped onto division `decoupage` (1 trimesters: 4 and 6 to 1, 5 to 2; 2
// semesters: 1 and 6 to 4, 2 to 5; 3 continuous: 1 and 4 to 6); any other slot unchanged.
uint32_t DonnerPeriodeDansDecoupage(uint32_t periode, uint8_t decoupage);
void AdapterNumeroPeriodeAuDecoupageClasse(uint32_t& periode, uint32_t classe);
uint16_t DonnerDecoupageRangDeDate(uint8_t decoupage, TDateTime date);
bool ConvertirPeriodeDansDecoupage(uint32_t& periode, uint8_t decoupage, TDateTime date);
void DonnerDatesPeriodePourClasse(uint32_t classe, const TDescriptionPeriode& description, TDateTime& debut,
                                  TDateTime& fin);

// ---- Calendar (today from MaintenantCalendrier, bounded by the school year) ----
TDateTime DonnerDebutSemaineCourante(int32_t indice = -1);
void DonnerSemaineCourante(int32_t indice, TDateTime& debut, TDateTime& fin);
void DonnerSemainePrecedente(TDateTime& debut, TDateTime& fin);
TDateTime DonnerPremierJourMoisCourant();
void DonnerMoisCourant(TDateTime& debut, TDateTime& fin);
void DonnerJourCourant(TDateTime& debut, TDateTime& fin);

}  // namespace korvale
