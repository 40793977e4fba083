#include "folders/HistoryWriter.h"

#include "folders/HistorySql.h"

#include <QDateTime>

#include <cstdio>
#include <vector>

#include <sqlite3.h>

using HistorySql::Statement;

namespace {
// The local day of a moment, as the history files it.
qint64 dayOf(qint64 msecs) {
  return QDateTime::fromMSecsSinceEpoch(msecs).date().toJulianDay();
}

} // namespace

// The writer's prepared statements, made on its own thread.
struct HistoryWriter::Statements {
  explicit Statements(sqlite3 *db)
      : upsertUrl(
            db, "INSERT INTO urls(url, site, hostpart, visit_count, last_visit) "
                "VALUES (?1, ?2, ?3, 1, ?4) ON CONFLICT(url) DO UPDATE SET "
                "visit_count = visit_count + 1, last_visit = max(last_visit, excluded.last_visit) "
                "RETURNING id"),
        insertVisit(db, "INSERT INTO visits(url_id, time, day) VALUES (?1, ?2, ?3)"),
        countDaySite(db, "INSERT INTO day_sites(day, site, visits) VALUES (?1, ?2, 1) "
                         "ON CONFLICT DO UPDATE SET visits = visits + 1"),
        countDay(db, "INSERT INTO days(day, visits) VALUES (?1, 1) "
                     "ON CONFLICT DO UPDATE SET visits = visits + 1"),
        setTitle(db, "UPDATE urls SET title = ?2 WHERE url = ?1 AND title IS NOT ?2"),
        findUrl(db, "SELECT id, site FROM urls WHERE url = ?1"),
        uncountDaySites(db,
                        "UPDATE day_sites SET visits = visits - (SELECT count(*) FROM visits "
                        "WHERE url_id = ?1 AND visits.day = day_sites.day) "
                        "WHERE site = ?2 AND day IN (SELECT day FROM visits WHERE url_id = ?1)"),
        uncountDays(db, "UPDATE days SET visits = visits - (SELECT count(*) FROM visits "
                        "WHERE url_id = ?1 AND visits.day = days.day) "
                        "WHERE day IN (SELECT day FROM visits WHERE url_id = ?1)"),
        dropDaySites(db, "DELETE FROM day_sites WHERE visits <= 0 AND site = ?2 "
                         "AND day IN (SELECT day FROM visits WHERE url_id = ?1)"),
        dropDays(db, "DELETE FROM days WHERE visits <= 0 "
                     "AND day IN (SELECT day FROM visits WHERE url_id = ?1)"),
        deleteVisits(db, "DELETE FROM visits WHERE url_id = ?1"),
        deleteUrl(db, "DELETE FROM urls WHERE id = ?1") {}

  Statement upsertUrl, insertVisit, countDaySite, countDay, setTitle, findUrl;
  Statement uncountDaySites, uncountDays, dropDaySites, dropDays, deleteVisits, deleteUrl;
};

HistoryWriter::HistoryWriter(sqlite3 *db) : m_db(db), m_thread([this] { run(); }) {}

