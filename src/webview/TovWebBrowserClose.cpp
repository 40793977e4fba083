// The last steps of a view whose tab has closed.
#include "webview/TovWebBrowser.h"

#include "webview/WebPage.h"

#include <QWebEngineNavigationRequest>

void TovWebBrowser::LeadAwayForClose(bool refuseNavigation) {
  if (Closing)
    return;
  Closing = true;
  if (refuseNavigation) {
    // The blank page we lead to is the last page this view shows: whatever a
    // page's unload handler starts instead (a redirect, a download) is
    // refused.
    m_refuseNavigation = true;
    connect(m_page, &QWebEnginePage::navigationRequested, this,
            [this](QWebEngineNavigationRequest &request) {
              if (m_refuseNavigation && request.url() != QUrl(QStringLiteral("about:blank")))
                request.reject();
            });
  }
  Navigate(QStringLiteral("about:blank"));
}
