#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The list of typed addresses, most recent first, kept in section
// [TypedURLs] of System.ini as values "Url1" (the most recent) to "Url25".
// The address box holds the same list; it may grow past 25 entries during a
// run, but only the first 25 are ever stored.
namespace TypedUrls {
constexpr int kStored = 25;
QString Section(); // "TypedURLs"

// Values "Url1".."Url25" in number order; missing and empty ones are
// skipped, so the list closes up. A missing section gives an empty list.
QStringList Load(const IniFile &ini);
// Writes the first 25 entries as "Url1".. and removes the numbered values
// after the last one written, so a stored list reads back as it was stored
// (an old value left behind would come back as a stale duplicate).
void Store(const QStringList &list, IniFile &ini);
// Moves the first entry equal to `url` (exact, case-sensitive) to the top,
// or inserts `url` there when the list does not hold it.
void MoveToTop(QStringList &list, const QString &url);
// Removes "Url1".."Url25" when the section exists. Returns false when there
// was no section (nothing to save).
bool Clear(IniFile &ini);

// The same on a file (System.ini). Storing and clearing read the file afresh
// and write it whole, keeping every other section; a write failure is
// reported by the return value only.
QStringList LoadFile(const QString &path);
bool StoreFile(const QStringList &list, const QString &path);
bool ClearFile(const QString &path);
} // namespace TypedUrls