HistoryWriter::~HistoryWriter() {
  {
    std::lock_guard lock(m_lock);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
  sqlite3_close(m_db);
}

void HistoryWriter::recordVisit(const QString &url, qint64 msecs) {
  push({Op::Visit, url, {}, msecs});
}

void HistoryWriter::setTitle(const QString &url, const QString &title) {
  push({Op::Title, url, title, 0});
}

void HistoryWriter::deleteUrl(const QString &url) {
  push({Op::Delete, url, {}, 0});
}

void HistoryWriter::clearAll() {
  push({Op::Clear, {}, {}, 0});
}

void HistoryWriter::flush() {
  std::unique_lock lock(m_lock);
  m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

int HistoryWriter::lastError() const {
  std::lock_guard lock(m_lock);
  return m_lastError;
}

void HistoryWriter::push(Op op) {
  {
    std::lock_guard lock(m_lock);
    m_queue.push_back(std::move(op));
  }
  m_wake.notify_one();
}

void HistoryWriter::run() {
  Statements s(m_db);
  std::unique_lock lock(m_lock);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    if (m_queue.empty() && m_stopping)
      return;
    std::deque<Op> batch;
    batch.swap(m_queue);
    m_busy = true;
    lock.unlock();
    write(s, batch);
    lock.lock();
    m_busy = false;
    if (m_queue.empty())
      m_idle.notify_all();
  }
}

bool HistoryWriter::apply(Statements &s, const Op &op, bool &clear) {
  switch (op.kind) {
  case Op::Visit: {
    const QString site = HistorySql::SiteOf(op.url);
    const qint64 day = dayOf(op.msecs);
    s.upsertUrl.bind(1, op.url)
        .bind(2, site)
        .bind(3, HistorySql::HostPart(op.url))
        .bind(4, op.msecs);
    const bool found = s.upsertUrl.next();
    const qint64 id = found ? s.upsertUrl.integer(0) : 0;
    s.upsertUrl.reset();
    return found && s.insertVisit.bind(1, id).bind(2, op.msecs).bind(3, day).run() &&
           s.countDaySite.bind(1, day).bind(2, site).run() && s.countDay.bind(1, day).run();
  }
  case Op::Title:
    return s.setTitle.bind(1, op.url).bind(2, op.title).run();
  case Op::Delete: {
    if (!s.findUrl.bind(1, op.url).next()) {
      const bool absent = s.findUrl.error() == SQLITE_OK;
      s.findUrl.reset();
      return absent; // nothing recorded is nothing to delete
    }
    const qint64 id = s.findUrl.integer(0);
    const QString site = s.findUrl.text(1);
    s.findUrl.reset();
    // The counts first: they are found through the visits that go next.
    return s.uncountDaySites.bind(1, id).bind(2, site).run() && s.uncountDays.bind(1, id).run() &&
           s.dropDaySites.bind(1, id).bind(2, site).run() && s.dropDays.bind(1, id).run() &&
           s.deleteVisits.bind(1, id).run() && s.deleteUrl.bind(1, id).run();
  }
  case Op::Clear: {
    // Without its delete trigger the urls table is emptied at once instead
    // of row by row; the index is emptied as a whole, and the trigger put
    // back.
    int error = 0;
    const bool ok =
        HistorySql::Exec(m_db, "DELETE FROM visits; DELETE FROM days; DELETE FROM day_sites; "
                               "DROP TRIGGER IF EXISTS urls_fts_delete; DELETE FROM urls; "
                               "INSERT INTO urls_fts(urls_fts) VALUES ('delete-all');") &&
        HistorySql::CreateSchema(m_db, &error);
    clear = clear || ok;
    return ok;
  }
  }
  return false;
}

void HistoryWriter::report(const Op &op) {
  static const char *const kWhat[] = {"record the visit of ", "name ", "delete ", "clear"};
  const int code = sqlite3_extended_errcode(m_db);
  std::fprintf(stderr, "Kovra Browser: history: could not %s%s: %s (%d)\n", kWhat[op.kind],
               op.url.toLocal8Bit().constData(), sqlite3_errmsg(m_db), code);
  std::lock_guard lock(m_lock);
  m_lastError = code;
}

void HistoryWriter::write(Statements &s, std::deque<Op> &batch) {
  // Each change is a savepoint of its own: one that fails is undone alone
  // and said on standard error, and the rest of the batch goes on. A failure
  // that takes the whole transaction with it (a full disk, say) starts the
  // batch again without the changes that failed.
  std::vector<bool> failed(batch.size(), false);
  bool clear = false;
  for (bool again = true; again;) {
    again = false;
    clear = false;
    int error = 0;
    // Without a transaction (the file stayed locked) each change is written
    // on its own rather than dropped.
    const bool inTransaction = HistorySql::Exec(m_db, "BEGIN IMMEDIATE", &error);
    for (size_t i = 0; i < batch.size() && !again; ++i) {
      if (failed[i])
        continue;
      HistorySql::Exec(m_db, "SAVEPOINT change");
      if (apply(s, batch[i], clear)) {
        HistorySql::Exec(m_db, "RELEASE change");
        continue;
      }
      failed[i] = true;
      report(batch[i]);
      const bool transactionLost = inTransaction && sqlite3_get_autocommit(m_db);
      if (!sqlite3_get_autocommit(m_db))
        HistorySql::Exec(m_db, "ROLLBACK TO change; RELEASE change");
      again = transactionLost;
    }
    if (again)
      continue;
    if (inTransaction && !HistorySql::Exec(m_db, "COMMIT", &error)) {
      HistorySql::Exec(m_db, "ROLLBACK");
      std::fprintf(stderr, "Kovra Browser: history: %zu changes were not written: %s (%d)\n",
                   batch.size(), sqlite3_errmsg(m_db), error);
      std::lock_guard lock(m_lock);
      m_lastError = error;
      return;
    }
  }
  if (clear) {
    // Cleared history must be gone from the disk too, not merely unlinked:
    // rewrite the file and empty the journal.
    HistorySql::Exec(m_db, "VACUUM; PRAGMA wal_checkpoint(TRUNCATE);");
  }
}
