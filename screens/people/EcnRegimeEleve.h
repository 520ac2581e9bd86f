// EcnRegimeEleve: the student regimes list's routines that the value lists and the schooling
// screens share: the texts of its columns (national code, midday and evening meals, boarding),
// the creation from a label (a boarding regime when the label is the boarders' text) and the
// switches of a regime's meals and boarding flag. They act on the regimes table's current record
// and never touch a control, so that a list's painters and editors call them.
// - Turning a meal off while students have the regime asks first (`confirmer`); on Yes the
//   students' meal flags of the regime are cleared with it.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvale {

std::string TexteCodeRegimeEleve();
std::string TexteLibelleRegimeEleve();
std::string TexteRepasMidiRegimeEleve();  // "RM" with midday meals
std::string TexteRepasSoirRegimeEleve();  // "RS" with evening meals
std::string TexteInternatRegimeEleve();   // "KorConstCodeInternat"'s text for a boarding regime

// A new regime of that label, boarding when the label is the boarders' text; the new one current.
bool CreerRegimeEleveDeLibelle(std::string_view libelle);

// The current regime's meal switches; false when nothing changed (refused, or the user said No).
bool InverserRepasMidiRegimeEleve(const std::function<bool(const std::string& question)>& confirmer);
bool InverserRepasSoirRegimeEleve(const std::function<bool(const std::string& question)>& confirmer);
// The current regime's boarding flag, through its order.
bool InverserInternatRegimeEleve();

}  // namespace korvale
