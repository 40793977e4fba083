// Opening the Tabs menu with 300 tabs: bringing its items up to date (caption,
// address, icon, bold item) must stay under 5 ms, so the menu opens without a
// visible pause. Items are reused from one opening to the next; the first
// opening, which makes them, is measured apart. The tabs hold views that
// never navigate, so no page process starts.
#include "BenchProfile.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TWBList.h"
#include "tabs/TabManager.h"
#include "tabs/TabsMenu.h"
#include "webview/EngineSetup.h"
#include "webview/TovWebBrowser.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kTabs = 300;
TabManager *g_tabs = nullptr;

void BM_TabsMenuFirstOpening(benchmark::State &state) {
  for (auto _ : state) {
    TabsMenu menu(*g_tabs);
    menu.pmTabsPopup();
  }
}
BENCHMARK(BM_TabsMenuFirstOpening)->Unit(benchmark::kMillisecond);

void BM_TabsMenuReopening(benchmark::State &state) {
  TabsMenu menu(*g_tabs);
  menu.isAvailableOffline = [](const QString &) { return true; };
  menu.pmTabsPopup();
  int active = 0;
  for (auto _ : state) {
    // The active tab moves between openings, as it does in use.
    state.PauseTiming();
    active = (active + 7) % kTabs;
    g_tabs->pageControl()->setCurrentIndex(active);
    state.ResumeTiming();
    menu.pmTabsPopup();
  }
}
BENCHMARK(BM_TabsMenuReopening)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv) {
  QTemporaryDir home;
  UseBenchProfile(home);
  EngineSetup::prepareProcess();
  QApplication app(argc, argv);
  InitAppPaths(QString());
  TovOptions options;
  QTabWidget pgc;
  TabManager tabs(&pgc, options);
  // The captions are the pages' own titles, so each tab loads one.
  for (int i = 0; i < kTabs; ++i) {
    tabs.NewPage(0);
    tabs.PageList().last()->WebView->Navigate(
        QStringLiteral("data:text/html,<title>A page title %26 some more words, long enough to "
                       "be cut %1</title>")
            .arg(i));
  }
  WaitUntil(
      [&] {
        for (const TWBList *page : tabs.PageList())
          if (page->WebView->Title().isEmpty() || page->WebView->Title().startsWith("data:"))
            return false;
        return true;
      },
      120000);
  g_tabs = &tabs;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
