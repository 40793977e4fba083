#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QWebEngineNotification;
class QWebEngineProfile;

// A notification a page was allowed to show, as plain data.
struct TPageNotification {
  int id = 0; // ours, for this run
  QString title;
  QString message;
  QString origin; // "scheme://host[:port]" of the page
  QString tag;    // the page's own tag: a new one with it replaces the old
};

// The engine hands every notification a page shows (after the user allowed
// it) to the profile's presenter. This one keeps them and tells whoever shows
// them to the user; the answers (clicked, closed) go back to the page.
class NotificationPresenter : public QObject {
  Q_OBJECT
public:
  static NotificationPresenter *instance();
  // Called once, by the profile set-up.
  static void installOn(QWebEngineProfile *profile);

  // The user clicked the notification: the page's click handler runs.
  void click(int id);
  // The user closed it, or it went away: the page's close handler runs.
  void close(int id);
  int liveCount() const { return int(m_live.size()); }

signals:
  void shown(const TPageNotification &notification);
  // The page closed it, or replaced it with a newer one.
  void withdrawn(int id);

private:
  NotificationPresenter() = default;
  ~NotificationPresenter() override;
  void present(std::unique_ptr<QWebEngineNotification> notification);

  QHash<int, QWebEngineNotification *> m_live;
  int m_nextId = 1;
};
