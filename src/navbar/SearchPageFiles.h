#pragma once

#include <QList>
#include <QString>

// The search page's files: which one the search page shows, the built-in
// page written where one is missing, and the pages a user can switch to.
// Files only, no widgets.
namespace SearchPageFiles {

// The profile's "Languages" folder (the languages' own), with a trailing
// '/'; made when missing.
QString LanguagesFolder();

// The file to show: `current` when it exists; else the page of `language`
// (TovTrans::GetSearchHtmlPath) when that exists; else the languages folder's "english.htm". A file that
// still does not exist is written from the built-in page first.
QString Choose(const QString &current, const QString &language);

// Writes the built-in page to `path` (whole or not at all), making its
// folder; false when it could not be written.
bool WriteBuiltinPage(const QString &path);
// The built-in page itself.
QByteArray BuiltinPage();

struct Entry {
  QString caption; // the language's name, or the file name without extension
  QString path;
  bool isDefault = false; // the page shown now
  bool operator==(const Entry &) const = default;
};
// One entry per "*.htm" file of `folder`, captioned with the name of the
// first language file ("*.ini") that names it, else with its own name; the
// first entry captioned "english" leads. `current` is compared without case.
QList<Entry> MenuEntries(const QString &folder, const QString &current);

} // namespace SearchPageFiles
