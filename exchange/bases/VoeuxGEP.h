#pragma once
// The orientation reference from the schools' wishes: GEP's wish files (F_3NVOEU, F_PNVOEU,
// read by the GEP import) and the reference file "Orientations.dbf" of the program's folder
// (read after every base opening) fill one work table of wishes (`TablesGEP().Voeux`), which
// `AppliquerVoeuxGEP` turns into target schools, orientations with their natures and levels,
// languages, specialities and options, each found by its key before it is created and every
// link made once. Nothing but orientation-reference records is written. Main thread only.
#include <string>

#include "exchange/bases/DBase.h"

namespace korvale {

// A row of a GEP wish file (LIBVOEU in fixed columns, LV1VOEU five language codes of 5); rows
// without school code, orientation or school name are dropped. Answers False (read on).
bool LireVoeuxGEP(TFichierDBase& f);
// A row of "Orientations.dbf" (NIV, ORT, OP1, OP2, SPE, CYC, NAT).
bool LireOrientationsReference(TFichierDBase& f);
// Writes the reference records of every wish, in (level, school) order.
void AppliquerVoeuxGEP();
// "Orientations.dbf" of the program's folder, when there is one, read and applied inside one base
// modification; a damaged file is refused by the dBase header checks and changes nothing.
void ChargerOrientationsReference();
// The GEP reader under its name, and the reference load after every base opening.
void InstallerVoeuxGEP();

}  // namespace korvale
