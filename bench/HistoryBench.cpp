// The history at 1,000,000 visits (100,000 addresses on 2,000 sites over 90
// days). Budgets: recording a visit costs the window under 1 ms; the History
// menu's first level (the days) opens in under 50 ms, and so does a day (its
// sites), counting the icon the menu asks for each item; the address box's
// completion, typed addresses plus history, answers each keystroke in under
// 10 ms.
//
// The database is built once in one transaction and kept in the temporary
// folder (kovra-history-bench-*.db); delete it to build afresh.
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
constexpr int kVisits = 1000000;
constexpr int kUrls = 100000;
constexpr int kSites = 2000;
constexpr int kDays = 90;

QString benchPath() {
  return QDir::temp().filePath(QStringLiteral("kovra-history-bench-v2.db"));
}

QString urlOf(int i) {
  return QStringLiteral("https://www.site%1.example/articles/%2/index.html")
      .arg(i % kSites, 4, 10, QLatin1Char('0'))
      .arg(i / kSites);
}

bool exec(sqlite3 *db, const char *sql) {
  char *error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
    return true;
  std::fprintf(stderr, "%s: %s\n", sql, error);
  sqlite3_free(error);
  return false;
}

qint64 visitCount(const QString &path) {
  sqlite3 *db = nullptr;
  qint64 n = 0;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM visits", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return n;
}

// Fills a fresh database straight through SQLite, the way the writer would
// have after a long time: a few addresses visited very often, most rarely.
bool buildDatabase(const QString &path) {
  for (const QString &f : {path, path + "-wal", path + "-shm"})
    QFile::remove(f);
  { HistoryStore schema(path); } // the tables, as the browser makes them
  sqlite3 *db = nullptr;
  if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
    return false;
  QRandomGenerator rng(42);
  QVector<qint64> count(kUrls), last(kUrls);
  struct Visit {
    int url;
    qint64 time;
    qint64 day;
  };
  QVector<Visit> visits;
  visits.reserve(kVisits);
  const QDate today = QDate::currentDate();
  QVector<qint64> dayStart(kDays);
  for (int d = 0; d < kDays; ++d)
    dayStart[d] = today.addDays(-d).startOfDay().toMSecsSinceEpoch();
  for (int v = 0; v < kVisits; ++v) {
    const double u = rng.generateDouble();
    const int url = int(kUrls * u * u * u);
    const int d = int(rng.bounded(kDays));
    const qint64 t = dayStart[d] + rng.bounded(86400) * qint64(1000);
    visits.append({url, t, today.addDays(-d).toJulianDay()});
    ++count[url];
    last[url] = std::max(last[url], t);
  }
  bool ok = exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF; BEGIN");
  sqlite3_stmt *insUrl = nullptr, *insVisit = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO urls(id, url, site, hostpart, title, visit_count, last_visit) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                     -1, &insUrl, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO visits(url_id, time, day) VALUES (?1, ?2, ?3)", -1, &insVisit,
                     nullptr);
  for (int i = 0; ok && i < kUrls; ++i) {
    if (count[i] == 0)
      continue;
    const QByteArray url = urlOf(i).toUtf8();
    const QByteArray site =
        QStringLiteral("www.site%1.example").arg(i % kSites, 4, 10, QLatin1Char('0')).toUtf8();
    const QByteArray title = QStringLiteral("Article %1 about topic %2 on site %3")
                                 .arg(i / kSites)
                                 .arg(i % 97)
                                 .arg(i % kSites)
                                 .toUtf8();
    sqlite3_bind_int64(insUrl, 1, i + 1);
    sqlite3_bind_text(insUrl, 2, url.constData(), int(url.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insUrl, 3, site.constData(), int(site.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insUrl, 4, url.constData() + 8, int(url.size()) - 8, SQLITE_TRANSIENT);
    sqlite3_bind_text(insUrl, 5, title.constData(), int(title.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insUrl, 6, count[i]);
    sqlite3_bind_int64(insUrl, 7, last[i]);
    ok = sqlite3_step(insUrl) == SQLITE_DONE;
    sqlite3_reset(insUrl);
  }
  for (int v = 0; ok && v < visits.size(); ++v) {
    sqlite3_bind_int64(insVisit, 1, visits[v].url + 1);
    sqlite3_bind_int64(insVisit, 2, visits[v].time);
    sqlite3_bind_int64(insVisit, 3, visits[v].day);
    ok = sqlite3_step(insVisit) == SQLITE_DONE;
    sqlite3_reset(insVisit);
  }
  sqlite3_finalize(insUrl);
  sqlite3_finalize(insVisit);
  ok = ok && exec(db, "INSERT INTO days(day, visits) SELECT day, count(*) FROM visits GROUP BY day;"
                      "INSERT INTO day_sites(day, site, visits) SELECT v.day, u.site, count(*) "
                      "FROM visits v JOIN urls u ON u.id = v.url_id GROUP BY v.day, u.site;"
                      "COMMIT; ANALYZE; PRAGMA wal_checkpoint(TRUNCATE);");
  sqlite3_close(db);
  return ok;
}

HistoryStore &store() {
  static HistoryStore *s = [] {
    const QString path = benchPath();
    if (visitCount(path) < kVisits) {
      std::fprintf(stderr, "building %s ...\n", qPrintable(path));
      if (!buildDatabase(path))
        std::fprintf(stderr, "building the history failed\n");
    }
    return new HistoryStore(path);
  }();
  return *s;
}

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
