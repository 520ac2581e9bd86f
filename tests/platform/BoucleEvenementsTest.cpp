/*
 * Checks an event loop that runs posted callbacks, timers, descriptor events and an idle hook, and
 * that accepts posts and a quit from other threads. Timing tests give it a test clock that moves
 * only when told or, when built with true, jumps ahead during waits, so they need no real delay.
 * The other tests use the system clock, with a 5000 ms limit on waits for a socket or timer. Waits
 * nested in a callback share the queue, the timers and the quit state with the outer turn.
 */
#include "platform/BoucleEvenements.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace korvale;

namespace {

struct Journal {
  std::vector<std::string> lignes;
  void operator()(const std::string& s) { lignes.push_back(s); }
};

// A connected pair of local sockets, closed at the end of the test.
struct PaireSockets {
  // -1 marks an end as closed. A test that closes one itself must put -1 back, or the destructor
  // would close that number again, perhaps after the system has given it to another descriptor.
  int fd[2] = {-1, -1};
  // EXPECT and not ASSERT, because ASSERT contains a return that a constructor cannot use. The
  // sockets are non-blocking, so a read without data cannot stall the loop.
  PaireSockets() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fd), 0); }
  ~PaireSockets() {
    for (int f : fd)
      if (f >= 0) close(f);
  }
};

}  // namespace

TEST(BoucleEvenements, PostsThenIdleThenTimersUnderTestClock) {
  THorlogeTest horloge;
  TBoucleEvenements boucle(&horloge);
  Journal j;
  boucle.DefinirInactivite([&](int profondeur) { j("idle" + std::to_string(profondeur)); });
  boucle.AjouterTimer(0, [&] { j("timer0"); });
  boucle.AjouterTimer(10, [&] { j("timer10"); });
  boucle.Poster([&] { j("post1"); });
  boucle.Poster([&] { j("post2"); });

  // Posts come before a due timer; the idle hook runs once nothing is ready.
  EXPECT_EQ(boucle.TraiterEnAttente(), 3);
  // Four lines for a count of 3: the idle call is not counted as work done.
  EXPECT_EQ(j.lignes, (std::vector<std::string>{"post1", "post2", "timer0", "idle0"}));

  j.lignes.clear();
  // Advancing the clock runs the loop by itself; no TraiterEnAttente is called between here and
  // the checks.
  horloge.Avancer(9);
  EXPECT_TRUE(j.lignes.empty());  // not due yet: nothing runs
  horloge.Avancer(1);
  EXPECT_EQ(j.lignes, (std::vector<std::string>{"timer10", "idle0"}));
  EXPECT_EQ(boucle.NombreTimers(), 0u);
}

TEST(BoucleEvenements, TimersFireAtTheirOwnInstantsInOrder) {
  THorlogeTest horloge;
  TBoucleEvenements boucle(&horloge);
  std::vector<std::pair<std::string, TInstantMs>> tirs;
  boucle.AjouterTimer(30, [&] { tirs.push_back({"b", horloge.MaintenantMs()}); });
  boucle.AjouterTimer(10, [&] { tirs.push_back({"a", horloge.MaintenantMs()}); });
  boucle.AjouterTimer(30, [&] { tirs.push_back({"c", horloge.MaintenantMs()}); });  // same instant: set later, fires later
  TIdentTimer repete = boucle.AjouterTimer(
      20, [&] { tirs.push_back({"r", horloge.MaintenantMs()}); }, true);
  TIdentTimer supprime = boucle.AjouterTimer(15, [&] { tirs.push_back({"x", 0}); });
  EXPECT_TRUE(boucle.SupprimerTimer(supprime));
  EXPECT_FALSE(boucle.SupprimerTimer(supprime));

  // The repeating timer fires at 20, 40 and 60, and its next turn at 80 lies beyond 65. As
  // callbacks read the clock, it has to stop at each due instant on the way; a single jump would
  // record 65 everywhere.
  horloge.Avancer(65);
  EXPECT_EQ(tirs, (std::vector<std::pair<std::string, TInstantMs>>{
                      {"a", 10}, {"r", 20}, {"b", 30}, {"c", 30}, {"r", 40}, {"r", 60}}));
  EXPECT_EQ(horloge.MaintenantMs(), 65);
  EXPECT_TRUE(boucle.SupprimerTimer(repete));
}

