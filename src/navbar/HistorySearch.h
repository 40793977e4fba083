#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// Finds history entries by title and, when asked, by address, through the
// history file's trigram index. A reading connection of its own, so a search
// never waits for the history's writer; rows come out in batches as the
// index yields them (the list that shows them sorts them itself), so the
// first ones show before a broad search has walked every match.
class HistorySearch {
public:
  struct Row {
    QString url;
    QString title;
    bool operator==(const Row &) const = default;
  };

  // The statement a search runs, and what it binds in order: terms of three
  // characters and more go to the index, shorter ones (which no trigram can
  // hold) to a LIKE over the few rows the index leaves, or over all of them
  // when no term is long enough.
  struct Query {
    QString sql;
    QStringList binds;
  };
  static Query Build(const QStringList &terms, bool inUrl);

  explicit HistorySearch(const QString &databasePath);
  ~HistorySearch();
  HistorySearch(const HistorySearch &) = delete;
  HistorySearch &operator=(const HistorySearch &) = delete;

  bool isOpen() const { return m_db != nullptr; }

  // Starts a search (ending the one before); false when nothing can match.
  bool start(const QStringList &terms, bool inUrl);
  // Up to `count` more rows; fewer, and atEnd(), once the matches run out.
  QList<Row> next(int count);
  bool atEnd() const { return m_stmt == nullptr; }
  void stop();

private:
  sqlite3 *m_db = nullptr;
  sqlite3_stmt *m_stmt = nullptr;
};
