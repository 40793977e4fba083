#pragma once

#include <QString>
#include <QStringList>

// URL list files: plain text, one address per line. Reading accepts any line
// end (CR LF, LF or CR alone) and any bytes; writing uses CR LF and replaces
// the file whole.
namespace UrlListFile {

// The lines of `data` as they stand (no trimming). A final line end does
// not start one more empty line. NUL bytes are dropped: they cannot be part
// of an address and would cut the text short further on.
QStringList SplitLines(const QByteArray &data);
QByteArray JoinLines(const QStringList &lines);

// The file's lines; empty when it is missing or unreadable.
QStringList Read(const QString &path);
// Writes `lines` whole or not at all; false when the file could not be
// written.
bool Write(const QString &path, const QStringList &lines);

// What an export writes: the addresses in tab order, empty ones left out.
QStringList ExportLines(const QStringList &urls);
// Appends `url` unless a line already equals it exactly; true when `lines`
// changed.
bool AddTo(QStringList &lines, const QString &url);
// Deletes every line equal to `url` regardless of letter case; the number of
// lines deleted.
int RemoveFrom(QStringList &lines, const QString &url);

} // namespace UrlListFile
