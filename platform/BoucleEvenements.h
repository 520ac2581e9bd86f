// The event loop of the main thread: file-descriptor (socket) events, timers,
// posted messages and idle turns, on epoll, in one small unit.
//
// Threads: a loop belongs to the thread that created it. Every operation must be
// called from that thread, except `Poster` and `Quitter`, which any thread may
// call (they wake the loop). Callbacks always run on the loop's thread.
//
// One turn of the loop (`Tourner`), the order it promises:
//   1. Gather what is ready: descriptor events (epoll, no waiting) join the queue
//      of posted messages, in arrival order.
//   2. When the queue is empty and no timer is due, the idle hook runs once
//      (with the nesting depth, 0 for the outermost loop), then, when the turn may
//      block, the loop waits for a descriptor event, a post or the next timer.
//   3. One message is handled: the oldest queued one (post or descriptor event);
//      when none is queued, the earliest due timer (timers have the lowest
//      priority, as window timers had). Timers of equal due time fire in the order
//      they were set.
// A callback that throws does not stop the loop: the exception goes to the
// exception handler (`DefinirGestionnaireExceptions`) and the next turn runs.
//
// Re-entrant waiting: `AttendreQue` runs turns inside a callback until a
// condition holds (synchronous answers, modal windows), the loop is told to quit,
// or a time limit passes. Nested turns see the depth + 1 in the idle hook, so the
// hook can keep outermost-only work (such as freeing temporary objects) out of
// nested loops.
//
// Clock: timers read the loop's clock (`IHorloge`). `THorlogeSysteme` is the
// monotonic clock; `THorlogeTest` is a test clock that never moves by itself: its
// `Avancer` moves it forward and runs the turns of every loop attached to it, so
// due timers fire without sleeping. A blocking wait under a test clock waits for
// descriptors and posts only, unless the clock's automatic advance is on: then it
// jumps straight to the next timer instead of waiting.
//
// Invariants: a timer or descriptor removed (even from inside a callback) never
// fires again, including an event already queued for it; a descriptor has at
// most one queued event at a time (new events merge into it).
//
// Ownership: the loop owns its epoll and wake descriptors, not the watched
// descriptors. No copying.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

namespace korvale {

// Milliseconds on a monotonic scale; only differences matter.
using TInstantMs = int64_t;

class TBoucleEvenements;

class IHorloge {
public:
  virtual ~IHorloge() = default;
  virtual TInstantMs MaintenantMs() const = 0;
  // A virtual clock does not move while the loop waits.
  virtual bool EstVirtuelle() const { return false; }
  // Under a virtual clock: moves to the instant and answers True when allowed to
  // jump there by itself (automatic advance).
  virtual bool AvancerJusqua(TInstantMs) { return false; }
};

class THorlogeSysteme : public IHorloge {
public:
  TInstantMs MaintenantMs() const override;
};

// Test clock. Starts at 0. Not thread-safe: drive it from the loops' thread.
class THorlogeTest : public IHorloge {
public:
  explicit THorlogeTest(bool avanceAutomatique = false) : FAvanceAutomatique(avanceAutomatique) {}
  TInstantMs MaintenantMs() const override { return FMaintenant; }
  bool EstVirtuelle() const override { return true; }
  bool AvancerJusqua(TInstantMs instant) override;

  // Moves the clock forward by `duree` ms, stopping at each due timer of the
  // attached loops on the way and running their pending turns there
  // (`TraiterEnAttente`), so that timers fire at their own instants and in order.
  // Where nothing is due, nothing runs.
  void Avancer(TInstantMs duree);
  void DefinirAvanceAutomatique(bool actif) { FAvanceAutomatique = actif; }

private:
  friend class TBoucleEvenements;
  TInstantMs FMaintenant = 0;
  bool FAvanceAutomatique;
  std::vector<TBoucleEvenements*> FBoucles;  // loops using this clock (not owned)
};

// Events of a watched descriptor (bit set).
enum TEvenementDescripteur : uint32_t {
  evLecture = 1,      // readable, or a peer closed / a listening socket has a client
  evEcriture = 2,     // writable (a connect finished)
  evErreur = 4,       // error or hang-up on the descriptor
};

using TIdentTimer = uint64_t;

class TBoucleEvenements {
public:
  using TMessage = std::function<void()>;
  using TSurDescripteur = std::function<void(int fd, uint32_t evenements)>;
  using TSurInactivite = std::function<void(int profondeur)>;
  using TSurException = std::function<void(std::exception_ptr)>;

  // `horloge` is not owned and must outlive the loop; none means the system clock.
  explicit TBoucleEvenements(IHorloge* horloge = nullptr);
  ~TBoucleEvenements();
  TBoucleEvenements(const TBoucleEvenements&) = delete;
  TBoucleEvenements& operator=(const TBoucleEvenements&) = delete;

