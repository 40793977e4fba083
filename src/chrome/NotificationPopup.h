#pragma once

#include <QFrame>

class QLabel;
class QTimer;

// Our own small window for a page's notification, when the desktop has no
// notification service: title, text and the site it came from, in the
// bottom-right corner of the screen, on top of other windows without taking
// the keyboard. A click on it reports `clicked`; the close button or the
// timeout reports `closedByUser` (the page hears "closed" either way).
class NotificationPopup : public QFrame {
  Q_OBJECT
public:
  NotificationPopup(const QString &title, const QString &message, const QString &origin);

  QString title() const;
  QString message() const;
  // Placed `stackIndex` popups above the corner (0 is the lowest).
  void showAt(int stackIndex);
  // How long it stays when the user does nothing.
  static constexpr int TimeoutMs = 10000;

signals:
  void clicked();
  void closedByUser();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QLabel *m_title;
  QLabel *m_message;
};
