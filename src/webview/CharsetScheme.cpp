/*
 * Serves pages again under generated addresses with a chosen charset. addressFor hands out a
 * random key for each page and charset and records it in a table that lasts for the whole process.
 * Handler looks the key up and either reads the local file or fetches the web page again, using
 * the profile's user agent and a cookie jar that mirrors the profile's cookies. serve then puts a
 * <base> into HTML and replies with the chosen charset in the content type. registerScheme must
 * run before the engine starts, and installOn must run before views request these addresses.
 */
#include "webview/CharsetScheme.h"

#include "webview/OfflineMode.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <optional>

namespace {
const QByteArray kScheme = QByteArrayLiteral("kovra-charset");
// Files of this computer keep a file's rights: their pictures and frames
// beside them still load. Web pages never get this one.
const QByteArray kLocalScheme = QByteArrayLiteral("kovra-charset-file");

// Local files get the scheme with local rights; every other address gets the plain one.
QByteArray schemeFor(const QUrl &original) {
  return original.isLocalFile() ? kLocalScheme : kScheme;
}

struct Target {
  QUrl original;
  QString charset;
};

// Keyed by the generated path; it lasts for the whole process, and nothing in this file removes an
// entry.
QHash<QString, Target> &targets() {
  static QHash<QString, Target> t;
  return t;
}

// Both the key and the scheme must match, so a key made for a local file is not served under the
// web scheme, nor the other way round.
std::optional<Target> targetOf(const QUrl &url) {
  const auto it = targets().constFind(url.path());
  if (it == targets().constEnd() || url.scheme() != QLatin1String(schemeFor(it->original)))
    return std::nullopt;
  return *it;
}

// Only the byte order of the two UTF-16 forms keeps ASCII from being ASCII;
// every other encoding the engine reads writes markup as plain ASCII.
QByteArray inCharset(const QByteArray &ascii, const QString &charset) {
  // Plain "utf-16" is treated as little-endian. For example, "<a" becomes '<',0,'a',0 in
  // little-endian and 0,'<',0,'a' in big-endian; for any other charset the bytes come back
  // unchanged.
  const QString c = charset.toLower();
  const bool le = c == QLatin1String("utf-16le") || c == QLatin1String("utf-16");
  const bool be = c == QLatin1String("utf-16be");
  if (!le && !be)
    return ascii;
  QByteArray wide;
  wide.reserve(ascii.size() * 2);
  for (char ch : ascii) {
    wide.append(be ? '\0' : ch);
    wide.append(be ? ch : '\0');
  }
  return wide;
}

// Where an opening tag named `tag` ends ("<head ...>" gives the index after
// its ">"), or -1. Searches only the start of the page: the head is there.
qsizetype afterTag(const QByteArray &lower, const QString &charset, const char *tag) {
  const QByteArray open = inCharset(QByteArray("<") + tag, charset);
  const QByteArray close = inCharset(">", charset);
  // The byte of an ASCII character: its low byte in UTF-16.
  const QByteArray a = inCharset("a", charset);
  // low is 0 when the character byte comes first (ASCII and little-endian) and 1 in big-endian;
  // a.size() is the width of one character, 1 or 2.
  const int low = int(a.indexOf('a'));
  qsizetype from = 0;
  while ((from = lower.indexOf(open, from)) >= 0) {
    const qsizetype next = from + open.size();
    // Reads the character right after the tag name, with none counted past the end. Only a
    // delimiter counts there, so "<header" is not taken for "<head", nor "<basefont" for "<base".
    const char c = next + a.size() <= lower.size() ? lower.at(next + low) : '\0';
    if (c == '>' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/') {
      const qsizetype end = lower.indexOf(close, next);
      return end < 0 ? -1 : end + close.size();
    }
    // When the name goes on, the search starts again after it.
    from = next;
  }
  return -1;
}

// Counts the leading bytes that match one of the prefixes checked, so an insertion at the very
// start goes after them.
qsizetype bomLength(const QByteArray &html) {
  if (html.startsWith("\xEF\xBB\xBF"))
    return 3;
  if (html.startsWith("\xFF\xFE") || html.startsWith("\xFE\xFF"))
    return 2;
  return 0;
}

// One manager is shared by every fetch; installOn creates it, and it is null until then.
QNetworkAccessManager *&network() {
  static QNetworkAccessManager *n = nullptr;
  return n;
}

// The engine's cookies follow into our fetch, so a page behind a sign-in
// comes back as the user saw it.
class CookieMirror : public QNetworkCookieJar {
public:
  CookieMirror(QWebEngineCookieStore *store, QObject *parent) : QNetworkCookieJar(parent) {
    connect(store, &QWebEngineCookieStore::cookieAdded, this,
            [this](const QNetworkCookie &c) { insertCookie(c); });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this,
            [this](const QNetworkCookie &c) { deleteCookie(c); });
    // The signals are connected before loading because loadAllCookies makes the store emit
    // cookieAdded for each cookie it already holds; the jar thus starts with all of them and then
    // follows each change.
    store->loadAllCookies();
  }
};

void serve(QWebEngineUrlRequestJob *job, const Target &t, QByteArray bytes, QByteArray mime) {
  // Anything that is not text is served as HTML. Only HTML gets the <base>, since plain text would
  // show the tag as text.
  if (mime.isEmpty() || !mime.startsWith("text/"))
    mime = "text/html";
  if (mime == "text/html")
    bytes = CharsetScheme::withBase(bytes, t.original, t.charset);
  // The buffer belongs to the job, so it goes when the job goes.
  auto *body = new QBuffer(job);
  body->setData(bytes);
  body->open(QIODevice::ReadOnly);
  // For example, "text/html" with charset "Shift_JIS" gives "text/html; charset=Shift_JIS".
  job->reply(mime + "; charset=" + t.charset.toLatin1(), body);
}

