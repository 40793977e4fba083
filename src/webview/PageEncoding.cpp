/*
 * Reads the charset a page was decoded with, and reloads the page under another charset through
 * CharsetScheme addresses. readCharset asks the document and calls back only if its context object
 * still exists. readAs navigates to a CharsetScheme address that wraps the real page. readAsSent
 * goes back to the real page, or simply reloads when the page was not wrapped.
 */
#include "webview/PageEncoding.h"

#include "webview/CharsetScheme.h"
#include "webview/TovWebBrowser.h"
#include "webview/WebPage.h"

#include <QPointer>
#include <QWebEngineScript>

namespace {
// Only pages that came from somewhere can be fetched again.
bool rereadable(const QUrl &url) {
  const QString s = url.scheme();
  return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("file");
}
} // namespace

void PageEncoding::readCharset(TovWebBrowser *view, QObject *context,
                               const std::function<void(const QString &)> &done) {
  // With no page or nothing loaded, done is called at once with an empty string, so the caller
  // gets its callback in every case.
  if (!view || !view->enginePage() || view->enginePage()->url().isEmpty()) {
    done(QString());
    return;
  }
  // The guard turns null if the context is destroyed before the script answers; the result is then
  // dropped instead of reaching a dead receiver.
  const QPointer<QObject> alive(context);
  // Our own world: the page's scripts cannot change what is reported.
  view->enginePage()->runJavaScript(QStringLiteral("document.characterSet"),
                                    QWebEngineScript::ApplicationWorld,
                                    [alive, done](const QVariant &result) {
                                      if (alive)
                                        done(result.toString());
                                    });
}

namespace {
// The page the view shows, behind our address when it was read again.
QUrl pageOf(TovWebBrowser *view, bool *ours) {
  const QUrl current = view->enginePage()->url();
  // A valid original marks the shown address as a wrapped one made by addressFor.
  const QUrl original = CharsetScheme::originalOf(current);
  *ours = original.isValid();
  return *ours ? original : current;
}
} // namespace

void PageEncoding::readAs(TovWebBrowser *view, const QString &charset) {
  if (!view || !view->enginePage() || charset.isEmpty())
    return;
  bool ours = false;
  const QUrl page = pageOf(view, &ours);
  // The original page is wrapped, never the wrapped address, so picking a second charset does not
  // nest one wrapper in another.
  if (rereadable(page))
    view->Navigate(CharsetScheme::addressFor(page, charset).toString(QUrl::FullyEncoded));
}

void PageEncoding::readAsSent(TovWebBrowser *view) {
  if (!view || !view->enginePage())
    return;
  bool ours = false;
  const QUrl page = pageOf(view, &ours);
  if (!rereadable(page))
    return;
  // Leaving the wrapper lets the page be decoded as the server sent it; an unwrapped page is
  // already shown that way and only needs reading again.
  if (ours)
    view->Navigate(page.toString(QUrl::FullyEncoded));
  else
    view->Refresh();
}
