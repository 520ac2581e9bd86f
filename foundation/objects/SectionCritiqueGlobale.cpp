/*
 * Implements a re-entrant lock whose mutex is built in place by an entering thread and, once
 * destruction is requested, destroyed by the last one leaving. One atomic word carries both the
 * counts and the flags, so these decisions need no other lock. Each entry must be matched by a
 * leave on the same thread.
 */
#include "foundation/objects/SectionCritiqueGlobale.h"

#include <new>
#include <thread>

namespace korvale {
namespace {

constexpr uint32_t kUtilisateur = 1u;
constexpr uint32_t kInitialiseur = 1u << 20;
constexpr uint32_t kMasqueInitialiseurs = 0x3FFu << 20;
constexpr uint32_t kInitialisee = 1u << 30;
constexpr uint32_t kDestruction = 1u << 31;

std::recursive_mutex* Mutex(TSectionCritiqueGlobale& s) {
  return std::launder(reinterpret_cast<std::recursive_mutex*>(s.section));
}

}  // namespace

void EntrerSectionCritique(TSectionCritiqueGlobale& s) {
  // Counted before the mutex is used, so a leaving thread cannot delete it in between.
  s.etat.fetch_add(kUtilisateur);
  while (!(s.etat.load() & kInitialisee)) {
    const uint32_t avant = s.etat.fetch_add(kInitialiseur);
    // Elected only when nobody else is initialising and the section is still not initialised
    // (another thread may have finished between the test above and the addition).
    if ((avant & kMasqueInitialiseurs) == 0 && !(avant & kInitialisee)) {
      new (s.section) std::recursive_mutex;
      s.etat.fetch_or(kInitialisee);
    } else {
      std::this_thread::yield();
    }
    s.etat.fetch_sub(kInitialiseur);
  }
  Mutex(s)->lock();
}

void QuitterSectionCritique(TSectionCritiqueGlobale& s) {
  Mutex(s)->unlock();
  s.etat.fetch_sub(kUtilisateur);
  uint32_t attendu = kInitialisee | kDestruction;
  // Succeeds only with no user and no initialiser left. The swap clears bit 30 and counts one
  // initialiser, which keeps entering threads yielding until the mutex is destroyed.
  if (s.etat.compare_exchange_strong(attendu, kDestruction | kInitialiseur)) {
    Mutex(s)->~recursive_mutex();
    s.etat.fetch_sub(kInitialiseur);
  }
}

void DemanderDestructionSectionCritique(TSectionCritiqueGlobale& s) {
  if (s.destructionDemandee) return;
  s.destructionDemandee = true;
  s.etat.fetch_or(kDestruction);
}

TSectionCritiqueGlobale& SectionCritiqueGlobale() {
  static TSectionCritiqueGlobale section{};
  return section;
}

}  // namespace korvale
