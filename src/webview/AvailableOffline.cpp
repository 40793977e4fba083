#include "webview/AvailableOffline.h"

#include "webview/OfflineMode.h"

#include <QUrl>

bool IsAvailableOffline(const QString &url) {
  if (url.isEmpty())
    return true;
  QUrl parsed(url);
  // view-source: shows whatever the address after it shows.
  if (parsed.scheme().compare(QLatin1String("view-source"), Qt::CaseInsensitive) == 0)
    parsed = QUrl(url.mid(url.indexOf(QLatin1Char(':')) + 1));
  // A typed address without a scheme ("example.com") goes to the web; a
  // bare path is a local file.
  const QString scheme = parsed.scheme().toLower();
  const bool network =
      scheme.isEmpty() ? !url.startsWith(QLatin1Char('/')) : OfflineMode::isNetworkScheme(scheme);
  if (!network)
    return true;
  return !OfflineMode::isOffline();
}
