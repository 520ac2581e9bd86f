/*
 * Runs a single-threaded message pump on epoll, with the clocks that time it. Posts land in
 * FPostes under a mutex and an eventfd write wakes the epoll wait; Tourner moves them to FFile,
 * where Sonder also queues descriptor events, then TraiterUnMessage runs one entry, or the
 * earliest due timer when FFile is empty. FTimers and FEcheances hold the same timers, by ident
 * and by due instant, and must change together. Executer, TraiterEnAttente and AttendreQue are
 * different stop rules around Tourner.
 */
#include "platform/BoucleEvenements.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>

namespace korvale {

// ---------------------------------------------------------------- clocks

TInstantMs THorlogeSysteme::MaintenantMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// An instant already passed leaves the clock where it is but still answers True, so time never
// goes back.
bool THorlogeTest::AvancerJusqua(TInstantMs instant) {
  if (!FAvanceAutomatique) return false;
  if (instant > FMaintenant) FMaintenant = instant;
  return true;
}

// With timers due at 30 and 50, Avancer(40) from 0 stops at 30, runs that timer there, then ends
// at 40 with the other still armed. A negative duration counts as 0, which still runs what is
// already due.
void THorlogeTest::Avancer(TInstantMs duree) {
  const TInstantMs cible = FMaintenant + std::max<TInstantMs>(duree, 0);
  for (;;) {
    // The earliest due instant among the attached loops, not beyond the target.
    TInstantMs prochaine = -1;
    for (TBoucleEvenements* b : FBoucles) {
      TInstantMs e = b->ProchaineEcheance();
      if (e >= 0 && e <= cible && (prochaine < 0 || e < prochaine)) prochaine = e;
    }
    if (prochaine < 0) break;
    if (prochaine > FMaintenant) FMaintenant = prochaine;
    // Copy: a loop may be destroyed (and detach) from inside its own callbacks.
    std::vector<TBoucleEvenements*> boucles = FBoucles;
    for (TBoucleEvenements* b : boucles)
      if (std::find(FBoucles.begin(), FBoucles.end(), b) != FBoucles.end()) b->TraiterEnAttente();
  }
  // Time passing with nothing due wakes nobody.
  FMaintenant = cible;
}

// ---------------------------------------------------------------- loop

TBoucleEvenements::TBoucleEvenements(IHorloge* horloge) : FHorloge(horloge), FThread(std::this_thread::get_id()) {
  if (!FHorloge) {
    FHorlogePropre = std::make_unique<THorlogeSysteme>();
    FHorloge = FHorlogePropre.get();
  }
  // Attaching lets Avancer find this loop's timers; the destructor detaches it, since the clock
  // outlives the loop.
  if (auto* test = dynamic_cast<THorlogeTest*>(FHorloge)) test->FBoucles.push_back(this);
  FEpoll = epoll_create1(EPOLL_CLOEXEC);
  FReveil = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (FEpoll >= 0 && FReveil >= 0) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = FReveil;
    if (epoll_ctl(FEpoll, EPOLL_CTL_ADD, FReveil, &ev) == 0) return;
  }
  // Reached when any of the three steps failed: both descriptors go back to -1, which EstValide,
  // Sonder and Reveiller test.
  if (FEpoll >= 0) close(FEpoll);
  if (FReveil >= 0) close(FReveil);
  FEpoll = FReveil = -1;
}

TBoucleEvenements::~TBoucleEvenements() {
  if (auto* test = dynamic_cast<THorlogeTest*>(FHorloge))
    test->FBoucles.erase(std::remove(test->FBoucles.begin(), test->FBoucles.end(), this), test->FBoucles.end());
  for (auto& [fd, d] : FDescripteurs) d->actif = false;
  if (FEpoll >= 0) close(FEpoll);
  if (FReveil >= 0) close(FReveil);
}

void TBoucleEvenements::Reveiller() {
  if (FReveil < 0) return;
  uint64_t un = 1;
  // A full counter already wakes the loop; nothing else can fail here.
  [[maybe_unused]] ssize_t n = write(FReveil, &un, sizeof un);
}

