/*
 * Clears browsing traces on request and at exit. ExitSteps turns a mode's bits into an ordered
 * list of steps, and ClearOnExit runs each step through the three clearing methods. Clearing URL
 * history also clears the visited links and the typed addresses, so some steps overlap.
 */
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

// AllHistory overrides every other bit and yields URL history, then one cache pass taking both
// cookies and files. Otherwise steps follow bit order. For example, mode 18 (2|16) gives
// TypedUrls, then a cookies-only cache step. CacheFiles with Cookies gives two separate cache
// passes.
QList<TraceCleaner::Step> TraceCleaner::ExitSteps(int mode) {
  if (mode & AllHistory)
    return {{Step::UrlHistory}, {Step::Cache, true, true}};
  QList<Step> steps;
  if (mode & TypedAddresses)
    steps.append(Step{Step::TypedUrls});
  if (mode & CacheFiles)
    steps.append(Step{Step::Cache, false, true});
  if (mode & UrlHistory)
    steps.append(Step{Step::UrlHistory});
  if (mode & Cookies)
    steps.append(Step{Step::Cache, true, false});
  return steps;
}

void TraceCleaner::ClearOnExit(int mode) {
  for (const Step &step : ExitSteps(mode)) {
    switch (step.kind) {
    case Step::TypedUrls:
      ClearTypedUrls();
      break;
    case Step::UrlHistory:
      ClearUrlHistory();
      break;
    case Step::Cache:
      ClearCache(step.cookies, step.files);
      break;
    }
  }
}
