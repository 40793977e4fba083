#pragma once

#include <QString>
#include <QStringList>

// Group files: plain text, "[Group]" then one "title=URL" line per page in tab
// order. Readers split at the first "="; a line without "=" is no entry.
namespace GroupFile {
// AppPath() + "Groups/", created when missing.
QString GroupsFolder();

// The addresses a group opens, in file order: the text after the first "="
// of each line, trimmed of blanks and control characters; "about:blank"
// entries and lines without "=" are left out. Empty for a missing file.
QStringList ReadEntries(const QString &path);

// Writes "LastVisited" in the groups folder: "[Group]" and one line per
// address, keyed by its 1-based position. Whole or not at all.
bool SaveLastVisited(const QStringList &urls);
QString LastVisitedPath();
} // namespace GroupFile
