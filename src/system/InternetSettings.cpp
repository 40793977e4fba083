/*
 * Reads and writes the Accept-Language list and the third-party cookie switch in an IniFile the
 * caller owns. The setters change only that in-memory file and never save it, so saving is up to
 * the caller. Read tags go through NormalLanguageTag, so the list comes back normalised and
 * without duplicates.
 */
#include "system/InternetSettings.h"

#include "settings/IniFile.h"

#include <QRegularExpression>

namespace {
const QString kInternational = QStringLiteral("International");
const QString kAcceptLanguage = QStringLiteral("AcceptLanguage");
const QString kPrivacy = QStringLiteral("Privacy");
const QString kBlockThirdParty = QStringLiteral("BlockThirdPartyCookies");
} // namespace

namespace InternetSettings {

QStringList AcceptLanguages(const IniFile &systemIni) {
  QStringList out;
  const QString value = systemIni.readString(kInternational, kAcceptLanguage, QString());
  // Example: "EN-us, en-US;q=0.5, fr" gives "en-US", then a duplicate "en-US" that is dropped,
  // then "fr".
  for (const QString &part : value.split(QLatin1Char(','))) {
    // A weight written by hand ("de;q=0.8") is ours to give again.
    const QString tag = NormalLanguageTag(part.section(QLatin1Char(';'), 0, 0));
    // Empty parts, such as those from an empty value or ",,", are skipped, as are tags already
    // kept; the first occurrence keeps its place.
    if (!tag.isEmpty() && !out.contains(tag, Qt::CaseInsensitive))
      out << tag;
  }
  return out;
}

// Deleting the key, rather than writing an empty value, leaves it missing.
void setAcceptLanguages(IniFile &systemIni, const QStringList &languages) {
  if (languages.isEmpty())
    systemIni.deleteKey(kInternational, kAcceptLanguage);
  else
    systemIni.writeString(kInternational, kAcceptLanguage, languages.join(QLatin1Char(',')));
}

bool BlockThirdPartyCookies(const IniFile &systemIni) {
  return systemIni.readBool(kPrivacy, kBlockThirdParty, false);
}

void setBlockThirdPartyCookies(IniFile &systemIni, bool block) {
  systemIni.writeBool(kPrivacy, kBlockThirdParty, block);
}

QString NormalLanguageTag(const QString &text) {
  // The match fails on the empty string, underscores and inner spaces.
  static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*$"));
  const QString t = text.trimmed();
  if (!tag.match(t).hasMatch())
    return QString();
  // "EN-us" is "en-US": the language in lower case, a two-letter region in
  // upper case.
  QStringList parts = t.split(QLatin1Char('-'));
  parts[0] = parts[0].toLower();
  for (int i = 1; i < parts.size(); ++i)
    parts[i] = parts[i].size() == 2 ? parts[i].toUpper() : parts[i].toLower();
  return parts.join(QLatin1Char('-'));
}

} // namespace InternetSettings
