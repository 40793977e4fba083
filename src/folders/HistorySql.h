#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// Small helpers over SQLite's C interface, shared by the history's reading
// and writing sides. Statements are prepared once per connection and reset
// after each use.
namespace HistorySql {

class Statement {
public:
  Statement() = default;
  Statement(sqlite3 *db, const char *sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;
  Statement(Statement &&other) noexcept;
  Statement &operator=(Statement &&other) noexcept;

  bool valid() const { return m_stmt != nullptr; }
  Statement &bind(int index, const QString &text);
  Statement &bind(int index, const QByteArray &utf8);
  Statement &bind(int index, qint64 value);
  // Steps once: true while a row is there. Errors end the rows; error()
  // tells them from the end of the rows until the next step.
  bool next();
  // Runs a statement that returns no rows; false on error.
  bool run();
  void reset(); // clears bindings too
  QString text(int column) const;
  qint64 integer(int column) const;
  int error() const { return m_error; } // of the last step; SQLITE_OK (0) when it went well

private:
  sqlite3_stmt *m_stmt = nullptr;
  int m_error = 0;
};

// Runs one or more statements without results; false (with the error code in
// `*error`) when one fails.
bool Exec(sqlite3 *db, const char *sql, int *error = nullptr);

// The schema's version, kept in the file's user_version.
constexpr int kSchemaVersion = 1;

// Creates the tables when they are missing. The database must be open.
bool CreateSchema(sqlite3 *db, int *error);

// What the history files an address under: its host, or for an address
// without one ("file:", "about:") its scheme with the colon.
QString SiteOf(const QString &url);
// The address as completion matches it: case folded, from the text after
// "scheme://" (the whole address when it has no such part).
QString HostPart(const QString &url);

} // namespace HistorySql
