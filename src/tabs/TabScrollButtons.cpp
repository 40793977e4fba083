/*
 * Builds two auto-repeating arrow buttons that never take focus and report -1 or +1 through
 * changingEx, and splits the widget's width between them on each resize.
 */
#include "tabs/TabScrollButtons.h"

#include <QToolButton>

namespace {
constexpr int kButtonWidth = 16;
}

TabScrollButtons::TabScrollButtons(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("updPgcWB"));
  const auto make = [this](Qt::ArrowType type, int direction) {
    auto *b = new QToolButton(this);
    b->setArrowType(type);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, direction] { emit changingEx(direction); });
    return b;
  };
  m_left = make(Qt::LeftArrow, -1);
  m_right = make(Qt::RightArrow, 1);
}

QSize TabScrollButtons::sizeHint() const {
  return QSize(2 * kButtonWidth, 20);
}

void TabScrollButtons::resizeEvent(QResizeEvent *) {
  m_left->setGeometry(0, 0, width() / 2, height());
  // The right button takes the remainder, so an odd width such as 33 gives 16 and 17 pixels with
  // no gap.
  m_right->setGeometry(width() / 2, 0, width() - width() / 2, height());
}
