// EcnAffInfosResponsableSaisieIdentite: what the guardians' entry picks from the situations, the
// professions and the kinship links.
// - The combos are the fillers of AffichageTableEnComboBox.h (`TUtilitaireAffichageSituation`,
//   `TUtilitaireAffichageProfession`, `TUtilitaireAffichageLienParente`).
// - `ChoisirSituation`, `ChoisirProfession` and `ChoisirLienParente` show the tick-list window on
//   the table, in key 2 order, with three columns (national code, short label, label) edited in
//   place; the creation row collects the code and the short label and creates the value when its
//   label is validated; a deletion refuses a value in use. On True the table's current record is
//   the chosen value.
// - With a profession (resp. a situation) given, the situations (resp. professions) that go with
//   it are marked: compatible situations in black and the others in grey, compatible professions
//   in bold. Nothing is marked when none goes with it.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

bool ChoisirSituation(uint32_t Profession);
bool ChoisirProfession(uint32_t Situation);
bool ChoisirLienParente();

// The code and the short label typed on a creation row, shared by the three lists; both are
// emptied after every attempt to create a value.
extern std::string CodeSconetEnAttente, LibelleCourtEnAttente;

}  // namespace korvale
