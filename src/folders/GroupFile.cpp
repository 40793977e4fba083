#include "folders/GroupFile.h"

#include "settings/AppPaths.h"
#include "settings/CappedRead.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
// A group is a handful of addresses; a file far beyond that is not read
// whole, so a stray huge file cannot take the memory with it.
constexpr qint64 kMaxRead = 64LL * 1024 * 1024;

// Blanks and control characters, as trimmed around a group entry.
QString trimControls(const QString &s) {
  int b = 0, e = s.size();
  const auto blankOrControl = [](QChar c) { return c.unicode() <= 32 || c.unicode() == 127; };
  while (b < e && blankOrControl(s.at(b)))
    ++b;
  while (e > b && blankOrControl(s.at(e - 1)))
    --e;
  return s.mid(b, e - b);
}

bool writeWhole(const QString &path, const QStringList &lines) {
  QByteArray text;
  for (const QString &line : lines)
    text += line.toUtf8() + "\r\n";
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  f.write(text);
  return f.commit();
}
} // namespace

QString GroupFile::GroupsFolder() {
  const QString dir = AppPath() + QStringLiteral("Groups/");
  QDir().mkpath(dir);
  return dir;
}

QString GroupFile::LastVisitedPath() {
  return GroupsFolder() + QStringLiteral("LastVisited");
}

QStringList GroupFile::ReadLines(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QByteArray data = ReadCapped(f, kMaxRead);
  QStringList out;
  qsizetype start = 0;
  const qsizetype n = data.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = data.at(i);
    if (c != '\r' && c != '\n')
      continue;
    out << QString::fromUtf8(data.constData() + start, i - start);
    if (c == '\r' && i + 1 < n && data.at(i + 1) == '\n')
      ++i;
    start = i + 1;
  }
  if (start < n)
    out << QString::fromUtf8(data.constData() + start, n - start);
  return out;
}

QStringList GroupFile::ReadEntries(const QString &path) {
  QStringList out;
  for (const QString &line : ReadLines(path)) {
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
      continue;
    const QString url = trimControls(line.mid(eq + 1));
    if (url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
      continue;
    out << url;
  }
  return out;
}

QString GroupFile::EntryTitle(const QString &title, int number) {
  if (title.isEmpty())
    return QString::number(number);
  QString t = title;
  // A title is cut at its first "=" when read back; the page's own "=" must
  // not move that cut.
  t.replace(QLatin1Char('='), QLatin1Char('_'));
  // A line break in a title would start a new line in the file.
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return t;
}

bool GroupFile::AddToGroup(const QString &title, const QString &url, const QString &path) {
  return AddToGroup(QList<Entry>{{title, url}}, path);
}

bool GroupFile::AddToGroup(const QList<Entry> &entries, const QString &path) {
  QStringList lines;
  if (QFile::exists(path))
    lines = ReadLines(path);
  else
    lines << QStringLiteral("[Group]");
  for (const Entry &e : entries)
    lines << EntryTitle(e.title, 1) + QLatin1Char('=') + e.url;
  return writeWhole(path, lines);
}

bool GroupFile::SaveGroup(const QString &path, const QList<Entry> &entries) {
  QStringList lines{QStringLiteral("[Group]")};
  for (int i = 0; i < entries.size(); ++i)
    lines << EntryTitle(entries.at(i).title, i + 1) + QLatin1Char('=') + entries.at(i).url;
  return writeWhole(path, lines);
}

bool GroupFile::SaveLastVisited(const QStringList &urls) {
  QList<Entry> entries;
  for (const QString &url : urls)
    entries.append({QString(), url});
  return SaveGroup(LastVisitedPath(), entries);
}
