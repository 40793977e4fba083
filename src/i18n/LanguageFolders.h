#pragma once

#include <QList>
#include <QString>

// Where language files live. The shipped ones sit in the program's data
// folder: "languages" beside the executable in a build, else
// <prefix>/share/kovra-browser/languages when installed under <prefix>/bin.
// The user's own go in the profile's "Languages" folder.
QString ShippedLanguagesDir(const QString &executableDir);
QString ShippedLanguagesDir(); // for this program's own executable
// Tests point the program at fixture folders; empty restores the default.
void SetShippedLanguagesDir(const QString &dir);

// AppPath() + "Languages/", created when asked for.
QString LanguagesFolder();

struct LanguageEntry {
  QString path;    // full path of the .ini file
  QString caption; // its "Language" name, else the file name without extension
};
// The language files of both folders, the user's copy winning over a shipped
// file of the same name (without case); "english.ini" first, the others by
// name.
QList<LanguageEntry> LanguageList();
