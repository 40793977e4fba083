/*
 * Holds the default web proxy and popup filter tables as function-local statics built on first
 * use, and writes them into an IniFile. WriteMissingDefaultLists fills only the sections a
 * Browser.ini lacks and saves only when it added one; the two writers leave saving to their
 * caller.
 */
#include "settings/DefaultLists.h"

#include "settings/IniFile.h"

namespace {

// Builds a translation entry from a UTF-8 title and the shared translation address, with the
// language pair, such as "fr_en", appended after "lp=".
WebProxyEntry translation(const char *title, const char *pair) {
  return {QString::fromUtf8(title),
          QStringLiteral("http://translate.kovrabrowser.org/translate.dyn?doit=done"
                         "&BabelFishFrontPage=yes&enc=utf8&bblType=url&url=%s&lp=") +
              QLatin1String(pair)};
}

} // namespace

const QVector<WebProxyEntry> &DefaultWebProxies() {
  // Entries are written in this order, and the "-" entry marks a menu separator but is written as
  // an ordinary key.
  static const QVector<WebProxyEntry> list = {
      translation("Spanish to English", "es_en"),
      translation("French to English", "fr_en"),
      translation("German to English", "de_en"),
      translation("Chinese to English", "zh_en"),
      translation("Italian to English", "it_en"),
      translation("Portugese to English", "pt_en"),
      translation("Russian to English", "ru_en"),
      translation("Korean to English", "ko_en"),
      translation("Japanese to English", "ja_en"),
      translation("English to Spanish", "en_es"),
      translation("English to French", "en_fr"),
      translation("English to German", "en_de"),
      translation("English to Chinese", "en_zh"),
      translation("English to Italian", "en_it"),
      translation("English to Portugese", "en_pt"),
      translation("English to Korean", "en_ko"),
      translation("English to Japanese", "en_ja"),
      translation("French to German", "fr_de"),
      translation("German to French", "de_fr"),
      {QStringLiteral("-"), QStringLiteral("-")}, // menu separator
      {QStringLiteral("SafeWeb"), QStringLiteral("https://proxy.kovrabrowser.org/o/_i:_o(154):%s")},
      {QStringLiteral("English  -> Chinese"),
       QStringLiteral("http://translate2.kovrabrowser.org/translate?url=%s")},
  };
  return list;
}

const QVector<QString> &DefaultPopupFilters() {
  static const QVector<QString> list = {
      QStringLiteral("http://*/pop.htm"),
      QStringLiteral("http://*popup"),
      QStringLiteral("http://*/advertising/"),
      QStringLiteral("http://*/advertisement/"),
      QStringLiteral("http://portal-one.example/misc/snf/"),
      QStringLiteral("http://portal-two.example/misc/snf/"),
      QStringLiteral("http://hosting.example/ad_container/"),
      QStringLiteral("http://ad?.portal-three.example/"),
      QStringLiteral("http://popup.portal-four.example/"),
      QStringLiteral("http://*.hosting-two.example/*/ad.html"),
      QStringLiteral("http://*.hosting-two.example/bannercode?code=embed"),
      QStringLiteral("http://popup-site.example/pop.asp"),
      QStringLiteral("http://forum.example/jsp/kppop.jsp"),
  };
  return list;
}

QString DefaultSearchTemplate() {
  return QStringLiteral("https://duckduckgo.com/?q=%s");
}

// Each title becomes the key; writeString matches keys case-insensitively and updates a key the
// section already holds instead of adding a second.
void WriteDefaultWebProxies(IniFile &ini, const QString &section) {
  for (const WebProxyEntry &e : DefaultWebProxies())
    ini.writeString(section, e.title, e.urlTemplate);
}

void WriteDefaultPopupFilters(IniFile &ini) {
  const QVector<QString> &patterns = DefaultPopupFilters();
  // The key is the pattern's position in the table: the first pattern goes under "0" and the
  // thirteenth under "12".
  for (int i = 0; i < patterns.size(); ++i)
    ini.writeString(QStringLiteral("PopupFilterList"), QString::number(i), patterns.at(i));
}

bool WriteMissingDefaultLists(const QString &iniPath) {
  IniFile ini(iniPath);
  bool changed = false;
  // sectionExists matches the name case-insensitively, so a user's [webproxy] counts as present
  // and is left alone.
  if (!ini.sectionExists(QStringLiteral("WebProxy"))) {
    WriteDefaultWebProxies(ini, QStringLiteral("WebProxy"));
    changed = true;
  }
  if (!ini.sectionExists(QStringLiteral("PopupFilterList"))) {
    WriteDefaultPopupFilters(ini);
    changed = true;
  }
  // When nothing was added, nothing is saved and true is returned; otherwise the result is whether
  // the save succeeded.
  return !changed || ini.save();
}
