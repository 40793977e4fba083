/*
 * Turns search terms into one SQLite statement over the history's full-text table and its urls
 * table, and runs it on a read-only connection that the object opens itself. Build splits the
 * terms, start prepares the statement and binds Build's values in order, and next steps it in
 * batches. When the rows run out the statement is finalized, and that is what atEnd reports.
 */
#include "navbar/HistorySearch.h"

#include <QFile>

#include <sqlite3.h>

namespace {
// Makes the term one quoted FTS phrase, doubling any quote inside it: a"b becomes "a""b", so
// nothing the user types is read as query syntax.
QString ftsPhrase(const QString &term) {
  QString phrase = term;
  phrase.replace(u'"', QStringLiteral("\"\""));
  return u'"' + phrase + u'"';
}

// Escapes the backslash first and then the two LIKE wildcards, and wraps the result in %: 50%
// becomes %50\%%, which matches that text anywhere in the column.
QString likePattern(const QString &term) {
  QString p = term;
  p.replace(u'\\', QStringLiteral("\\\\"));
  p.replace(u'%', QStringLiteral("\\%"));
  p.replace(u'_', QStringLiteral("\\_"));
  return u'%' + p + u'%';
}
} // namespace

// Example: terms apple and go with inUrl give MATCH '{title url} : "apple"' and then one
// title-or-url LIKE, with binds "{title url} : \"apple\"", "%go%", "%go%". The binds must stay in
// the order of their placeholders.
HistorySearch::Query HistorySearch::Build(const QStringList &terms, bool inUrl) {
  Query q;
  QStringList indexed, likes;
  for (const QString &t : terms)
    (t.size() >= 3 ? indexed : likes).append(t);
  const QString column = inUrl ? QStringLiteral("{title url}") : QStringLiteral("title");
  QStringList where;
  if (!indexed.isEmpty()) {
    QStringList match;
    for (const QString &t : indexed)
      match << column + QStringLiteral(" : ") + ftsPhrase(t);
    q.sql = QStringLiteral("SELECT u.url, u.title FROM urls_fts JOIN urls u ON u.id = "
                           "urls_fts.rowid");
    where << QStringLiteral("urls_fts MATCH ?");
    q.binds << match.join(QStringLiteral(" AND "));
  } else {
    q.sql = QStringLiteral("SELECT u.url, u.title FROM urls u");
  }
  for (const QString &t : likes) {
    where << (inUrl ? QStringLiteral("(u.title LIKE ? ESCAPE '\\' OR u.url LIKE ? ESCAPE '\\')")
                    : QStringLiteral("u.title LIKE ? ESCAPE '\\'"));
    q.binds << likePattern(t);
    if (inUrl)
      q.binds << likePattern(t);
  }
  if (!where.isEmpty())
    q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  return q;
}

HistorySearch::HistorySearch(const QString &databasePath) {
  // Opened without sqlite's connection mutex, so one thread uses it at a time. When the open
  // fails, sqlite may still return a handle, and it is closed here so that isOpen is false.
  if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &m_db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(m_db);
    m_db = nullptr;
  }
}

HistorySearch::~HistorySearch() {
  stop();
  sqlite3_close(m_db);
}

void HistorySearch::stop() {
  sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
}

bool HistorySearch::start(const QStringList &terms, bool inUrl) {
  stop();
  if (!m_db || terms.isEmpty())
    return false;
  const Query q = Build(terms, inUrl);
  const QByteArray sql = q.sql.toUtf8();
  if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
    stop();
    return false;
  }
  for (int i = 0; i < q.binds.size(); ++i) {
    const QByteArray v = q.binds.at(i).toUtf8();
    // SQLITE_TRANSIENT makes sqlite copy the bytes, because v is freed at the end of each pass.
    sqlite3_bind_text(m_stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
  }
  return true;
}

QList<HistorySearch::Row> HistorySearch::next(int count) {
  QList<Row> out;
  while (m_stmt && out.size() < count) {
    // SQLITE_DONE and any step error both end the search here and leave atEnd true.
    if (sqlite3_step(m_stmt) != SQLITE_ROW) {
      stop();
      break;
    }
    const auto text = [this](int c) {
      const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c));
      // The column text is valid only until the next step, so it is copied into a QString at once.
      // A NULL column gives an empty string.
      return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, c)) : QString();
    };
    out.append({text(0), text(1)});
  }
  return out;
}
