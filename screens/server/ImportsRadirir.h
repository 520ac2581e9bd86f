// ImportsRadirir: the imports the server's main window runs, by kind, over the landed importers.
// - Kinds 1 to 8 are the kinds of construction (GEP, timetable and planning products, their
//   fetches, the dBase and COBA absences): the import assistant over the server's data folder.
// - `GenreConstructionStsWeb` (9) builds the base from STS-Web, `GenreRecuperationStsWeb` (10)
//   brings STS-Web's data into the open base, `GenreImportSconet` (11) the SCONET students.
// Every other kind imports nothing.
// - The scheduled import's settings window of each product (`OuvrirImportAutomatique`), after a
//   yes/no question when the scheduled import is on for the other product. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/ui/Forms.h"

namespace korvale {

inline constexpr int32_t GenreRecuperationStsWeb = 10;
inline constexpr int32_t GenreImportSconet = 11;

// Whether the import of `genre` has its window in this program (the assistant, STS-Web's file
// dialog, SCONET's file window): the menus disable the items of the others.
bool EstImportDisponible(int32_t genre);
// Runs the import of `genre`; `enregistrer` saves the base after the XML imports. True when the
// base may have changed.
bool LancerImportRadirir(int32_t genre, const std::string& dossierDonnees, const std::function<bool()>& enregistrer);

// One modal showing of the scheduled import's settings window of the timetable product (`estLum`)
// or of the planning product: the window of a previous showing is freed first, this one is handed
// to the deferred release. The modal result.
TModalResult OuvrirFenetreImportAutomatique(bool estLum);
// The main window's command: when the scheduled import is on for the other product, the question
// "EcnMenusImportAutoDejaActif" / "EcnMenusImportAutoRemplacerPar" first, and the window only on
// yes. The window's modal result, mrNone when it was not opened.
TModalResult OuvrirImportAutomatique(bool estLum);

}  // namespace korvale
