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
