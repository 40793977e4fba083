/*
 * Wraps SQLite prepared statements in a move-only owner that finalizes them, runs the history
 * schema script, and derives the keys an address is filed and matched under. A Statement is bound,
 * stepped with next or run, then reset for reuse. When preparing fails it holds no handle, and
 * bind, next, run and reset then do nothing, with next and run returning false.
 */
#include "folders/HistorySql.h"

#include <QUrl>

#include <sqlite3.h>

namespace HistorySql {

Statement::Statement(sqlite3 *db, const char *sql) {
  // A length of -1 reads the SQL up to its terminating NUL. On failure m_error keeps the code
  // while the handle stays null.
  m_error = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
  if (m_error != SQLITE_OK)
    m_stmt = nullptr;
}

Statement::~Statement() {
  // Finalizing a null handle does nothing, so failed and moved-from statements need no check.
  sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept : m_stmt(other.m_stmt), m_error(other.m_error) {
  // The source gives up its handle so that only one destructor finalizes it.
  other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept {
  if (this != &other) {
    // The old handle is finalized before the new one is taken. The self check keeps a statement
    // from finalizing the handle it is about to keep.
    sqlite3_finalize(m_stmt);
    m_stmt = other.m_stmt;
    m_error = other.m_error;
    other.m_stmt = nullptr;
  }
  return *this;
}

Statement &Statement::bind(int index, const QString &text) {
  return bind(index, text.toUtf8());
}

Statement &Statement::bind(int index, const QByteArray &utf8) {
  if (m_stmt)
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement &Statement::bind(int index, qint64 value) {
  if (m_stmt)
    sqlite3_bind_int64(m_stmt, index, value);
  return *this;
}

bool Statement::next() {
  if (!m_stmt)
    return false;
  const int rc = sqlite3_step(m_stmt);
  // Both a row and the end of rows count as success, so error() tells a failed step apart from the
  // last row.
  m_error = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
  return rc == SQLITE_ROW;
}

bool Statement::run() {
  if (!m_stmt)
    return false;
  const int rc = sqlite3_step(m_stmt);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  m_error = ok ? SQLITE_OK : rc;
  // The reset here leaves the statement ready for the next use with its bindings cleared.
  reset();
  return ok;
}

void Statement::reset() {
  if (!m_stmt)
    return;
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
}

QString Statement::text(int column) const {
  const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
  // SQL NULL gives a null pointer and so a null string. The byte count is asked after the text, so
  // it is the UTF-8 length.
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 Statement::integer(int column) const {
  return sqlite3_column_int64(m_stmt, column);
}

bool Exec(sqlite3 *db, const char *sql, int *error) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (error)
    *error = rc;
  return rc == SQLITE_OK;
}

bool CreateSchema(sqlite3 *db, int *error) {
  // urls: one row per address with what the menus and completion need;
  // visits: one row per visit, filed under the local day it happened on;
  // days and day_sites: the counts behind the menu's first two levels, so
  // opening them never walks the visits.
  static const char kSchema[] = R"(
    CREATE TABLE IF NOT EXISTS urls(
      id INTEGER PRIMARY KEY,
      url TEXT NOT NULL UNIQUE,
      site TEXT NOT NULL,
      hostpart TEXT NOT NULL,
      title TEXT NOT NULL DEFAULT '',
      visit_count INTEGER NOT NULL DEFAULT 0,
      last_visit INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX IF NOT EXISTS urls_hostpart ON urls(hostpart);
    CREATE INDEX IF NOT EXISTS urls_site ON urls(site);
    CREATE INDEX IF NOT EXISTS urls_rank ON urls(visit_count DESC, last_visit DESC);
    CREATE TABLE IF NOT EXISTS visits(
      url_id INTEGER NOT NULL,
      time INTEGER NOT NULL,
      day INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS visits_day ON visits(day, url_id);
    CREATE INDEX IF NOT EXISTS visits_url ON visits(url_id, day, time);
    CREATE TABLE IF NOT EXISTS days(
      day INTEGER PRIMARY KEY,
      visits INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS day_sites(
      day INTEGER NOT NULL,
      site TEXT NOT NULL,
      visits INTEGER NOT NULL,
      PRIMARY KEY(day, site)) WITHOUT ROWID;
    CREATE VIRTUAL TABLE IF NOT EXISTS urls_fts USING fts5(
      title, url, content='urls', content_rowid='id', tokenize='trigram');
    CREATE TRIGGER IF NOT EXISTS urls_fts_insert AFTER INSERT ON urls BEGIN
      INSERT INTO urls_fts(rowid, title, url) VALUES (new.id, new.title, new.url);
    END;
    CREATE TRIGGER IF NOT EXISTS urls_fts_delete AFTER DELETE ON urls BEGIN
      INSERT INTO urls_fts(urls_fts, rowid, title, url) VALUES ('delete', old.id, old.title, old.url);
    END;
    CREATE TRIGGER IF NOT EXISTS urls_fts_update AFTER UPDATE OF title, url ON urls BEGIN
      INSERT INTO urls_fts(urls_fts, rowid, title, url) VALUES ('delete', old.id, old.title, old.url);
      INSERT INTO urls_fts(rowid, title, url) VALUES (new.id, new.title, new.url);
    END;
    PRAGMA user_version = 1;
  )";
  // sqlite3_exec stops at the first failing statement. Because user_version is set last, a script
  // that fails partway leaves the version unset.
  return Exec(db, kSchema, error);
}

QString SiteOf(const QString &url) {
  const QUrl u(url);
  const QString host = u.host();
  if (!host.isEmpty())
    return host.toLower();
  const QString scheme = u.scheme();
  return scheme.isEmpty() ? QString() : scheme.toLower() + u':';
}

QString HostPart(const QString &url) {
  const QString folded = url.toCaseFolded();
  const qsizetype sep = folded.indexOf(u"://");
  if (sep <= 0 || !folded.at(0).isLetter())
    return folded;
  for (qsizetype i = 1; i < sep; ++i) {
    const QChar c = folded.at(i);
    if (!c.isLetterOrNumber() && c != u'+' && c != u'-' && c != u'.')
      return folded;
  }
  return folded.mid(sep + 3);
}

} // namespace HistorySql
