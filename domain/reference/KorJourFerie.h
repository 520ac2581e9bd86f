#pragma once
// The holidays (".JFE", table code 57, family 0x3E, counter word 57): the school's holidays
// and vacation periods, each from a start date to an end date, both included, with a label.
// Every count of school days asks `EstJourFerie` whether a date is a holiday.
//
// Invariants: no two periods start on the same day and no two end on the same day (keys 2 and
// 3 are unique): a creation or a change that would break this writes nothing. A new base holds
// no holiday. Dates are whole days (day numbers), compared as the doubles they are.
//
// The operations are the engine's (TableDomaine.h): each change in its request's processing
// bracket and the modification bracket, written and announced in the same call. The queries
// keep the table's current record unless they say they move it. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleJourFerie {
  int32_t Position;
  uint32_t Ident;
  double Debut;  // first day of the period
  double Fin;    // last day of the period
  TTexteCourt<80> Libelle;
  uint8_t Remplissage[7];
};
#pragma pack(pop)
static_assert(sizeof(TArticleJourFerie) == 112 && offsetof(TArticleJourFerie, Libelle) == 24);

// Registers the table and its requests (start-up).
void InitialiserJourFerie();
TTableDomaine& TableJourFerie();

// The label a new period gets: the All Saints' holidays text for a period from October (or 1
// November) to November, the Christmas text for one from December (25th at the latest) to the
// 25th of December or later or to the 25th of January at the latest; otherwise `libelle` is
// left as it is.
void DonnerLibelleJourFerieParDefaut(std::string& libelle, TDateTime debut, TDateTime fin);

// ---- Operations (0x803Eyyyy) ----
// The period [debut, fin] with its default label; answered with the success and the ident.
bool CreerJourFerie(TDateTime debut, TDateTime fin);                 // 0x803E0100
// The fields of the current holiday, as requests 0x0201 to 0x0203.
#define ALIAS_JOUR_FERIE(X, t)                                                                               \
  X(t, ModifierDeIdent, ModifierDebutJourFerie, Debut, TDateTime)  /* by ident */                               \
  X(t, ModifierDeIdent, ModifierFinJourFerie, Fin, TDateTime)  /* by ident */                                   \
  X(t, SurIdentAvec, ModifierLibelleJourFerie, ModifierLibelleJourFerieCourant, std::string_view)  /* by ident */ \
  X(t, Supprimer, SupprimerJourFerieCourant)                                  /* 0x803E0300, always false */ \
  X(t, SupprimerDeIdent, SupprimerJourFerie)                                                                 \
  X(t, RechercherParIdent, PositionnerJourFerieSurNumero)                                                    \
  X(t, Parcourir, ParcourirJoursFeries)                                                                      \
  X(t, Modifier, ModifierDebutJourFerieCourant, Debut, TDateTime)                                            \
  X(t, Modifier, ModifierFinJourFerieCourant, Fin, TDateTime)                                                \
  X(t, Modifier, ModifierLibelleJourFerieCourant, Libelle, std::string_view)                                 \
  X(t, SurIdentArticle, ModifierJourFerie, ModifierJourFerieCourant, TArticleJourFerie)                       \
  X(t, ModifierArticle, ModifierJourFerieCourant, TArticleJourFerie)          /* 0x803E0200 */ \
  X(t, Courant, JourFerieCourant, TArticleJourFerie)
KORVALE_DECLARER_ALIAS(ALIAS_JOUR_FERIE)
// By record number (position kept; false when absent).
bool ModifierJourFerieDeReference(uint32_t numero, const TArticleJourFerie& article);

void SupprimerTousJoursFeries();
// Merges each period that starts the day after the previous one (in end order) ends into it;
// the merged period takes the later one's label when that label is not empty.
void FusionnerJoursFeriesContigus();
// Marks the single day `date` as a holiday: extends the period that starts the next day or ends
// the day before, or creates a one-day period when the day lies in the school year (after its
// first day, up to its last); then merges contiguous periods. False when the day was already a
// holiday or lies outside the school year.
bool AjouterJourFerie(TDateTime date);
// Deletes the periods outside the school year and trims the others to it.
void AjusterJoursFeriesAnneeScolaire();

// ---- Queries ----
// Moves to the first period (in end order) holding the date-time (start <= date <= end, the
// time of day counted); false when none.
bool PositionnerJourFerieSurDate(TDateTime date);
// Whether the whole day of `date` lies within a period (position kept).
bool EstJourFerie(TDateTime date);

}  // namespace korvale
