/*
 * Routes page notifications from the shared NotificationPresenter either to the desktop's
 * notification service through DesktopNotify or to NotificationPopup windows of its own. m_sent
 * keeps each notification handed to the service, so one the service refuses can fall back to a
 * popup. m_popups and m_order track the popups shown, oldest first, and give each new popup its
 * place in the stack. Clicks and closes from either path end in ended(), which tells the presenter
 * the notification is closed.
 */
#include "app/DesktopNotifications.h"

#include "app/DesktopNotify.h"
#include "chrome/NotificationPopup.h"

#include <QWidget>

DesktopNotifications::DesktopNotifications(QWidget *window, QObject *parent)
    : QObject(parent), m_window(window) {
  NotificationPresenter *presenter = NotificationPresenter::instance();
  connect(presenter, &NotificationPresenter::shown, this, &DesktopNotifications::show);
  connect(presenter, &NotificationPresenter::withdrawn, this, &DesktopNotifications::withdraw);
}

DesktopNotifications::~DesktopNotifications() {
  // Ours go with the window; the desktop's stay until the user reads them.
  for (const QPointer<NotificationPopup> &p : std::as_const(m_popups))
    if (p)
      p->deleteLater();
}

// Popups already destroyed read as null through their QPointer and are left out.
QList<NotificationPopup *> DesktopNotifications::popups() const {
  QList<NotificationPopup *> out;
  for (int id : m_order)
    if (NotificationPopup *p = m_popups.value(id))
      out << p;
  return out;
}

void DesktopNotifications::show(const TPageNotification &n) {
  // Asked each time: the service may start or stop while the browser runs.
  if (!DesktopNotify::available()) {
    showPopup(n);
    return;
  }
  if (!m_desktop) {
    m_desktop = new DesktopNotify(this);
    connect(m_desktop, &DesktopNotify::clicked, this, &DesktopNotifications::clicked);
    connect(m_desktop, &DesktopNotify::closed, this, &DesktopNotifications::ended);
    // A service that refuses one leaves it to our window.
    connect(m_desktop, &DesktopNotify::failed, this, [this](int id) {
      // Only an id still in m_sent falls back to a popup; one withdrawn or ended in the meantime
      // has been removed and shows nothing.
      if (m_sent.contains(id))
        showPopup(m_sent.take(id));
    });
  }
  // Kept until the service closes it, the page withdraws it or it ends; a second notification with
  // the same id replaces the first here.
  m_sent.insert(n.id, n);
  m_desktop->notify(n.id, n.title, n.message);
}

void DesktopNotifications::showPopup(const TPageNotification &n) {
  auto *popup = new NotificationPopup(n.title, n.message, n.origin);
  const int id = n.id;
  connect(popup, &NotificationPopup::clicked, this, [this, id] { clicked(id); });
  connect(popup, &NotificationPopup::closedByUser, this, [this, id] { ended(id); });
  // However the popup goes, its entries go with it, so later stack counts never include it.
  connect(popup, &QObject::destroyed, this, [this, id] {
    m_popups.remove(id);
    m_order.removeAll(id);
  });
  // The place is the number of live popups already shown: with two shown, the new one is placed at
  // 2, above them.
  int stack = 0;
  for (int other : std::as_const(m_order))
    stack += m_popups.value(other) ? 1 : 0;
  m_popups.insert(id, popup);
  m_order << id;
  popup->showAt(stack);
}

void DesktopNotifications::withdraw(int id) {
  m_sent.remove(id);
  // take() removes the entry before close(), so the destroyed handler later finds nothing left to
  // remove.
  if (NotificationPopup *p = m_popups.take(id)) {
    m_order.removeAll(id);
    p->close();
  }
  if (m_desktop)
    m_desktop->withdraw(id);
}

void DesktopNotifications::clicked(int id) {
  if (m_window) {
    if (m_window->isMinimized())
      m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
  }
  NotificationPresenter::instance()->click(id);
  // ended() drops any copy in m_sent and tells the presenter, so a clicked notification is also
  // closed.
  ended(id);
}

void DesktopNotifications::ended(int id) {
  m_sent.remove(id);
  NotificationPresenter::instance()->close(id);
}