// One read resets the eventfd counter to zero, so many wakes cost a single read. Being
// non-blocking, it returns at once when the counter is already zero.
void TBoucleEvenements::ViderReveil() {
  if (FReveil < 0) return;
  uint64_t valeur;
  [[maybe_unused]] ssize_t n = read(FReveil, &valeur, sizeof valeur);
}

// The message is queued before the wake, so a wait ended by this write finds it in FPostes.
void TBoucleEvenements::Poster(TMessage message) {
  {
    std::lock_guard<std::mutex> verrou(FVerrouPostes);
    FPostes.push_back(std::move(message));
  }
  Reveiller();
}

void TBoucleEvenements::Quitter() {
  {
    std::lock_guard<std::mutex> verrou(FVerrouPostes);
    FTermine = true;
  }
  Reveiller();
}

void TBoucleEvenements::AnnulerQuitter() {
  std::lock_guard<std::mutex> verrou(FVerrouPostes);
  FTermine = false;
}

bool TBoucleEvenements::AMessagesEnAttente() {
  assert(std::this_thread::get_id() == FThread);
  if (FFile.empty()) {
    RecupererPostes();
    if (FFile.empty()) Sonder(0);
  }
  return !FFile.empty();
}

bool TBoucleEvenements::EstTermine() const {
  std::lock_guard<std::mutex> verrou(FVerrouPostes);
  return FTermine;
}

// Swapping under the lock keeps it short: posting threads are not held up while the messages move
// to FFile.
void TBoucleEvenements::RecupererPostes() {
  std::deque<TMessage> postes;
  {
    std::lock_guard<std::mutex> verrou(FVerrouPostes);
    postes.swap(FPostes);
  }
  for (auto& m : postes) FFile.push_back(std::move(m));
}

static uint32_t VersEpoll(uint32_t masque) {
  uint32_t e = 0;
  if (masque & evLecture) e |= EPOLLIN | EPOLLRDHUP;
  if (masque & evEcriture) e |= EPOLLOUT;
  return e;
}

bool TBoucleEvenements::AjouterDescripteur(int fd, uint32_t masque, TSurDescripteur surEvenement) {
  assert(std::this_thread::get_id() == FThread);
  if (FEpoll < 0 || fd < 0 || FDescripteurs.count(fd)) return false;
  epoll_event ev{};
  ev.events = VersEpoll(masque);
  ev.data.fd = fd;
  // The kernel is asked first, so a refusal leaves no entry in FDescripteurs.
  if (epoll_ctl(FEpoll, EPOLL_CTL_ADD, fd, &ev) != 0) return false;
  auto d = std::make_shared<TDescripteur>();
  d->fd = fd;
  d->masque = masque;
  d->surEvenement = std::move(surEvenement);
  FDescripteurs.emplace(fd, std::move(d));
  return true;
}

bool TBoucleEvenements::ModifierDescripteur(int fd, uint32_t masque) {
  auto it = FDescripteurs.find(fd);
  if (it == FDescripteurs.end()) return false;
  epoll_event ev{};
  ev.events = VersEpoll(masque);
  ev.data.fd = fd;
  if (epoll_ctl(FEpoll, EPOLL_CTL_MOD, fd, &ev) != 0) return false;
  // Events already queued under the old mask are still delivered.
  it->second->masque = masque;
  return true;
}

bool TBoucleEvenements::RetirerDescripteur(int fd) {
  auto it = FDescripteurs.find(fd);
  if (it == FDescripteurs.end()) return false;
  it->second->actif = false;  // a queued event of it is dropped
  // The descriptor may already be closed: the kernel then dropped it itself.
  epoll_ctl(FEpoll, EPOLL_CTL_DEL, fd, nullptr);
  FDescripteurs.erase(it);
  return true;
}

