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

inline bool AttendreBorne(TBoucleEvenements& boucle, const std::function<bool()>& condition, int secondes = 10) {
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
  bool ok = boucle.AttendreQue(condition);
  {
    std::lock_guard<std::mutex> verrou(m);
    fini = true;
  }
  cv.notify_all();
  garde.join();
  if (expire) boucle.AnnulerQuitter();
  return ok && condition();
}

}  // namespace korvale
