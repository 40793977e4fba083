/*
 * Reads the engine's session history for a view's page and moves through it. Entries walks outward
 * from the current index one step at a time, so the list comes nearest first. Travel computes an
 * absolute target index and jumps there with one goToItem call. It refuses a target that is out of
 * range or invalid.
 */
#include "webview/TravelLog.h"

#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

#include <QWebEngineHistory>

QList<TravelEntry> TravelLog::Entries(const TovWebBrowser *view, Direction direction) {
  QList<TravelEntry> entries;
  if (!view || !view->enginePage())
    return entries;
  const QWebEngineHistory *history = view->enginePage()->history();
  const int current = history->currentItemIndex();
  const int step = direction == Back ? -1 : 1;
  // Example: with current 2 of 5 entries, Forward visits 3 and 4, and Back visits 1 and 0.
  for (int i = current + step; i >= 0 && i < history->count(); i += step) {
    const QWebEngineHistoryItem item = history->itemAt(i);
    if (item.isValid())
      entries.append({item.title(), item.url().toString()});
  }
  return entries;
}

bool TravelLog::Travel(TovWebBrowser *view, Direction direction, int steps) {
  if (!view || !view->enginePage() || steps < 1)
    return false;
  QWebEngineHistory *history = view->enginePage()->history();
  const int target = history->currentItemIndex() + (direction == Back ? -steps : steps);
  if (target < 0 || target >= history->count())
    return false;
  const QWebEngineHistoryItem item = history->itemAt(target);
  if (!item.isValid())
    return false;
  history->goToItem(item);
  return true;
}
