#pragma once
// The work tables of two report-card screens, kept in memory outside any base (one of each per
// process): the points of the graph of a student's grades in one teaching service, and the rows
// of the grid of the student's appreciations for that service. Both are rebuilt from the current
// base for the current student, a service and the screen's class.
//
// What a reader must know:
//  1. The graph table holds 56-byte points (`TPointGraphe`), key 1 (period, date) and key 2
//     (date), neither unique. An assignment gives a point in its period and, when its second
//     period is a trimester or a semester, a copy (semesters 4 and 5 read as 1 and 2); each
//     period of the selection's division gives one summary point of date 0 (the service's best,
//     worst and class averages, and the student's).
//  2. The yearly values of the graph (`ValeursAnnuellesGraphe()`) are computed with the graph.
//  3. The appreciation table holds 12-byte rows, one unique key (kind, column). What it reads of
//     the report cards and the appreciation records, which belong to tables other units hold,
//     comes through `CrochetsAppreciationsEleve()`; absent, a class has no report card and no
//     appreciation, and the table stays empty.
//  4. The period selection and every table position the preparation moves are given back.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/grades/KorNote.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TPointGraphe {
  uint32_t Periode;  // 1 to 3 trimesters, 4 and 5 semesters
  TTexteCourt<20> SousMatiere;  // the label of the service's sub-subject, empty when none
  uint8_t Bourrage1[7];
  double Date;           // 0 for a period's summary point
  int16_t ValeurEleve;   // grade word; -2 when none
  int16_t Meilleure;     // -2 when none
  int16_t Pire;          // -2 when none
  int16_t ValeurClasse;  // the assignment's average, or the service's class average
  uint16_t Bareme;       // the assignment's scale; 0 for a summary point
  uint8_t Bourrage2[6];
};
struct TLigneAppreciation {
  uint32_t Genre;          // report-card period slot (1 to 6), or 10 for the closing row
  uint32_t Appreciation;   // record number of the appreciation, 0 when none
  uint8_t Colonne;
  uint8_t Bourrage[3];
};
#pragma pack(pop)
static_assert(sizeof(TPointGraphe) == 56 && offsetof(TPointGraphe, SousMatiere) == 4 &&
              offsetof(TPointGraphe, Date) == 32 && offsetof(TPointGraphe, ValeurEleve) == 40 &&
              offsetof(TPointGraphe, Bareme) == 48);
static_assert(sizeof(TLigneAppreciation) == 12 && offsetof(TLigneAppreciation, Colonne) == 8);

inline constexpr uint32_t GENRE_LIGNE_CLOTURE = 10;
inline constexpr uint8_t COLONNE_PERIODES_SUIVANTES = 8;
inline constexpr uint8_t COLONNE_CLOTURE = 4;

// ---- The graph of a student's grades in a service ----
struct TValeursAnnuellesGraphe {
  TNote MoyenneEleve = NOTE_AUCUNE, Meilleure = NOTE_AUCUNE, Pire = NOTE_AUCUNE, MoyenneClasse = NOTE_AUCUNE;
  uint16_t ValeursPeriodes[3] = {0, 0, 0};  // the class's report-card period values
  bool ValeursDifferentes = false;
};
const TValeursAnnuellesGraphe& ValeursAnnuellesGraphe();
PXi TableGrapheNotes();  // null while none was prepared
void CreerTableGrapheNotes();
void DetruireTableGrapheNotes();
// Rebuilds the graph table and the yearly values for the current student in `service`, on the
// screen's class `classe`.
void PreparerGrapheNotesEleveService(uint32_t service, uint32_t classe);
// The first point of `periode` (key 1) made current; false when it has none or there is no table.
bool PositionnerPointGraphe(uint32_t periode);
// The assignment points of `periode` (date above 0).
uint32_t CompterPointsGraphe(uint32_t periode);

// ---- The grid of a student's appreciations in a service ----
// What a class's report card says for one period slot.
struct TBulletinPeriode {
  bool Existe = false;
  uint8_t Indicateur1 = 0, Indicateur2 = 0;
  std::vector<uint8_t> ColonnesAffichees;
};
struct TCrochetsAppreciationsEleve {
  // The report card the class takes for a period slot (the report-card kinds' unit).
  TCrochetUnique<TBulletinPeriode(uint32_t classe, uint32_t periode)> BulletinPeriode{"TCrochetsAppreciationsEleve::BulletinPeriode"};
  // The record number of the appreciation of (student, service, class, slot, column), 0: none.
  TCrochetUnique<uint32_t(uint32_t eleve, uint32_t service, uint32_t classe, uint32_t periode, uint8_t colonne)>
      Appreciation{"TCrochetsAppreciationsEleve::Appreciation"};
  // The record the closing row names for the class, 0: none. Which record the class's two values
  // name is not given, so the grid has no closing row.
  TCrochetUnique<uint32_t(uint32_t classe)> Cloture{
      "TCrochetsAppreciationsEleve::Cloture",
      TRempliParRien{"the record looked up with two values of the class record is not named: no closing row"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsAppreciationsEleve, CrochetsAppreciationsEleve)

struct TEtatAppreciationsEleve {
  uint8_t IndicateursPeriodes[3] = {0, 0, 0};
  uint8_t IndicateurProfesseur = 0;
  std::vector<uint32_t> SelectionEleves;  // the student the grid stands on, none without one
};
const TEtatAppreciationsEleve& EtatAppreciationsEleve();
PXi TableAppreciations();
void CreerTableAppreciations();
void DetruireTableAppreciations();
// Rebuilds the appreciation table for the current student (none: left empty) in `service` and
// class `classe`; nothing when the screen does not allow appreciations.
void PreparerAppreciationsEleveService(uint32_t service, uint32_t classe, bool appreciationsPermises);

// The unit's state back to none (start-up).
void InitialiserTablesTravailNotes();

}  // namespace korvale
