/*
 * Reads the web proxy menu entries from an ini section and fills an entry's template with the
 * address-box text. Every "%s" in the template is replaced, in either case.
 */
#include "navigation/WebProxyList.h"

#include "settings/IniFile.h"

namespace {
const QString kSection = QStringLiteral("WebProxy");
const QString kMarker = QStringLiteral("%s");
const QString kCancelled = QStringLiteral("cancl.htm#");
} // namespace

QVector<WebProxyItem> WebProxyList::Read(const IniFile &ini) {
  QVector<WebProxyItem> items;
  for (const QString &key : ini.keys(kSection)) {
    const QString value = ini.readString(kSection, key, QString());
    if (!value.isEmpty())
      items.append({key, value});
  }
  return items;
}

QString WebProxyList::AddressFor(const QString &urlTemplate, const QString &boxText) {
  QString address = urlTemplate;
  if (boxText.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
    return address.remove(kMarker, Qt::CaseInsensitive);
  const qsizetype cancelled = boxText.indexOf(kCancelled, 0, Qt::CaseInsensitive);
  if (cancelled >= 0)
    return address.replace(kMarker, boxText.mid(cancelled + kCancelled.size()),
                           Qt::CaseInsensitive);
  const QString text =
      boxText.contains(QLatin1String("://")) ? boxText : QStringLiteral("http://") + boxText;
  return address.replace(kMarker, text, Qt::CaseInsensitive);
}
