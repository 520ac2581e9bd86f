#pragma once
// The sanctions (".SAN", table code 128, counter word 128, family 0x8E): what was decided against
// a student (a nature of ".NAS", a dossier subject, the decision's date and author), its period of
// application (first and last day, a duration in days, weeks or months and the half-day a
// half-day sanction falls on), a comment and the letter and SMS types that inform the family.
//
// Invariants:
//   1. A sanction created with a nature takes the nature's letter and SMS types.
//   2. A permanent exclusion (nature kind 3) starting on or after the first day S of the school
//      year ends on S + 363 and sets the student's leaving date to its start; one without start
//      ends nowhere and clears the leaving date; one starting before S changes neither.
//   3. A new start moves an earlier (or missing) end to it; no start means no end.
//   4. A sanction goes with its dossier elements (and a dossier opened for it alone).
// Keys: 1 ident, 2 file position, 3 student then decision date, 4 student then nature. Files
// before 9.0 held 320-byte records, their duration in a record of ".DSA" (read before the
// sanctions; none found: 0 days).
// A teachers' file brings none. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

enum TGenreDureeSanction : uint8_t { GDS_Jours = 0, GDS_Semaines = 1, GDS_Mois = 2 };

#pragma pack(push, 1)
struct TArticleSanction {
  int32_t Position;
  uint32_t Ident;
  double DateSanction;
  uint32_t NumeroObjetDossier;    // ".ODO", 0: none
  uint32_t NumeroNatureSanction;  // ".NAS", 0: none
  uint32_t NumeroEleve;           // ".ELE", 0 once depersonalised
  uint32_t NumeroAgent;           // ".AGE", 0: none
  double DateDebut;               // 0: none
  double DateFin;                 // last day, included; 0: none
  TTexteCourt<255> Commentaire;
  float DureeSanction;            // in the unit of GenreDureeSanction
  uint8_t GenreDureeSanction;
  uint8_t DemiJourneeDebut;       // 0 morning, 1 afternoon
  uint8_t Libre310[2];
  uint32_t NumeroLettreType;      // ".LTY", 0: none
  uint32_t NumeroSMSType;         // ".STY", 0: none
  uint8_t CourrierEnvoye;
  uint8_t SMSEnvoye;
  uint8_t Libre322[6];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSanction) == 328 && offsetof(TArticleSanction, Commentaire) == 48 &&
              offsetof(TArticleSanction, DureeSanction) == 304 && offsetof(TArticleSanction, NumeroLettreType) == 312 &&
              offsetof(TArticleSanction, CourrierEnvoye) == 320);

// The sanction durations of files before 9.0 (class table ".DSA", "DUREESANCTION", class
// TNetDureeSanction): a base of such a file holds them so that its sanctions read their
// durations; a newer base has no such table.
#pragma pack(push, 1)
struct TArticleDureeSanction {
  int32_t Position;
  uint32_t Ident;
  int32_t NombreJours;  // the duration, in the unit of its kind
  int32_t Genre;        // TGenreDureeSanction
  int32_t Autre;        // carried as it stands
};
#pragma pack(pop)
static_assert(sizeof(TArticleDureeSanction) == 20);
#define ALIAS_DUREE_SANCTION(X, t)                     \
  X(t, Table, TableDureeSanction, InitialiserSanction)
KORVALE_DECLARER_ALIAS(ALIAS_DUREE_SANCTION)

void InitialiserSanction();
#define ALIAS_SANCTION(X, t)                                                            \
  X(t, Table, TableSanction, InitialiserSanction)                                       \
  X(t, RechercherParIdent, RechercherSanction)                                          \
  X(t, RechercherParPosition, RechercherSanctionParPosition)                            \
  X(t, DonnerReference, DonnerReferenceSanction)                       /* 0 for none */ \
  X(t, DonnerIdent, DonnerNumeroSanction)                              /* 0 for none */ \
  X(t, Nombre, DonnerNombreSanction)                                                    \
  X(t, Supprimer, SupprimerSanctionSansElements)                       /* 0x808E0303 */ \
  X(t, SupprimerTous, SupprimerToutesLesSanctions, SupprimerSanction)  /* 0x808E0301 */ \
  X(t, Parcourir, ParcourirSanctions)                                                   \
  X(t, Courant, SanctionCourante, TArticleSanction)
KORVALE_DECLARER_ALIAS(ALIAS_SANCTION)

void InitialiserArticleSanction(TArticleSanction& article);  // cleared
bool EstSanction(uint32_t sanction);

