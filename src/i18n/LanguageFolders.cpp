/*
 * Finds the folders holding language files and merges their .ini files into one list. The shipped
 * folder comes from a test override if set, else from ProgramDataPath(), else from the
 * executable's location. The user's folder is created under AppPath() whenever it is asked for.
 */
#include "i18n/LanguageFolders.h"

#include "i18n/TovTrans.h"
#include "settings/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
// A function-local static holding SetShippedLanguagesDir's value; empty means no override.
QString &shippedOverride() {
  static QString dir;
  return dir;
}

QString withSlash(QString dir) {
  if (!dir.endsWith(u'/'))
    dir += u'/';
  return dir;
}
} // namespace

QString ShippedLanguagesDir(const QString &executableDir) {
  const QString beside = QDir(executableDir).filePath(QStringLiteral("languages"));
  // A "languages" folder beside the executable wins; otherwise the share path is returned whether
  // or not it exists.
  if (QFileInfo(beside).isDir())
    return withSlash(QDir::cleanPath(beside));
  return withSlash(
      QDir::cleanPath(executableDir + QStringLiteral("/../share/kovra-browser/languages")));
}

QString ShippedLanguagesDir() {
  if (!shippedOverride().isEmpty())
    return shippedOverride();
  const QString data = ProgramDataPath();
  if (!data.isEmpty())
    return data + QStringLiteral("languages/");
  return ShippedLanguagesDir(QCoreApplication::applicationDirPath());
}

void SetShippedLanguagesDir(const QString &dir) {
  shippedOverride() = dir.isEmpty() ? QString() : withSlash(dir);
}

QString LanguagesFolder() {
  const QString dir = AppPath() + QStringLiteral("Languages/");
  QDir().mkpath(dir);
  return dir;
}

QList<LanguageEntry> LanguageList() {
  // By lower-cased file name, so the user's copy replaces a shipped one.
  QHash<QString, QString> byName;
  QStringList order;
  // The user's folder is scanned second, so its file replaces the shipped path under the same
  // lower-cased key, while order keeps one entry per name.
  for (const QString &dir : {ShippedLanguagesDir(), LanguagesFolder()}) {
    const QFileInfoList files =
        QDir(dir).entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QFileInfo &fi : files) {
      const QString key = fi.fileName().toLower();
      if (!byName.contains(key))
        order << key;
      byName.insert(key, fi.absoluteFilePath());
    }
  }
  // Sorting the lower-cased names fixes the final order; english.ini is then moved to the front
  // when present.
  std::sort(order.begin(), order.end());
  const QString english = QStringLiteral("english.ini");
  if (order.removeOne(english))
    order.prepend(english);
  QList<LanguageEntry> out;
  for (const QString &key : order) {
    const QString path = byName.value(key);
    QString caption = TovTrans::ReadLanguageName(path);
    // A file without a readable language name is listed under its base name, e.g. "Deutsch.ini" as
    // "Deutsch".
    if (caption.isEmpty())
      caption = QFileInfo(path).completeBaseName();
    out.push_back({path, caption});
  }
  return out;
}
