#pragma once
// The meal absences (".ABR", table code 71, request family 0x48, counter word 72): per student
// and day, the state of the day's two canteen meals (0 midday, 1 evening), each a byte of marks:
// bit 0 planned, bit 1 actual, bit 2 validated (0: no absence from that meal). A meal absence
// counts in lists, counts and follow-ups only when one of its meals is validated.
//
// Invariants and rules:
//   1. One record per student and day (key 2, student then date, unique); it holds both meals.
//   2. Files before 9.0.0 hold 24-byte records, 9.x files 48-byte records with a byte of meal
//      flags (bit 0 midday, bit 1 evening) and the settled mark at offset 17; a set flag reads
//      as the validated state 4. Every save writes the 10.0.0 layout.
//   3. Clients create none (no creation request): records come from the state routines below.
//   4. A change that leaves both meals at 0 deletes the record.
//   5. Every state change adjusts the day's canteen counts and the record's follow-ups; its
//      deletion, by any route, takes its follow-ups whatever its meals' state.
//   6. Request 0x80480208 carries its letter type as a record number: one that designates no
//      record refuses the request.
// Keys: 1 ident, 2 student + date, 3 file position, 4 date. Main thread only.
//
// ---- Notes: The meal and boarding absences ----
// - The meal absences' writers of the current record have their forms on another record (`...DeIdent`, `...DeNumero`:
//   `SurIdent` / `SurReference` of the engine) and their named list forms (`Modifier...TableauAbsencesRepas`: the engine's
//   `TraiterListe`, so the list keeps and answers the records changed); the list rows of family 0x48 run those.
// - The boarding absences are a class table without request family ("TNetAbsenceInternat", older layout
//   "TNetAbsenceInternat9_0_0"): every change is an order the table's routines run on the server itself. The nine single
//   changes are `TOrdreModifierChampParIdent` over one small struct each (the value's kind: date, Boolean, reference of a
//   table, served or not), the seven array changes `TOrdreModifierChampTableauParIdent` over the table's `DeNumero`
//   routines; creation and the two deletions are hand-written. `SupprimerAbsenceInternat` answers true when the deletion
//   failed (the array deletion reports those). The follow-ups go by the table's cascade; a deleted student's boarding
//   absences go by the student's `DonneesEleveSupprimees` step, as the other attendance tables' do.
// - References to letter and SMS types travel as idents and are kept through `DonnerReferenceTableServie` /
//   `DonnerIdentTableServie` (the ident of a record number, the number itself while no unit serves the table).
// - The boarding absences take part in the calendar through `CrochetsCalendrier()`: `AjusterDonnees` (one-day absences on a
//   day not worked are deleted, the others brought to their first and last worked days through the checked date writers)
//   and `PlageDates`.
// - An older base keeps its own layout when saved (the engine's rule for every table): its boarding absences are written
//   with their student and first day, and read back; no write error as with the older class that had no writer.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/schoollife/KorControleDemiPension.h"  // the meal kinds
#include "domain/schoollife/KorRetard.h"                 // the mailing criteria
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Version.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleAbsenceRepas {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;        // record number in ".ELE"
  double Date;           // the day of the meals
  uint8_t Etat[2];       // per meal kind (0 midday, 1 evening)
  uint8_t Reglee;
  uint32_t LettreType;   // record number in ".LTY", 0 = none
  double Echeance;       // 0 = no letter due
  uint8_t Selection;
  uint32_t SMSType;      // record number in ".STY", 0 = none
  uint8_t SelectionSMS;
};
#pragma pack(pop)
static_assert(sizeof(TArticleAbsenceRepas) == 41 && offsetof(TArticleAbsenceRepas, Etat) == 20);

inline constexpr uint32_t TAILLE_FICHIER_ABSENCE_REPAS = 48;
inline constexpr uint32_t TAILLE_FICHIER_ABSENCE_REPAS_AVANT_9 = 24;
// The marks of a meal state.
inline constexpr uint8_t REPAS_PREVU = 1, REPAS_EFFECTIF = 2, REPAS_VALIDE = 4;

