#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct sqlite3;

// The writing side of the history: a thread with its own connection that
// takes the window's changes from a queue and writes each batch in one
// transaction, so recording a visit costs the window no disk access.
class HistoryWriter {
public:
  // Takes over `db` (already open, schema in place) and starts the thread.
  explicit HistoryWriter(sqlite3 *db);
  // Writes what is still queued, then closes the connection.
  ~HistoryWriter();

  void recordVisit(const QString &url, qint64 msecs);
  void setTitle(const QString &url, const QString &title);
  void deleteUrl(const QString &url);
  void clearAll();
  // Waits until everything queued so far is written.
  void flush();

  // SQLite's code of the last write that failed; 0 when none did.
  int lastError() const;

private:
  struct Op {
    enum Kind { Visit, Title, Delete, Clear } kind;
    QString url;
    QString title;
    qint64 msecs = 0;
  };
  void push(Op op);
  void run();
  struct Statements;
  void write(Statements &s, std::deque<Op> &batch);
  // All statements of one change; false when one failed.
  bool apply(Statements &s, const Op &op, bool &clear);
  // A change that failed, on standard error and in lastError().
  void report(const Op &op);

  sqlite3 *m_db;
  mutable std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Op> m_queue;
  bool m_busy = false;
  bool m_stopping = false;
  int m_lastError = 0;
  std::thread m_thread;
};
