// EcnRegimeEleve: the student regimes list's routines that the value lists and the schooling
// screens share: the texts of its columns (national code, midday and evening meals, boarding),
// the creation from a label (a boarding regime when the label is the boarders' text) and the
// switches of a regime's meals and boarding flag. They act on the regimes table's current record
// and never touch a control, so that a list's painters and editors call them.
// - Turning a meal off while some student's current regime it is asks first (`confirmer`); No
//   changes nothing. A meal turned on or off is given to, or taken from, all seven days of the
//   students whose current regime it is; a previous-year regime counts for nothing here, since
//   another regime governs those students' meals now.
// - The regime combo of the schooling screens: an empty first item (none), then the regimes in
//   label order; item N carries the regime at position N of that order.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screens/general/AffichageTableEnComboBox.h"

namespace korvale {

std::string TexteCodeRegimeEleve();
std::string TexteLibelleRegimeEleve();
std::string TexteRepasMidiRegimeEleve();  // "RM" with midday meals
std::string TexteRepasSoirRegimeEleve();  // "RS" with evening meals
std::string TexteInternatRegimeEleve();   // "KorConstCodeInternat"'s text for a boarding regime

// The question asked before a meal is taken from the students of a regime (Windows-1252).
std::string QuestionRepasRegimeEleve();

// A new regime of that label, boarding when the label is the boarders' text; the new one current.
bool CreerRegimeEleveDeLibelle(std::string_view libelle);

// The current regime's meal switches; false when nothing changed (refused, or the user said No).
bool InverserRepasMidiRegimeEleve(const std::function<bool(const std::string& question)>& confirmer);
bool InverserRepasSoirRegimeEleve(const std::function<bool(const std::string& question)>& confirmer);
// The current regime's boarding flag, through its order.
bool InverserInternatRegimeEleve();

// The regime combo: the empty item (0), then every regime by label; the regimes' cursor is kept.
extern const TTableEnComboBox TableComboRegimeEleve;
using TUtilitaireAffichageRegimeEleve = TUtilitaireAffichageTable<TableComboRegimeEleve>;
void RemplirComboRegimes(TComboBox& ComboBox);
// Regime record 0 selects the empty item; an absent regime selects nothing.
void SelectionnerRegimeDansCombo(uint32_t Regime, TComboBox& ComboBox);

}  // namespace korvale
