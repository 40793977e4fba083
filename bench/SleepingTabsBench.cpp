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
// BM_MemoryShort: 100 loaded tabs, shown once each from the first to the
// last, then memory is reported short (the DiscardBelowMB setting above any
// machine's memory) with a floor of 40 loaded tabs: the 60 tabs unseen
// longest must be discarded, no page process may be lost, and each of them
// comes back when activated. Reported as counters, with the memory of all
// the program's processes before and after.
//
//   build-bench/bench/SleepingTabsBench
#include "BenchWindow.h"
#include "HarnessServer.h"
#include "ProcessStats.h"
#include "Wait.h"

#include "tabs/MemoryGauge.h"
#include "tabs/TWBList.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QElapsedTimer>
#include <QTabWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
// A page of some substance that counts its frames in its title.
QByteArray page(const QByteArray &n) {
  QByteArray rows;
  for (int i = 0; i < 200; ++i)
    rows += "<tr><td>row " + QByteArray::number(i) + "</td><td>of page " + n + "</td></tr>";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>page " + n +
         "</title></head><body><h1>Page " + n + "</h1><table>" + rows +
         "</table><script>let n = 0; function frame() { document.title = 'shown ' + (++n);"
         " requestAnimationFrame(frame); } requestAnimationFrame(frame);</script></body></html>";
}

TFrmMain *g_window = nullptr;
QString g_base;
int g_page = 0;

TabManager &tabs() {
  return g_window->tabs();
}
QString nextUrl() {
  return g_base + QString::number(++g_page) + ".html";
}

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

double pssMb() {
  return double(pssKb(processTree(int(getpid())))) / 1024.0;
}

// Activates a discarded `view` until it shows its page again.
bool comesBack(TovWebBrowser *view) {
  bool shown = false;
  const auto watch = QObject::connect(view, &TovWebBrowser::titleChanged, [&](const QString &t) {
    shown = shown || t.startsWith(QLatin1String("shown "));
  });
  tabs().pageControl()->setCurrentIndex(tabs().indexOf(view));
  const bool back = WaitUntil([&] { return shown && !view->Discarded(); }, 30000);
  QObject::disconnect(watch);
  return back;
}

void BM_MemoryShort(benchmark::State &state) {
  constexpr int kTabs = 100, kFloor = 40;
  for (auto _ : state) {
    tabs().CloseAllQuietly();
    WaitUntil([] { return tabs().pagesBeingTakenDown() == 0; }, 30000);
    QStringList urls;
    for (int i = 0; i < kTabs; ++i)
      urls << nextUrl();
    tabs().OpenUrlList(urls);
    std::vector<TovWebBrowser *> views;
    if (!WaitUntil(
            [&] {
              int done = 0;
              for (const TWBList *p : tabs().PageList())
                done += urls.contains(p->WebView->LocationURL()) &&
                        TabManager::IsPageComplete(p->WebView);
              return done == kTabs;
            },
            300000)) {
      state.SkipWithError("the pages did not load");
      return;
    }
    for (const QString &url : urls)
      for (const TWBList *p : tabs().PageList())
        if (p->WebView->LocationURL() == url)
          views.push_back(p->WebView);
    int gone = 0;
    for (TovWebBrowser *v : views)
      QObject::connect(v, &TovWebBrowser::renderProcessGone, [&gone] { ++gone; });
    // Seen once each, the first longest ago.
    for (TovWebBrowser *v : views) {
      tabs().pageControl()->setCurrentIndex(tabs().indexOf(v));
      WaitFor(20);
    }
    WaitFor(1500); // hidden pages settle into their recommended state
    const double before = pssMb();

    QElapsedTimer clock;
    clock.start();
    Options.DiscardFloor = kFloor;
    Options.DiscardBelowMB = 1 << 30;
    Options.DiscardBackgroundTabs = true;
    const auto discarded = [&] {
      return int(std::count_if(views.begin(), views.end(),
                               [](TovWebBrowser *v) { return v->Discarded(); }));
    };
    WaitUntil([&] { return discarded() >= kTabs - kFloor; }, 120000);
    const double seconds = double(clock.elapsed()) / 1000;
    WaitFor(2000); // nothing beyond the floor goes
    int oldestDiscarded = 0;
    for (int i = 0; i < kTabs - kFloor; ++i)
      oldestDiscarded += views[size_t(i)]->Discarded() ? 1 : 0;
    const int discardedNow = discarded();
    const double after = pssMb();

    // Each discarded tab comes back when activated; the sleeper goes on
    // keeping to the floor meanwhile, as it would for the user.
    int cameBack = 0;
    for (int i = 0; i < kTabs - kFloor; ++i) {
      cameBack += comesBack(views[size_t(i)]) ? 1 : 0;
    }
    Options.DiscardBackgroundTabs = false;

    state.counters["discarded"] = discardedNow;
    state.counters["oldest_60_discarded"] = oldestDiscarded;
    state.counters["came_back"] = cameBack;
    state.counters["processes_lost"] = gone;
    state.counters["seconds_to_floor"] = seconds;
    state.counters["pss_before_mb"] = before;
    state.counters["pss_after_mb"] = after;
    std::printf("memory short: %d of %d discarded (%d of the %d unseen longest) in %.1f s, "
                "%d came back, %d page processes lost, Pss %.0f MB -> %.0f MB\n",
                discardedNow, kTabs, oldestDiscarded, kTabs - kFloor, seconds, cameBack, gone,
                before, after);
    std::fflush(stdout);
  }
}
BENCHMARK(BM_MemoryShort)->Iterations(1)->Unit(benchmark::kSecond);

