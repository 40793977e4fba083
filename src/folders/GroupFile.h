#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Group files: plain text, "[Group]" then one "title=URL" line per page in tab
// order, lines ended by CR LF. Readers split at the first "="; a line without
// "=" is no entry. Reading accepts CR LF, LF or CR alone.
namespace GroupFile {
struct Entry {
  QString title;
  QString url;
  bool operator==(const Entry &) const = default;
};

// AppPath() + "Groups/", created when missing.
QString GroupsFolder();

// The lines of a file however they end; empty for a missing or unreadable
// file. Files beyond a sane size are read only up to it.
QStringList ReadLines(const QString &path);

// The addresses a group opens, in file order: the text after the first "="
// of each line, trimmed of blanks and control characters; "about:blank"
// entries and lines without "=" are left out. Empty for a missing file.
QStringList ReadEntries(const QString &path);

// The key a page is stored under: its title with "=" made "_", or `number`
// when the title is empty.
QString EntryTitle(const QString &title, int number);

// Appends one entry (an empty title stored as "1") to the group, which is
// made with its "[Group]" line when missing. Whole or not at all.
bool AddToGroup(const QString &title, const QString &url, const QString &path);
// The same for several pages, in one read and one write of the file.
bool AddToGroup(const QList<Entry> &entries, const QString &path);

// Writes a whole group: "[Group]" and one line per entry, an empty title
// replaced by the entry's 1-based position. Replaces the file.
bool SaveGroup(const QString &path, const QList<Entry> &entries);

// Writes "LastVisited" in the groups folder: "[Group]" and one line per
// address, keyed by its 1-based position. Whole or not at all.
bool SaveLastVisited(const QStringList &urls);
QString LastVisitedPath();
} // namespace GroupFile
