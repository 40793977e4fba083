#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The desktop's notification service (org.freedesktop.Notifications on the
// session bus). Calls never wait for the service: the answers come back as
// signals, keyed by our own ids.
class DesktopNotify : public QObject {
  Q_OBJECT
public:
  explicit DesktopNotify(QObject *parent = nullptr);

  // A session bus is there and the service runs or can be started.
  static bool available();

  // Shows a notification with a default action (a click on it); `id` is the
  // caller's own. The text is shown as plain text.
  void notify(int id, const QString &title, const QString &body);
  void withdraw(int id);

signals:
  void clicked(int id);
  void closed(int id); // the user or the desktop closed it
  void failed(int id); // the service refused it: show it some other way

private slots: // the bus connects to them by signature
  void onActionInvoked(uint serviceId, const QString &action);
  void onClosed(uint serviceId, uint reason);

private:
  QHash<uint, int> m_ids;     // the service's id -> ours
  QHash<int, bool> m_pending; // ours -> withdrawn before the service answered
};
