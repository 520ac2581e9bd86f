// VariablesSuivies: global and class-static variables that name a component (a screen's form, a
// host window) are set to null when that component is freed, whoever frees it (its own code, its
// owner, the application at the end of a session, a test). A variable never keeps a freed
// component, so the next opening of its screen makes a new one instead of laying out a freed one.
//
// A variable is followed once, beside its definition:
//
//   TFicheMenus* FicheMenus = nullptr;
//   KORVALE_VARIABLE_SUIVIE(FicheMenus);
//
// A component's base destructor clears every followed variable that still names it, last, once
// its owned components are gone: what runs while it is freed still finds it in its variable, as
// before. A variable that names another component since then keeps it. Main thread only, as the
// components are.
#pragma once

#include <cstdint>

namespace korvale {

class TComponent;

// A followed variable: its address, read as the component it names.
struct TVariableSuivie {
  void* Adresse = nullptr;
  TComponent* (*Lire)(void*) = nullptr;
  void (*Effacer)(void*) = nullptr;
};

// Follows the variable (once: a second call for the same address is refused). True when added.
bool SuivreVariable(const TVariableSuivie& variable);
template <class C>
bool SuivreVariable(C*& variable) {
  return SuivreVariable(TVariableSuivie{
      &variable, [](void* v) -> TComponent* { return *static_cast<C**>(v); },
      [](void* v) { *static_cast<C**>(v) = nullptr; }});
}
// Stops following it (a test's own variable going out of scope). True when it was followed.
bool OublierVariable(const void* adresse);
bool VariableSuivie(const void* adresse);
int32_t NombreVariablesSuivies();

// The base destructor's last step: every followed variable that names `composant` is cleared.
void EffacerVariablesDe(const TComponent* composant);

#define KORVALE_VARIABLE_SUIVIE_NOM2(a, b) a##b
#define KORVALE_VARIABLE_SUIVIE_NOM(a, b) KORVALE_VARIABLE_SUIVIE_NOM2(a, b)
#define KORVALE_VARIABLE_SUIVIE(variable)                                                        \
  [[maybe_unused]] static const bool KORVALE_VARIABLE_SUIVIE_NOM(VariableSuivie, __COUNTER__) = \
      ::korvale::SuivreVariable(variable)

}  // namespace korvale
