#pragma once

#include "webview/NotificationPresenter.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class DesktopNotify;
class NotificationPopup;
class QWidget;

// Shows the notifications pages were allowed to show: through the desktop's
// notification service when there is one, in a small window of ours
// otherwise. A click brings the browser forward and tells the page.
class DesktopNotifications : public QObject {
  Q_OBJECT
public:
  explicit DesktopNotifications(QWidget *window, QObject *parent = nullptr);
  ~DesktopNotifications() override;

  // The windows of ours shown now, oldest first.
  QList<NotificationPopup *> popups() const;

private:
  void show(const TPageNotification &n);
  void showPopup(const TPageNotification &n);
  void withdraw(int id);
  void clicked(int id);
  void ended(int id);

  QPointer<QWidget> m_window;
  DesktopNotify *m_desktop = nullptr; // only while the service is there
  QHash<int, QPointer<NotificationPopup>> m_popups;
  QList<int> m_order;
  // Handed to the desktop's service and not yet ended there.
  QHash<int, TPageNotification> m_sent;
};
