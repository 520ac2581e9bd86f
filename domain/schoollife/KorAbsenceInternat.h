#pragma once
// The boarding absences (".ABI", table code 149, counter word 150, class "TNetAbsenceInternat"):
// a boarder's absence from the boarding house from a first to a last day (one day when they are
// equal), with its reason, settled mark, and letter and SMS types with their selection marks.
// Follow-ups name them as their source kind 4.
//
// Invariants and rules:
//   1. A student has at most one boarding absence starting on a given day (key 2, student then
//      start date, unique); absences that overlap with other starts are allowed.
//   2. No request family: every change goes through the orders of KorOrdresAbsenceInternat,
//      which the routines below build and run on the server itself. The writers of the current
//      record answer whether the order succeeded, except `SupprimerAbsenceInternat`, which
//      answers true when the deletion FAILED (the array deletion reports those).
//   3. Files before 10.0.0.0 hold 24-byte records (one date: start = end, nothing else) read
//      by "TNetAbsenceInternat9_0_0"; every save writes the current 64-byte layout, so an old
//      base's boarding absences are saved like a new base's.
//   4. The date writers refuse (message "KorAbsenceInternatModifDateImpossible", nothing sent) a
//      date outside the school year, a start after the end, an end before the start.
//   5. A teachers' file brings no boarding absences: its records are read past.
//   6. A student's deletion deletes his boarding absences; a record whose student is gone
//      otherwise is reported by the base verification and deleted by its repair (with its
//      follow-ups).
// Keys: 1 ident, 2 student + start date, 3 file position, 4 student + end date. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "domain/schoollife/KorRetard.h"  // the mailing criteria
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleAbsenceInternat {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;       // record number in ".ELE"
  uint32_t Motif;       // record number in ".MOS", 0 = none
  double DateDebut;     // the first day
  double DateFin;       // the last day (= DateDebut for one day)
  uint8_t Reglee;
  uint32_t LettreType;  // record number in ".LTY", 0 = none
  double Echeance;      // 0 = no letter due
  uint8_t Selection;
  uint32_t SMSType;     // record number in ".STY", 0 = none
  uint8_t SelectionSMS;
};
#pragma pack(pop)
static_assert(sizeof(TArticleAbsenceInternat) == 51 && offsetof(TArticleAbsenceInternat, DateDebut) == 16 &&
              offsetof(TArticleAbsenceInternat, SelectionSMS) == 50);

inline constexpr uint32_t TAILLE_FICHIER_ABSENCE_INTERNAT = 64;
inline constexpr uint32_t TAILLE_FICHIER_ABSENCE_INTERNAT_AVANT_10 = 24;

void InitialiserAbsenceInternat();
#define ALIAS_ABSENCE_INTERNAT(X, t)                                                          \
  X(t, Table, TableAbsenceInternat, InitialiserAbsenceInternat)                               \
  X(t, RechercherParIdent, RechercherAbsenceInternat)            /* current when found */     \
  X(t, Nombre, DonnerNombreAbsenceInternat)                                                   \
  X(t, DonnerIdent, DonnerNumeroAbsenceInternat)                 /* the ident, 0 when none */ \
  X(t, Courant, AbsenceInternatCourante, TArticleAbsenceInternat)                              \
  X(t, Parcourir, ParcourirAbsencesInternat)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_INTERNAT)

