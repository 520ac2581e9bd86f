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
//   7. A creation needs an existing student and an existing reason (or none), and a start place
//      the student's other absences do not start at; it copies the reason's flags, letter and
//      SMS types (the base's defaults without reason; no SMS type for a student without
//      guardian) and, asked with -1, computes its report-card half-days.
//   8. Letter and SMS types are references to tables that other units serve: while none is
//      registered, the engine keeps them as idents, and so do the changes here.
//   9. Requests 0x80410211 and 0x80410215 carry a letter type and a reason as record numbers
//      (as the clients send them); a number that designates no record refuses the request.
//  10. Merging: an absence that continues the student's previous one of the same reason (the
//      next place, or across days and half-days that are not worked) is absorbed by it.
//  11. The first-week shift retries the rewrites a start-place collision refused while a round
//      still moves one; the absences still colliding then stay where they were and are traced.
//  12. Under a `DISP` reason the report-card half-days are 0 whatever writes them; an absence
//      that leaves such a reason counts again.
// The computations (half-days, courses missed, totals, filters, texts) are KorAbsenceCalculs;
// the adjustments to the calendar, the grid and the first week, the after-load pass and the
// take-over of imported absences are KorAbsenceCalendrier. Main thread only.
//
// ---- Notes: Absences and their operations ----
// - The table (KorAbsence) holds the family 0x41's rows beside its description; the one-byte flags
//   and their list forms are the description's field changes (`RequetesChamps`, the value of a list
//   form in the parameter). The computations are KorAbsenceCalculs, the adjustments to the
//   calendar, the grid, the first week and the loads KorAbsenceCalendrier.
// - `InitialiserOperationsAbsence` (the domain's start-up entry "KorAbsence") installs the table's
//   two hooks (`TCrochetsAbsence::DemiJourneesBulletin` for the reasons' `DISP`, the full deletion),
//   the calendar and parameter hooks (`DecalerDonnees`, `AjusterDonnees`, `PlageDates`,
//   `AbsenceOuverteModifiee`) and the after-read and control steps. `InitialiserAbsence` alone
//   registers the table, so a test of the table sees the hooks absent.
// - What later tables do to an absence (follow-ups, dossier elements, meal absences, the last
//   lateness, the dated form after a load) is a member of `TCrochetsAbsence`; absent, nothing.
// - The base's absence parameters by name: report-card half-days raw `DemiJourneesBrutes`, an
//   admissible reason settles `ReglementAbsenceAuto`, half-days on courses only
//   `OptionCalculDemiJournee`, open absences `AutoriserAbsenceOuverte`; the default letter and SMS
//   types of an absence without reason are the first and third of `ModelesCourriersEtSMS` (the
//   lateness ones the second and fourth).
// - "Now" is the calendar's wall clock (`MaintenantCalendrier`), which tests set.
// - Letter and SMS types are taken as the engine keeps references to a table no unit serves yet: an
//   ident stands for itself, and a record number is checked only once the table is registered.
// - `LireAbsence` tells whether an absence exists (position kept); `PositionnerAbsence` makes it
//   current.
// - Choices where the description leaves room: the settings flag of `CreerAbsence` also governs the
//   defaults of an absence without reason (an import keeps what it brings); an open absence is
//   bounded by the year's last place, not by now, when the calendar moves its start; the first-week
//   shift deletes an absence that would end before place 0 and stops retrying after a round that
//   moves none (the rest stay and are traced); a filter's threshold on computed or report-card
//   half-days compares whole half-days.
// - A `DISP` reason keeps its absences at 0 whatever writes them (closing, reopening, an open end,
//   the list recomputation), and an absence that leaves a `DISP` reason counts again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ListeNumeros.h"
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

