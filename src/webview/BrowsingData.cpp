#include "webview/BrowsingData.h"

#include "webview/EngineSetup.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace BrowsingData {

void clearCacheFiles() {
  EngineSetup::profile()->clearHttpCache();
}

void clearCookies() {
  EngineSetup::profile()->cookieStore()->deleteAllCookies();
}

void clearVisitedLinks() {
  EngineSetup::profile()->clearAllVisitedLinks();
}

} // namespace BrowsingData
