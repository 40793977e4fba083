#pragma once

#include <QStringList>

// The Internet settings that the engine profile carries for every page.
namespace InternetSettingsEngine {
// The languages of the Accept-Language header, most wanted first; empty
// gives the engine's own choice back.
void setAcceptLanguages(const QStringList &languages);
QString acceptLanguageHeader(); // what the next request sends
// The header value for a list: "de-DE,de;q=0.9,en;q=0.8".
QString headerFor(const QStringList &languages);
void setBlockThirdPartyCookies(bool block);
} // namespace InternetSettingsEngine
