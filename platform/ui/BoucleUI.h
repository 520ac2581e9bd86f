// BoucleUI: what the UI toolkit needs of the main thread's event loop.
//
// The toolkit never runs a loop of its own: forms, timers, posted messages and
// modal loops go through this interface, whose operations are those of the
// platform's event loop (posts, timers with their ident, one turn at a time, the
// idle hook). `TBoucleUIVirtuelle` is a small implementation with a virtual
// clock for the headless session; an adapter over the platform's loop replaces it
// in the program, so that the UI and the server share one loop.
//
// Contract of `Tourner(bloquant)`: handles at most one message (the oldest post,
// else the earliest due timer); when nothing is ready it runs the idle hook once
// and, when `bloquant`, waits for something. Answers True when a message ran.
// Exceptions thrown by a message go to the exception hook when one is set, else
// they propagate to the caller of Tourner.
//
// Main thread only; not thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <set>

namespace korvale {

class IBoucleUI {
 public:
  using TTache = std::function<void()>;
  using TIdentTimerUI = uint64_t;
  virtual ~IBoucleUI() = default;
  virtual void Poster(TTache tache) = 0;
  virtual TIdentTimerUI AjouterTimer(int64_t delaiMs, TTache surEcheance, bool repetitif) = 0;
  virtual bool SupprimerTimer(TIdentTimerUI ident) = 0;
  virtual bool Tourner(bool bloquant) = 0;
  virtual int64_t MaintenantMs() const = 0;
  virtual void DefinirInactivite(std::function<void()> surInactivite) = 0;
  virtual void DefinirGestionnaireExceptions(std::function<void(std::exception_ptr)> h) = 0;
};

// Loop with a virtual clock that moves only through Avancer. A blocking turn with
// nothing ready calls the waiting hook (the headless session answers it with a
// script or fails); without a hook it returns False instead of hanging.
class TBoucleUIVirtuelle : public IBoucleUI {
 public:
  void Poster(TTache tache) override { postes_.push_back(std::move(tache)); }
  TIdentTimerUI AjouterTimer(int64_t delaiMs, TTache surEcheance, bool repetitif) override;
  bool SupprimerTimer(TIdentTimerUI ident) override;
  bool Tourner(bool bloquant) override;
  int64_t MaintenantMs() const override { return maintenant_; }
  void DefinirInactivite(std::function<void()> h) override { inactivite_ = std::move(h); }
  void DefinirGestionnaireExceptions(std::function<void(std::exception_ptr)> h) override {
    exceptions_ = std::move(h);
  }
  void DefinirAttente(std::function<void()> h) { attente_ = std::move(h); }

  // Moves the clock forward by `ms`, firing each timer at its own instant, in order,
  // and handling the posts they make. Timers not due yet do not fire.
  void Avancer(int64_t ms);
  // Handles every ready post (and due timer) without moving the clock.
  int TraiterEnAttente();
  size_t NombreTimers() const { return timers_.size(); }

 private:
  struct TTimer {
    int64_t echeance, delai;
    bool repetitif;
    TTache tache;
  };
  bool Executer(const TTache& t);
  std::deque<TTache> postes_;
  std::map<TIdentTimerUI, TTimer> timers_;
  std::set<std::pair<int64_t, TIdentTimerUI>> echeances_;
  TIdentTimerUI dernier_ = 0;
  int64_t maintenant_ = 0;
  std::function<void()> inactivite_, attente_;
  std::function<void(std::exception_ptr)> exceptions_;
};

// The loop the toolkit uses (none until a session or the program installs one).
IBoucleUI* BoucleUI();
void InstallerBoucleUI(IBoucleUI* boucle);

}  // namespace korvale