TEST(BoucleEvenements, RepeatingTimerRemovedFromItsOwnCallback) {
  THorlogeTest horloge;
  TBoucleEvenements boucle(&horloge);
  int n = 0;
  // Declared before the call so that the callback can capture it by reference; it runs only once
  // the clock advances, when id has its final value.
  TIdentTimer id = 0;
  id = boucle.AjouterTimer(
      5,
      [&] {
        if (++n == 2) boucle.SupprimerTimer(id);
      },
      true);
  // 100 ms leave room for 20 firings. The removal at the second, at 10 ms, must also prevent the
  // timer from being set again after its callback returns.
  horloge.Avancer(100);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(boucle.NombreTimers(), 0u);
}

TEST(BoucleEvenements, ExceptionInCallbackGoesToHandlerAndLoopGoesOn) {
  THorlogeTest horloge;
  TBoucleEvenements boucle(&horloge);
  std::vector<std::string> erreurs;
  // An exception_ptr can only be read by throwing it again, hence the rethrow to get its text.
  boucle.DefinirGestionnaireExceptions([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      erreurs.push_back(x.what());
    }
  });
  bool suivant = false;
  boucle.Poster([] { throw std::runtime_error("boum"); });
  boucle.Poster([&] { suivant = true; });
  boucle.TraiterEnAttente();
  EXPECT_EQ(erreurs, std::vector<std::string>{"boum"});
  EXPECT_TRUE(suivant);
}

TEST(BoucleEvenements, DescriptorEventsAreDeliveredOnceAndStopWhenRemoved) {
  TBoucleEvenements boucle;
  ASSERT_TRUE(boucle.EstValide());
  PaireSockets p;
  std::string recu;
  int appels = 0;
  ASSERT_TRUE(boucle.AjouterDescripteur(p.fd[0], evLecture, [&](int fd, uint32_t ev) {
    ++appels;
    EXPECT_TRUE(ev & evLecture);
    char buf[16];
    ssize_t n = read(fd, buf, sizeof buf);
    // A negative n converted to a size would be enormous, so only a real count is appended.
    if (n > 0) recu.append(buf, n);
  }));
  // A descriptor takes one registration; the second is refused and the first callback stays in
  // place.
  EXPECT_FALSE(boucle.AjouterDescripteur(p.fd[0], evLecture, [](int, uint32_t) {}));

  ASSERT_EQ(write(p.fd[1], "abc", 3), 3);
  EXPECT_TRUE(boucle.AttendreQue([&] { return recu == "abc"; }, 5000));
  EXPECT_EQ(appels, 1);

  // An event already gathered is dropped once the descriptor is removed.
  ASSERT_EQ(write(p.fd[1], "d", 1), 1);
  // The post runs ahead of the descriptor's callback and removes it, so the waiting "d" is never
  // read.
  boucle.Poster([&] { boucle.RetirerDescripteur(p.fd[0]); });
  boucle.TraiterEnAttente();
  EXPECT_EQ(recu, "abc");
  EXPECT_FALSE(boucle.RetirerDescripteur(p.fd[0]));
}

TEST(BoucleEvenements, WritableAndHangUpAreReported) {
  TBoucleEvenements boucle;
  PaireSockets p;
  uint32_t vu = 0;
  // A fresh connected socket has room to send and so is writable at once. The events are merged
  // with |=, since the callback may run more than once.
  ASSERT_TRUE(boucle.AjouterDescripteur(p.fd[0], evEcriture, [&](int, uint32_t ev) { vu |= ev; }));
  EXPECT_TRUE(boucle.AttendreQue([&] { return (vu & evEcriture) != 0; }, 5000));
  ASSERT_TRUE(boucle.ModifierDescripteur(p.fd[0], evLecture));
  vu = 0;
  // Closing the peer makes this end readable, because a read would report the end of the stream.
  close(p.fd[1]);
  p.fd[1] = -1;
  EXPECT_TRUE(boucle.AttendreQue([&] { return (vu & evLecture) != 0; }, 5000));
  boucle.RetirerDescripteur(p.fd[0]);
}