void TBoucleEvenements::Sonder(int attenteMs) {
  if (FEpoll < 0) return;
  epoll_event evs[64];
  int n;
  do {
    // Takes at most 64 events; the rest stay ready for a later poll. An interrupted poll with no
    // wait is retried, while an interrupted wait returns to the caller, which works out its
    // remaining time afresh.
    n = epoll_wait(FEpoll, evs, 64, attenteMs);
  } while (n < 0 && errno == EINTR && attenteMs == 0);
  for (int i = 0; i < n; ++i) {
    int fd = evs[i].data.fd;
    if (fd == FReveil) {
      ViderReveil();
      continue;
    }
    auto it = FDescripteurs.find(fd);
    if (it == FDescripteurs.end()) continue;
    uint32_t e = 0;
    if (evs[i].events & (EPOLLIN | EPOLLRDHUP)) e |= evLecture;
    if (evs[i].events & EPOLLOUT) e |= evEcriture;
    if (evs[i].events & (EPOLLERR | EPOLLHUP)) e |= evErreur;
    std::shared_ptr<TDescripteur> d = it->second;
    // Level-triggered: a descriptor still ready is reported again; merge into the
    // event already queued rather than queue a second one.
    bool dejaEnFile = d->enAttente != 0;
    d->enAttente |= e;
    if (dejaEnFile) continue;
    // The closure shares ownership of d, so a callback may remove its own descriptor while
    // running. enAttente is cleared before the call, so events met by nested turns queue a new
    // entry.
    FFile.push_back([d]() {
      uint32_t ev = d->enAttente;
      d->enAttente = 0;
      if (d->actif && ev) d->surEvenement(d->fd, ev);
    });
  }
}

TIdentTimer TBoucleEvenements::AjouterTimer(TInstantMs delaiMs, TMessage surEcheance, bool repetitif) {
  assert(std::this_thread::get_id() == FThread);
  delaiMs = std::max<TInstantMs>(delaiMs, 0);
  // Idents start at 1, leaving 0 free to mean no timer, as AttendreQue uses it.
  TIdentTimer ident = ++FDernierTimer;
  TInstantMs echeance = Maintenant() + delaiMs;
  FTimers.emplace(ident, TTimer{echeance, delaiMs, repetitif, std::move(surEcheance)});
  // Pairs sort by instant, then ident: timers 4 and 7 both due at 150 fire as 4, then 7, the order
  // they were set.
  FEcheances.emplace(echeance, ident);
  return ident;
}

bool TBoucleEvenements::SupprimerTimer(TIdentTimer ident) {
  auto it = FTimers.find(ident);
  if (it == FTimers.end()) return false;
  // The stored instant is half of the set's key, so it must match the entry in FEcheances exactly.
  FEcheances.erase({it->second.echeance, ident});
  FTimers.erase(it);
  return true;
}

TInstantMs TBoucleEvenements::ProchaineEcheance() const {
  return FEcheances.empty() ? -1 : FEcheances.begin()->first;
}

bool TBoucleEvenements::TimerEchu() const {
  return !FEcheances.empty() && FEcheances.begin()->first <= Maintenant();
}

void TBoucleEvenements::Appeler(const TMessage& message) {
  try {
    message();
  } catch (...) {
    if (FSurException) {
      try {
        FSurException(std::current_exception());
      } catch (...) {
        std::fputs("korvale: exception in the loop's exception handler\n", stderr);
      }
    } else {
      try {
        // Rethrows the exception caught by the outer handler, so that its type can be sorted out
        // here.
        throw;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "korvale: exception in the event loop: %s\n", e.what());
      } catch (...) {
        std::fputs("korvale: unknown exception in the event loop\n", stderr);
      }
    }
  }
}

bool TBoucleEvenements::TraiterUnMessage() {
  if (!FFile.empty()) {
    // Taken off the queue before the call, because the callback may run nested turns that pop
    // FFile themselves.
    TMessage m = std::move(FFile.front());
    FFile.pop_front();
    Appeler(m);
    return true;
  }
  if (!TimerEchu()) return false;
  auto [echeance, ident] = *FEcheances.begin();
  FEcheances.erase(FEcheances.begin());
  auto it = FTimers.find(ident);
  TMessage m;
  if (it->second.repetitif) {
    // Re-armed before the call, so the callback may remove it.
    it->second.echeance = Maintenant() + it->second.delai;
    // The next instant counts from now: a 100 ms timer due at 100 but handled at 130 fires next at
    // 230.
    FEcheances.emplace(it->second.echeance, ident);
    // A copy, since removing the timer from its own callback destroys the stored function.
    m = it->second.surEcheance;
  } else {
    // A once-only timer is gone before its callback runs, so SupprimerTimer answers False from
    // there.
    m = std::move(it->second.surEcheance);
    FTimers.erase(it);
  }
  Appeler(m);
  return true;
}

