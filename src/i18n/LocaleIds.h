#pragma once

#include <QList>
#include <QString>

// Language files name their language by the classic numeric locale
// identifiers: a primary language in the low 10 bits and a sublanguage
// above them (identifier = primary + sublanguage * 1024). The desktop names
// its locale "zh_CN", "de_DE", ...; this maps one to the other.

// The identifier of a desktop locale name ("de_DE", "de_DE.UTF-8",
// "zh-Hans-CN" ...); a language we know without its country gives its main
// country's; 0 for a language not in the table.
int LocaleIdFromName(const QString &localeName);
// The identifier of the user's locale (QLocale::system()).
int SystemLocaleId();

struct LanguageIds {
  int primary = -1; // "PrimaryLanguageID" of a file, -1 when missing
  int sub = -1;     // "SublanguageID"
};
// The row to preselect for `localeId`: the first file whose primary and
// sublanguage together give the identifier; else the last whose primary
// matches the identifier's low 8 bits; else the first row (0).
int PreselectLanguage(const QList<LanguageIds> &files, int localeId);
