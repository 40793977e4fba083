#include "webview/BrowsingData.h"

#include "webview/EngineSetup.h"

#include <QDir>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace BrowsingData {

void clearCacheFiles() {
  // The engine's own clearing leaves the profile refusing every later
  // request; its files are ours to remove, and entries it still has open go
  // with the process.
  QDir(EngineSetup::cachePath()).removeRecursively();
}

void clearCookies() {
  EngineSetup::profile()->cookieStore()->deleteAllCookies();
}

void clearVisitedLinks() {
  EngineSetup::profile()->clearAllVisitedLinks();
}

} // namespace BrowsingData
