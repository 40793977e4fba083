#pragma once

// What "every file is whole" means for each file the browser keeps in its
// profile folder, checked after the program was killed at a random moment.
// Each check returns an empty text when the file is fine, else what is wrong.

#include "settings/IniFile.h"
#include "tabs/RecoveryFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

namespace ProfileChecks {

inline QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Section/Key" for every key of an INI file.
inline QSet<QString> iniKeys(const IniFile &ini) {
  QSet<QString> keys;
  for (const QString &section : ini.sections())
    for (const QString &key : ini.keys(section))
      keys << section + '/' + key;
  return keys;
}

// A whole INI file ends with its last line, and it reads back to the same
// text (anything cut off would be a key without "=" or a half section line).
inline QString checkIni(const QString &path) {
  const QByteArray text = readAll(path);
  if (text.isEmpty())
    return QStringLiteral("empty");
  if (!text.endsWith('\n'))
    return QStringLiteral("does not end with a line end");
  IniFile ini;
  ini.parse(text);
  if (ini.serialize() != text)
    return QStringLiteral("does not read back as written");
  return {};
}

// A settings file has every key a full save writes (`reference`, taken from
// a clean exit): values change from save to save, the keys do not.
inline QString checkSettings(const QString &path, const QSet<QString> &reference) {
  if (const QString wrong = checkIni(path); !wrong.isEmpty())
    return wrong;
  const QSet<QString> missing = reference - iniKeys(IniFile(path));
  return missing.isEmpty() ? QString() : QStringLiteral("lacks ") + missing.values().join(' ');
}

// Count=N and Url1..UrlN, nothing beyond.
inline QString checkRecovery(const QString &path) {
  if (const QString wrong = checkIni(path); !wrong.isEmpty())
    return wrong;
  const IniFile ini(path);
  const int count = ini.readInteger("Recovery", "Count", -1);
  if (count < 0)
    return QStringLiteral("no Count");
  for (int i = 1; i <= count; ++i)
    if (!ini.valueExists("Recovery", QStringLiteral("Url%1").arg(i)))
      return QStringLiteral("Url%1 of %2 missing").arg(i).arg(count);
  if (ini.valueExists("Recovery", QStringLiteral("Url%1").arg(count + 1)))
    return QStringLiteral("more addresses than Count");
  return {};
}

// "[Group]" and entries, every line ended by CR LF; LastVisited numbers its
// entries 1..N.
inline QString checkGroup(const QString &path) {
  const QByteArray text = readAll(path);
  if (!text.startsWith("[Group]\r\n"))
    return QStringLiteral("no [Group] line");
  if (!text.endsWith("\r\n"))
    return QStringLiteral("last line cut off");
  QList<QByteArray> lines = text.split('\n');
  lines.removeLast(); // what follows the last line end
  for (int i = 1; i < lines.size(); ++i) {
    if (!lines[i].endsWith('\r') || !lines[i].contains('='))
      return QStringLiteral("line %1 is not an entry").arg(i + 1);
    if (QFileInfo(path).fileName() == QLatin1String("LastVisited") &&
        !lines[i].startsWith(QByteArray::number(i) + '='))
      return QStringLiteral("line %1 out of order").arg(i + 1);
  }
  return {};
}

// SQLite's own consistency check, and how many addresses the file holds
// (-1 when it cannot be read at all).
inline QString checkHistory(const QString &path, qint64 *urls) {
  *urls = -1;
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return QStringLiteral("does not open");
  }
  QString result = QStringLiteral("integrity_check gave nothing");
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM urls", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    *urls = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return result == QLatin1String("ok") ? QString() : result;
}

// The files of ours in the profile (the engine's own storage aside), and the
// temporary files a killed save leaves beside its target.
inline QStringList profileFiles(const QString &home, QStringList *leftovers) {
  static const QRegularExpression temp(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  QStringList files;
  QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = QDir(home).relativeFilePath(path);
    if (rel.startsWith(QLatin1String("WebProfile/")))
      continue;
    if (temp.match(rel).hasMatch() && !rel.endsWith(QLatin1String(".ini")))
      *leftovers << rel;
    else
      files << rel;
  }
  return files;
}

} // namespace ProfileChecks