class Handler : public QWebEngineUrlSchemeHandler {
public:
  Handler(QWebEngineProfile *profile) : QWebEngineUrlSchemeHandler(profile), m_profile(profile) {}

  void requestStarted(QWebEngineUrlRequestJob *job) override {
    const std::optional<Target> t = targetOf(job->requestUrl());
    if (!t) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    // Local files are read whole and never fetched. A name ending in ".txt", in any case, is
    // served as plain text, and anything else as HTML.
    if (t->original.isLocalFile()) {
      QFile file(t->original.toLocalFile());
      if (!file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
      }
      const QString name = file.fileName().toLower();
      serve(job, *t, file.readAll(),
            name.endsWith(QLatin1String(".txt")) ? "text/plain" : "text/html");
      return;
    }
    // Our fetch passes the engine's own refusal; working offline holds here too.
    if (OfflineMode::refuses(t->original)) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    // The profile's user agent, and a redirect policy that refuses redirects to a less secure
    // scheme, keep the fetch close to the engine's own request.
    QNetworkRequest request(t->original);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_profile->httpUserAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network()->get(request);
    // The QPointer lets the finished handler check that the job still exists before using it.
    const QPointer<QWebEngineUrlRequestJob> alive(job);
    // The view may leave the page before the bytes are in: then nobody waits.
    connect(job, &QObject::destroyed, reply, &QNetworkReply::abort);
    // A failed reply that still brought bytes is served like a success; only an error with no
    // bytes fails the job. The content type is cut down to its bare type, so "Text/HTML;
    // charset=x" becomes "text/html", because serve adds its own charset.
    connect(reply, &QNetworkReply::finished, reply, [reply, alive, target = *t] {
      reply->deleteLater();
      if (!alive)
        return;
      const QByteArray bytes = reply->readAll();
      if (reply->error() != QNetworkReply::NoError && bytes.isEmpty()) {
        alive->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
      }
      const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
      serve(alive, target, bytes, type.split(';').first().trimmed().toLower());
    });
  }

private:
  QWebEngineProfile *m_profile;
};
} // namespace

void CharsetScheme::registerScheme() {
  // Both schemes use path syntax, so an address is just the scheme and the key.
  QWebEngineUrlScheme web(kScheme);
  web.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // No local rights: the page is still the web page it was.
  web.setFlags({});
  QWebEngineUrlScheme::registerScheme(web);
  QWebEngineUrlScheme local(kLocalScheme);
  local.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  local.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(local);
}

void CharsetScheme::installOn(QWebEngineProfile *profile) {
  auto *handler = new Handler(profile);
  // The handler owns the manager and the manager owns the cookie jar, so all three go when the
  // handler goes; one handler serves both schemes.
  network() = new QNetworkAccessManager(handler);
  network()->setCookieJar(new CookieMirror(profile->cookieStore(), network()));
  profile->installUrlSchemeHandler(kScheme, handler);
  profile->installUrlSchemeHandler(kLocalScheme, handler);
}

// Reuses the key already made for the same page and charset, so switching back and forth does not
// grow the table. Otherwise four random 32-bit words become 32 hex digits, giving a path of
// "page-" followed by 32 digits.
QUrl CharsetScheme::addressFor(const QUrl &original, const QString &charset) {
  QString key;
  for (auto it = targets().cbegin(); it != targets().cend(); ++it)
    if (it->original == original && it->charset == charset)
      key = it.key();
  if (key.isEmpty()) {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    key = QStringLiteral("page-");
    for (quint32 w : words)
      key += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    targets().insert(key, Target{original, charset});
  }
  QUrl u;
  u.setScheme(QString::fromLatin1(schemeFor(original)));
  u.setPath(key);
  return u;
}

QUrl CharsetScheme::originalOf(const QUrl &url) {
  const std::optional<Target> t = targetOf(url);
  return t ? t->original : QUrl();
}

QString CharsetScheme::shownAddress(const QString &location) {
  // Both prefixes are checked: kScheme followed by "-" covers the local scheme, and followed by
  // ":" the web one. An address of ours whose key is unknown comes back unchanged.
  if (!location.startsWith(QLatin1String(kScheme) + '-') &&
      !location.startsWith(QLatin1String(kScheme) + ':'))
    return location;
  const QUrl original = originalOf(QUrl(location));
  return original.isValid() ? original.toString() : location;
}

QByteArray CharsetScheme::withBase(const QByteArray &html, const QUrl &base,
                                   const QString &charset) {
  // Only the first 64 KiB is searched, lowercased byte by byte, and tag names are matched in
  // lowercase.
  const QByteArray head = html.left(64 * 1024).toLower();
  if (afterTag(head, charset, "base") >= 0)
    return html;
  // The insertion point falls back in this order: after <head>, after <html>, after <!doctype>,
  // and otherwise at the start, past any leading mark bytes.
  qsizetype at = afterTag(head, charset, "head");
  if (at < 0)
    at = afterTag(head, charset, "html");
  if (at < 0)
    at = afterTag(head, charset, "!doctype");
  if (at < 0)
    at = bomLength(html);
  // The address is fully percent-encoded and then HTML-escaped, so a quote or "&" cannot end the
  // attribute; it is then written in the page's charset.
  const QByteArray href = base.toString(QUrl::FullyEncoded).toHtmlEscaped().toLatin1();
  QByteArray out = html;
  out.insert(at, inCharset("<base href=\"" + href + "\">", charset));
  return out;
}
