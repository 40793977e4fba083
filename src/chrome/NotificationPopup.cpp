/*
 * Builds a frameless tool window of fixed width: a bold title, the message and a greyed origin
 * line beside a close button. It stacks from the bottom-right corner of the primary screen and
 * deletes itself when closed. The close button and the timeout both emit closedByUser before
 * closing; a left click on the body emits clicked and closes it.
 */
#include "chrome/NotificationPopup.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

NotificationPopup::NotificationPopup(const QString &title, const QString &message,
                                     const QString &origin)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("NotificationPopup"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Together with WindowDoesNotAcceptFocus, showing it leaves the active window and the keyboard
  // as they were.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setFixedWidth(340);

  auto *outer = new QHBoxLayout(this);
  auto *texts = new QVBoxLayout;
  // Page text is shown as it is written, never as markup.
  m_title = new QLabel(title);
  m_title->setObjectName(QStringLiteral("lblTitle"));
  m_title->setTextFormat(Qt::PlainText);
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);
  m_title->setWordWrap(true);
  m_message = new QLabel(message);
  m_message->setObjectName(QStringLiteral("lblMessage"));
  m_message->setTextFormat(Qt::PlainText);
  m_message->setWordWrap(true);
  auto *from = new QLabel(origin);
  from->setObjectName(QStringLiteral("lblOrigin"));
  from->setTextFormat(Qt::PlainText);
  from->setEnabled(false);
  texts->addWidget(m_title);
  texts->addWidget(m_message);
  texts->addWidget(from);
  outer->addLayout(texts, 1);
  auto *closer = new QToolButton;
  closer->setObjectName(QStringLiteral("btnClose"));
  closer->setAutoRaise(true);
  closer->setText(QStringLiteral("\u00D7"));
  outer->addWidget(closer, 0, Qt::AlignTop);
  connect(closer, &QToolButton::clicked, this, [this] {
    emit closedByUser();
    close();
  });
  // A child of the popup, so the timer goes with it when the popup closes first.
  auto *timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this] {
    emit closedByUser();
    close();
  });
  timer->start(TimeoutMs);
}

QString NotificationPopup::title() const {
  return m_title->text();
}

QString NotificationPopup::message() const {
  return m_message->text();
}

void NotificationPopup::showAt(int stackIndex) {
  // The height must be final before it is used to stack.
  adjustSize();
  const QScreen *screen = QGuiApplication::primaryScreen();
  // Without a primary screen, an 800x600 area stands in.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  const int margin = 12;
  // For a screen bottom of 1000 and an 80-pixel popup, index 0 gives y 908, and index 1 gives 816,
  // which leaves 12 pixels between the two.
  const int y = area.bottom() - margin - (stackIndex + 1) * (height() + margin) + margin;
  // qMax keeps a tall stack from going above the top of the screen.
  move(area.right() - margin - width(), qMax(area.top(), y));
  show();
}

void NotificationPopup::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return QFrame::mouseReleaseEvent(event);
  emit clicked();
  close();
}
