#pragma once
// The STS-Web import's open dialog: the program's option dialog (ui/dialogs/VclDlgs.h) with the
// import's five boxes (`CasesStsWeb`), all checked, in the group box under the file list, and no
// upper panel. The texts of the choice are Windows-1252, the dialog's UTF-8. Main thread only.
#include "exchange/national/BaseDbXMLStsWebKOR.h"

namespace korvale {

// Runs the dialog over `choix`; true with the file and the boxes written back when confirmed.
bool ChoisirFichierStsWeb(TChoixFichierStsWeb& choix);
// Installs it as the import's dialog (`ServicesImportStsWeb().ChoisirFichier`, unit
// "EcnImportStsWeb").
void InitialiserEcranImportStsWeb();

}  // namespace korvale
