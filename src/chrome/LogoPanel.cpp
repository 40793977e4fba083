/*
 * Draws the busy spinner and lays out the panel that holds it with three close buttons. The
 * spinner is twelve spokes around its centre; while it is active a timer steps a counter every 80
 * ms, and each paint fades a spoke by how far it lies behind that counter. The panel's buttons
 * mirror and trigger the actions they were given. Every resize places the spinner and the button
 * row either side by side or one above the other, and fixes the panel's width to match.
 */
#include "chrome/LogoPanel.h"

#include "chrome/IconOnFirstUse.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {
constexpr int kButtonSize = 18;
constexpr int kSpokes = 12;
} // namespace

Throbber::Throbber(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this)) {
  setObjectName(QStringLiteral("Animate_Active"));
  setFixedSize(26, 26);
  m_timer->setInterval(80);
  connect(m_timer, &QTimer::timeout, this, [this] {
    m_step = (m_step + 1) % kSpokes;
    update();
  });
}

void Throbber::setActive(bool active) {
  if (active == m_active)
    return;
  m_active = active;
  // Either change starts again at step 0, so each turn begins from the same spoke.
  active ? m_timer->start() : m_timer->stop();
  m_step = 0;
  update();
}

void Throbber::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Spokes run from radius 5 to 10 around the centre of the 26-pixel square; the round caps stay
  // inside it.
  p.translate(width() / 2.0, height() / 2.0);
  const QColor ink = palette().color(QPalette::WindowText);
  for (int i = 0; i < kSpokes; ++i) {
    QColor c = ink;
    // Still: every spoke faint; turning: a bright head and a fading tail.
    const int age = (m_step - i + kSpokes) % kSpokes;
    // With m_step 3, spoke 3 has age 0 and full alpha, spoke 2 has age 1 and about 0.93, and spoke
    // 4 has age 11 and about 0.27, so the bright head sits on the counter.
    c.setAlphaF(m_active ? 1.0 - 0.8 * age / kSpokes : 0.25);
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    const double a = 2 * M_PI * i / kSpokes;
    p.drawLine(QPointF(5 * std::cos(a), 5 * std::sin(a)),
               QPointF(10 * std::cos(a), 10 * std::sin(a)));
  }
}

LogoPanel::LogoPanel(QAction *closeCurrent, QAction *closeUnavailable,
                     QAction *closeAllExceptLocked, QWidget *parent)
    : QWidget(parent), Animate_Active(new Throbber(this)), pnlCloseBtns(new QWidget(this)) {
  setObjectName(QStringLiteral("pnlLogo"));
  pnlCloseBtns->setObjectName(QStringLiteral("pnlCloseBtns"));
  auto *row = new QHBoxLayout(pnlCloseBtns);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  row->addWidget(button("sbCloseCurrentPage", closeCurrent));
  row->addWidget(button("sbCloseBadLinkPage", closeUnavailable));
  row->addWidget(button("sbCloseAllPage", closeAllExceptLocked));
  // Three 18-pixel buttons one pixel apart, fixed at the row's own hint so place() can rely on its
  // size.
  pnlCloseBtns->setFixedSize(pnlCloseBtns->sizeHint());
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QToolButton *LogoPanel::button(const char *name, QAction *action) {
  auto *b = new QToolButton(pnlCloseBtns);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::TabFocus);
  b->setFixedSize(kButtonSize, kButtonSize);
  b->setIconSize(QSize(12, 12));
  b->setIcon(StandardIconOnFirstUse(QStyle::SP_TitleBarCloseButton));
  // The hint is the action's, in whatever language the action speaks.
  const auto follow = [b, action] {
    b->setToolTip(action->toolTip());
    b->setAccessibleName(action->toolTip());
    b->setEnabled(action->isEnabled());
  };
  // Runs once now so the button starts in step with the action, then again on every change.
  follow();
  // The button is the connection's context, so updates stop when the button is destroyed.
  connect(action, &QAction::changed, b, follow);
  connect(b, &QToolButton::clicked, action, &QAction::trigger);
  return b;
}

QSize LogoPanel::sizeHint() const {
  // Asks for the stacked shape: the wider part plus 4 pixels, the two heights added.
  return {qMax(Animate_Active->width(), pnlCloseBtns->width()) + 4,
          Animate_Active->height() + pnlCloseBtns->height()};
}

void LogoPanel::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  place();
}

void LogoPanel::place() {
  const QSize a = Animate_Active->size();
  const QSize c = pnlCloseBtns->size();
  // With a 26-pixel spinner and an 18-pixel button row, any height under 44 puts them side by
  // side.
  if (height() < a.height() + c.height()) {
    // One row of bands: side by side.
    const int w = 2 + c.width() + 2 + a.width() + 2;
    // Set only when it differs, so the resize this causes finds the width already right and leaves
    // it alone.
    if (width() != w)
      setFixedWidth(w);
    pnlCloseBtns->move(2, (height() - c.height()) / 2);
    Animate_Active->move(w - a.width() - 2, (height() - a.height()) / 2);
  } else {
    const int w = qMax(a.width(), c.width()) + 4;
    if (width() != w)
      setFixedWidth(w);
    Animate_Active->move((w - a.width()) / 2, 0);
    // The buttons keep 2 pixels from the bottom edge; the spinner stays at the top, centred.
    pnlCloseBtns->move(2, height() - c.height() - 2);
  }
}
