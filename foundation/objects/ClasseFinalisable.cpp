/*
 * Holds the process-wide list of finaliser functions, built on first use and guarded by one lock.
 * Registration appends under that lock; the shutdown run takes entries off the front one by one
 * and calls each with the lock released.
 */
#include "foundation/objects/ClasseFinalisable.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace korvale {
namespace {

std::mutex& Verrou() {
  static std::mutex verrou;
  return verrou;
}
std::vector<TClasseNonInstanciable::TFinaliseur>*& Liste() {
  static std::vector<TClasseNonInstanciable::TFinaliseur>* liste = nullptr;
  return liste;
}

}  // namespace

void TClasseNonInstanciable::InscrireFinalisation(TFinaliseur finaliseur) {
  std::lock_guard garde(Verrou());
  auto*& liste = Liste();
  if (!liste) liste = new std::vector<TFinaliseur>;
  if (std::find(liste->begin(), liste->end(), finaliseur) == liste->end()) liste->push_back(finaliseur);
}

bool TClasseNonInstanciable::EstInscrite(TFinaliseur finaliseur) {
  std::lock_guard garde(Verrou());
  auto* liste = Liste();
  return liste && std::find(liste->begin(), liste->end(), finaliseur) != liste->end();
}

void FinaliserClasses() {
  size_t borne;
  {
    std::lock_guard garde(Verrou());
    if (!Liste()) return;
    // The bound ends the run even if finalisers keep registering again: 3 entries at the start
    // allow at most 104 calls.
    borne = Liste()->size() + 101;
  }
  for (size_t tour = 0; tour < borne; ++tour) {
    TClasseNonInstanciable::TFinaliseur finaliseur;
    {
      // Held only to take the entry out: a finaliser that registers a class locks this same
      // non-recursive mutex.
      std::lock_guard garde(Verrou());
      auto* liste = Liste();
      if (liste->empty()) break;
      finaliseur = liste->front();
      liste->erase(liste->begin());
    }
    try {
      finaliseur();
    } catch (...) {
    }
  }
  // Entries left when the bound is reached are dropped; a later registration starts a new list.
  std::lock_guard garde(Verrou());
  delete Liste();
  Liste() = nullptr;
}

void TracerModule(std::string_view) noexcept {}

}  // namespace korvale