void TBoucleEvenements::Attendre() {
  TInstantMs echeance = ProchaineEcheance();
  int attente = -1;
  if (FHorloge->EstVirtuelle()) {
    // Virtual time does not pass while waiting: jump to the next timer when the
    // clock allows it, else wait for descriptors and posts only.
    if (echeance >= 0 && FHorloge->AvancerJusqua(echeance)) return;
  } else if (echeance >= 0) {
    TInstantMs reste = std::max<TInstantMs>(echeance - Maintenant(), 0);
    // Due at 500 with the clock at 380 gives a wait of 120 ms. A delay too long for an int is
    // capped; the wait then ends early and a later turn waits again.
    attente = static_cast<int>(std::min<TInstantMs>(reste, std::numeric_limits<int>::max()));
  }
  if (FEpoll >= 0) {
    Sonder(attente);
  } else if (attente != 0) {
    // No epoll: nothing but posts can arrive; nap briefly so posts are seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(attente < 0 ? 10 : std::min(attente, 10)));
  }
}

bool TBoucleEvenements::Tourner(bool bloquant) {
  assert(std::this_thread::get_id() == FThread);
  struct TCompteur {
    int& n;
    explicit TCompteur(int& c) : n(c) { ++n; }
    ~TCompteur() { --n; }
  } compteur(FProfondeur);

  if (FFile.empty()) {
    RecupererPostes();
    if (FFile.empty()) Sonder(0);
  }
  if (FFile.empty() && !TimerEchu()) {
    if (FSurInactivite) {
      // A copy: the hook may replace itself.
      TSurInactivite hook = FSurInactivite;
      // FProfondeur already counts this turn, so the outermost loop passes 0.
      Appeler([&] { hook(FProfondeur - 1); });
    }
    RecupererPostes();
    if (FFile.empty()) Sonder(0);
    if (bloquant && FFile.empty() && !TimerEchu() && !EstTermine()) {
      Attendre();
      RecupererPostes();
    }
  }
  // May answer False even after a blocking wait, for instance when Quitter ended it.
  return TraiterUnMessage();
}

int TBoucleEvenements::TraiterEnAttente() {
  int n = 0;
  while (!EstTermine() && Tourner(false)) ++n;
  return n;
}

// The flag is tested between turns, so messages still queued when Quitter is called stay in the
// queue.
void TBoucleEvenements::Executer() {
  while (!EstTermine()) Tourner(true);
}

// The condition is tested before the limit, so one that becomes true right at the limit still
// answers True. From 1000 with a delay of 200, the limit is 1200; a delay of 0 tests the condition
// once and runs no turn.
bool TBoucleEvenements::AttendreQue(const std::function<bool()>& condition, TInstantMs delaiMaxMs) {
  const TInstantMs limite = delaiMaxMs >= 0 ? Maintenant() + delaiMaxMs : -1;
  // A timer at the limit wakes the wait (and, under an automatic test clock,
  // moves the clock there); it does nothing else.
  TIdentTimer garde = limite >= 0 ? AjouterTimer(delaiMaxMs, [] {}) : 0;
  bool resultat = false;
  for (;;) {
    if (condition()) {
      resultat = true;
      break;
    }
    if (EstTermine()) break;
    if (limite >= 0 && Maintenant() >= limite) break;
    Tourner(true);
  }
  // Needed when the condition held or Quitter came early; if the guard has already fired, this
  // does nothing.
  if (garde) SupprimerTimer(garde);
  return resultat;
}

// The first caller's thread becomes the loop's owner, so the first call must come from the main
// thread.
TBoucleEvenements& DonnerBoucleEvenements() {
  static TBoucleEvenements boucle;
  return boucle;
}

}  // namespace korvale