void InitialiserAbsenceRepas();
// After reading a base older than 9.0: the follow-up of each validated meal absence without one.
void CreerSuivisAbsencesRepasAvant9(const TypeVersion& version);
#define ALIAS_ABSENCE_REPAS(X, t)                                                                        \
  X(t, Table, TableAbsenceRepas, InitialiserAbsenceRepas)                                                \
  X(t, RechercherParIdent, RechercherAbsenceRepas)                                                       \
  X(t, Nombre, DonnerNombreAbsenceRepas)                                                                 \
  X(t, DonnerIdent, DonnerNumeroAbsenceRepas)                               /* the ident, 0 when none */ \
  X(t, Modifier, ModifierEcheanceAbsenceRepas, Echeance, TDateTime)         /* 0x80480204 */             \
  X(t, Modifier, ModifierSelectionAbsenceRepas, Selection, uint8_t)         /* 0x80480206 */             \
  X(t, Modifier, ModifierSMSSelectionAbsenceRepas, SelectionSMS, uint8_t)   /* 0x8048020B */             \
  X(t, Modifier, ModifierRegleAbsenceRepas, Reglee, uint8_t)                /* 0x8048020D */             \
  X(t, SurIdent, SupprimerAbsenceRepasDeIdent, SupprimerAbsenceRepas)       /* true when it existed */   \
  X(t, SurReference, SupprimerAbsenceRepasDeNumero, SupprimerAbsenceRepas)  /* true when it existed */   \
  X(t, Courant, AbsenceRepasCourante, TArticleAbsenceRepas)                                               \
  X(t, Positionner, PositionnerAbsenceRepas)                                                              \
  X(t, ParcourirParCle, ParcourirAbsencesRepas, 1)                                                        \
  X(t, ParcourirDuCourant, ParcourirAbsencesRepasEleve, AbsencesRepasDeEleve, TableEleve)  /* by date */  \
  X(t, SupprimerDe, SupprimerAbsencesRepasEleve, AbsencesRepasDeEleve, SupprimerAbsenceRepas)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_REPAS)

// ---- Writers of the current meal absence ----
bool ModifierAbsenceRepas(const TArticleAbsenceRepas& article);  // 0x80480200
bool ModifierLettreTypeAbsenceRepas(uint32_t lettreType);       // 0x80480202
bool ModifierCourrierAbsenceRepas(uint32_t lettreType, uint8_t selection, TDateTime echeance);  // 0x80480208
bool ModifierSMSTypeAbsenceRepas(uint32_t smsType);             // 0x80480209
// The same on the meal absence of an ident (DeIdent) or of a record number (DeNumero), the
// position kept; false when there is none.
#define ALIAS_ABSENCE_REPAS_AUTRE(X, t)                                                                    \
  X(t, SurIdentAvec, ModifierAbsenceRepasDeIdent, ModifierAbsenceRepas, const TArticleAbsenceRepas&)       \
  X(t, SurIdentAvec, ModifierLettreTypeAbsenceRepasDeIdent, ModifierLettreTypeAbsenceRepas, uint32_t)      \
  X(t, SurIdentAvec, ModifierEcheanceAbsenceRepasDeIdent, ModifierEcheanceAbsenceRepas, TDateTime)         \
  X(t, SurIdentAvec, ModifierSelectionAbsenceRepasDeIdent, ModifierSelectionAbsenceRepas, uint8_t)         \
  X(t, SurIdentAvec, ModifierCourrierAbsenceRepasDeIdent, ModifierCourrierAbsenceRepas, uint32_t, uint8_t, \
    TDateTime)                                                                                             \
  X(t, SurIdentAvec, ModifierSMSTypeAbsenceRepasDeIdent, ModifierSMSTypeAbsenceRepas, uint32_t)            \
  X(t, SurIdentAvec, ModifierSMSSelectionAbsenceRepasDeIdent, ModifierSMSSelectionAbsenceRepas, uint8_t)   \
  X(t, SurIdentAvec, ModifierRegleAbsenceRepasDeIdent, ModifierRegleAbsenceRepas, uint8_t)                 \
  X(t, SurReferenceAvec, ModifierLettreTypeAbsenceRepasDeNumero, ModifierLettreTypeAbsenceRepas, uint32_t) \
  X(t, SurReferenceAvec, ModifierEcheanceAbsenceRepasDeNumero, ModifierEcheanceAbsenceRepas, TDateTime)    \
  X(t, SurReferenceAvec, ModifierRegleAbsenceRepasDeNumero, ModifierRegleAbsenceRepas, uint8_t)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_REPAS_AUTRE)
