// Waits on an event loop until a condition holds, with a bound: a watchdog
// thread tells the loop to quit after the bound, so a lost packet fails the
// test instead of hanging it. Nothing sleeps on the loop's thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/BoucleEvenements.h"

namespace korvale {

// Runs `appel` (which waits on the loop, as a synchronous send does) under the same watchdog;
// answers false when the bound expired and the loop was told to quit.
inline bool ExecuterBorne(TBoucleEvenements& boucle, const std::function<void()>& appel, int secondes = 10) {
  std::mutex m;
  std::condition_variable cv;
  bool fini = false;
  bool expire = false;
  std::thread garde([&] {
    std::unique_lock<std::mutex> verrou(m);
    if (!cv.wait_for(verrou, std::chrono::seconds(secondes), [&] { return fini; })) {
      expire = true;
      boucle.Quitter();
    }
  });
  appel();
  {
    std::lock_guard<std::mutex> verrou(m);
    fini = true;
  }
  cv.notify_all();
  garde.join();
  if (expire) boucle.AnnulerQuitter();
  return !expire;
}

inline bool AttendreBorne(TBoucleEvenements& boucle, const std::function<bool()>& condition, int secondes = 10) {
  bool ok = false;
  const bool dansLesTemps = ExecuterBorne(boucle, [&] { ok = boucle.AttendreQue(condition); }, secondes);
  return dansLesTemps && ok && condition();
}

}  // namespace korvale
