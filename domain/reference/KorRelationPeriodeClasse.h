#pragma once
// The period-class relation (".RPC", table code 64, family 0x42, counter word 68): how a class
// is graded in each period: report-card kind, weight of the period in the annual averages,
// rounding, closure of grade and appreciation entry, council date and two further dates and
// flags. Every class has one record without period (period 0) and one per period of the base,
// created with the class or the period and deleted with them.
//
// Invariant: one record per (class, period) pair (keys 2 and 3). Files older than 9.0.0.0 hold
// 24-byte records, those older than 10.0.0.0 32-byte ones; both are completed from the official
// dates of the base parameters on read, and files are written in the 56-byte layout. Main
// thread only.
#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationPeriodeClasse {
  int32_t Position;
  uint32_t Ident;
  uint32_t Classe;    // ".CLA"
  uint32_t Periode;   // ".PER"; 0: the class's record without period
  uint32_t Bulletin;  // ".BUL", report-card kind; default 1
  uint16_t Coefficient;  // grade word, 256 = 1.00
  uint8_t Arrondi;       // 0 none, 1..6 the rounding modes of the averages engine
  uint8_t ClotureNotes;
  uint8_t ClotureAppreciations;
  uint8_t Libre1[7];
  double DateConseil;  // 0: unset
  double DateB;
  double DateC;
  uint8_t IndicateurB;
  uint8_t IndicateurC;
  uint8_t Libre2[6];
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationPeriodeClasse) == 64 &&
              offsetof(TArticleRelationPeriodeClasse, Coefficient) == 20 &&
              offsetof(TArticleRelationPeriodeClasse, DateConseil) == 32 &&
              offsetof(TArticleRelationPeriodeClasse, IndicateurB) == 56);

void InitialiserRelationPeriodeClasse();

// ---- Official dates of the period slots (1-3 trimesters, 4-5 semesters, 6 year) ----
// Slots 1 to 5: the official end date of the slot; any other: the school-year start + 364.
TDateTime DonnerDateOfficielleDePeriode(uint32_t slot);
// The official date of the standard period whose translated label is `libelle` (cut to 20
// characters); 0 for any other label.
TDateTime DonnerDateOfficielleDePeriodeParLibelle(std::string_view libelle);

// ---- Reading ----
// Positions on the (class, period) record; true when found.
bool RechercherRelationPeriodeClasse(uint32_t classe, uint32_t periode);
// Records of the class (key 2, period order) / of the period (key 3, class order), current in
// turn until `traitement` answers true; the step may change or delete the record.
bool ParcourirPeriodesDeClasse(uint32_t classe, const std::function<bool()>& traitement);
bool ParcourirClassesDePeriode(uint32_t periode, const std::function<bool()>& traitement);

// ---- Creation and deletion ----
// 0x80420100 (record numbers, period 0: none): false when the class or the given period is
// missing or the pair exists (no ident used).
bool CreerRelationPeriodeClasse(uint32_t periode, uint32_t classe);
// The class's record without period, then one per period.
bool CreerRelationsPeriodeDeClasse(uint32_t classe);
// The period's record for every class.
void CreerRelationsClassesDePeriode(uint32_t periode);
void SupprimerRelationsPeriodeDeClasse(uint32_t classe);
void SupprimerRelationsClassesDePeriode(uint32_t periode);

// ---- One field of the current record (0x804202yy); false when the rewrite failed ----
// The field setters of the current record, as requests 0x0201-0203, 0207, 0209 and 020C-020F.
#define ALIAS_RELATION_PERIODE_CLASSE(X, t)                                                        \
  X(t, Table, TableRelationPeriodeClasse, InitialiserRelationPeriodeClasse)                        \
  X(t, Nombre, DonnerNombreRelationsPeriodeClasse)                                                 \
  X(t, Supprimer, SupprimerRelationPeriodeClasse)                                                   /* 0x80420300, the current record; false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerRelationPeriodeClasseDeNumero)                                   \
  X(t, Modifier, ModifierCoefficientRelationPeriodeClasse, Coefficient, uint16_t)                  \
  X(t, Modifier, ModifierArrondiRelationPeriodeClasse, Arrondi, uint8_t)                           \
  X(t, Modifier, ModifierClotureNotesRelationPeriodeClasse, ClotureNotes, uint8_t)                 \
  X(t, Modifier, ModifierClotureAppreciationsRelationPeriodeClasse, ClotureAppreciations, uint8_t) \
  X(t, Modifier, ModifierDateConseilRelationPeriodeClasse, DateConseil, TDateTime)                 \
  X(t, Modifier, ModifierDateCRelationPeriodeClasse, DateC, TDateTime)                             \
  X(t, Modifier, ModifierDateBRelationPeriodeClasse, DateB, TDateTime)                             \
  X(t, Modifier, ModifierIndicateurBRelationPeriodeClasse, IndicateurB, uint8_t)                   \
  X(t, Modifier, ModifierIndicateurCRelationPeriodeClasse, IndicateurC, uint8_t)                   \
  X(t, Courant, RelationPeriodeClasseCourante, TArticleRelationPeriodeClasse)                       \
  X(t, ModifierArticle, ModifierArticleRelationPeriodeClasse, TArticleRelationPeriodeClasse)        /* 0x0200 */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_PERIODE_CLASSE)
// 0x0204: false when the value is the stored one. While no unit serves the report-card kinds
// (".BUL"), the number is stored as it stands.
bool ModifierBulletinRelationPeriodeClasse(uint32_t bulletin);

// 0x8042020B: each listed record (record numbers) takes its class's council date of the rank of
// its period slot, when that date is set; records of rank 0 (custom periods) and without period
// are left unchanged. The list keeps the changed records and goes back as idents.
void ModifierDatesConseilDepuisClasses(TListeNumeros& liste);

}  // namespace korvale
