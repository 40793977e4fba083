#pragma once

#include "webview/TovWebBrowser.h"

// A view has a document to act on once a navigation of its own has begun (an
// address, "about:blank" included) and its page process still runs; before
// the first navigation and after a crash there is nothing to save, print,
// copy, find or show the source of.
inline bool HasDocument(const TovWebBrowser *view) {
  return view && !view->LocationURL().isEmpty() && !view->ProcessGone();
}
