// Tabs that slept, in the real main window and its engine.
//
// BM_Wake/<kind>: activating a background tab until its page is shown, for a
// tab that never loaded (it waits to be shown), one frozen and one
// discarded, against opening the same kind of page in a fresh tab in front
// (BM_Wake/fresh). "Shown" is the page's first animation frame after the
// activation: the page writes a count into its title on every frame, and
// the engine runs frames only for a page that is shown. Every iteration
// uses an address of its own and the server forbids caching, so each load
// fetches. Target: every kind within 1.2 x fresh (medians).
//
// BM_WakeInterleaved: the same, the four kinds taking turns in every
// iteration (medians and ratios to fresh as counters; each kind's time split
// at the server's having the request and at the load's end is printed).
//
//   build-bench/bench/SleepingTabsBench
#include "SleepingTabsSupport.h"

#include "tabs/TWBList.h"

#include <QElapsedTimer>
#include <QTabWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using sleeping::nextUrl;
using sleeping::tabs;

using Clock = std::chrono::steady_clock;
// When the server last had a request for a page; it serves on a thread of
// its own.
std::atomic<Clock::rep> g_requestedAt{0};

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Where the time to a shown page goes: up to the server's having the
// request (our part and the engine's start of the navigation), from there
// to the load's end (fetching, the page process, parsing), and from there to
// the first frame.
struct Phases {
  double toRequest = -1, toComplete = -1, toShown = -1;
};

// Time from `activate` to the first frame `view` shows after it; < 0 when
// none came.
double msToShown(TovWebBrowser *&view, const std::function<TovWebBrowser *()> &activate,
                 Phases *phases = nullptr) {
  bool shown = false;
  Clock::time_point completedAt;
  const Clock::time_point start = Clock::now();
  g_requestedAt = 0;
  view = activate();
  if (!view)
    return -1;
  const auto watch = QObject::connect(view, &TovWebBrowser::titleChanged, [&](const QString &t) {
    shown = shown || t.startsWith(QLatin1String("shown "));
  });
  const auto complete = QObject::connect(view, &TovWebBrowser::documentCompleted, [&] {
    if (completedAt == Clock::time_point())
      completedAt = Clock::now();
  });
  const bool ok = WaitUntil([&] { return shown; }, 30000);
  const Clock::time_point end = Clock::now();
  QObject::disconnect(watch);
  QObject::disconnect(complete);
  if (phases && g_requestedAt != 0 && completedAt != Clock::time_point()) {
    const Clock::time_point requested{Clock::duration(g_requestedAt.load())};
    *phases = {msBetween(start, requested), msBetween(requested, completedAt),
               msBetween(completedAt, end)};
  }
  return ok ? msBetween(start, end) : -1;
}

// A background tab with a loaded page, its frames stopped as it is hidden.
TovWebBrowser *loadedInBackground() {
  TovWebBrowser *view = tabs().OpenUrl(nextUrl(), false, false);
  if (!view || !WaitUntil([&] { return TabManager::IsPageComplete(view); }, 30000))
    return nullptr;
  WaitFor(300);
  return view;
}

enum Kind { Fresh, NeverLoaded, Frozen, Discarded };

// A tab of `kind`, in the background; null when it could not be made.
TovWebBrowser *prepare(Kind kind) {
  switch (kind) {
  case Fresh:
    return nullptr;
  case NeverLoaded: {
    const QString url = nextUrl();
    tabs().OpenUrlList({url}, TabManager::ListOrigin::Restored);
    for (const TWBList *p : tabs().PageList())
      if (p->WebView->LocationURL() == url && p->WebView->Asleep())
        return p->WebView;
    return nullptr;
  }
  case Frozen:
  case Discarded: {
    TovWebBrowser *view = loadedInBackground();
    if (!view)
      return nullptr;
    // The engine recommends a state below Active a moment after hiding.
    if (!WaitUntil([&] { return view->MayFreeze(); }, 10000))
      return nullptr;
    kind == Frozen ? view->Freeze() : view->Discard();
    const bool asleep =
        WaitUntil([&] { return kind == Frozen ? view->Frozen() : view->Discarded(); }, 10000);
    return asleep ? view : nullptr;
  }
  }
  return nullptr;
}

// Puts a tab of `kind` to sleep, wakes it (or opens a fresh one) until it is
// shown and closes it again; < 0 with `error` set when that failed.
double wakeOnce(Kind kind, Phases *phases, const char *&error) {
  TovWebBrowser *asleep = prepare(kind);
  if (kind != Fresh && !asleep) {
    error = "the tab did not go to sleep";
    return -1;
  }
  TovWebBrowser *view = nullptr;
  const double ms = msToShown(
      view,
      [&]() -> TovWebBrowser * {
        if (kind == Fresh)
          return tabs().OpenUrl(nextUrl(), true, false);
        tabs().pageControl()->setCurrentIndex(tabs().indexOf(asleep));
        return asleep;
      },
      phases);
  if (ms < 0) {
    error = "the page was not shown";
    return -1;
  }
  tabs().ClosePage(tabs().indexOf(view));
  WaitUntil([] { return tabs().pagesBeingTakenDown() == 0; }, 10000);
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_Wake(benchmark::State &state) {
  const auto kind = Kind(state.range(0));
  std::vector<double> all;
  for (auto _ : state) {
    const char *error = nullptr;
    const double ms = wakeOnce(kind, nullptr, error);
    if (ms < 0) {
      state.SkipWithError(error);
      return;
    }
    state.SetIterationTime(ms / 1000);
    all.push_back(ms);
  }
  state.counters["median_ms"] = median(all);
}
BENCHMARK(BM_Wake)
    ->ArgName("kind")
    ->Arg(Fresh)
    ->Arg(NeverLoaded)
    ->Arg(Frozen)
    ->Arg(Discarded)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

// The four kinds take turns in every iteration, so that the machine's load,
// which on a shared machine changes from second to second, weighs on all of
// them alike.
void BM_WakeInterleaved(benchmark::State &state) {
  std::vector<double> all[4], toRequest[4], toComplete[4], toShown[4];
  for (auto _ : state) {
    for (const Kind kind : {Fresh, NeverLoaded, Frozen, Discarded}) {
      const char *error = nullptr;
      Phases phases;
      const double ms = wakeOnce(kind, &phases, error);
      if (ms < 0) {
        state.SkipWithError(error);
        return;
      }
      all[kind].push_back(ms);
      if (phases.toRequest >= 0) { // a frozen page fetches nothing
        toRequest[kind].push_back(phases.toRequest);
        toComplete[kind].push_back(phases.toComplete);
        toShown[kind].push_back(phases.toShown);
      }
    }
  }
  const char *names[] = {"fresh", "never_loaded", "frozen", "discarded"};
  const double fresh = median(all[Fresh]);
  for (const Kind kind : {Fresh, NeverLoaded, Frozen, Discarded}) {
    const double m = median(all[kind]);
    state.counters[std::string(names[kind]) + "_ms"] = m;
    if (kind != Fresh && fresh > 0)
      state.counters[std::string(names[kind]) + "_x"] = m / fresh;
    if (!toRequest[kind].empty())
      std::printf("%-12s median %6.0f ms: to the request %5.1f, to the load's end %6.0f, to the "
                  "first frame %5.1f\n",
                  names[kind], m, median(toRequest[kind]), median(toComplete[kind]),
                  median(toShown[kind]));
  }
  std::fflush(stdout);
}
BENCHMARK(BM_WakeInterleaved)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  return sleeping::run(argc, argv, [] { g_requestedAt = Clock::now().time_since_epoch().count(); });
}
