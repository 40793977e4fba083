#include "settings/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString g_appPath; // empty until InitAppPaths has run
QString g_executableDir;

QString withSlash(const QString &dir) {
  QString path = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
  if (!path.endsWith(u'/'))
    path += u'/';
  return path;
}

QString computeAppPath(const QString &executableDir) {
  const QString home = qEnvironmentVariable("KOVRA_HOME");
  if (!home.isEmpty())
    return withSlash(home);
  if (!executableDir.isEmpty() && QFileInfo(executableDir + "/Browser.ini").isFile())
    return withSlash(executableDir);
  // The XDG base directory rules say a relative XDG_CONFIG_HOME is to be ignored.
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || QDir::isRelativePath(config))
    config = QDir::homePath() + "/.config";
  return withSlash(config + "/kovra-browser");
}

} // namespace

void InitAppPaths(const QString &executableDir) {
  g_executableDir = executableDir;
  g_appPath = computeAppPath(executableDir);
  QDir().mkpath(g_appPath);
}

// Before InitAppPaths (in tests of single subsystems) the folder follows the
// environment of the moment, so each test's temporary KOVRA_HOME is honoured.
QString AppPath() {
  return g_appPath.isEmpty() ? computeAppPath(QString()) : g_appPath;
}

QString IniPath() {
  return AppPath() + "Browser.ini";
}

QString SystemIniPath() {
  return AppPath() + "System.ini";
}

QString ProgramDataPath() {
  const QString fromEnv = qEnvironmentVariable("KOVRA_DATA_DIR");
  if (!fromEnv.isEmpty())
    return withSlash(fromEnv);
  if (g_executableDir.isEmpty())
    return QString();
  const QString installed = g_executableDir + "/../share/kovra-browser";
  if (QFileInfo(installed).isDir())
    return withSlash(installed);
  return withSlash(g_executableDir);
}
