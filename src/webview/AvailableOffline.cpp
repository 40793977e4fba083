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
  if (parsed.scheme().isEmpty()) {
    if (url.startsWith(QLatin1Char('/')))
      return true;
    parsed = QUrl::fromUserInput(parsed.toString());
  }
  return !OfflineMode::refuses(parsed);
}
