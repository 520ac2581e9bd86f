#pragma once
// The absences (".ABE", table code 63, request family 0x41, counter word 61): every absence of
// every student, over places of the school year (place = days since the year's first date x
// places per day + slot of the day), from its start place to its end place, both included; an
// end place of 0xFFFFFFFF is an absence still open.
//
// Invariants and rules:
//   1. A student never has two absences starting at the same place (key 2, student then start
//      place, unique): a file holding two stops the load.
//   2. Files before version 9.0 hold 64-byte records without teacher, second letter type and
//      second selection (read as 0); every save writes the 72-byte layout.
//   3. The blank record is all zeros but `HE`, 1.
//   4. A selective read (netbase/files/IndicateursChargement.h) drops the records that name no
//      student; a teachers' file brings no absence (its records are read past).
//   5. Deleting a student deletes its absences (`DonneesEleveSupprimees`), each through the full
//      deletion of `CrochetsAbsence().SupprimerAbsence` when installed.
//   6. An import deletes the student's absences that the imported one overlaps before creating
//      it, and records the ".ABE" translation; an imported reason without ".MOS" translation
//      gives an absence without reason.
// The requests of family 0x41 and the computations on absences belong to the absence
// operations; until they are built the engine's common codes serve the family. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

struct TImportateurAutreBase;

#pragma pack(push, 1)
struct TArticleAbsence {
  int32_t Position;
  uint32_t Ident;
  uint32_t PlaceDebut;
  uint32_t PlaceFin;      // PLACE_ABSENCE_OUVERTE while open
  uint32_t Eleve;         // record number in ".ELE"
  uint32_t Motif;         // record number in ".MOS", 0 = no reason
  int32_t DemiJournees;   // report-card half-days, in hundredths
  uint8_t Sante;
  uint8_t Recevable;
  uint8_t HE;
  uint8_t Reglee;
  uint32_t LettreType;    // record number in ".LTY", 0 = none
  uint32_t LettreType2;
  double Echeance;        // letter due date; 0 none, 1.0 at once
  uint8_t Selection;
  uint8_t Selection2;
  uint32_t SMSType;       // record number in ".STY", 0 = none
  uint8_t SelectionSMS;
  TTexteCourt<8> MarqueImport;
  uint32_t Professeur;    // record number in ".PRO", 0 = the administration
};
#pragma pack(pop)
static_assert(sizeof(TArticleAbsence) == 68 && offsetof(TArticleAbsence, Echeance) == 40 &&
              offsetof(TArticleAbsence, MarqueImport) == 55 && offsetof(TArticleAbsence, Professeur) == 64);

inline constexpr uint32_t PLACE_ABSENCE_OUVERTE = 0xFFFFFFFFu;
inline constexpr uint32_t TAILLE_FICHIER_ABSENCE = 72;

// What the absence operations lend the table until they are built beside it.
struct TCrochetsAbsence {
  // The report-card half-days (hundredths) of the current absence; absent: the stored value stays.
  TCrochetUnique<int32_t()> DemiJourneesBulletin{"TCrochetsAbsence::DemiJourneesBulletin"};
  // The full deletion of the current absence (what hangs on it goes too); absent: the table's.
  TCrochetUnique<void()> SupprimerAbsence{"TCrochetsAbsence::SupprimerAbsence"};
};
TCrochetsAbsence& CrochetsAbsence();

void InitialiserAbsence();
TTableDomaine& TableAbsence();
TArticleAbsence& AbsenceCourante();

void InitialiserArticleAbsence(TArticleAbsence& article);
bool RechercherAbsence(uint32_t ident);
uint32_t DonnerNombreAbsences();
uint32_t DonnerNumeroAbsence(uint32_t numero);     // the ident, 0 when none
uint32_t DonnerReferenceAbsence(uint32_t ident);   // the record number, 0 when none
bool LireAbsence(uint32_t numero);                 // true when that absence exists

// The report-card half-days of the current absence (its one-field change 0x80410203).
bool ModifierDemiJourneesAbsence(int32_t demiJournees);
// Creates `article` as it stands (its position and ident are given here); current on success.
bool CreerAbsenceDepuisArticle(const TArticleAbsence& article);
// Deletes the current absence (through the full deletion when installed); always false.
bool SupprimerAbsenceCourante();
// The absences of student `eleve`, in start-place order.
std::vector<uint32_t> AbsencesDeEleve(uint32_t eleve);
// Every absence in ident order, current in turn; stops at the first true.
bool ParcourirAbsences(const std::function<bool()>& traitement);

// An absence of another base (`autre`, its identifier `identifiant`): see rule 6.
void ImporterAbsence(const TArticleAbsence& autre, uint32_t identifiant, TImportateurAutreBase& importateur);

}  // namespace korvale
