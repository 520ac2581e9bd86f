/*
 * Runs posted tasks and timers against a clock that moves only in Avancer. Timers live in two
 * structures that must agree: timers_ holds the data by ident, echeances_ orders (due time, ident)
 * pairs. Tourner takes one message from the posts or from the head of echeances_, and
 * TraiterEnAttente repeats it until nothing is ready.
 */
#include "platform/ui/BoucleUI.h"

#include <algorithm>

namespace korvale {

namespace {
IBoucleUI* boucleInstallee = nullptr;
}

IBoucleUI* BoucleUI() { return boucleInstallee; }
void InstallerBoucleUI(IBoucleUI* boucle) { boucleInstallee = boucle; }

IBoucleUI::TIdentTimerUI TBoucleUIVirtuelle::AjouterTimer(int64_t delaiMs, TTache t, bool repetitif) {
  if (delaiMs < 0) delaiMs = 0;
  // Idents grow from 1, so timers due at the same instant fire in order of ident.
  TIdentTimerUI id = ++dernier_;
  timers_[id] = {maintenant_ + delaiMs, delaiMs, repetitif, std::move(t)};
  echeances_.insert({maintenant_ + delaiMs, id});
  return id;
}

bool TBoucleUIVirtuelle::SupprimerTimer(TIdentTimerUI id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  // The pair must carry the stored due time exactly, or the entry would stay behind and Tourner
  // would look up a timer that is gone.
  echeances_.erase({it->second.echeance, id});
  timers_.erase(it);
  return true;
}

// A task whose exception went to the hook still counts as a message that ran.
bool TBoucleUIVirtuelle::Executer(const TTache& t) {
  if (!exceptions_) {
    t();
    return true;
  }
  try {
    t();
  } catch (...) {
    exceptions_(std::current_exception());
  }
  return true;
}

bool TBoucleUIVirtuelle::Tourner(bool bloquant) {
  // The second pass picks up what the waiting hook has injected.
  for (int essai = 0; essai < 2; ++essai) {
    if (!postes_.empty()) {
      TTache t = std::move(postes_.front());
      // The task leaves the queue before it runs, so it can turn the loop itself without running
      // twice.
      postes_.pop_front();
      return Executer(t);
    }
    if (!echeances_.empty() && echeances_.begin()->first <= maintenant_) {
      TIdentTimerUI id = echeances_.begin()->second;
      echeances_.erase(echeances_.begin());
      TTimer& tm = timers_.at(id);
      TTache t = tm.tache;  // the callback may remove its own timer
      if (tm.repetitif) {
        // At least 1 ms ahead: a repeating timer with a zero delay would otherwise stay due and
        // TraiterEnAttente would never end.
        tm.echeance = maintenant_ + std::max<int64_t>(1, tm.delai);
        echeances_.insert({tm.echeance, id});
      } else {
        timers_.erase(id);
      }
      return Executer(t);
    }
    if (essai == 0) {
      if (inactivite_) inactivite_();
      if (!bloquant) return false;
      if (!attente_) return false;
      // Nothing is ready: the session answers with a script (which injects input) or fails.
      attente_();
    }
  }
  return false;
}

int TBoucleUIVirtuelle::TraiterEnAttente() {
  int n = 0;
  while (Tourner(false)) ++n;
  return n;
}

void TBoucleUIVirtuelle::Avancer(int64_t ms) {
  int64_t fin = maintenant_ + std::max<int64_t>(0, ms);
  TraiterEnAttente();
  while (!echeances_.empty() && echeances_.begin()->first <= fin) {
    // The clock stops at each due time in turn. With a 100 ms repeating timer added at 0,
    // Avancer(250) fires it at 100 and 200, ends at 250 and leaves the next one due at 300.
    maintenant_ = std::max(maintenant_, echeances_.begin()->first);
    TraiterEnAttente();
  }
  maintenant_ = fin;
  TraiterEnAttente();
}

}  // namespace korvale
