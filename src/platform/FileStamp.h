#pragma once

#include <QString>
#include <QtGlobal>

// What tells one version of a file from the next without reading it: whether
// it is there, which file it is (a save replaces it whole) and its size and
// time of change to the nanosecond. Readers of small settings files compare
// stamps and parse again only when they differ.
struct FileStamp {
  bool exists = false;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 modifiedNs = 0;

  static FileStamp of(const QString &path);
  bool operator==(const FileStamp &) const = default;
};
