/*
 * Builds a throw-away profile for one test. The constructor creates four owner-only folders under
 * a fresh temporary root and points the four environment variables at them, saving each earlier
 * value. The destructor restores those values, or unsets the variables whose saved value is null.
 * The static file helpers create missing parent folders on write, and a read that cannot open the
 * file returns an empty array.
 */
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static const char *const kVars[4] = {"KOVRA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                     "XDG_RUNTIME_DIR"};

TestEnv::TestEnv() {
  const QString root = m_dir.path();
  const QString sub[4] = {"profile", "config", "data", "runtime"};
  for (int i = 0; i < 4; ++i) {
    // Saved before the variable is overwritten; a variable that was unset leaves a null entry
    // here.
    m_saved[i] = qgetenv(kVars[i]);
    QDir().mkpath(root + "/" + sub[i]);
    QFile::setPermissions(root + "/" + sub[i],
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv(kVars[i], (root + "/" + sub[i]).toLocal8Bit());
  }
}

TestEnv::~TestEnv() {
  for (int i = 0; i < 4; ++i) {
    if (m_saved[i].isNull())
      qunsetenv(kVars[i]);
    else
      qputenv(kVars[i], m_saved[i]);
  }
}

QString TestEnv::home() const {
  return m_dir.path() + "/profile/";
}

QString TestEnv::path(const QString &rel) const {
  return m_dir.path() + "/" + rel;
}

void TestEnv::writeFile(const QString &path, const QByteArray &data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(data);
}

QByteArray TestEnv::readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestEnv::answerLanguageQuestion(const QString &iniPath) {
  const QByteArray text = readFile(iniPath);
  // The append is skipped when the group already exists, so repeated calls never add a second
  // [FirstRun] group.
  if (text.contains("[FirstRun]"))
    return;
  QFile f(iniPath);
  if (f.open(QIODevice::WriteOnly | QIODevice::Append))
    f.write("\n[FirstRun]\nFirstRun=1\n");
}

QString TestEnv::binDir() {
  return QStringLiteral(KOVRA_BINARY_DIR);
}