// The operations' hooks: the two the table's own steps use (installed by
// `InitialiserOperationsAbsence`), and what the tables built later (follow-ups, dossier
// elements, meal absences, lateness, dated absences) fill; absent, each does nothing or answers
// none.
struct TCrochetsAbsence {
  // The report-card half-days (hundredths) of the current absence; absent: the stored value stays.
  TCrochetUnique<int32_t()> DemiJourneesBulletin{"TCrochetsAbsence::DemiJourneesBulletin"};
  // The full deletion of the current absence (what hangs on it goes too); absent: the table's.
  TCrochetUnique<void()> SupprimerAbsence{"TCrochetsAbsence::SupprimerAbsence"};
  // Follow-ups: the empty follow-up of a new absence, those of a deleted one, those that a merge
  // moves from one absence to another, and the number of letter types they record.
  TCrochetUnique<void(uint32_t absence)> CreerSuivi{"TCrochetsAbsence::CreerSuivi"};
  TCrochetUnique<void(uint32_t absence)> SupprimerSuivis{"TCrochetsAbsence::SupprimerSuivis"};
  TCrochetUnique<void(uint32_t de, uint32_t vers)> DeplacerSuivis{"TCrochetsAbsence::DeplacerSuivis"};
  TCrochetUnique<int32_t(uint32_t absence)> CompterLettresSuivis{"TCrochetsAbsence::CompterLettresSuivis"};
  TCrochetUnique<bool(uint32_t absence)> ASuiviRepondu{"TCrochetsAbsence::ASuiviRepondu"};
  // The follow-ups of an absence set aside before it goes (an opaque token), and re-created on
  // the absence that takes its place.
  TCrochetUnique<uint32_t(uint32_t absence)> MettreSuivisDeCote{"TCrochetsAbsence::MettreSuivisDeCote"};
  TCrochetUnique<void(uint32_t jeton, uint32_t absence)> RecreerSuivis{"TCrochetsAbsence::RecreerSuivis"};
  // The dossier elements that file an absence go with it.
  TCrochetUnique<void(uint32_t absence)> SupprimerElementsDossier{"TCrochetsAbsence::SupprimerElementsDossier"};
  // The student's meal absences take the current absence's places (`ajout`) or drop them.
  TCrochetUnique<void(bool ajout)> MettreAJourAbsencesRepas{"TCrochetsAbsence::MettreAJourAbsencesRepas"};
  // The place of the student's last lateness; absent or none: -1.
  TCrochetUnique<int64_t(uint32_t eleve)> PlaceDernierRetardEleve{"TCrochetsAbsence::PlaceDernierRetardEleve"};
  // After a load, a base kept by date moves its absences and lateness into the dated table.
  TCrochetUnique<void()> ConvertirEnDates{"TCrochetsAbsence::ConvertirEnDates"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsAbsence, CrochetsAbsence)

void InitialiserAbsence();
#define ALIAS_ABSENCE(X, t)                                                                                 \
  X(t, Table, TableAbsence, InitialiserAbsence)                                                             \
  X(t, Courant, AbsenceCourante, TArticleAbsence)                                                           \
  X(t, RechercherParIdent, RechercherAbsence)                                                               \
  X(t, Nombre, DonnerNombreAbsences)                                                                        \
  X(t, DonnerIdent, DonnerNumeroAbsence)                                       /* the ident, 0 when none */ \
  X(t, DonnerReference, DonnerReferenceAbsence)                                /* the record number, 0 when none */ \
  X(t, Modifier, ModifierSanteAbsence, Sante, uint8_t)                         /* 0x80410204 */             \
  X(t, Modifier, ModifierRecevableAbsence, Recevable, uint8_t)                 /* 0x80410205 */             \
  X(t, Modifier, ModifierHEAbsence, HE, uint8_t)                               /* 0x80410206 */             \
  X(t, Modifier, ModifierRegleeAbsence, Reglee, uint8_t)                       /* 0x80410207 */             \
  X(t, Modifier, ModifierEcheanceCourrierAbsence, Echeance, TDateTime)         /* 0x8041020D */             \
  X(t, Modifier, ModifierSelectionCourrierAbsence, Selection, uint8_t)         /* 0x8041020F */             \
  X(t, Modifier, ModifierSelectionSMSAbsence, SelectionSMS, uint8_t)           /* 0x80410216 */             \
  X(t, Modifier, ModifierSelectionSecondCourrierAbsence, Selection2, uint8_t)  /* 0x8041021C */             \
  X(t, SurReference, SupprimerAbsenceNumero, SupprimerAbsence)                 /* true when it existed; position kept */ \
  X(t, NumerosPar, AbsencesDeEleve, CLE_ELEVE_DEBUT, Eleve, uint32_t)  /* The absences of student `eleve`, in start-place order. */ \
  X(t, Positionner, PositionnerAbsence)                                        /* that absence becomes current; false when none */ \
  X(t, ParcourirParCle, ParcourirAbsences, 1)                                  /* Every absence in ident order, current in turn; stops at the first true. */ \
  X(t, SupprimerListe, SupprimerListeAbsences, SupprimerAbsenceNumero)         /* Deletes the listed absences; the list keeps the record numbers that named none (0x80410301). */ \
  X(t, Creer, CreerAbsenceDepuisArticle, TArticleAbsence)                      /* Creates `article` as it stands (its position and ident are given here); current on success. */ \
  X(t, Existe, LireAbsence)                                                    /* true when that absence exists */ \
  X(t, SupprimerDe, SupprimerAbsencesEleve, AbsencesDeEleve, SupprimerAbsenceCourante)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE)

void InitialiserArticleAbsence(TArticleAbsence& article);

