// The host side of TovWebBrowser: the request policy and its options, and the
// request and navigation fields other parts read.
#include "webview/TovWebBrowser.h"
#include "webview/TovWebBrowserState.h"

#include "webview/CharsetScheme.h"

#include "webview/RequestPolicy.h"
#include "webview/WebPage.h"

#include <QPointer>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>

void TovWebBrowser::wireHostCallbacks() {
  // The policy belongs to the page: it goes when the page goes, and no other
  // page sees its rules.
  d->requestPolicy = new RequestPolicy(m_page);
  m_page->setUrlRequestInterceptor(d->requestPolicy);
  d->hostOptions->attach(m_page, d->requestPolicy);

  connect(m_page, &QWebEnginePage::linkHovered, this,
          [this](const QString &url) { d->hoveredLink = url; });
  // The engine shows no address to its host before a navigation; the request
  // is the nearest point where the host sees it. Frames keep the page's.
  connect(m_page, &QWebEnginePage::navigationRequested, this,
          [this](QWebEngineNavigationRequest &request) {
            if (request.isMainFrame())
              d->lastTranslatedUrl = CharsetScheme::shownAddress(request.url().toString());
          });
  connect(m_page, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest &request) {
            d->lastTranslatedUrl = request.requestedUrl().toString();
            // The request lives only as long as this event; OpenNewWindowIn
            // reaches it through the pointer meanwhile.
            const QPointer<TovWebBrowser> self(this);
            d->newWindowRequest = &request;
            emit newWindowRequested(d->lastTranslatedUrl, request.isUserInitiated());
            if (self)
              d->newWindowRequest = nullptr;
          });

  m_page->beforeNavigate = [this](const QUrl &url) {
    return OnBeforeNavigate && OnBeforeNavigate(this, url.toString());
  };
}

bool TovWebBrowser::OpenNewWindowIn(TovWebBrowser *target) {
  if (!d->newWindowRequest || !target || target == this)
    return false;
  QWebEngineNewWindowRequest *request = d->newWindowRequest;
  d->newWindowRequest = nullptr;
  target->createEngine();
  request->openIn(target->m_page);
  return true;
}
