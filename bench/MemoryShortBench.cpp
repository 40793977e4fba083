// Short memory in the real main window and its engine.
//
// BM_MemoryShort: 100 loaded tabs, shown once each from the first to the
// last, then memory is reported short (the DiscardBelowMB setting above any
// machine's memory) with a floor of 40 loaded tabs: the 60 tabs unseen
// longest must be discarded, no page process may be lost, and each of them
// comes back when activated. Reported as counters, with the memory of all
// the program's processes before and after.
//
//   build-bench/bench/MemoryShortBench
#include "ProcessStats.h"
#include "SleepingTabsSupport.h"

#include "tabs/MemoryGauge.h"
#include "tabs/TWBList.h"

#include <QElapsedTimer>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include <unistd.h>

namespace {
using sleeping::nextUrl;
using sleeping::tabs;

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
  return sleeping::run(argc, argv);
}
