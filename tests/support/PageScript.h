#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class TovWebBrowser;

// The one way tests reach into a page: runs `script` in the main world of the
// page `view` shows and waits up to `ms` for its result (invalid for
// `undefined`). Empty when no answer came in time or the page went away
// meanwhile. The wait runs the event loop, so dialogs the script opens can be
// answered.
std::optional<QVariant> RunInPage(TovWebBrowser &view, const QString &script, int ms = 10000);

// A round trip through the page's renderer: what the page sent its host
// before it (a new window, a title, a close) has arrived when this returns
// true. It ends a wait for "nothing happened" without guessing a time.
inline bool PageRoundTrip(TovWebBrowser &view) {
  return RunInPage(view, QStringLiteral("0")).has_value();
}
