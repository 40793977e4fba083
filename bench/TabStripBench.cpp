// The tab strip with 300 tabs: switching the active tab, painting the strip
// (one scrolling row and all tabs wrapped in rows) and a page retitling its
// tab must each stay under 5 ms of our own work; and opening a list of tabs
// into a held strip. The pages are plain widgets:
// the strip's work does not depend on what a page holds, and 300 engine
// views would only measure the engine's start-up.
#include "tabs/TabIcons.h"
#include "tabs/TabRules.h"
#include "tabs/TovPageControl.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {
constexpr int kTabs = 300;
TovPageControl *g_pgc = nullptr;

void setMultiLine(bool multiLine) {
  g_pgc->setTabsMultiLine(multiLine);
  QCoreApplication::processEvents(); // the strip's height settles
}

// Paints the strip as the window would after a change, into a pixmap so the
// flush to the screen is not counted.
void paintStrip(QPixmap &canvas) {
  g_pgc->strip()->render(&canvas);
}

void BM_SwitchTab(benchmark::State &state) {
  setMultiLine(state.range(0) != 0);
  QPixmap canvas(g_pgc->strip()->size());
  int index = 0;
  for (auto _ : state) {
    index = (index + 97) % kTabs; // far apart: the single row has to scroll
    g_pgc->setCurrentIndex(index);
    paintStrip(canvas);
  }
  state.SetLabel(state.range(0) ? "multi-row" : "one row");
}
BENCHMARK(BM_SwitchTab)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PaintStrip(benchmark::State &state) {
  setMultiLine(state.range(0) != 0);
  QPixmap canvas(g_pgc->strip()->size());
  for (auto _ : state)
    paintStrip(canvas);
  state.SetLabel(state.range(0) ? "multi-row" : "one row");
}
BENCHMARK(BM_PaintStrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A page reports its title: one tab is measured again, the rows are laid out
// anew and the strip is painted.
void BM_RetitleTab(benchmark::State &state) {
  setMultiLine(state.range(0) != 0);
  QPixmap canvas(g_pgc->strip()->size());
  int n = 0;
  for (auto _ : state) {
    ++n;
    g_pgc->setTabText(150, TabRules::ShortenCaption(QString("Retitled & page %1").arg(n), 20));
    paintStrip(canvas);
  }
  state.SetLabel(state.range(0) ? "multi-row" : "one row");
}
BENCHMARK(BM_RetitleTab)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A list of N tabs opened into a shown strip that is held meanwhile (as a
// restored or opened list is): the strip's share of opening it, which has to
// grow with N, not N squared.
void BM_OpenListIntoHeldStrip(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto *pgc = new TovPageControl;
    pgc->resize(1280, 800);
    pgc->addTab(new QWidget, TabIcons::icon(0), QStringLiteral("Blank"));
    pgc->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    pgc->holdStripLayout(true);
    for (int i = 0; i < n; ++i)
      pgc->addTab(new QWidget, TabIcons::icon(0), QString("http://example.com/page/%1").arg(i));
    pgc->holdStripLayout(false);
    QCoreApplication::processEvents();
    state.PauseTiming();
    delete pgc;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenListIntoHeldStrip)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TovPageControl pgc;
  pgc.resize(1280, 1600);
  for (int i = 0; i < kTabs; ++i)
    pgc.addTab(new QWidget, TabIcons::icon(i % TabIcons::Count),
               TabRules::ShortenCaption(QString("Page %1 & a longer title").arg(i), 20));
  pgc.show();
  g_pgc = &pgc;
  QCoreApplication::processEvents();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
