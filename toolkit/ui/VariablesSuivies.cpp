#include "toolkit/ui/VariablesSuivies.h"

#include <algorithm>
#include <vector>

namespace korvale {

namespace {

// Filled while the program's globals are initialised, read by every component's end: made on
// first use and never freed, so a component freed after the program's end has begun still finds it.
std::vector<TVariableSuivie>& Variables() {
  static auto* v = new std::vector<TVariableSuivie>();
  return *v;
}

std::vector<TVariableSuivie>::iterator Trouver(const void* adresse) {
  auto& v = Variables();
  return std::find_if(v.begin(), v.end(), [adresse](const TVariableSuivie& e) { return e.Adresse == adresse; });
}

}  // namespace

bool SuivreVariable(const TVariableSuivie& variable) {
  if (!variable.Adresse || !variable.Lire || !variable.Effacer) return false;
  if (Trouver(variable.Adresse) != Variables().end()) return false;
  Variables().push_back(variable);
  return true;
}

bool OublierVariable(const void* adresse) {
  auto it = Trouver(adresse);
  if (it == Variables().end()) return false;
  Variables().erase(it);
  return true;
}

bool VariableSuivie(const void* adresse) { return Trouver(adresse) != Variables().end(); }

int32_t NombreVariablesSuivies() { return static_cast<int32_t>(Variables().size()); }

void EffacerVariablesDe(const TComponent* composant) {
  if (!composant) return;
  for (const TVariableSuivie& e : Variables())
    if (e.Lire(e.Adresse) == composant) e.Effacer(e.Adresse);
}

}  // namespace korvale
