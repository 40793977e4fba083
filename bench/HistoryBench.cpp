// The history at 1,000,000 visits (100,000 addresses on 2,000 sites over 90
// days). Budgets: recording a visit costs the window under 1 ms; the History
// menu's first level (the days) opens in under 50 ms, and so does a day (its
// sites), counting the icon the menu asks for each item; the address box's
// completion, typed addresses plus history, answers each keystroke in under
// 10 ms.
//
// The database is built once in one transaction and kept in the temporary
// folder (kovra-history-bench-*.db); delete it to build afresh.
#include "HistoryBenchDatabase.h"
#include "folders/HistoryFolder.h"
#include "folders/HistoryStore.h"
#include "navigation/AddressSuggestions.h"
#include "navigation/HistorySuggestions.h"
#include "navigation/TovURLBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {
using namespace HistoryBenchDb;

// The window's share of recording a visit: the store takes it and returns.
void BM_RecordVisit(benchmark::State &state) {
  HistoryStore &s = store();
  int i = 0;
  for (auto _ : state)
    s.recordVisit(urlOf(i++ % kUrls));
  s.flush(); // after the timed loop: the writer's work is not the window's
}
// A fixed count: every visit taken is written to the cached file afterwards.
BENCHMARK(BM_RecordVisit)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The writer's share, for the record: one visit written and committed.
void BM_RecordVisitWritten(benchmark::State &state) {
  HistoryStore &s = store();
  int i = 0;
  for (auto _ : state) {
    s.recordVisit(urlOf(i++ % kUrls));
    s.flush();
  }
}
BENCHMARK(BM_RecordVisitWritten)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// What the menu does for a level: the items, and an icon for each.
void openLevel(benchmark::State &state, const ShellFolder &folder) {
  for (auto _ : state) {
    const QList<ShellItemInfo> items = folder.items();
    for (const ShellItemInfo &item : items)
      benchmark::DoNotOptimize(folder.icon(item).cacheKey());
    state.counters["items"] = double(items.size());
  }
}

void BM_MenuDays(benchmark::State &state) {
  HistoryFolder root(store());
  openLevel(state, root);
}
BENCHMARK(BM_MenuDays)->Unit(benchmark::kMillisecond);

void BM_MenuSitesOfToday(benchmark::State &state) {
  HistoryFolder root(store());
  const auto today = root.subFolder(root.items().value(0));
  openLevel(state, *today);
}
BENCHMARK(BM_MenuSitesOfToday)->Unit(benchmark::kMillisecond);

// The pages of the busiest site on the busiest day.
void BM_MenuPagesOfASite(benchmark::State &state) {
  HistoryFolder root(store());
  const auto today = root.subFolder(root.items().value(0));
  QList<ShellItemInfo> sites = today->items();
  const auto it = std::find_if(sites.begin(), sites.end(), [](const ShellItemInfo &s) {
    return s.id == "www.site0000.example";
  });
  const auto pages = today->subFolder(it == sites.end() ? sites.value(0) : *it);
  openLevel(state, *pages);
}
BENCHMARK(BM_MenuPagesOfASite)->Unit(benchmark::kMillisecond);

// Keystrokes: broad ones that match thousands, narrow ones, one matching a
// scheme, one matching nothing.
const QStringList kTyped = {"s", "site",      "site1",           "site12", "site123", "site1234",
                            "h", "https://w", "www.site0042.ex", "ww",     "zzz",     "site1234x"};

void BM_Completion(benchmark::State &state) {
  SuggestionIndex typed;
  QStringList typedList;
  for (int i = 0; i < 25; ++i)
    typedList << QStringLiteral("http://www.typed%1.example/").arg(i);
  typed.setAddresses(typedList);
  const HistorySuggestions history(store());
  const QVector<const AddressSuggestionSource *> sources{&typed, &history};
  const QString text = kTyped.at(state.range(0));
  state.SetLabel(text.toStdString());
  for (auto _ : state)
    benchmark::DoNotOptimize(
        AddressSuggestions::Collect(text, sources, TovURLBox::kSuggestionLimit));
}
BENCHMARK(BM_Completion)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

// Clearing the whole history (what clearing browsing traces at exit waits
// for), on a copy of the full database.
void BM_ClearAll(benchmark::State &state) {
  const QString copy = QDir::temp().filePath(QStringLiteral("kovra-history-bench-clear.db"));
  for (auto _ : state) {
    state.PauseTiming();
    for (const QString &f : {copy, copy + "-wal", copy + "-shm"})
      QFile::remove(f);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(benchPath()).constData(), &db);
    exec(db, qPrintable(QStringLiteral("VACUUM INTO '%1'").arg(copy)));
    sqlite3_close(db);
    auto victim = std::make_unique<HistoryStore>(copy);
    state.ResumeTiming();
    victim->clearAll();
    victim->flush();
  }
  for (const QString &f : {copy, copy + "-wal", copy + "-shm"})
    QFile::remove(f);
}
BENCHMARK(BM_ClearAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// The search panel's query, for the record.
void BM_Search(benchmark::State &state) {
  HistoryStore &s = store();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.search(QStringLiteral("topic 42 on")).size());
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  store();
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
