#pragma once

#include <QString>
#include <QTemporaryDir>

#include <ostream>

// Readable strings in test failures.
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

// A throw-away profile for one test: KOVRA_HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME and XDG_RUNTIME_DIR all point into a fresh temporary folder,
// so no test ever reads or writes the developer's own files.
class TestEnv {
public:
  TestEnv();
  ~TestEnv();
  QString home() const;                   // the profile folder, with a trailing '/'
  QString path(const QString &rel) const; // a file inside the temporary root
  static void writeFile(const QString &path, const QByteArray &data);
  static QByteArray readFile(const QString &path);
  // Marks the first run's language question as answered in a Browser.ini
  // (added to what the file holds), so a started program opens its window
  // without waiting for it.
  static void answerLanguageQuestion(const QString &iniPath);

  // The build folder, for tests that start the built programs.
  static QString binDir();

private:
  QTemporaryDir m_dir;
  QByteArray m_saved[4];
};
