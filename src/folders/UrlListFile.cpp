/*
 * Reads and writes URL list files and edits their lines in memory. Read splits a file's bytes with
 * SplitLines, and Write joins lines with JoinLines and commits them through QSaveFile.
 * ExportLines, AddTo and RemoveFrom shape the list in between; adding compares letter case
 * exactly, while removing ignores it.
 */
#include "folders/UrlListFile.h"

#include <QFile>
#include <QSaveFile>

namespace UrlListFile {

QStringList SplitLines(const QByteArray &data) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = data.size();
  // take copies the bytes from start up to end as one line. With "a\r\nb", i stops at 1, take(1)
  // gives "a", the LF is skipped and start becomes 3.
  const auto take = [&](qsizetype end) {
    QByteArray line = data.mid(start, end - start);
    line.replace('\0', QByteArray());
    lines.append(QString::fromLocal8Bit(line));
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char c = data.at(i);
    if (c != '\r' && c != '\n')
      continue;
    take(i);
    if (c == '\r' && i + 1 < n && data.at(i + 1) == '\n')
      ++i;
    start = i + 1;
  }
  // Text without a final break still yields its last line, while "a\n" ends with start == n and so
  // gets no empty extra line.
  if (start < n)
    take(n);
  return lines;
}

QByteArray JoinLines(const QStringList &lines) {
  QByteArray out;
  for (const QString &line : lines) {
    out += line.toLocal8Bit();
    out += "\r\n";
  }
  return out;
}

QStringList Read(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return SplitLines(file.readAll());
}

bool Write(const QString &path, const QStringList &lines) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(JoinLines(lines));
  // commit() is what replaces the target file; when writing fails it returns false and the old
  // file stays as it was.
  return file.commit();
}

QStringList ExportLines(const QStringList &urls) {
  QStringList lines;
  for (const QString &url : urls)
    if (!url.isEmpty())
      lines.append(url);
  return lines;
}

bool AddTo(QStringList &lines, const QString &url) {
  if (lines.contains(url, Qt::CaseSensitive))
    return false;
  lines.append(url);
  return true;
}

int RemoveFrom(QStringList &lines, const QString &url) {
  return int(lines.removeIf(
      [&url](const QString &line) { return line.compare(url, Qt::CaseInsensitive) == 0; }));
}

} // namespace UrlListFile