// The report-card half-days of the current absence (its one-field change 0x80410203).
bool ModifierDemiJourneesAbsence(int32_t demiJournees);
// Deletes the current absence (through the full deletion when installed); always false.
bool SupprimerAbsenceCourante();

// An absence of another base (`autre`, its identifier `identifiant`): see rule 6.
void ImporterAbsence(const TArticleAbsence& autre, uint32_t identifiant, TImportateurAutreBase& importateur);

// ---- Operations (the current absence unless said; each in its request code's brackets) ----
// Installs the operations' hooks and steps (after-load pass, calendar, parameters).
void InitialiserOperationsAbsence();
// 0x80410100: `article` created with a new ident (see rule 7); `reglages`: take the reason's
// settings (0 keeps the record's letter, SMS and flags as they stand). Current on success.
bool CreerAbsence(const TArticleAbsence& article, bool reglages);
bool CreerAbsenceEleve(uint32_t eleve, uint32_t debut, uint32_t fin, uint32_t motif, uint32_t professeur);
bool ModifierAbsence(const TArticleAbsence& article);  // 0x80410200
bool ModifierFinAbsence(uint32_t fin);                 // 0x80410201, the half-days follow
bool ModifierMotifDeAbsence(uint32_t motif, bool fusionner);  // 0x80410202
bool ModifierDemiJourneesBulletinAbsence(int32_t demiJournees);  // 0x80410203
bool ModifierLettreTypeAbsence(uint32_t lettreType);             // 0x8041020B, a record number
bool ModifierCourrierAbsence(uint32_t lettreType, TDateTime echeance, uint8_t selection);  // 0x80410211
bool ModifierSMSTypeAbsence(uint32_t smsType);                   // 0x80410212
bool ModifierDebutAbsence(uint32_t debut);                       // 0x80410214
bool ModifierSecondeLettreTypeAbsence(uint32_t lettreType);      // 0x8041021A
// The list forms: each listed absence that exists and takes the change stays in `liste`.
void ModifierMotifListeAbsences(TListeNumeros& liste, uint32_t motif);  // 0x80410215, merging
void RecalculerDemiJourneesListeAbsences(TListeNumeros& liste, bool brutes);  // 0x80410219
// Closes the current open absence at `place` (0: its effective end), after the question when
// `demander` (headless: not shown, so not closed).
bool FermerAbsence(uint32_t place, bool demander);
// Reopens the current absence when allowed: open absences allowed (and the connected
// teacher's profile), now within the school year, no later lateness nor absence of the student,
// now not before its start; `signaler` shows why not, `demander` asks first.
bool RouvrirAbsence(bool signaler, bool demander);
// 0x80410300 / 0x80410302: the current absence and what hangs on it; always false (a walk
// step). `SupprimerAbsenceSansRetard` leaves the meal absences as they are.
bool SupprimerAbsence();
bool SupprimerAbsenceSansRetard();
void SupprimerAbsencesEleveCourant();
// The student's absences that continue each other (`EstAbsenceContigue`) become one.
void FusionnerAbsencesEleve(uint32_t eleve);
// The current absence continues `precedente` (see rule 10).
bool EstAbsenceContigue(const TArticleAbsence& precedente);
// When the current absence is open and `place` not before its start: end and half-days written
// inside the caller's bracket, no notice of its own.
void FermerAbsenceOuverteA(uint32_t place);
// Within the school year: the student's open absences closed at the last place of `date`.
void FermerAbsencesOuvertesEleveAu(uint32_t eleve, TDateTime date);
// When the base no longer allows open absences, every open absence is closed now.
void FermerAbsencesOuvertes();
// Every absence's report-card half-days: raw x 100 with `brutes`, computed otherwise.
void RecalculerDemiJourneesToutesAbsences(bool brutes);
bool EstMotifEmployeParAbsence(uint32_t motif);
// Every absence of the reason takes its flag.
void PropagerSanteMotif(uint32_t motif);
void PropagerRecevableMotif(uint32_t motif);
void PropagerHEMotif(uint32_t motif);

// ---- Walks and queries (positions kept; a step answering true stops) ----
bool ParcourirAbsencesEleve(const std::function<bool()>& traitement);  // the current student's, by start
bool ParcourirAbsencesDeEleve(uint32_t eleve, const std::function<bool()>& traitement);
bool ParcourirAbsencesEleveDuJour(const std::function<bool()>& traitement, TDateTime date);
bool EstAbsenceOuverte();
bool DonnerAbsenceOuverteEleve();  // the current student's open absence becomes current
uint32_t DonnerDerniereAbsenceEleve();  // the current student's latest start; 0 when none
int64_t DonnerDebutDerniereAbsenceEleve();  // its start place; -1 when none

}  // namespace korvale
