#pragma once

#include <QString>
#include <QVector>

class IniFile;

// One entry of the web proxy and translation menu: the key of [WebProxy] in
// Browser.ini is the caption, its value the address template, with "%s"
// where the current address goes.
struct WebProxyItem {
  QString caption;
  QString urlTemplate;
  bool isSeparator() const { return caption == QLatin1String("-"); }
};

namespace WebProxyList {
// The entries of [WebProxy] in file order; keys with an empty value are left
// out. A missing section gives none.
QVector<WebProxyItem> Read(const IniFile &ini);

// The address a web proxy item opens for the text of the address box:
//  - "about:blank" (any case): the template with every "%s" removed;
//  - a text holding "cancl.htm#" (the engine's navigation-cancelled page, the
//    wanted address after the "#"): "%s" becomes what follows it;
//  - else "%s" becomes the text, with "http://" put before a text that has
//    no "://".
// "%s" is found without regard to case. Nothing is escaped.
QString AddressFor(const QString &urlTemplate, const QString &boxText);
} // namespace WebProxyList
