/*
 * Wraps the platform's event loop so that each turn tries ready messages first, then idle work,
 * then a wait. Exceptions from loop callbacks pass through a handler set by the constructor; an
 * unanswered wait is parked in arret_ and rethrown by the turn.
 */
#include "toolkit/ui/BoucleUI.h"

#include <cstdio>

#include "toolkit/ui/Forms.h"

namespace korvale {

namespace {
TBoucleUI* boucleInstallee = nullptr;
}

TBoucleUI* BoucleUI() { return boucleInstallee; }
void InstallerBoucleUI(TBoucleUI* boucle) { boucleInstallee = boucle; }

TBoucleUI::TBoucleUI(TBoucleEvenements& boucle) : boucle_(boucle) {
  boucle_.DefinirGestionnaireExceptions([this](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const EAttenteSansScript&) {
      // The first unanswered wait is kept; later ones are dropped until it has been rethrown.
      if (!arret_) arret_ = e;
      return;
    } catch (...) {
    }
    if (exceptions_) {
      try {
        exceptions_(e);
      } catch (const EAttenteSansScript&) {
        // The application's handler may itself meet an unanswered wait, which is parked the same
        // way.
        if (!arret_) arret_ = std::current_exception();
      }
      return;
    }
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      std::fprintf(stderr, "korvale: exception in the event loop: %s\n", x.what());
    } catch (...) {
      std::fputs("korvale: unknown exception in the event loop\n", stderr);
    }
  });
}

TBoucleUI::~TBoucleUI() {
  // The handler captures this, so it must be removed before the object goes.
  boucle_.DefinirGestionnaireExceptions(nullptr);
  if (boucleInstallee == this) boucleInstallee = nullptr;
}

void TBoucleUI::RelancerArret() {
  if (arret_) {
    std::exception_ptr e = arret_;
    // Cleared before the throw, so the same wait is not raised twice.
    arret_ = nullptr;
    std::rethrow_exception(e);
  }
}

bool TBoucleUI::Tourner(bool bloquant) {
  RelancerArret();
  bool traite = boucle_.Tourner(false);
  RelancerArret();
  if (traite) return true;
  if (inactivite_) inactivite_();
  RelancerArret();
  if (!bloquant || boucle_.EstTermine()) return false;
  if (attente_) {
    // Nothing is ready: the session answers with a script (which injects input) or fails.
    attente_();
    // False even if the hook injected input: the next turn handles it.
    return false;
  }
  traite = boucle_.Tourner(true);
  RelancerArret();
  return traite;
}

int TBoucleUI::TraiterEnAttente() {
  int n = 0;
  while (Tourner(false)) ++n;
  return n;
}

}  // namespace korvale
