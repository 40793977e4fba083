#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <thread>

struct sqlite3;
class HistoryWriter;
namespace HistorySql {
class Statement;
}

// The browsing history in one SQLite file (History.db in the profile folder):
// the addresses with their titles, visit counts and last visits, each visit
// filed under its local day and site, and a trigram index over titles and
// addresses for searching.
//
// Changes return at once: a writer thread with its own connection records
// them in batches. Queries run on the caller's thread through a connection of
// their own; the file is in WAL mode, so they never wait for the writer and a
// crash loses at most the last batch, never the file.
//
// A file that is not a database (or is damaged) is moved aside as
// "History.db.corrupt-<time>" and a fresh one made; one that cannot be opened
// at all (locked, unreadable) leaves the history off for the run. Both say so
// on standard error; an off history records nothing and finds nothing.
class HistoryStore {
public:
  struct Page {
    QString url;
    QString title;
    qint64 lastVisit = 0; // msecs since the epoch
    qint64 visitCount = 0;
  };

  explicit HistoryStore(const QString &path);
  // Writes what is still queued.
  ~HistoryStore();
  HistoryStore(const HistoryStore &) = delete;
  HistoryStore &operator=(const HistoryStore &) = delete;

  static QString DefaultPath(); // AppPath() + "History.db"

  bool isOpen() const {
    waitUntilOpen();
    return m_read != nullptr;
  }
  QString path() const { return m_path; }

  void recordVisit(const QString &url, const QDateTime &when = QDateTime::currentDateTime());
  // Names the page at `url` once its title arrives; an address never
  // recorded stays unrecorded.
  void setTitle(const QString &url, const QString &title);
  void deleteUrl(const QString &url);
  void clearAll();
  // Waits until every change made so far is written.
  void flush();

  // Days with visits, newest first, as Julian day numbers of local dates.
  QList<qint64> days() const;
  // The sites visited on `day`, in alphabetical order.
  QStringList sites(qint64 day) const;
  // The pages of `site` visited on `day`, by title (the address when there is
  // none), without regard to case.
  QList<Page> pages(qint64 day, const QString &site) const;
  // One address as recorded; an empty url when it is not.
  Page page(const QString &url) const;
  // Addresses that start with `typed` the way the address box matches (the
  // whole address, the part after "scheme://", or that after a "www."),
  // most visited first, then most recent; at most `limit`.
  QStringList completion(const QString &typed, int limit) const;
  // Pages whose title or address contains `text`, without regard to case,
  // most recent first.
  QList<Page> search(const QString &text, int limit = 500) const;

  // What the history menu calls a day: "Today", the weekday for the six days
  // before, then the date.
  static QString DayName(qint64 day, qint64 today);
  static qint64 Today();

private:
  bool open();
  // The database opens on a thread of its own while the window is built;
  // whoever needs it first waits for that.
  void waitUntilOpen() const;
  HistorySql::Statement &statement(const char *sql) const;

  QString m_path;
  sqlite3 *m_read = nullptr;
  std::unique_ptr<HistoryWriter> m_writer;
  mutable QHash<const char *, HistorySql::Statement *> m_statements;
  mutable std::thread m_opening;
};
