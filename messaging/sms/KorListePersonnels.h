#pragma once
// The staff list's rows: one row per staff member in a sort table (ui/lists/TableDeTri.h),
// ordered by the list's sort column, then by name. The row's `Numero` is the staff record
// number; its first key the sort column's text, its second the name.
//
// - A column's key is the column's text cut to 40 characters; an empty text gives "zzzz", so
//   staff members without a value come last. Columns without a sort key ("ColPersonnelAutoSanction",
//   "ColPersonnelCodeUsr", "ColPersonnelCorrespParentEleve") and the password column give "zzzz" too: a password never becomes a sort key, so the order
//   of the list never tells anything about it.
// - The selection is the staff record numbers of the selected rows (positions of key 1, from 1).
// Texts are Windows-1252. Main thread only.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/values/TexteCourt.h"
#include "ui/lists/NomsColonnes.h"

namespace korvale {

// The number of the staff list's columns (their names: ui/lists/NomsColonnes.h; a column
// number's bit 7 is ignored).
inline constexpr int32_t NOMBRE_COLONNES_PERSONNELS = static_cast<int32_t>(std::size(NOMS_COLONNES_PERSONNELS));

// The number of the column named `nom` (case ignored), -1 when none.
int32_t NumeroColonnePersonnel(const std::string& nom);

// The sort key of column `colonne` for staff record `agent` ("zzzz" for an empty text or a
// column without key).
void CalculerCleTriPersonnel(uint32_t agent, int32_t colonne, TTexteCourt<40>& cle);

// The staff list: its sort table, its sort column (by name, 30 characters at most) and the staff
// record numbers of its selected rows.
struct TListePersonnels {
  TListePersonnels() = default;
  TListePersonnels(const TListePersonnels&) = delete;
  TListePersonnels& operator=(const TListePersonnels&) = delete;
  ~TListePersonnels();

  PXi Table = nullptr;
  std::string ColonneTri = "ColPersonnelNom";
  int32_t NombreLignes = 0;
  std::vector<uint32_t> Selection;
};
TListePersonnels& ListePersonnels();

void CreerTablePersonnels();
// One row per staff member, then the keys.
void RemplirTablePersonnels();
// Key 1 from the sort column, key 2 from the name, for each row whose staff member exists; then
// the number of rows.
void CalculerClesTriPersonnels();
// Creates, fills and sorts the table, then rebuilds the selection from `lignesSelectionnees`.
void ConstruireListePersonnels(const std::vector<uint32_t>& lignesSelectionnees = {});
// The staff record numbers of the rows at `lignesSelectionnees` (positions of key 1, from 1);
// rows without a staff member are skipped. No row: the selection is empty.
void ActualiserSelectionPersonnels(const std::vector<uint32_t>& lignesSelectionnees);
// The staff record number of the row at `position` of key 1 (0 when none).
uint32_t DonnerPersonnelALaLigne(uint32_t position);
void DetruireTablePersonnels();

}  // namespace korvale
