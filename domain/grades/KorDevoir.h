#pragma once
// The assignments (".DEV", table code 47, name "DEVOIR", counter word 43, family 0x34): the
// tests and pieces of work grades are given for, each with its date, its main service, its
// coefficient and scale (fixed-point grade words, 256 = 1.00), its options and three statistics
// of its grades (average, mean gaps above and below it). The services and periods an assignment
// counts for are the assignment-service relations (KorRelationDevoirService.h).
//
// What is particular to the table:
// - Files older than 10.0.0 hold 80-byte records without the publication date: it is read as
//   the day of the creation moment (midnight). Indicators A and B live in memory only: 1 in a
//   new record; a record read as new (a base file's, a creation notice's) has A 1 and B 0, one
//   read over a record (a change notice, a mono-file's, into a cleared buffer) keeps what the
//   buffer held.
// - Key 6 (creation moment, service) identifies an assignment across bases: the teachers' file
//   merge matches on it (`ExisteDevoirCreeLe`).
// - Creations and full edits carry a 64-byte description then N 12-byte service items, N at
//   offset 44: a count whose items run past the block is refused and creates nothing. An item
//   whose service or main period the base does not hold creates no relation and is not reported
//   (the client sees one relation fewer, nothing else).
// - Field changes do not look at the locked flag; the coefficient change and the selection
//   changes skip an assignment that is not modifiable (`EstDevoirModifiable`).
// - What the grades (".NOE") and the teacher statistics (".RPM") do is asked through
//   `CrochetsDevoir()`; absent, the assignment has no grades and no statistics record.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleDevoir {
  int32_t Position;
  uint32_t Ident;
  uint32_t Service;  // ".SER": the main service
  double Date;
  uint16_t Coefficient;  // 256 = 1.00
  TTexteCourt<10> Code;
  int16_t Moyenne;  // grade word; -2 while no grade counts
  int16_t EcartDessus;
  int16_t EcartDessous;
  uint8_t Genre;  // 0 for every assignment made here; leads keys 2 and 3
  uint8_t Verrouille;
  uint8_t Facultatif;
  uint8_t Bonus;        // with Facultatif: counts as a bonus (1) or as a grade (0)
  uint8_t IndicateurA;  // memory only
  uint8_t IndicateurB;  // memory only
  uint8_t CopieFichierProfesseur;  // 1 in the copy written to a teacher's file
  TTexteCourt<20> Commentaire;
  uint16_t Bareme;  // 5120 = 20.00
  uint8_t RamenerSur20;
  uint8_t MarqueFichierProfesseur;  // made by a teacher's file merge, until the check pass
  double Creation;                  // the moment the server created it
  double DatePublication;
};
#pragma pack(pop)
static_assert(sizeof(TArticleDevoir) == 87 && offsetof(TArticleDevoir, Date) == 12 &&
              offsetof(TArticleDevoir, Moyenne) == 33 && offsetof(TArticleDevoir, Genre) == 39 &&
              offsetof(TArticleDevoir, Commentaire) == 46 && offsetof(TArticleDevoir, Bareme) == 67 &&
              offsetof(TArticleDevoir, Creation) == 71 && offsetof(TArticleDevoir, DatePublication) == 79);

// The options of a creation or a full edit (the 64-byte description of the requests).
struct TDescriptionDevoir {
  uint32_t Service = 0;  // record number
  double Date = 0;
  uint16_t Coefficient = 256;
  uint8_t Verrouille = 0, Facultatif = 0, Bonus = 0;
  std::string Commentaire;
  uint16_t Bareme = 5120;
  uint8_t RamenerSur20 = 0;
  double DatePublication = 0;
};
// One service item: record numbers, 0 for an ident the base does not hold.
struct TElementServiceDevoir {
  uint32_t Service = 0, Periode = 0, SecondePeriode = 0;
};