// BM_MemoryShortUnderGroupLimit: the same 100 tabs opened one after the
// other in front, in a control group whose memory limit admits far fewer of
// them (run the bench in one: see bench/README.md); discarding is on from the
// start and memory is short only by the group's limit (DiscardBelowMB from
// KOVRA_BENCH_DISCARD_BELOW_MB, default 150). No page process may be lost,
// and every discarded tab comes back when activated. Skipped outside such a
// group.
void BM_MemoryShortUnderGroupLimit(benchmark::State &state) {
  constexpr int kTabs = 100;
  const MemoryGauge::Reading at = MemoryGauge::Read(QStringLiteral("/"));
  if (!at.groupLeftBytes) {
    state.SkipWithError("not in a control group with a memory limit");
    return;
  }
  for (auto _ : state) {
    tabs().CloseAllQuietly();
    WaitUntil([] { return tabs().pagesBeingTakenDown() == 0; }, 30000);
    Options.DiscardBelowMB = qEnvironmentVariableIsSet("KOVRA_BENCH_DISCARD_BELOW_MB")
                                 ? qEnvironmentVariableIntValue("KOVRA_BENCH_DISCARD_BELOW_MB")
                                 : 150;
    Options.DiscardBackgroundTabs = true;
    int gone = 0;
    qint64 leastLeft = at.groupLeftBytes.value_or(0);
    std::vector<TovWebBrowser *> views;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kTabs; ++i) {
      TovWebBrowser *v = tabs().OpenUrl(nextUrl(), true, false);
      if (!v)
        break;
      QObject::connect(v, &TovWebBrowser::renderProcessGone, [&gone] { ++gone; });
      views.push_back(v);
      WaitUntil([&] { return TabManager::IsPageComplete(v); }, 30000);
      WaitFor(300); // the sleeper looks every quarter second
      leastLeft = std::min(
          leastLeft, MemoryGauge::Read(QStringLiteral("/")).groupLeftBytes.value_or(leastLeft));
    }
    WaitFor(3000);
    const auto discarded = [&] {
      return int(std::count_if(views.begin(), views.end(),
                               [](TovWebBrowser *v) { return v->Discarded(); }));
    };
    const int discardedNow = discarded();
    const double seconds = double(clock.elapsed()) / 1000;
    const double after = pssMb();
    // Each tab discarded by now comes back when activated; the sleeper goes
    // on keeping to the limit meanwhile, as it would for the user.
    std::vector<TovWebBrowser *> asleep;
    std::copy_if(views.begin(), views.end(), std::back_inserter(asleep),
                 [](TovWebBrowser *v) { return v->Discarded(); });
    int cameBack = 0;
    for (TovWebBrowser *v : asleep)
      cameBack += comesBack(v) ? 1 : 0;
    state.counters["opened"] = double(views.size());
    state.counters["discarded"] = discardedNow;
    state.counters["came_back"] = cameBack;
    state.counters["processes_lost"] = gone;
    state.counters["least_left_mb"] = double(leastLeft) / (1 << 20);
    std::printf("under the group's limit: %zu tabs opened in %.0f s, %d discarded, %d of them "
                "came back, %d page processes lost, least left under the limit %.0f MB, Pss "
                "%.0f MB\n",
                views.size(), seconds, discardedNow, cameBack, gone, double(leastLeft) / (1 << 20),
                after);
    std::fflush(stdout);
    // Closing them all wakes none on the way.
    tabs().CloseAllQuietly();
    WaitUntil([] { return tabs().pagesBeingTakenDown() == 0; }, 60000);
    Options.DiscardBackgroundTabs = false;
    std::printf("closed all, %d page processes lost\n", gone);
    std::fflush(stdout);
  }
}
BENCHMARK(BM_MemoryShortUnderGroupLimit)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char **argv) {
  BenchWindowProcess process(argc, argv);
  // The sleeper looks every quarter second; nothing sleeps by itself until a
  // benchmark says so. KOVRA_BENCH_FREEZE_AFTER_SECONDS=300 gives it the
  // pace it has by default (a round every 15 s), to see how soon short
  // memory is met at that pace.
  Options.FreezeAfterSeconds =
      std::max(1, qEnvironmentVariableIntValue("KOVRA_BENCH_FREEZE_AFTER_SECONDS"));
  Options.FreezeBackgroundTabs = false;
  Options.DiscardBackgroundTabs = false;
  Options.LazyRestore = true;
  HarnessServer server([](const QByteArray &path) {
    g_requestedAt = Clock::now().time_since_epoch().count();
    if (path.startsWith("/w/") && path.endsWith(".html"))
      return page(path.mid(3, path.size() - 8));
    return QByteArray();
  });
  if (!server.start())
    return 71;
  g_base = QStringLiteral("http://127.0.0.1:%1/w/").arg(server.port());
  const std::unique_ptr<TFrmMain> shown = BenchWindowProcess::showWindow({});
  g_window = shown.get();
  if (!WaitUntil([] { return g_window->startupDone() && tabs().CurrentView(); }, 30000))
    return 1;
  // The engine's own start-up is no part of any figure.
  TovWebBrowser *first = tabs().CurrentView();
  first->Navigate(nextUrl());
  if (!WaitUntil([&] { return TabManager::IsPageComplete(first); }, 30000))
    return 1;
  return BenchWindowProcess::run(argc, argv, *shown);
}