  // False when the loop's epoll or wake descriptor could not be made; such a loop
  // still runs posts, timers and idle turns, but watches no descriptor.
  bool EstValide() const { return FEpoll >= 0; }
  IHorloge& Horloge() const { return *FHorloge; }
  TInstantMs Maintenant() const { return FHorloge->MaintenantMs(); }

  // --- Posted messages (any thread) ---
  void Poster(TMessage message);

  // --- Descriptors ---
  // Watches `fd` for the events of `masque` (evLecture | evEcriture; errors are
  // always reported). False when the descriptor is already watched or epoll refuses.
  bool AjouterDescripteur(int fd, uint32_t masque, TSurDescripteur surEvenement);
  bool ModifierDescripteur(int fd, uint32_t masque);
  // Stops watching; a queued event of the descriptor is dropped. False when unknown.
  // Call it before closing the descriptor: its number may be reused at once.
  bool RetirerDescripteur(int fd);
  bool SurveilleDescripteur(int fd) const { return FDescripteurs.count(fd) != 0; }

  // --- Timers ---
  // Fires `surEcheance` after `delaiMs` (at least 0), then every `delaiMs` when
  // `repetitif` (the next instant counts from the firing). Answers a non-zero ident.
  TIdentTimer AjouterTimer(TInstantMs delaiMs, TMessage surEcheance, bool repetitif = false);
  // False when the ident is unknown (already fired once-only timer, or removed).
  bool SupprimerTimer(TIdentTimer ident);
  size_t NombreTimers() const { return FTimers.size(); }
  // Due instant of the earliest timer; -1 when there is none.
  TInstantMs ProchaineEcheance() const;

  // --- Idle hook and exception handler ---
  void DefinirInactivite(TSurInactivite surInactivite) { FSurInactivite = std::move(surInactivite); }
  // Receives every exception that leaves a callback; by default it is written to
  // the standard error and dropped.
  void DefinirGestionnaireExceptions(TSurException surException) { FSurException = std::move(surException); }

  // --- Running ---
  // One turn (see the header). When `bloquant`, waits when nothing is ready.
  // Answers True when a message (post, descriptor event or timer) was handled.
  bool Tourner(bool bloquant);
  // Turns without blocking until nothing is ready (the idle hook then runs once).
  // Answers the number of messages handled.
  int TraiterEnAttente();
  // Runs turns until `Quitter`.
  void Executer();
  // Re-entrant wait: runs blocking turns until `condition` holds (True), the loop
  // is told to quit (False) or, when `delaiMaxMs` >= 0, the loop's clock passed
  // that delay (False). The condition is tested before every turn.
  bool AttendreQue(const std::function<bool()>& condition, TInstantMs delaiMaxMs = -1);
  // True when a post or a descriptor event waits (ready descriptors are gathered first, without
  // waiting); timers do not count. A long job on the loop's thread polls it to yield early.
  bool AMessagesEnAttente();

  // Ends `Executer` and every nested wait (any thread). Stays set until
  // `AnnulerQuitter`.
  void Quitter();
  void AnnulerQuitter();
  bool EstTermine() const;
  // Number of turns running on the stack (0 outside the loop).
  int Profondeur() const { return FProfondeur; }

private:
  struct TDescripteur {
    int fd;
    uint32_t masque;
    TSurDescripteur surEvenement;
    uint32_t enAttente = 0;  // events queued and not handled yet
    bool actif = true;
  };
  struct TTimer {
    TInstantMs echeance;
    TInstantMs delai;
    bool repetitif;
    TMessage surEcheance;
  };

  void Reveiller();
  void ViderReveil();
  void RecupererPostes();
  // Polls epoll; waits at most `attenteMs` (-1 forever, 0 not at all).
  void Sonder(int attenteMs);
  bool TimerEchu() const;
  bool TraiterUnMessage();
  void Appeler(const TMessage& message);
  void Attendre();

  IHorloge* FHorloge;
  std::unique_ptr<THorlogeSysteme> FHorlogePropre;
  std::thread::id FThread;
  int FEpoll = -1;
  int FReveil = -1;  // eventfd written by Poster and Quitter

  mutable std::mutex FVerrouPostes;
  std::deque<TMessage> FPostes;  // guarded by FVerrouPostes
  bool FTermine = false;         // guarded by FVerrouPostes

  std::deque<TMessage> FFile;  // loop thread only: posts and descriptor events in order
  std::unordered_map<int, std::shared_ptr<TDescripteur>> FDescripteurs;
  std::map<TIdentTimer, TTimer> FTimers;
  std::set<std::pair<TInstantMs, TIdentTimer>> FEcheances;
  TIdentTimer FDernierTimer = 0;

  TSurInactivite FSurInactivite;
  TSurException FSurException;
  int FProfondeur = 0;  // turns running on the stack
};

// The loop of the main thread, created on first use with the system clock.
TBoucleEvenements& DonnerBoucleEvenements();

}  // namespace korvale