struct TCrochetsDevoir {
  // After an older base was converted: the check pass runs (absent: when the base carries its
  // conversion bit, OP_Conversion).
  TCrochetUnique<bool()> VerificationDemandee{
      "TCrochetsDevoir::VerificationDemandee",
      TRempliParRien{"absent, the check pass runs when the base carries its conversion bit"}};
  // The grade values of an assignment, for its statistics (absent: none).
  TCrochetUnique<std::vector<uint16_t>(uint32_t devoir)> NotesDuDevoir{"TCrochetsDevoir::NotesDuDevoir"};
  // Every grade of the assignment; those of the students of a class at the assignment's date;
  // the grades above a new scale lowered to it.
  TCrochetsDomaine<void(uint32_t devoir)> SupprimerNotes{"TCrochetsDevoir::SupprimerNotes"};
  TCrochetsDomaine<void(uint32_t devoir, uint32_t classe)> SupprimerNotesDeClasse{"TCrochetsDevoir::SupprimerNotesDeClasse"};
  TCrochetsDomaine<void(uint32_t devoir, uint16_t bareme)> PlafonnerNotes{"TCrochetsDevoir::PlafonnerNotes"};
  // A teacher's file replacing the assignment: its grades whose student's relation lies in no
  // period closed to grade entry.
  TCrochetsDomaine<void(uint32_t devoir)> SupprimerNotesHorsPeriodesCloses{"TCrochetsDevoir::SupprimerNotesHorsPeriodesCloses"};
  // The teacher statistics of the assignment's service: its contribution changed from
  // (average, gaps) `avant` to `apres` with coefficients `coefAvant` and `coefApres`.
  TCrochetsDomaine<void(uint32_t devoir, const int16_t avant[3], const int16_t apres[3], uint16_t coefAvant,
                        uint16_t coefApres)>
      ModifierResultats{"TCrochetsDevoir::ModifierResultats"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsDevoir, CrochetsDevoir)

// Registers the table and the assignment-service relation (start-up; services and periods
// first).
void InitialiserDevoir();
#define ALIAS_DEVOIR(X, t)                                                             \
  X(t, Table, TableDevoir, InitialiserDevoir)                                          \
  X(t, DonnerReference, DonnerReferenceDevoir)                                         \
  X(t, Modifier, ModifierVerrouillageDevoir, Verrouille, uint8_t)         /* 0x0205 */ \
  X(t, Modifier, ModifierRamenerSur20Devoir, RamenerSur20, uint8_t)       /* 0x020F */ \
  X(t, Modifier, ModifierDatePublicationDevoir, DatePublication, double)  /* 0x0211 */ \
  X(t, Supprimer, SupprimerDevoir)                                        /* 0x0300: its relations go, its grades stay; false (a walk step) */ \
  X(t, SupprimerTous, SupprimerTousDevoirs, SupprimerDevoirEtNotes)       /* 0x0302 */ \
  X(t, Parcourir, ParcourirDevoirs)                                                    \
  X(t, Courant, DevoirCourant, TArticleDevoir)                                         \
  X(t, ModifierArticle, ModifierDevoir, TArticleDevoir)  /* 0x0200 */
KORVALE_DECLARER_ALIAS(ALIAS_DEVOIR)
void InitialiserArticleDevoir(TArticleDevoir& article);

// ---- Creation ----
// 0x80340101: false (nothing created) when the main service does not exist.
bool CreerDevoir(const TDescriptionDevoir& description);
// 0x80340100: the assignment, then one relation per item whose service and main period exist.
bool CreerDevoirAvecServices(const TDescriptionDevoir& description, const std::vector<TElementServiceDevoir>& items);

// ---- Changes of the current assignment ----
bool ModifierServiceDevoir(uint32_t service);        // 0x0201
// 0x0202: a date after the publication date moves the publication date with it.
bool ModifierDateDevoir(double date);
// 0x0203: false when not modifiable or unchanged; the statistics record follows.
bool ModifierCoefficientDevoir(uint16_t coefficient);
// 0x0206 / 0x0207: written without a notice.
bool ModifierIndicateurADevoir(uint8_t valeur);
bool ModifierIndicateurBDevoir(uint8_t valeur);
bool CalculerStatistiquesDevoir();  // 0x0208
// The statistics of assignment `devoir` (nothing for 0), the position kept; of every assignment.
void RecalculerStatistiquesDevoir(uint32_t devoir);
void RecalculerStatistiquesTousDevoirs();
// 0x0209: options, coefficient, date, scale, publication date, then the periods of the
// relations the items name (items without a relation are ignored), then the statistics.
bool ModifierDescriptionDevoir(const TDescriptionDevoir& description, const std::vector<TElementServiceDevoir>& items);
// The services and periods of the assignment become the lines': the relations of services not
// listed go with the grades of their class's students, listed ones are created or take the
// lines' periods. Lines without service or period are skipped; when none is left the assignment
// keeps its services (it is never left without one). The table positions are kept.
void AffecterClassesDevoir(uint32_t devoir, const std::vector<TElementServiceDevoir>& lignes);
bool ModifierFacultatifDevoir(uint8_t facultatif, uint8_t bonus);  // 0x020C
// 0x020E: grades above the new scale lowered to it; 20.00 clears "bring back to 20".
bool ModifierBaremeDevoir(uint16_t bareme);

// ---- Selections (record-number lists; they keep what the answer reports) ----
void ModifierVerrouillageDevoirs(TListeNumeros& liste, uint8_t valeur);          // 0x020A
void ModifierPeriodeDevoirs(TListeNumeros& liste, uint8_t premiere, uint32_t periode);  // 0x020B
void ModifierFacultatifDevoirs(TListeNumeros& liste, uint8_t facultatif, uint8_t bonus);  // 0x020D
// 0x0303: the list keeps the assignments NOT deleted (not modifiable, or gone).
void SupprimerDevoirs(TListeNumeros& liste);

// ---- Deletions ----
bool SupprimerDevoirEtNotes();   // 0x0301: relations with their class's grades, then every grade
// The assignment's results taken out of the statistics of its first live service, or put into
// them (`ModifierResultats` from its results to none, or back): around a step that changes which
// service is its first, or before it goes.
void RetirerResultatsDevoirDesStatistiques(uint32_t devoir);
void RendreResultatsDevoirAuxStatistiques(uint32_t devoir);

// ---- Queries and walks ----
bool ExisteDevoirCreeLe(double creation);
bool ParcourirDevoirsDeClasse(uint32_t classe, bool avecGroupes, const std::function<bool()>& traitement);
bool ParcourirDevoirsDeGroupe(uint32_t groupe, const std::function<bool()>& traitement);
bool ParcourirDevoirsDeProfesseur(uint32_t professeur, const std::function<bool()>& traitement);
uint32_t CompterDevoirsDeProfesseur(uint32_t professeur);
double DonnerDateDernierDevoirDeClasse(uint32_t classe, double limite);
double DonnerDateDernierDevoirDeGroupe(uint32_t groupe, double limite);
double DonnerDatePremierDevoir();  // 2^63 when there is none
double DonnerDateDernierDevoir();  // 0 when there is none

// The check pass: an assignment without a valid relation goes with its grades; one whose main
// service is gone takes its first relation's; its main service (or each service grouped under
// it) gets a relation with the first period of its class's division when it has none.
void VerifierDevoirs();
// The check pass when the base is loaded in repair mode (`CrochetsService().ReparationDemandee`,
// absent: the open operation's repair option, OP_Reparation); after a conversion
// (`VerificationDemandee`, absent: the base's conversion bit).
void VerifierDevoirsEnReparation();
void VerifierDevoirsSiDemande();

}  // namespace korvale
