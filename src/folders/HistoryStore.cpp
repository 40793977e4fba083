#include "folders/HistoryStore.h"

#include "folders/HistorySql.h"
#include "folders/HistoryWriter.h"
#include "i18n/Messages.h"
#include "settings/AppPaths.h"

#include <QFile>
#include <QLocale>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using HistorySql::Statement;

namespace {
// Rows of the most visited addresses completion reads before it asks the
// index for the typed text instead: a short text matches many addresses, and
// the best of them sit among the first rows; a rare one is found faster
// through the index.
constexpr int kRankScan = 1500;

void warn(const QString &text) {
  std::fprintf(stderr, "kovra-browser: %s\n", qPrintable(text));
}

bool isDamaged(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Opens `path` in WAL mode with the schema in place; the error code of the
// first step that failed otherwise.
int openConnection(const QString &path, bool writer, sqlite3 **db) {
  const int rc =
      sqlite3_open_v2(QFile::encodeName(path).constData(), db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK)
    return rc;
  // Short at the start: a file someone else keeps locked turns the history
  // off rather than holding up the window.
  sqlite3_busy_timeout(*db, 500);
  int error = 0;
  if (writer) {
    if (!HistorySql::Exec(*db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", &error))
      return error;
    // A file made by this version has its tables: nothing to write.
    Statement version(*db, "PRAGMA user_version");
    const bool current = version.next() && version.integer(0) == HistorySql::kSchemaVersion;
    if (version.error() != SQLITE_OK)
      return version.error();
    version.reset();
    if (current) {
      sqlite3_busy_timeout(*db, 5000);
      return SQLITE_OK;
    }
    if (!HistorySql::Exec(*db, "BEGIN IMMEDIATE", &error))
      return error;
    if (!HistorySql::CreateSchema(*db, &error)) {
      HistorySql::Exec(*db, "ROLLBACK");
      return error;
    }
    if (!HistorySql::Exec(*db, "COMMIT", &error))
      return error;
    // The writer works on its own thread: it may wait for a reader.
    sqlite3_busy_timeout(*db, 5000);
  } else if (!HistorySql::Exec(*db, "PRAGMA query_only = 1; SELECT count(*) FROM days;", &error)) {
    return error;
  }
  return SQLITE_OK;
}

void closeConnection(sqlite3 *&db) {
  sqlite3_close(db);
  db = nullptr;
}

// Puts a damaged file (and its journal) out of the way under a name that
// tells what it was; false when it cannot be moved.
bool moveAside(const QString &path) {
  const QString suffix = QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (const QString &extra : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFile::exists(path + extra))
      QFile::rename(path + extra, path + suffix + extra);
  }
  return QFile::rename(path, path + suffix);
}

// The upper bound of the texts that start with `prefix`.
QByteArray afterPrefix(const QByteArray &prefix) {
  return prefix + "\xf4\x8f\xbf\xbf"; // U+10FFFF
}

bool matchesTyped(const QString &url, const QString &hostPart, const QString &typed) {
  return hostPart.startsWith(typed) ||
         (hostPart.startsWith(u"www.") && QStringView(hostPart).mid(4).startsWith(typed)) ||
         url.toCaseFolded().startsWith(typed);
}

QString likePattern(const QString &text) {
  QString escaped = text;
  escaped.replace(u'\\', QStringLiteral("\\\\"));
  escaped.replace(u'%', QStringLiteral("\\%"));
  escaped.replace(u'_', QStringLiteral("\\_"));
  return u'%' + escaped + u'%';
}

HistoryStore::Page readPage(const Statement &s) {
  return {s.text(0), s.text(1), s.integer(2), s.integer(3)};
}
} // namespace

HistoryStore::HistoryStore(const QString &path) : m_path(path) {
  m_opening = std::thread([this] {
    if (!open())
      warn(QStringLiteral("history is off for this run: %1 cannot be opened").arg(m_path));
  });
}

void HistoryStore::waitUntilOpen() const {
  if (m_opening.joinable())
    m_opening.join();
}

HistoryStore::~HistoryStore() {
  waitUntilOpen();
  qDeleteAll(m_statements);
  m_writer.reset();
  if (m_read)
    closeConnection(m_read);
}

QString HistoryStore::DefaultPath() {
  return AppPath() + QStringLiteral("History.db");
}

bool HistoryStore::open() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3 *write = nullptr;
    sqlite3 *read = nullptr;
    int rc = openConnection(m_path, true, &write);
    if (rc == SQLITE_OK)
      rc = openConnection(m_path, false, &read);
    if (rc == SQLITE_OK) {
      m_read = read;
      m_writer = std::make_unique<HistoryWriter>(write);
      return true;
    }
    closeConnection(read);
    closeConnection(write);
    if (attempt > 0 || !isDamaged(rc))
      return false;
    if (!moveAside(m_path))
      return false;
    warn(
        QStringLiteral("%1 was damaged; it was moved aside and a new history started").arg(m_path));
  }
  return false;
}

Statement &HistoryStore::statement(const char *sql) const {
  Statement *&s = m_statements[sql];
  if (!s)
    s = new Statement(m_read, sql);
  return *s;
}

void HistoryStore::recordVisit(const QString &url, const QDateTime &when) {
  waitUntilOpen();
  if (m_writer && !url.isEmpty())
    m_writer->recordVisit(url, when.toMSecsSinceEpoch());
}

void HistoryStore::setTitle(const QString &url, const QString &title) {
  waitUntilOpen();
  if (m_writer && !url.isEmpty())
    m_writer->setTitle(url, title);
}

void HistoryStore::deleteUrl(const QString &url) {
  waitUntilOpen();
  if (m_writer)
    m_writer->deleteUrl(url);
}

