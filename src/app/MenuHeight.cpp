#include "app/MenuHeight.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPoint>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

namespace {
// Most desktop styles lay a long menu out in several columns instead of
// scrolling it, and would ignore a height limit. This style asks the menu to
// scroll; everything else comes from the application's style.
class ScrollingMenuStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override {
    if (hint == SH_Menu_Scrollable)
      return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

void makeScrollable(QMenu *menu) {
  if (menu->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, menu))
    return;
  // A fresh instance of the application's style as the base: a proxy owns its
  // base, and the application keeps its own.
  QStyle *base = QStyleFactory::create(QApplication::style()->name());
  auto *style = new ScrollingMenuStyle(base);
  style->setParent(menu);
  menu->setStyle(style);
}
} // namespace

bool SetMenuMaxHeight(QMenu *menu, int maxHeight) {
  if (!menu)
    return false;
  makeScrollable(menu);
  menu->setMaximumHeight(maxHeight > 0 ? maxHeight : QWIDGETSIZE_MAX);
  return true;
}

bool SetMenuMaxHeight(QMenu *menu, const QPoint &screenPoint) {
  QScreen *screen = QGuiApplication::screenAt(screenPoint);
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return false;
  const QRect g = screen->geometry();
  return SetMenuMaxHeight(menu, g.y() + g.height() - screenPoint.y());
}
