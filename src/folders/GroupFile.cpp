#include "folders/GroupFile.h"

#include "settings/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
// Blanks and control characters, as trimmed around a group entry.
QString trimControls(const QString &s) {
  int b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= 32)
    ++b;
  while (e > b && s.at(e - 1).unicode() <= 32)
    --e;
  return s.mid(b, e - b);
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

QStringList GroupFile::ReadEntries(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  QStringList out;
  const QList<QByteArray> lines = f.readAll().split('\n');
  for (const QByteArray &raw : lines) {
    const QString line = QString::fromUtf8(raw);
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
      continue;
    const QString url = trimControls(line.mid(eq + 1));
    if (url.isEmpty() || url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
      continue;
    out << url;
  }
  return out;
}

bool GroupFile::SaveLastVisited(const QStringList &urls) {
  QByteArray text = "[Group]\r\n";
  for (int i = 0; i < urls.size(); ++i)
    text += QByteArray::number(i + 1) + '=' + urls.at(i).toUtf8() + "\r\n";
  QSaveFile f(LastVisitedPath());
  if (!f.open(QIODevice::WriteOnly))
    return false;
  f.write(text);
  return f.commit();
}
