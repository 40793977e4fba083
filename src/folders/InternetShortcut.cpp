/*
 * Builds, writes and reads Internet shortcut files: SafeFileName strips characters a file name
 * cannot hold, UniqueShortcutName picks a path not yet taken, Write saves the short key file in
 * one step, and ReadUrl finds the URL key inside its section.
 */
#include "folders/InternetShortcut.h"

#include "settings/AppPaths.h"
#include "settings/CappedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// The most ReadUrl reads of any file: 16 KiB.
constexpr qint64 kMaxShortcutBytes = 16 * 1024;
}

QString InternetShortcut::SafeFileName(const QString &title) {
  static const QString kBad = QStringLiteral("\"*/:<>?\\|");
  QString out;
  for (const QChar c : title.left(240)) {
    if (!kBad.contains(c))
      out += c;
    else if (!out.isEmpty() && !out.endsWith(QLatin1Char('_')))
      out += QLatin1Char('_');
  }
  return out;
}

QString InternetShortcut::UniqueShortcutName(const QString &folder, const QString &title,
                                             const QString &extension) {
  QString dir = folder;
  if (!dir.endsWith(QLatin1Char('/')))
    dir += QLatin1Char('/');
  const QString base = dir + SafeFileName(title.isEmpty() ? QStringLiteral("untitled") : title);
  QString path = base + extension;
  // For title "News" and extension ".url" with News.url taken, the result is News(1).url, then
  // News(2).url, and so on.
  for (int n = 1; QFileInfo::exists(path); ++n)
    path = base + QStringLiteral("(%1)").arg(n) + extension;
  return path;
}

bool InternetShortcut::Write(const QString &path, const QString &url) {
  if (url.isEmpty() || path.isEmpty())
    return false;
  // QSaveFile writes a temporary file beside the target and renames it on commit, so the folder
  // has to exist before open().
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  // Line breaks inside the address would start new keys in the file.
  QString clean = url;
  clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  f.write("[InternetShortcut]\r\nURL=" + clean.toUtf8() + "\r\n");
  return f.commit();
}

QString InternetShortcut::ReadUrl(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  // A shortcut is a few lines; menus read one for every favorite they show,
  // so a huge or binary file costs no more than its first kilobytes.
  const QByteArray head = ReadCapped(f, kMaxShortcutBytes);
  bool inSection = false;
  // Lines are trimmed, so the '\r' of CRLF files goes; each bracketed line starts a new section,
  // so a URL= under any other section is skipped, and the first match in the section wins.
  for (const QByteArray &raw : head.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(QLatin1Char('[')))
      inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
    else if (inSection && line.startsWith(QLatin1String("URL="), Qt::CaseInsensitive))
      return line.mid(4);
  }
  return QString();
}

QString InternetShortcut::FavoritesFolder() {
  return AppPath() + QStringLiteral("Favorites/");
}