void HistoryStore::clearAll() {
  waitUntilOpen();
  if (m_writer)
    m_writer->clearAll();
}

void HistoryStore::flush() {
  waitUntilOpen();
  if (m_writer)
    m_writer->flush();
}

QList<qint64> HistoryStore::days() const {
  waitUntilOpen();
  QList<qint64> out;
  if (!m_read)
    return out;
  Statement &s = statement("SELECT day FROM days ORDER BY day DESC");
  while (s.next())
    out.append(s.integer(0));
  s.reset();
  return out;
}

QStringList HistoryStore::sites(qint64 day) const {
  waitUntilOpen();
  QStringList out;
  if (!m_read)
    return out;
  Statement &s = statement("SELECT site FROM day_sites WHERE day = ?1 ORDER BY site");
  s.bind(1, day);
  while (s.next())
    out.append(s.text(0));
  s.reset();
  return out;
}

QList<HistoryStore::Page> HistoryStore::pages(qint64 day, const QString &site) const {
  waitUntilOpen();
  QList<Page> out;
  if (!m_read)
    return out;
  Statement &s = statement(
      // The site's addresses first, then each one's visits of that day from
      // the index: a few seeks, where the day's visits would be thousands.
      "SELECT u.url, u.title, max(v.time), u.visit_count "
      "FROM urls u CROSS JOIN visits v ON v.url_id = u.id AND v.day = ?1 "
      "WHERE u.site = ?2 GROUP BY u.id");
  s.bind(1, day).bind(2, site);
  while (s.next())
    out.append(readPage(s));
  s.reset();
  const auto name = [](const Page &p) { return p.title.isEmpty() ? p.url : p.title; };
  std::sort(out.begin(), out.end(), [&](const Page &a, const Page &b) {
    const int c = name(a).compare(name(b), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.url < b.url;
  });
  return out;
}

HistoryStore::Page HistoryStore::page(const QString &url) const {
  waitUntilOpen();
  Page p;
  if (!m_read)
    return p;
  Statement &s = statement("SELECT url, title, last_visit, visit_count FROM urls WHERE url = ?1");
  if (s.bind(1, url).next())
    p = readPage(s);
  s.reset();
  return p;
}

QStringList HistoryStore::completion(const QString &typedText, int limit) const {
  waitUntilOpen();
  QStringList out;
  const QString typed = typedText.toCaseFolded();
  if (!m_read || typed.isEmpty() || limit <= 0)
    return out;
  // First the most visited addresses in order, until enough match.
  Statement &ranked =
      statement("SELECT url, hostpart FROM urls ORDER BY visit_count DESC, last_visit DESC");
  bool seenAll = false;
  for (int n = 0; n < kRankScan && out.size() < limit; ++n) {
    if (!ranked.next()) {
      seenAll = true;
      break;
    }
    const QString url = ranked.text(0);
    if (matchesTyped(url, ranked.text(1), typed))
      out.append(url);
  }
  ranked.reset();
  if (out.size() >= limit || seenAll)
    return out;
  // Few addresses match: the index finds them all, and they are few to sort.
  out.clear();
  const QByteArray t = typed.toUtf8();
  const QByteArray www = "www." + t;
  Statement &s =
      statement("SELECT url, hostpart FROM urls WHERE "
                "(hostpart >= ?1 AND hostpart < ?2) OR (hostpart >= ?3 AND hostpart < ?4) "
                "OR (url >= ?1 AND url < ?2) "
                "ORDER BY visit_count DESC, last_visit DESC");
  s.bind(1, t).bind(2, afterPrefix(t)).bind(3, www).bind(4, afterPrefix(www));
  while (out.size() < limit && s.next()) {
    const QString url = s.text(0);
    if (matchesTyped(url, s.text(1), typed) && !out.contains(url))
      out.append(url);
  }
  s.reset();
  return out;
}

QList<HistoryStore::Page> HistoryStore::search(const QString &text, int limit) const {
  waitUntilOpen();
  QList<Page> out;
  const QString needle = text.trimmed();
  if (!m_read || needle.isEmpty())
    return out;
  // The trigram index serves three characters and more; shorter text is
  // looked for the slow way, which is still quick for so broad a search.
  const bool indexed = needle.size() >= 3;
  Statement &s = indexed ? statement("SELECT u.url, u.title, u.last_visit, u.visit_count "
                                     "FROM urls_fts JOIN urls u ON u.id = urls_fts.rowid "
                                     "WHERE urls_fts MATCH ?1 ORDER BY u.last_visit DESC LIMIT ?2")
                         : statement("SELECT url, title, last_visit, visit_count FROM urls "
                                     "WHERE title LIKE ?1 ESCAPE '\\' OR url LIKE ?1 ESCAPE '\\' "
                                     "ORDER BY last_visit DESC LIMIT ?2");
  if (indexed) {
    QString phrase = needle;
    phrase.replace(u'"', QStringLiteral("\"\""));
    s.bind(1, u'"' + phrase + u'"');
  } else {
    s.bind(1, likePattern(needle));
  }
  s.bind(2, qint64(limit));
  while (s.next())
    out.append(readPage(s));
  s.reset();
  return out;
}

qint64 HistoryStore::Today() {
  return QDate::currentDate().toJulianDay();
}

QString HistoryStore::DayName(qint64 day, qint64 today) {
  const QDate date = QDate::fromJulianDay(day);
  const qint64 age = today - day;
  if (age == 0)
    return Messages::text("KOV_HistoryToday");
  if (age > 0 && age < 7)
    return QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat);
  return QLocale().toString(date, QLocale::ShortFormat);
}