// ---- Changes through the orders ----
// Empty when the current base's file can keep boarding absence `a` as it stands; otherwise the
// message refusing it. A base kept in the layout before 10.0.0.0 saves one date per absence and
// none of its settlement, letter or SMS: such a record is refused, never accepted and cut at the
// save. The routines below show the message and send no order; the orders refuse it too.
std::string RefusAbsenceInternatDansBase(const TArticleAbsenceInternat& a);
// A new boarding absence of `eleve` (record number) over [debut, fin] with reason `motif`
// (record number, 0 none); current on success. The dates are not checked.
bool CreerAbsenceInternat(uint32_t eleve, TDateTime debut, TDateTime fin, uint32_t motif);
// The current record's dates, after the checks of rule 4.
bool EstDateDebutAbsenceInternatValide(TDateTime date);
bool EstDateFinAbsenceInternatValide(TDateTime date);
bool ModifierDateDebutAbsenceInternat(TDateTime date);
bool ModifierDateFinAbsenceInternat(TDateTime date);
// The current record's other fields (references as record numbers); each with a form on record
// `numero`, the position kept (false when there is no such record).
bool ModifierMotifAbsenceInternat(uint32_t motif);
bool ModifierLettreTypeAbsenceInternat(uint32_t lettreType);
bool ModifierSMSTypeAbsenceInternat(uint32_t smsType);
bool ModifierSelectionneAbsenceInternat(bool selectionne);
bool ModifierSMSSelectionneAbsenceInternat(bool selectionne);
bool ModifierReglementAbsenceInternat(bool reglement);
bool ModifierDateEcheanceAbsenceInternat(TDateTime echeance);
#define ALIAS_ABSENCE_INTERNAT_DE_NUMERO(X, t)                                                                   \
  X(t, SurReferenceAvec, ModifierMotifAbsenceInternatDeNumero, ModifierMotifAbsenceInternat, uint32_t)           \
  X(t, SurReferenceAvec, ModifierLettreTypeAbsenceInternatDeNumero, ModifierLettreTypeAbsenceInternat, uint32_t) \
  X(t, SurReferenceAvec, ModifierSMSTypeAbsenceInternatDeNumero, ModifierSMSTypeAbsenceInternat, uint32_t)       \
  X(t, SurReferenceAvec, ModifierSelectionneAbsenceInternatDeNumero, ModifierSelectionneAbsenceInternat, bool)   \
  X(t, SurReferenceAvec, ModifierSMSSelectionneAbsenceInternatDeNumero, ModifierSMSSelectionneAbsenceInternat,   \
    bool)                                                                                                        \
  X(t, SurReferenceAvec, ModifierReglementAbsenceInternatDeNumero, ModifierReglementAbsenceInternat, bool)       \
  X(t, SurReferenceAvec, ModifierDateEcheanceAbsenceInternatDeNumero, ModifierDateEcheanceAbsenceInternat,       \
    TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_INTERNAT_DE_NUMERO)
// Deletes the current record with its follow-ups: true when the deletion failed (rule 2).
bool SupprimerAbsenceInternat();
// Every boarding absence of `eleve` with its follow-ups (a student deleted or put in history, as
// the other attendance tables do: a record number the student table frees is taken again).
void SupprimerAbsencesInternatEleve(uint32_t eleve);

// ---- Searches and counts ----
// The boarding absence of `eleve` that covers `date` (the first whose end is not before it)
// becomes current; false (the current record kept) when none does.
bool RechercherAbsenceInternatEleveALaDate(uint32_t eleve, TDateTime date);
// The current student's boarding absences with start >= debut and end <= fin.
#define ALIAS_ABSENCE_INTERNAT_COMPTES(X, t)                                                            \
  X(t, Compter, CompterAbsencesInternatEleveEntreDates, int32_t, ParcourirAbsencesInternatEleveCourant, \
    EstAbsenceInternatEntreDates, TDateTime, TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_INTERNAT_COMPTES)
// The worked days (the base's weekday flags, no holiday) of record `numero`'s range; 0 when none.
int32_t CompterJoursAbsenceInternat(uint32_t numero);
// The mailing screens' criteria (dates, settlement, letter due) on the current record.
bool EstAbsenceInternatSelonCriteres(const TCriteresRetards& criteres);
void DonnerBornesDatesAbsencesInternat(TDateTime& premier, TDateTime& dernier);  // 2^63 and 0 when none

// ---- Texts ----
std::string DonnerNomEleveAbsenceInternat(uint32_t numero);  // "NOM Prénom", cut to 51
// "du dd/mm au dd/mm", or for one day "<short day name> dd/mm"; empty when no such record.
std::string DonnerTexteDatesAbsenceInternat(uint32_t numero);
// "Ident = n;Elève = ...;Heure début = ...;" of the current record.
std::string DonnerTexteIdentificationAbsenceInternat();

// ---- Walks (the position kept; each stops at the first step answering true, its answer) ----
bool ParcourirAbsencesInternatEleve(uint32_t eleve, const std::function<bool()>& traitement);  // by start
bool ParcourirAbsencesInternatEleveCourant(const std::function<bool()>& traitement);
// The current student's absences starting on `date`; nothing outside [F, F + 364).
bool ParcourirAbsencesInternatEleveALaDate(const std::function<bool()>& traitement, TDateTime date);
// Every boarding absence of each student of the current class over the dates, the student current.
bool ParcourirAbsencesInternatClasseEntreDates(const std::function<bool()>& traitement, TDateTime debut, TDateTime fin);
bool ParcourirAbsencesInternatEleveSelonCriteres(const TCriteresRetards& criteres, const std::function<bool()>& traitement);

// The boarding absences fitted to the worked days: a one-day absence on a day not worked is
// deleted; another's start moves forward and its end back to the nearest worked day (a range
// without a worked day keeps its dates, the date writers showing their message twice).
void AjusterAbsencesInternatJoursOuvres();

}  // namespace korvale
