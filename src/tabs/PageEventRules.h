#pragma once

#include <QString>

// The plain rules of the page-event handlers: what the address box shows for
// a location, which status texts reach the status bar, the blank-page panel.
namespace PageEventRules {
// The address shown for a location. A "file://" address is shown as the
// local path it names: percent escapes decoded (all of them, or none when one
// is malformed), the scheme and the slashes after it dropped, one "/" put
// back in front. A page read again in another encoding shows the page's own
// address. Any other location is shown as it is.
QString DisplayAddress(const QString &location);

// Whether a status text goes to the status bar. With the text effect
// switched off, a non-empty text shows only when it is an address with a
// scheme, so scrolling script messages leave the bar alone; an empty text
// always clears it.
bool StatusTextShown(const QString &text, bool disableTextEffect);

// The blank-page panel: the product name top right, version and the count of
// blocked popups bottom right.
QString BlankPageHtml(qint64 popupsBlocked);
} // namespace PageEventRules