// The list forms (0x80480203 ... 0x8048020E): each listed record that exists and is changed
// stays in the list, whose idents answer the request; an empty list does nothing.
void ModifierLettreTypeTableauAbsencesRepas(TListeNumeros& liste, uint32_t lettreType);
void ModifierEcheanceTableauAbsencesRepas(TListeNumeros& liste, TDateTime echeance);
void ModifierSelectionTableauAbsencesRepas(TListeNumeros& liste, uint8_t selection);
void ModifierSMSTypeTableauAbsencesRepas(TListeNumeros& liste, uint32_t smsType);
void ModifierSMSSelectionTableauAbsencesRepas(TListeNumeros& liste, uint8_t selection);
void ModifierRegleTableauAbsencesRepas(TListeNumeros& liste, uint8_t reglee);
// 0x80480300: its follow-ups and the day's canteen counts first; always false.
bool SupprimerAbsenceRepas();

// ---- The meal states, for the current student ----
// The day's meal absence of the current student becomes current; false when none.
bool RechercherAbsenceRepasEleveALaDate(TDateTime date);
// The meal's state once mark `bit` toggled with its dependent marks.
uint8_t CalculerEtatRepas(uint8_t repas, uint8_t bit, TDateTime date);
bool BasculerEtatRepas(uint8_t repas, uint8_t bit, TDateTime date);
bool ValiderAbsenceRepas(uint8_t repas, TDateTime date);
bool EstRepasAVenir(uint8_t repas, TDateTime date);
bool EstRepasPrevu(uint8_t repas, TDateTime date);
// A new meal absence of `eleve` with meal `repas` at `etat`; current on success.
bool CreerAbsenceRepas(uint32_t eleve, uint8_t repas, uint8_t etat, TDateTime date);
// Meal `repas` of the current record at `etat`; false when the record went (both meals at 0).
bool ModifierEtatRepas(uint8_t repas, uint8_t etat);

// The planned meals of `eleve` over places [placeDebut, placeFin] set (`absent`, meals still to
// come only) or removed, by the student's weekly meals and the days' locks; the evening meal on
// every day of the range. `MettreAJourAbsencesRepasAbsence`: the current absence's places.
void MettreAJourAbsencesRepasPlaces(uint32_t eleve, uint32_t placeDebut, uint32_t placeFin, bool absent);
void MettreAJourAbsencesRepasAbsence(bool absent);

// ---- Queries ----
bool EstAbsenceRepasValidee();   // the current one has a validated meal
bool EstAbsenceRepasEffective();  // the current one has an actual meal
// The validated meals of the current student's meal absences dated in [debut, fin].
int32_t CompterRepasAbsentsEleveEntreDates(TDateTime debut, TDateTime fin);
// The current student's meal absence of that day when it has a validated meal (none outside
// the school year's 364 days).
bool ParcourirAbsencesRepasEleveALaDate(const std::function<bool()>& traitement, TDateTime date);
// Every meal absence of each student of the current class over the dates, the student current.
bool ParcourirAbsencesRepasClasseEntreDates(const std::function<bool()>& traitement, TDateTime debut, TDateTime fin);
// The mailing screens' criteria of the lateness (dates, settlement, letter due): a validated
// meal absence within the dates that passes them.
bool EstAbsenceRepasSelonCriteres(const TCriteresRetards& criteres);
bool ParcourirAbsencesRepasEleveSelonCriteres(const TCriteresRetards& criteres, const std::function<bool()>& traitement);
void DonnerBornesDatesAbsencesRepas(TDateTime& premier, TDateTime& dernier);  // 2^63 and 0 when none

// ---- Texts of the current meal absence (validated meals only) ----
// "lun. 01/09 <midday> <evening> ".
std::string DonnerTexteAbsenceRepas();
// "<midday>", "<evening>" or "<midday> <and> <evening>".
std::string DonnerTexteRepasAbsenceRepas();

}  // namespace korvale
