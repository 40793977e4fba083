/*
 * Finds installed desktop applications in the freedesktop application folders and turns an entry's
 * Exec value into an argument list. ApplicationFolders sets the search order (the user data
 * folder, then each XDG_DATA_DIRS folder); Find and AppsFor read entries through readEntry and
 * keep only those toApp accepts. DefaultFor reads mimeapps.list from the config folder and then
 * from each application folder, and CommandLine expands an Exec value with the files to open.
 * Nothing is cached, so each call reads the files again.
 */
#include "system/DesktopApps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace DesktopApps {

namespace {

// An unset or relative value gives the fallback; "data", for example, is ignored just as an empty
// value is.
QString envFolder(const char *variable, const QString &fallback) {
  const QString value = QString::fromLocal8Bit(qgetenv(variable));
  return value.isEmpty() || QFileInfo(value).isRelative() ? fallback : value;
}

// The [Desktop Entry] group's keys, values unescaped only as far as the
// callers need (Exec keeps its own escapes for CommandLine).
QHash<QString, QString> readEntry(const QString &path) {
  QHash<QString, QString> keys;
  QFile f(path);
  // An unreadable file or one over 1 MiB yields an empty hash, which toApp then rejects for
  // lacking Type.
  if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024)
    return keys;
  bool inGroup = false;
  for (const QByteArray &raw : f.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    // Lines are trimmed first, so a CRLF line's '\r' is gone. Any header switches groups, and only
    // an exact "[Desktop Entry]" turns reading on.
    if (line.startsWith(QLatin1Char('['))) {
      inGroup = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (!inGroup || eq <= 0 || line.startsWith(QLatin1Char('#')))
      continue;
    const QString key = line.left(eq).trimmed();
    // The first occurrence of a key wins. "Name[de]" is a key of its own, separate from "Name".
    if (!keys.contains(key))
      keys.insert(key, line.mid(eq + 1).trimmed());
  }
  return keys;
}

QStringList listValue(const QString &value) {
  QStringList out;
  for (const QString &part : value.split(QLatin1Char(';')))
    if (!part.trimmed().isEmpty())
      out << part.trimmed();
  return out;
}

bool toApp(const QString &id, const QHash<QString, QString> &keys, App *app) {
  // An entry counts only if it is of Type Application, is not Hidden, and has an Exec. Name falls
  // back to the file id.
  if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") ||
      keys.value(QStringLiteral("Hidden")) == QLatin1String("true") ||
      keys.value(QStringLiteral("Exec")).isEmpty())
    return false;
  app->id = id;
  app->name = keys.value(QStringLiteral("Name"), id);
  app->exec = keys.value(QStringLiteral("Exec"));
  return true;
}

} // namespace

QStringList ApplicationFolders() {
  QStringList folders{
      envFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")) +
      QStringLiteral("/applications")};
  const QString dirs = envFolder("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
  // Empty parts are skipped, so "/opt/share::/usr/share" adds two folders.
  for (const QString &d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    folders << d + QStringLiteral("/applications");
  return folders;
}

bool Find(const QString &id, App *app) {
  for (const QString &folder : ApplicationFolders()) {
    const QString path = folder + QLatin1Char('/') + id;
    // The first folder holding the file decides, even when toApp rejects that entry, so a hidden
    // user copy masks a system one.
    if (QFileInfo::exists(path))
      return toApp(id, readEntry(path), app);
  }
  return false;
}

QList<App> AppsFor(const QString &mimeType, const QString &excludeCategory) {
  QList<App> apps;
  QSet<QString> seen;
  for (const QString &folder : ApplicationFolders()) {
    const QDir dir(folder);
    for (const QString &file : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
      if (seen.contains(file))
        continue;
      // The name is marked seen before filtering, so a rejected earlier copy still masks later
      // ones with the same file name.
      seen.insert(file);
      const auto keys = readEntry(dir.filePath(file));
      App app;
      if (!listValue(keys.value(QStringLiteral("MimeType"))).contains(mimeType) ||
          (!excludeCategory.isEmpty() &&
           listValue(keys.value(QStringLiteral("Categories"))).contains(excludeCategory)) ||
          !toApp(file, keys, &app))
        continue;
      apps << app;
    }
  }
  // Sorted by name without case. std::sort is not stable, so apps whose names compare equal keep
  // no set order.
  std::sort(apps.begin(), apps.end(), [](const App &a, const App &b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  return apps;
}

QString DefaultFor(const QString &mimeType) {
  QStringList lists{envFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")) +
                    QStringLiteral("/mimeapps.list")};
  for (const QString &folder : ApplicationFolders())
    lists << folder + QStringLiteral("/mimeapps.list");
  // The first list naming the type with a non-empty value wins, and its first id is returned
  // without checking that the id is installed. Type names compare with case.
  for (const QString &list : lists) {
    QFile f(list);
    if (!f.open(QIODevice::ReadOnly))
      continue;
    bool inGroup = false;
    for (const QByteArray &raw : f.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw).trimmed();
      if (line.startsWith(QLatin1Char('['))) {
        inGroup = line == QLatin1String("[Default Applications]");
        continue;
      }
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      if (inGroup && eq > 0 && line.left(eq).trimmed() == mimeType) {
        const QStringList ids = listValue(line.mid(eq + 1));
        if (!ids.isEmpty())
          return ids.first();
      }
    }
  }
  return QString();
}

QStringList CommandLine(const QString &exec, const QStringList &files) {
  // The string escapes first ("\\s", "\\\\"), then the words and their
  // quoting, then the field codes of each word.
  QString value;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    if (exec[i] == u'\\' && i + 1 < exec.size()) {
      const QChar c = exec[++i];
      // "\s" becomes a space and any other escaped character stands for itself, so "\\" leaves a
      // single backslash.
      value += c == u's' ? QChar(u' ') : c;
    } else {
      value += exec[i];
    }
  }
  QStringList words;
  QString word;
  bool inWord = false, quoted = false;
  // Outside quotes, blanks end a word. Inside quotes, a backslash takes the next character
  // literally. A pair of empty quotes starts a word that is empty.
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (quoted) {
      if (c == u'"')
        quoted = false;
      else if (c == u'\\' && i + 1 < value.size())
        word += value[++i];
      else
        word += c;
    } else if (c == u'"') {
      quoted = inWord = true;
    } else if (c.isSpace()) {
      if (inWord)
        words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord)
    words << word;

  QStringList out;
  for (const QString &w : std::as_const(words)) {
    // %f and %u take only the first file, while %F and %U take all of them. With no files, these
    // words add nothing.
    if (w == QLatin1String("%f") || w == QLatin1String("%u")) {
      if (!files.isEmpty())
        out << files.first();
      continue;
    }
    if (w == QLatin1String("%F") || w == QLatin1String("%U")) {
      out << files;
      continue;
    }
    QString kept;
    for (qsizetype i = 0; i < w.size(); ++i) {
      if (w[i] != u'%' || i + 1 >= w.size()) {
        kept += w[i];
        continue;
      }
      const QChar code = w[++i];
      if (code == u'%')
        kept += u'%';
      // Other codes (%i %c %k, deprecated ones) stand for nothing here.
    }
    // Other codes vanish and "%%" becomes '%', so "--name=%c" gives "--name=". A word left empty,
    // such as "%i" or "", is dropped.
    if (!kept.isEmpty())
      out << kept;
  }
  return out;
}

} // namespace DesktopApps