TEST(BoucleEvenements, NestedWaitRunsInnerMessagesAndReportsDepthToIdleHook) {
  THorlogeTest horloge(true);  // automatic advance: waits jump to the next timer
  TBoucleEvenements boucle(&horloge);
  std::vector<int> profondeurs;
  boucle.DefinirInactivite([&](int p) { profondeurs.push_back(p); });
  bool reponse = false;
  bool attenteReussie = false;
  boucle.Poster([&] {
    // A synchronous answer: it arrives by a timer 50 ms later.
    boucle.AjouterTimer(50, [&] { reponse = true; });
    // Nothing is ready inside this wait, so the idle hook runs at depth 1; the clock then jumps to
    // 50, the timer sets the answer and the wait returns. The outer turn follows with depth 0.
    attenteReussie = boucle.AttendreQue([&] { return reponse; });
  });
  boucle.TraiterEnAttente();
  EXPECT_TRUE(attenteReussie);
  EXPECT_EQ(horloge.MaintenantMs(), 50);
  ASSERT_FALSE(profondeurs.empty());
  EXPECT_EQ(profondeurs.front(), 1);  // inside the nested wait
  EXPECT_EQ(profondeurs.back(), 0);   // back in the outer turn
}

TEST(BoucleEvenements, WaitWithLimitGivesUpUnderTestClock) {
  THorlogeTest horloge(true);
  TBoucleEvenements boucle(&horloge);
  EXPECT_FALSE(boucle.AttendreQue([] { return false; }, 200));
  EXPECT_EQ(horloge.MaintenantMs(), 200);
  // Whatever the limit needed in order to expire must not stay behind as a timer.
  EXPECT_EQ(boucle.NombreTimers(), 0u);
}

TEST(BoucleEvenements, QuitEndsRunAndNestedWaitsFromAnotherThread) {
  TBoucleEvenements boucle;
  bool imbriqueeFinie = false;
  bool resultatImbrique = true;
  std::thread autre;
  // The other thread starts from inside the loop, so its quit always finds the loop running.
  boucle.Poster([&] {
    autre = std::thread([&] {
      boucle.Poster([] {});
      boucle.Quitter();
    });
    // This condition is never true, so only the quit can end the wait, and it must then answer
    // false.
    resultatImbrique = boucle.AttendreQue([] { return false; });
    imbriqueeFinie = true;
  });
  boucle.Executer();
  autre.join();
  EXPECT_TRUE(imbriqueeFinie);
  EXPECT_FALSE(resultatImbrique);
  EXPECT_TRUE(boucle.EstTermine());
  // The quit state outlasts Executer and has to be cleared explicitly.
  boucle.AnnulerQuitter();
  EXPECT_FALSE(boucle.EstTermine());
}

TEST(BoucleEvenements, PostsFromOtherThreadsKeepTheirOrder) {
  TBoucleEvenements boucle;
  std::vector<int> recus;
  std::thread autre([&] {
    for (int i = 0; i < 100; ++i) boucle.Poster([&recus, i] { recus.push_back(i); });
    // The quit is posted, not called directly, so that it runs after the 100 posts; a direct call
    // could end the loop before they are done. recus needs no lock, as only the loop's thread
    // touches it until the join.
    boucle.Poster([&] { boucle.Quitter(); });
  });
  boucle.Executer();
  autre.join();
  ASSERT_EQ(recus.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(recus[i], i);
}

TEST(BoucleEvenements, SystemClockTimerWakesABlockingWait) {
  TBoucleEvenements boucle;
  bool tire = false;
  boucle.AjouterTimer(5, [&] { tire = true; });
  // The wait must wake for the 5 ms timer and not sleep through its whole limit.
  EXPECT_TRUE(boucle.AttendreQue([&] { return tire; }, 5000));
}

TEST(BoucleEvenements, IdleHookMayReplaceItselfAndPostWork) {
  THorlogeTest horloge;
  TBoucleEvenements boucle(&horloge);
  std::vector<std::string> j;
  boucle.DefinirInactivite([&](int) {
    j.push_back("idle1");
    boucle.Poster([&] { j.push_back("post"); });
    // The hook is replaced while it is still running. The post then goes first, and once the queue
    // is empty again the new hook is called; it posts nothing, so the pass ends.
    boucle.DefinirInactivite([&](int) { j.push_back("idle2"); });
  });
  boucle.TraiterEnAttente();
  EXPECT_EQ(j, (std::vector<std::string>{"idle1", "post", "idle2"}));
}
