#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Bounds that guard against a hang or a quadratic read, not figures to reach:
// an instrumented build (scripts/test.sh --sanitize) runs many times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowdown = 10;
#else
inline constexpr int kSlowdown = 1;
#endif

// Runs the event loop until `done` holds or `ms` have passed. Unlike a
// sleep-and-poll wait it never sleeps: the page engine drives its own work
// through this thread's event loop, and every sleep would slow each step of it.
inline bool WaitUntil(const std::function<bool()> &done, int ms = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms)
      return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

inline void WaitFor(int ms) {
  WaitUntil([] { return false; }, ms);
}
