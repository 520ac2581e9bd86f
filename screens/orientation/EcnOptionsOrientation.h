#pragma once
// EcnOptionsOrientation: the orientation options list, kind 1 of the generic list editor
// (EcnLstEdition), opened by `EditerOptionsOrientation` (the "Modifier" of the options choice and
// of the specialities screen). Its rules are KorOptionsOrientation's.
// - Four columns: the link mark over the target specialities ("0"), then the three labels ("1" to
//   "3"); a title row and a creation row; one sort cursor, on "1" at opening.
// - The targets: the specialities selected in the specialities screen while it is open (the
//   screens' full mark when all of them have the option, the partial mark when some do), else the
//   current speciality alone.
// - "Supprimer les options sélectionnées" (enabled once a row is selected, and the delete key)
//   and "Supprimer les options jamais utilisées" (after a question); "Fermer" closes.
// - The work table's rows are written in display order: a row's sort value is its place, so a
//   re-sort or a new option rewrites the table.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <vector>

namespace korvale {

class TFicheListeEdition;

// Declares the columns and fills the slots of kind 1 on `f`, its rows from the base.
void PreparerOptionsOrientation(TFicheListeEdition& f);
// The specialities the link column works for.
std::vector<uint32_t> CiblesOptionsOrientation();
// Opens the options list for the current speciality (or the specialities screen's selection) at
// the general selection window's corner; returns when it is closed. The changes are made at once
// in the base.
void EditerOptionsOrientation();
// Fills `CrochetsEcrans().EditerOptionsOrientation`. Run by `InitialiserEcrans`.
void InitialiserOptionsOrientation();

}  // namespace korvale
