/*
 * Serves the browser's own "kovra:" pages through a scheme handler on the profile. offlinePageUrl
 * packs the refused address into the "url" query item, and addressOf unpacks it again. The handler
 * answers only the offline page, building its HTML from the shared texts and that address.
 * registerScheme has to run before the engine starts, and installOn then attaches the handler.
 * setOfflineTexts changes the texts for every page built after it.
 */
#include "webview/InternalPages.h"

#include <QBuffer>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {
const QByteArray kScheme = QByteArrayLiteral("kovra");

// English defaults, which setOfflineTexts replaces as a whole; %1 in the message stands for the
// refused address.
struct OfflineTexts {
  QString title = QStringLiteral("Working offline");
  QString message = QStringLiteral(
      "Kovra Browser is working offline, so %1 was not opened. Pages on this computer and "
      "local files still open.");
  QString button = QStringLiteral("Work Online");
};

// A function-local static: a single set of texts, shared by every page and created on first use.
OfflineTexts &texts() {
  static OfflineTexts t;
  return t;
}

QUrl internalUrl(const QString &page, const QUrl &address) {
  QUrl u;
  u.setScheme(QString::fromLatin1(kScheme));
  u.setPath(page);
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("url"),
                 QString::fromUtf8(QUrl::toPercentEncoding(address.toString(QUrl::FullyEncoded))));
  u.setQuery(q);
  return u;
}

// Only the scheme and the path are compared, so the page matches whatever its query holds, a
// missing "url" item included.
bool isInternal(const QUrl &url, QLatin1String page) {
  return url.scheme() == QLatin1String(kScheme) && url.path() == page;
}

QByteArray offlineHtml(const QUrl &address) {
  const OfflineTexts &t = texts();
  // The address and the link are HTML-escaped, and so are the texts below. The message is escaped
  // before %1 is replaced, so only the <b> tags added here are markup. The four-argument arg fills
  // %1 to %4 in one pass, so a '%' inside the address or texts is never substituted again.
  const QString shown = address.toDisplayString().toHtmlEscaped();
  const QString link = internalUrl(QStringLiteral("go-online"), address)
                           .toString(QUrl::FullyEncoded)
                           .toHtmlEscaped();
  // The button sits at a fixed place, clear of the text whatever its length.
  const QString html =
      QStringLiteral(
          "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>"
          "body{font-family:sans-serif;margin:0;color:#222;background:#f6f7f9}"
          "h1{font-size:20px;margin:24px 24px 8px}"
          "#goOnline{position:absolute;left:24px;top:64px;width:180px;height:36px;"
          "line-height:36px;text-align:center;background:#2a6fd6;color:#fff;"
          "border-radius:4px;text-decoration:none;font-weight:bold}"
          "p{margin:120px 24px 0;max-width:44em;line-height:1.4}"
          "</style></head><body><h1>%1</h1><a id=\"goOnline\" href=\"%2\">%3</a><p>%4</p>"
          "</body></html>")
          .arg(t.title.toHtmlEscaped(), link, t.button.toHtmlEscaped(),
               t.message.toHtmlEscaped().arg(QStringLiteral("<b>") + shown +
                                             QStringLiteral("</b>")));
  // Sent as UTF-8, as the page's meta charset declares.
  return html.toUtf8();
}

class Handler : public QWebEngineUrlSchemeHandler {
public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  // Each request is answered either with the offline page or with UrlNotFound.
  void requestStarted(QWebEngineUrlRequestJob *job) override {
    const QUrl url = job->requestUrl();
    if (!InternalPages::isOfflinePage(url)) {
      // The button's link is handled before any request; nothing else exists.
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    // The buffer is a child of the job, so it lives as long as the job's reply and goes with it;
    // it has to be opened for reading before reply.
    auto *body = new QBuffer(job);
    body->setData(offlineHtml(InternalPages::addressOf(url)));
    body->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html"), body);
  }
};
} // namespace

void InternalPages::registerScheme() {
  QWebEngineUrlScheme scheme(kScheme);
  // Path syntax gives the scheme no host or port, so "kovra:offline" parses with the page name as
  // its path, which is what isInternal compares.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Local: web content may not load it, link to it or frame it.
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void InternalPages::installOn(QWebEngineProfile *profile) {
  // The handler is a child of the profile and is deleted with it.
  profile->installUrlSchemeHandler(kScheme, new Handler(profile));
}

QUrl InternalPages::offlinePageUrl(const QUrl &refused) {
  return internalUrl(QStringLiteral("offline"), refused);
}

bool InternalPages::isOfflinePage(const QUrl &url) {
  return isInternal(url, QLatin1String("offline"));
}

bool InternalPages::isGoOnlineLink(const QUrl &url) {
  return isInternal(url, QLatin1String("go-online"));
}

// Reverses internalUrl. The value is read still fully encoded, the extra percent layer is decoded,
// and the rest is parsed as an encoded URL. A missing item yields an empty QUrl.
QUrl InternalPages::addressOf(const QUrl &internal) {
  const QString encoded =
      QUrlQuery(internal).queryItemValue(QStringLiteral("url"), QUrl::FullyEncoded);
  return QUrl::fromEncoded(QUrl::fromPercentEncoding(encoded.toLatin1()).toUtf8());
}

void InternalPages::setOfflineTexts(const QString &title, const QString &message,
                                    const QString &button) {
  // All three texts are replaced together; pages already served keep the old ones.
  texts() = {title, message, button};
}
