#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The browser-wide Internet settings kept in System.ini beside the home page
// and the zone map: the languages pages are asked in (the Accept-Language
// header) and whether third-party cookies are refused.
namespace InternetSettings {
// [International] AcceptLanguage, a comma-separated list of language tags,
// most wanted first; empty means the engine's own choice.
QStringList AcceptLanguages(const IniFile &systemIni);
void setAcceptLanguages(IniFile &systemIni, const QStringList &languages);
// [Privacy] BlockThirdPartyCookies, off when missing.
bool BlockThirdPartyCookies(const IniFile &systemIni);
void setBlockThirdPartyCookies(IniFile &systemIni, bool block);
// A language tag as the header carries it ("en-US", "de"); empty when the
// text is no tag.
QString NormalLanguageTag(const QString &text);
} // namespace InternetSettings
