// BoucleUI: the UI toolkit on the main thread's event loop.
//
// The toolkit runs no loop of its own: posts, timers, message turns and the nested
// loops of modal forms all run on the platform's TBoucleEvenements, the same loop
// as the server. TBoucleUI adds what the toolkit needs around it:
// - a turn (`Tourner`) that runs the UI's idle work (painting, idle handlers) when
//   the loop had nothing to do, and that, when it would block, calls the waiting
//   hook instead if one is set (the headless session answers it with a script or
//   fails, so a test never hangs);
// - the exception handler of the loop's callbacks (the application's), except for
//   EAttenteSansScript: that one is kept and rethrown by the next turn, so an
//   unanswered wait met inside a timer or a post still ends the test.
// Main thread only. The loop must outlive the TBoucleUI.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/BoucleEvenements.h"

namespace korvale {

class TBoucleUI {
 public:
  using TTache = std::function<void()>;
  explicit TBoucleUI(TBoucleEvenements& boucle);
  ~TBoucleUI();
  TBoucleUI(const TBoucleUI&) = delete;
  TBoucleUI& operator=(const TBoucleUI&) = delete;

  TBoucleEvenements& Boucle() const { return boucle_; }
  void Poster(TTache tache) { boucle_.Poster(std::move(tache)); }
  TIdentTimer AjouterTimer(int64_t delaiMs, TTache surEcheance, bool repetitif) {
    return boucle_.AjouterTimer(delaiMs, std::move(surEcheance), repetitif);
  }
  bool SupprimerTimer(TIdentTimer ident) { return boucle_.SupprimerTimer(ident); }
  int64_t MaintenantMs() const { return boucle_.Maintenant(); }

  // One turn: handles one ready message; when none, runs the UI's idle work and,
  // when `bloquant`, waits (or calls the waiting hook). True when a message ran.
  bool Tourner(bool bloquant);
  // Handles every ready message without waiting; answers how many ran.
  int TraiterEnAttente();
  void DefinirInactivite(std::function<void()> h) { inactivite_ = std::move(h); }
  void DefinirGestionnaireExceptions(std::function<void(std::exception_ptr)> h) { exceptions_ = std::move(h); }
  void DefinirAttente(std::function<void()> h) { attente_ = std::move(h); }
  // Rethrows an unanswered wait that a callback of the loop met (see above).
  void RelancerArret();

 private:
  TBoucleEvenements& boucle_;
  std::function<void()> inactivite_, attente_;
  std::function<void(std::exception_ptr)> exceptions_;
  std::exception_ptr arret_;
};

// The loop the toolkit uses (none until a session or the program installs one).
TBoucleUI* BoucleUI();
void InstallerBoucleUI(TBoucleUI* boucle);

}  // namespace korvale
