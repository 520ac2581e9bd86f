#pragma once
// Static classes, class finalisers and the module trace hook.
//
// A static class (TClasseNonInstanciable) is used only through its static operations. A
// finalisable one (TClasseFinalisable) has a `static void Finaliser()` that frees what the class
// created; every singleton of the system is one. A singleton registers its class with
// InscrireFinalisation<C>() when it is first used; FinaliserClasses(), called once at shutdown
// by the program (and by tests), runs the finalisers first registered, first run.
//
// Thread-safety: registration may come from any thread (the list has its own lock); the
// finalisers run on the thread calling FinaliserClasses.
#include <string_view>

namespace korvale {

class TClasseNonInstanciable {
 public:
  TClasseNonInstanciable() = delete;

  using TFinaliseur = void (*)();
  // Appends the finaliser unless it is already in the list.
  static void InscrireFinalisation(TFinaliseur finaliseur);
  template <class C>
  static void InscrireFinalisation() {
    InscrireFinalisation(&C::Finaliser);
  }
  // True when the finaliser is waiting in the list.
  static bool EstInscrite(TFinaliseur finaliseur);
  template <class C>
  static bool EstInscrite() {
    return EstInscrite(&C::Finaliser);
  }
};

// Subclasses define `static void Finaliser();`.
class TClasseFinalisable : public TClasseNonInstanciable {};

// Runs the registered finalisers: while the list is not empty, at most (entries at the start
// + 101) times, takes the first one out and calls it. A finaliser may register its class
// again; it then runs again after the others. Exceptions from a finaliser are swallowed.
void FinaliserClasses();

// Receives the start-up and shutdown messages of the units ("Initialisation du module
// FSComplet."); it does nothing.
void TracerModule(std::string_view texte) noexcept;

}  // namespace korvale