// ---- Server-side writers (each in its code's brackets) ----
// 0x808E0100: the nature's letter and SMS types replace the record's; answered with the success
// and the new ident.
bool CreerSanction(const TArticleSanction& article);
bool ModifierDateDebutSanction(double date);                 // 0x808E0206, the current sanction
bool ModifierObjetDossierSanction(uint32_t objet);           // 0x808E0211, 0: none
void MettreAJourExclusionDefinitive();                       // the current sanction
bool SupprimerSanction();                                    // 0x808E0300, with its dossier elements
bool SupprimerSanctionParReference(uint32_t sanction);       // false when none
void SupprimerSanctionsTableau(const std::vector<uint32_t>& sanctions);  // without their elements
void SupprimerSanctionsEleveCourant();
// Sets the duration (resetting the starting half-day to 0), its kind or the starting half-day of
// the sanction of `ident`; false when none or the write fails.
bool ModifierDureeSanction(uint32_t ident, float duree, uint8_t genre);
bool ModifierGenreDureeSanction(uint32_t ident, uint8_t genre);
bool ModifierDemiJourneeDebutSanction(uint32_t ident, uint8_t demiJournee);
// The SMS-sent mark of the sanction of record number `sanction` (0x808E020C); false when none.
bool ModifierEtatSMSEnvoyeSanction(uint32_t sanction, bool envoye);
// The same mark on each listed sanction (those that are gone are skipped); false when one failed.
bool ModifierEtatSMSEnvoyeTableauSanctions(const std::vector<uint32_t>& sanctions, bool envoye);

// The values the entry panel changes on the sanction of record number `sanction`; each false when
// there is none or the write is refused. The decision's date and the end are whole days; an end
// before the start, or an end without start, is refused; a new start moves the end as
// `ModifierDateDebutSanction` does; the decider is a staff member (0: none).
bool ModifierDateSanctionDeReference(uint32_t sanction, double date);            // 0x808E0204
bool ModifierAgentSanctionDeReference(uint32_t sanction, uint32_t agent);        // 0x808E0205
bool ModifierDateDebutSanctionDeReference(uint32_t sanction, double date);       // 0x808E0206
bool ModifierDateFinSanctionDeReference(uint32_t sanction, double date);         // 0x808E0207
bool ModifierCommentaireSanctionDeReference(uint32_t sanction, const std::string& texte);  // 0x808E0209
// The letter or SMS template (a record of ".LTY" / ".STY", 0: none).
bool ModifierLettreTypeSanctionDeReference(uint32_t sanction, uint32_t lettreType);  // 0x808E020E
bool ModifierSMSTypeSanctionDeReference(uint32_t sanction, uint32_t smsType);        // 0x808E0212

// ---- Depersonalisation: a sanction with a student, dated, and more than 364 days old ----
bool EstSanctionADepersonnaliser(const TArticleSanction& sanction);
bool DepersonnaliserSanction();  // the current one: its dossier elements go, then its student
// Asks, then depersonalises the sanctions to depersonalise; their number (0 when refused).
uint32_t ProposerDepersonnalisationSanctions();

// ---- Walks (each sanction current in turn, the position restored) ----
bool ParcourirSanctionsEleveCourant(const std::function<bool()>& traitement);  // by date
bool ParcourirSanctionsObjetDossier(uint32_t objet, const std::function<bool()>& traitement);
bool ParcourirSanctionsNature(uint32_t nature, const std::function<bool()>& traitement);
uint32_t CompterSanctionsEleveCourant();
#define ALIAS_SANCTION_COMPTES(X, t)                                                                              \
  X(t, Compter, CompterSanctionsEleveEntreDates, uint32_t, ParcourirSanctionsEleveCourant, EstSanctionEntreDates, \
    TDateTime, TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_SANCTION_COMPTES)
// The sanctions decided within [debut, fin] of the students of the current class over that span.
uint32_t CompterSanctionsClasseEntreDates(TDateTime debut, TDateTime fin);
// The earliest and latest decision dates (2^63 and 0 without sanctions).
std::pair<TDateTime, TDateTime> DonnerDatesExtremesSanctions();
// The listed sanctions that have no SMS type.
std::vector<uint32_t> DonnerSanctionsSansSMSType(const std::vector<uint32_t>& sanctions);

// ---- Texts and measures of the current sanction ----
double DonnerDureeSanctionEnJours();  // weeks of 7 days, months of 30
std::string DonnerTexteDureeSanction();
std::string DonnerLibelleGenreDureeSanction(uint8_t genre);
std::string DonnerTexteDateSanction(const TArticleSanction& sanction);
std::string DonnerTextePeriodeSanction(const TArticleSanction& sanction);
std::string DonnerCommentaireSanction(bool sansSautsDeLigne);
// The current sanction in a summary line: nothing for a warning, a reprimand or no nature; "from"
// and its start (dd/mm) for a permanent exclusion that starts; otherwise its period.
std::string DonnerTexteRecapitulatifSanction();
// The names of what a sanction names (empty for none).
std::string DonnerNomObjetDossierSanction(const TArticleSanction& sanction);
std::string DonnerNomNatureSanction(const TArticleSanction& sanction);
std::string DonnerNomAgentSanction(const TArticleSanction& sanction);

// The current student is under a sanction of nature kind `genre` on `date`; `demiJournees` is
// the set of half-days asked (bit 0 morning, bit 1 afternoon; 3 the whole day).
bool EstEleveSanctionneADate(uint8_t genre, uint8_t demiJournees, TDateTime date);
// The current student is excluded (temporarily or for good) on a day from the date of the lower
// annual place to that of the higher, for the half-day of place `a`.
bool EstEleveExcluEntrePlaces(int32_t a, int32_t b);

}  // namespace korvale
