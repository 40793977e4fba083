/*
 * A frameless label that looks like a tooltip, shown with showAt next to a point and pushed left
 * to stay on screen, plus a proxy style that sets the tooltip wake-up delay for the whole
 * application.
 */
#include "chrome/HintWindow.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace {
// Gives a fixed value for the tooltip wake-up delay and the base style's answer for every other
// hint.
class HintDelayStyle : public QProxyStyle {
public:
  explicit HintDelayStyle(int ms) : m_ms(ms) {}
  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *data) const override {
    if (hint == SH_ToolTip_WakeUpDelay)
      return m_ms;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

private:
  int m_ms;
};
} // namespace

// The tooltip flag makes it a top-level popup. It does not take activation or mouse events, so
// clicks go to the widgets under it.
HintWindow::HintWindow(QWidget *parent)
    : QLabel(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("HintWindow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setForegroundRole(QPalette::ToolTipText);
  setBackgroundRole(QPalette::ToolTipBase);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(2);
  // Titles and addresses come from pages: never read as markup.
  setTextFormat(Qt::PlainText);
}

// Sets the text as a side effect, so the next show uses it.
QSize HintWindow::sizeFor(const QString &text) {
  setText(text);
  adjustSize();
  return size();
}

// Only the right edge is kept on screen: with the screen's right edge at 1919, a width of 300 and
// x at 1800, x becomes 1620, but never less than the screen's left. With no screen at the point,
// the position is used as given.
void HintWindow::showAt(const QPoint &globalPos, const QString &text) {
  const QSize size = sizeFor(text);
  QPoint p = globalPos;
  if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
    const QRect area = screen->availableGeometry();
    if (p.x() + size.width() > area.right() + 1)
      p.setX(qMax(area.left(), area.right() + 1 - size.width()));
  }
  move(p);
  show();
  raise();
}

// Asks the current application style, so after setApplicationWakeUpDelay it returns the value set.
int HintWindow::wakeUpDelay() {
  return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}

// Each call installs a new proxy as the application style, replacing the style in use;
// QApplication takes ownership of it.
void HintWindow::setApplicationWakeUpDelay(int ms) {
  QApplication::setStyle(new HintDelayStyle(ms));
}
