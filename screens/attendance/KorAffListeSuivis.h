#pragma once
// KorAffListeSuivis: the working table behind the follow-up list of the school-life absences
// page. A follow-up is the record of the office's dealings with a family about one attendance
// event (an absence, a lateness, a meal or a boarding absence): each event has one header
// follow-up without action, and one more per action taken (an outgoing action and its response).
// The table holds one row per header (the event row) and one per action (the follow-up rows),
// with what the list shows already resolved into positions and texts.
//
// - Display order (key 1): by student, then the event's start (a place for absences and lateness,
//   a date for meal and boarding absences, so the first come first), then kind; the event row
//   first, then its follow-ups from the most recent (by sending date, else response date).
// - A user who may change the follow-ups sees the rows of an expanded event only; one who may not
//   sees every follow-up.
// - Rows are snapshots: an editor writes the base first, then copies into the row.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TLigneSuivi {
  uint32_t Suivi;             // the row's follow-up record, 0 for a row not yet saved
  uint32_t PositionEleve;     // key 2 of the student table
  uint32_t Evenement;         // record number in the event's table
  uint32_t SuiviEntete;       // the event's header follow-up
  uint32_t Reserve1;          // 0
  uint32_t Tri1;              // 0
  uint32_t Tri2;              // = PositionEleve
  uint32_t DebutEvenement;    // first place (absences, lateness) or whole date (meal, boarding)
  uint32_t Tri3;              // 0
  uint32_t RangDansEvenement; // 0 event row, 1 follow-up (lateness 2147483647 and 2147483648)
  uint8_t Genre;              // 0 absence, 1 lateness, 3 meal absence, 4 boarding absence
  TTexteCourt<50> Commentaire;
  uint8_t EstEntete;
  uint8_t Deploye;
  uint32_t ActionEnvoi;       // key 1 position in the follow-up actions, 0 none
  uint32_t AgentEnvoi;        // key 1 position in the staff
  double DateEnvoi;           // the event's date on the event row
  TTexteCourt<80> InterlocuteurEnvoi;
  uint32_t ActionReponse;
  uint32_t AgentReponse;
  uint32_t ModeleLettre;      // key 3 position in the letter types
  double DateReponse;
  TTexteCourt<80> InterlocuteurReponse;
  double DateTri;
  uint32_t ModeleSMS;         // key 3 position in the SMS types
};
#pragma pack(pop)
static_assert(offsetof(TLigneSuivi, Genre) == 40 && offsetof(TLigneSuivi, EstEntete) == 92 &&
              offsetof(TLigneSuivi, DateEnvoi) == 102 && offsetof(TLigneSuivi, DateTri) == 292 &&
              sizeof(TLigneSuivi) == 304);

inline constexpr uint32_t RANG_ENTETE_RETARD = 2147483647u;

extern PXi ListeSuivis;  // null when none
TLigneSuivi& LigneSuiviCourante();  // the table's buffer; the table must exist
void CreerListeSuivis();            // frees it first when it exists
void DetruireListeSuivis();

// The events a rebuild keeps: every one (`Tout`), else those meeting the days `Debut` to `Fin`
// (an absence over its days, an open one reaching on; a lateness, a meal absence and a boarding
// absence by their date).
struct TFiltrePeriodeSuivis {
  bool Tout = true;
  TDateTime Debut = 0, Fin = 0;
};
// Rebuilds the table for `eleves` (in that order) and the kind choice `choix`: 0 absences, meal
// absences, lateness and boarding absences; 1 absences; 2 lateness; 3 meal absences; 5 boarding
// absences; 4 (infirmary visits) and others nothing.
void ConstruireListeSuivisEleves(const std::vector<uint32_t>& eleves, uint8_t choix, const TFiltrePeriodeSuivis& filtre);

// On the current row: its event has only its header follow-up; its event is settled.
bool EstEvenementSansSuivi();
bool EstEvenementRegle();
// A blank follow-up row of the current row's event inserted after it (dated now).
void AjouterLigneSuiviVide();
// The follow-ups may be changed: no teacher connected, and the dossiers or attendance right.
bool AvecModificationSuivis();

// The record number in a domain table of the record at `position` of key `cle` (0: none), and
// the reverse; the table's position kept.
uint32_t NumeroAPositionSuivis(const char* extension, int32_t cle, uint32_t position);
uint32_t PositionDeNumeroSuivis(const char* extension, int32_t cle, uint32_t numero);

}  // namespace korvale
