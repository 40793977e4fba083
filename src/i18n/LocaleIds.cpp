/*
 * Maps desktop locale names to numeric locale identifiers through a fixed table, and picks the
 * language row to preselect. LocaleIdFromName reduces a name to language and country, then tries
 * the pair before the language alone. PreselectLanguage compares an identifier with each file's
 * primary and sublanguage.
 */
#include "i18n/LocaleIds.h"

#include <QLocale>

namespace {
struct Entry {
  const char *name; // language_COUNTRY, or a language alone for its main country
  int id;
};

// Primary | sublanguage << 10.
constexpr Entry kLocales[] = {
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
    {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"en", 0x0409},    {"de_DE", 0x0407},
    {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de_LI", 0x1407}, {"de", 0x0407},
    {"zh_TW", 0x0404}, {"zh_CN", 0x0804}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"zh_MO", 0x1404},
    {"zh", 0x0804},    {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C},
    {"fr_LU", 0x140C}, {"fr", 0x040C},    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es_AR", 0x2C0A},
    {"es", 0x0C0A},    {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"it", 0x0410},    {"ja_JP", 0x0411},
    {"ja", 0x0411},    {"ko_KR", 0x0412}, {"ko", 0x0412},    {"ru_RU", 0x0419}, {"ru", 0x0419},
    {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"pt", 0x0816},    {"nl_NL", 0x0413}, {"nl_BE", 0x0813},
    {"nl", 0x0413},    {"pl_PL", 0x0415}, {"pl", 0x0415},    {"sv_SE", 0x041D}, {"sv", 0x041D},
    {"da_DK", 0x0406}, {"da", 0x0406},    {"fi_FI", 0x040B}, {"fi", 0x040B},    {"nb_NO", 0x0414},
    {"nb", 0x0414},    {"cs_CZ", 0x0405}, {"cs", 0x0405},    {"hu_HU", 0x040E}, {"hu", 0x040E},
    {"tr_TR", 0x041F}, {"tr", 0x041F},    {"el_GR", 0x0408}, {"el", 0x0408},    {"uk_UA", 0x0422},
    {"uk", 0x0422},
};

// A linear search with exact, case-sensitive names, so callers pass a lower-case language and an
// upper-case country; 0 when absent.
int lookUp(const QString &name) {
  for (const Entry &e : kLocales)
    if (name == QLatin1String(e.name))
      return e.id;
  return 0;
}
} // namespace

int LocaleIdFromName(const QString &localeName) {
  // "de_DE.UTF-8@euro" -> "de_DE"; "zh-Hans-CN" -> "zh_CN".
  QString name = localeName.section(u'.', 0, 0).section(u'@', 0, 0);
  name.replace(u'-', u'_');
  const QStringList parts = name.split(u'_', Qt::SkipEmptyParts);
  if (parts.isEmpty())
    return 0;
  const QString language = parts.first().toLower();
  // The country is the last two-letter part ("zh_Hans_CN" -> "CN").
  QString country;
  // The loop stops before index 0, so the language is never taken as the country; for "zh_Hans_CN"
  // it finds "CN" first.
  for (int i = parts.size() - 1; i > 0; --i) {
    if (parts[i].size() == 2) {
      country = parts[i].toUpper();
      break;
    }
  }
  // A Traditional Chinese script without a country means Taiwan.
  if (country.isEmpty() && language == QLatin1String("zh") &&
      parts.contains(QStringLiteral("Hant"), Qt::CaseInsensitive))
    country = QStringLiteral("TW");
  // "de_XX" has no entry of its own, so it falls back to "de", giving 0x0407; an unknown language
  // gives 0.
  if (!country.isEmpty())
    if (const int id = lookUp(language + u'_' + country))
      return id;
  return lookUp(language);
}

int SystemLocaleId() {
  return LocaleIdFromName(QLocale::system().name());
}

int PreselectLanguage(const QList<LanguageIds> &files, int localeId) {
  int candidate = -1;
  for (int i = 0; i < files.size(); ++i) {
    const LanguageIds &f = files[i];
    // Only the low 8 bits count as the primary here, 0x07 for 0x0C07; candidate ends as the last
    // such row. A file with primary 7 and sub 3 returns at once, since 7 + 3 * 1024 = 0x0C07.
    if (f.primary != (localeId & 0xFF))
      continue;
    candidate = i;
    if (localeId == f.primary + f.sub * 1024)
      return i;
  }
  // With no primary match, or an empty list, row 0 is chosen.
  return candidate >= 0 ? candidate : 0;
}
