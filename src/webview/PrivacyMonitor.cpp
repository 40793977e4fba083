#include "webview/PrivacyMonitor.h"

#include <QCoreApplication>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include <atomic>

namespace {
std::atomic<bool> g_blockThirdParty{false};
}

PrivacyMonitor *PrivacyMonitor::instance() {
  static PrivacyMonitor *s = [] {
    auto *m = new PrivacyMonitor;
    if (qApp)
      m->setParent(qApp);
    return m;
  }();
  return s;
}

void PrivacyMonitor::installOn(QWebEngineProfile *profile) {
  PrivacyMonitor *monitor = instance();
  profile->cookieStore()->setCookieFilter(
      [monitor](const QWebEngineCookieStore::FilterRequest &request) {
        if (!request.thirdParty)
          return true;
        // Runs on the engine's network thread: hand over, never touch pages here.
        const QUrl firstParty = request.firstPartyUrl;
        const QUrl origin = request.origin;
        QMetaObject::invokeMethod(
            monitor,
            [monitor, firstParty, origin] { emit monitor->thirdPartyCookie(firstParty, origin); },
            Qt::QueuedConnection);
        return !g_blockThirdParty.load(std::memory_order_relaxed);
      });
}

void PrivacyMonitor::setBlockThirdParty(bool block) {
  g_blockThirdParty.store(block);
}

bool PrivacyMonitor::blockThirdParty() {
  return g_blockThirdParty.load();
}

bool PrivacyMonitor::belongsTo(const QUrl &pageUrl, const QUrl &firstParty) {
  const QString page = pageUrl.host().toLower();
  const QString site = firstParty.host().toLower();
  if (page.isEmpty() || site.isEmpty())
    return false;
  return page == site || page.endsWith(QLatin1Char('.') + site);
}
