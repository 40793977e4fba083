/*
 * Talks to the freedesktop notification service on the session bus without blocking. notify()
 * sends an asynchronous Notify call. Until its reply comes, m_pending holds our id and whether it
 * was withdrawn in the meantime. The reply's service id then goes into m_ids, which maps the
 * service's ids back to ours for the ActionInvoked and NotificationClosed signals. A withdraw that
 * arrives before the reply is deferred and carried out once the service id is known.
 */
#include "app/DesktopNotify.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Some services read a subset of HTML in the body; page text is never markup.
QString plain(const QString &text) {
  return text.toHtmlEscaped();
}
} // namespace

DesktopNotify::DesktopNotify(QObject *parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus no signal is connected, so this object never emits clicked or closed.
  if (!bus.isConnected())
    return;
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
              SLOT(onActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
              SLOT(onClosed(uint, uint)));
}

bool DesktopNotify::available() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface())
    return false;
  if (bus.interface()->isServiceRegistered(kService))
    return true;
  // A service that is not running but that the bus can start also counts as available.
  const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kService);
}

void DesktopNotify::notify(int id, const QString &title, const QString &body) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kovra-browser"));
  // The arguments follow the Notify signature: application name, replaces-id 0 for a new
  // notification, icon, summary, body, action key and label pairs, hints, and timeout -1 for the
  // service's default.
  call << QStringLiteral("Kovra Browser") << uint(0) << QStringLiteral("kovra-browser")
       << plain(title) << plain(body)
       << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << hints << int(-1);
  auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  // Inserted before the reply can arrive, so a withdraw() in between finds the id pending; a
  // repeated id resets its withdrawn flag.
  m_pending.insert(id, false);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, id](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            // take() ends the pending state whatever the reply, so any later withdraw goes through
            // m_ids.
            const bool withdrawn = m_pending.take(id);
            if (reply.isError()) {
              // A refusal after a withdraw stays silent, since the caller no longer wants the
              // notification shown.
              if (!withdrawn)
                emit failed(id);
              return;
            }
            m_ids.insert(reply.value(), id);
            // The deferred withdraw: m_pending no longer holds the id, so withdraw() now closes it
            // by its service id.
            if (withdrawn)
              withdraw(id);
          });
}

void DesktopNotify::withdraw(int id) {
  if (m_pending.contains(id)) {
    m_pending[id] = true; // closed once the service has given it an id
    return;
  }
  // key() searches the values one by one; 0 means no service id is known, as for a refused, closed
  // or already withdrawn notification.
  const uint serviceId = m_ids.key(id, 0);
  if (!serviceId)
    return;
  // Removed first, so the NotificationClosed signal that follows emits no closed() for it.
  m_ids.remove(serviceId);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("CloseNotification"));
  call << serviceId;
  QDBusConnection::sessionBus().asyncCall(call);
}

void DesktopNotify::onActionInvoked(uint serviceId, const QString &action) {
  // Only the default action counts as a click, and only for a service id that maps to one of ours.
  if (m_ids.contains(serviceId) && action == QLatin1String("default"))
    emit clicked(m_ids.value(serviceId));
}

void DesktopNotify::onClosed(uint serviceId, uint) {
  // take() forgets the id, so a later withdraw of it does nothing.
  if (m_ids.contains(serviceId))
    emit closed(m_ids.take(serviceId));
}
