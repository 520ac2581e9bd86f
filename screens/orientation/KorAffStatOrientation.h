// KorAffStatOrientation: the orientation statistics of a set of students, counted without a
// window. For one or two chosen steps (EcnChoixOrientation), each student's orientation row of
// that kind and of rank 1 (the first family request, the single row of the other kinds) gives
// a detail row; the rows are grouped by up to four of the 15 columns of the current orientation
// model (its four smallest display orders among the shown columns), with a subtotal at each
// level and its share of the step's detail rows.
//
// The rows live in one in-memory Xi table per context:
// - key 2, display order: step, shown rows first, then the four keys: the shown rows of a step
//   are its first positions, in tree order;
// - key 3, tree order: step, then the four keys: each subtotal precedes the subtotals of the
//   next level and the detail rows of its group.
// A subtotal of level n has keys n + 1 to 4 at 0; a detail row never has a zero key (a missing
// value is 50000, which also sorts it after every value). A column value is the position of the
// referenced record in its table's name order (key 2; key 3 for the professions), the sex, cycle
// and origin bytes, or the receiving establishment's record number.
//
// Effective orientation missing: the definitive decision counts, else the council decision; a
// missing definitive decision falls back to the council decision. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/orientation/KorModeleOrientation.h"

namespace korvale {

inline constexpr int32_t CLE_STAT_ABSENTE = 50000;
inline constexpr int32_t CLE_STAT_AFFICHAGE = 2, CLE_STAT_ARBRE = 3;

#pragma pack(push, 1)
struct TLigneStatOrientation {
  uint8_t Etape;    // 0 the first chosen step, 1 the second
  uint8_t Visible;  // 1 shown in its list
  int64_t Cle1, Cle2, Cle3, Cle4;  // compared on their low 32 bits, signed
  int32_t Valeurs[COLONNES_MODELE_ORIENTATION];
  int32_t Zero1, Zero2;
  int32_t Effectif;     // counted rows of a subtotal; 0 in a detail row
  double Pourcentage;   // of the step's detail rows, for a subtotal
};
#pragma pack(pop)

// Level of a row: 1 to 3 a subtotal, 4 a detail row (0 for a row without a first key).
int32_t NiveauLigneStat(const TLigneStatOrientation& ligne);

struct TContexteStatOrientation {
  int32_t Critere1 = 14, Critere2 = 14, Critere3 = 14, Critere4 = 14;  // display orders
  int32_t NiveauEleve = 0;  // 1 to 3: the student's column is that criterion
  PXi Table = nullptr;
  TContexteStatOrientation() = default;
  TContexteStatOrientation(const TContexteStatOrientation&) = delete;
  TContexteStatOrientation& operator=(const TContexteStatOrientation&) = delete;
  ~TContexteStatOrientation();
};

// Open levels chosen with the level buttons (1 to 4), kept for the run; a computation whose
// model puts the student first sets it to 4.
extern int32_t ProfondeurStat;

// Counts the students (record numbers) for the chosen steps, the second only when `deuxEtapes`,
// after the current orientation model.
void CalculerStatistiquesOrientation(TContexteStatOrientation& contexte, const std::vector<uint32_t>& eleves,
                                     bool deuxEtapes);
void CreerTableStat(TContexteStatOrientation& contexte);
void DetruireTableStat(TContexteStatOrientation& contexte);
// The rows of the student current in the students' table.
void AjouterLignesEleve(TContexteStatOrientation& contexte);
void CalculerSousTotaux(TContexteStatOrientation& contexte, uint8_t etape, int32_t niveau);  // 3, 2, 1
void CalculerPourcentages(TContexteStatOrientation& contexte, uint8_t etape);

// The rows of a step in display order, each made current, until `traitement` answers true;
// `niveau` 0 every row, 1 to 3 the subtotals of that level, 4 the detail rows; with
// `seulementVisibles` the walk ends at the step's first hidden row. The current row is kept.
bool ParcourirLignesStat(TContexteStatOrientation& contexte, const std::function<bool()>& traitement,
                         bool seulementVisibles, int32_t niveau, uint8_t etape);
uint32_t CompterLignesDetail(TContexteStatOrientation& contexte, uint8_t etape);
uint32_t CompterLignesVisibles(TContexteStatOrientation& contexte, uint8_t etape);
// The step's first row current (true), none when the step has no row.
bool PositionnerDebutEtape(TContexteStatOrientation& contexte, uint8_t etape);
// The row at the step's display position `numero` (from 1) current.
bool PositionnerLigneEtape(TContexteStatOrientation& contexte, uint32_t numero, uint8_t etape);
TLigneStatOrientation& LigneStatCourante(TContexteStatOrientation& contexte);
// Expands or collapses the group of the current row: a shown row under it is hidden; a hidden
// one is shown when it is of the next level (the detail rows when the student's column is that
// level). A level-3 subtotal inverts its detail rows; a detail row changes nothing.
void BasculerDetailLigne(TContexteStatOrientation& contexte);
void SauverPositionStat(TContexteStatOrientation& contexte);
void RestaurerPositionStat(TContexteStatOrientation& contexte);

}  // namespace korvale
