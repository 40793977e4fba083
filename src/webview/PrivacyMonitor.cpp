/*
 * Watches third-party cookie requests through a cookie filter installed on a profile and decides
 * from a shared atomic flag whether to refuse them. Each request is passed to the monitor's own
 * thread, which records distinct cases and signals them. recordsFor then selects the records whose
 * first party covers a page's host.
 */
#include "webview/PrivacyMonitor.h"

#include <QCoreApplication>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include <atomic>

namespace {
// Atomic because the filter reads it on the engine's network thread while the setters run
// elsewhere.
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
        // First-party cookies pass untouched and are neither recorded nor signalled.
        if (!request.thirdParty)
          return true;
        // Runs on the engine's network thread: hand over, never touch pages here.
        const QUrl firstParty = request.firstPartyUrl;
        const QUrl origin = request.origin;
        const bool refused = g_blockThirdParty.load(std::memory_order_relaxed);
        // The URLs and the decision are copied into the lambda, so the queued call on the
        // monitor's thread does not depend on the request.
        QMetaObject::invokeMethod(
            monitor,
            [monitor, firstParty, origin, refused] {
              monitor->record(firstParty, origin, refused);
              emit monitor->thirdPartyCookie(firstParty, origin, refused);
            },
            Qt::QueuedConnection);
        return !refused;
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

void PrivacyMonitor::record(const QUrl &firstParty, const QUrl &origin, bool refused) {
  // Every request of a page asks again; the report wants each site once.
  for (const Record &r : std::as_const(m_records))
    if (r.refused == refused && r.origin.host() == origin.host() &&
        r.firstParty.host() == firstParty.host())
      return;
  // A long session must not grow the list without end.
  if (m_records.size() >= 1000)
    m_records.removeFirst();
  m_records.append({firstParty, origin, refused});
}

QList<PrivacyMonitor::Record> PrivacyMonitor::recordsFor(const QUrl &pageUrl) const {
  QList<Record> out;
  for (const Record &r : m_records)
    if (belongsTo(pageUrl, r.firstParty))
      out.append(r);
  return out;
}
