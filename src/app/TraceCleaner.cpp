#include "app/TraceCleaner.h"

#include "folders/HistoryStore.h"
#include "navigation/AddressBar.h"
#include "webview/BrowsingData.h"

TraceCleaner::TraceCleaner(HistoryStore &history, AddressBar &addressBar)
    : m_history(history), m_addressBar(addressBar) {}

void TraceCleaner::ClearTypedUrls() {
  m_addressBar.ClearTypedUrls();
}

void TraceCleaner::ClearUrlHistory() {
  m_history.clearAll();
  BrowsingData::clearVisitedLinks();
  ClearTypedUrls();
}

void TraceCleaner::ClearCache(bool cookies, bool files) {
  if (files)
    BrowsingData::clearCacheFiles();
  if (cookies)
    BrowsingData::clearCookies();
}

void TraceCleaner::ClearOnExit(int mode) {
  if (mode & AllHistory) {
    ClearUrlHistory();
    ClearCache(true, true);
    return;
  }
  if (mode & TypedAddresses)
    ClearTypedUrls();
  if (mode & CacheFiles)
    ClearCache(false, true);
  if (mode & UrlHistory)
    ClearUrlHistory();
  if (mode & Cookies)
    ClearCache(true, false);
}
