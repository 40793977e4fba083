/*
 * Builds a SQLite history of kVisits visits once and gives every benchmark one shared HistoryStore
 * over it. store() counts the visits in the cached file and rebuilds it only when there are fewer
 * than kVisits, so a missing or partly built file is made again. buildDatabase lets HistoryStore
 * create the tables, then fills urls, visits and the two per-day summary tables directly in one
 * transaction. urlOf maps a number to an address, so benchmarks can name addresses that are in the
 * database.
 */
#pragma once
// The history at 1,000,000 visits (100,000 addresses on 2,000 sites over 90
// days), built once straight through SQLite and kept in the temporary folder
// (kovra-history-bench-*.db); delete it to build afresh. Shared by the
// benchmarks that read the history.
#include "folders/HistoryStore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <cstdio>

namespace HistoryBenchDb {
constexpr int kVisits = 1000000;
constexpr int kUrls = 100000;
constexpr int kSites = 2000;
constexpr int kDays = 90;

inline QString benchPath() {
  return QDir::temp().filePath(QStringLiteral("kovra-history-bench-v2.db"));
}

inline QString urlOf(int i) {
  return QStringLiteral("https://www.site%1.example/articles/%2/index.html")
      .arg(i % kSites, 4, 10, QLatin1Char('0'))
      .arg(i / kSites);
}

inline bool exec(sqlite3 *db, const char *sql) {
  char *error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
    return true;
  std::fprintf(stderr, "%s: %s\n", sql, error);
  sqlite3_free(error);
  return false;
}

// Gives 0 when the file is missing or has no visits table, because a failed open or prepare leaves
// n at 0; store() then rebuilds.
inline qint64 visitCount(const QString &path) {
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
inline bool buildDatabase(const QString &path) {
  // The -wal and -shm companions go as well, so no journal left from an earlier file is applied to
  // the new one.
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
    // Cubing u favours low indices: u = 0.5 gives url 12500, and a url below 1000 needs u below
    // about 0.215, so roughly a fifth of all visits land on 1% of the addresses.
    const int url = int(kUrls * u * u * u);
    const int d = int(rng.bounded(kDays));
    // A random whole second within day d, in milliseconds since the epoch.
    const qint64 t = dayStart[d] + rng.bounded(86400) * qint64(1000);
    visits.append({url, t, today.addDays(-d).toJulianDay()});
    ++count[url];
    last[url] = std::max(last[url], t);
  }
  // Every insert below runs inside this one transaction; once ok turns false, the later loops stop
  // and COMMIT never runs.
  bool ok = exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF; BEGIN");
  sqlite3_stmt *insUrl = nullptr, *insVisit = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO urls(id, url, site, hostpart, title, visit_count, last_visit) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                     -1, &insUrl, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO visits(url_id, time, day) VALUES (?1, ?2, ?3)", -1, &insVisit,
                     nullptr);
  for (int i = 0; ok && i < kUrls; ++i) {
    // Addresses that were never drawn get no urls row. Ids are i + 1, which matches the url + 1
    // stored as url_id in visits.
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
  // days and day_sites are derived from the rows just inserted. The checkpoint then moves
  // everything from the WAL into the main file.
  ok = ok && exec(db, "INSERT INTO days(day, visits) SELECT day, count(*) FROM visits GROUP BY day;"
                      "INSERT INTO day_sites(day, site, visits) SELECT v.day, u.site, count(*) "
                      "FROM visits v JOIN urls u ON u.id = v.url_id GROUP BY v.day, u.site;"
                      "COMMIT; ANALYZE; PRAGMA wal_checkpoint(TRUNCATE);");
  sqlite3_close(db);
  return ok;
}

// The store over the built file, made on first use.
inline HistoryStore &store() {
  // Initialised once, on the first call. The store is never deleted, and it is opened even when
  // the build failed.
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
} // namespace HistoryBenchDb
