// The height limit of drop-down menus: a long menu stays within the limit and
// scrolls to reach its last entries.
#include "app/MenuHeight.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Adds `count` plain text entries captioned "Entry 0" to "Entry count-1"; 200 of them are far
// taller than a 300-pixel limit, and 50 are taller than 120 pixels.
void fill(QMenu &menu, int count) {
  for (int i = 0; i < count; ++i)
    menu.addAction(QString("Entry %1").arg(i));
}

// Tests build their points from this rectangle in global coordinates, so the expected heights hold
// on any screen size and layout.
QRect primaryGeometry() {
  return QGuiApplication::primaryScreen()->geometry();
}
} // namespace

// The popup opens 10 pixels inside the primary screen's top-left corner, so the 300-pixel limit,
// not the screen edge, decides the height.
TEST(MenuHeight, LongMenuStaysWithinTheLimitAndScrolls) {
  QMenu menu;
  fill(menu, 200);
  ASSERT_TRUE(SetMenuMaxHeight(&menu, 300));
  menu.popup(primaryGeometry().topLeft() + QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

  EXPECT_LE(menu.height(), 300);
  // The lower bound shows the menu really fills the limit instead of collapsing to nothing.
  EXPECT_GT(menu.height(), 100);
  const QList<QAction *> actions = menu.actions();
  // One column: the entries go down, not across.
  EXPECT_EQ(menu.actionGeometry(actions.first()).x(), menu.actionGeometry(actions.last()).x());
  // Before any scrolling the last entry lies below the visible area.
  EXPECT_FALSE(menu.rect().contains(menu.actionGeometry(actions.last())));

  // Reaching the last entry scrolls it into view.
  menu.setActiveAction(actions.last());
  EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(actions.last())));
  // The first entry leaving the view shows the menu scrolled rather than grew.
  EXPECT_FALSE(menu.rect().contains(menu.actionGeometry(actions.first())));
  menu.close();
}

TEST(MenuHeight, HeightFromAPointReachesTheBottomOfItsScreen) {
  const QRect g = primaryGeometry();
  struct Case {
    const char *name;
    QPoint point;
    int expect;
  };
  // Expected heights run from the point down to the screen's bottom edge: near the bottom,
  // (g.y()+g.height()) minus (g.y()+g.height()-50) is 50; at the top it is the full height; the
  // off-screen point keeps y = g.y()+100, giving g.height()-100.
  const Case cases[] = {
      {"NearTheBottom", QPoint(g.x() + 10, g.y() + g.height() - 50), 50},
      {"AtTheTop", g.topLeft(), g.height()},
      // No screen holds the point: measured against the primary screen.
      {"LeftOfEveryScreen", QPoint(g.x() - 100000, g.y() + 100), g.height() - 100},
  };
  for (const Case &c : cases) {
    QMenu menu;
    EXPECT_TRUE(SetMenuMaxHeight(&menu, c.point)) << c.name;
    EXPECT_EQ(menu.maximumHeight(), c.expect) << c.name;
  }
}

TEST(MenuHeight, MenuNearTheBottomIsShownSmall) {
  const QRect g = primaryGeometry();
  // Only 120 pixels remain below this point, so 50 entries must shrink and scroll.
  const QPoint below(g.x() + 10, g.y() + g.height() - 120);
  QMenu menu;
  fill(menu, 50);
  ASSERT_TRUE(SetMenuMaxHeight(&menu, below));
  menu.popup(below);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  EXPECT_LE(menu.height(), 120);
  menu.setActiveAction(menu.actions().last());
  EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(menu.actions().last())));
  menu.close();
}

TEST(MenuHeight, ZeroLiftsTheLimitAndNoMenuFails) {
  QMenu menu;
  // A limit is set first, so the reset to QWIDGETSIZE_MAX by zero is observable.
  SetMenuMaxHeight(&menu, 300);
  EXPECT_TRUE(SetMenuMaxHeight(&menu, 0));
  EXPECT_EQ(menu.maximumHeight(), QWIDGETSIZE_MAX);
  EXPECT_FALSE(SetMenuMaxHeight(nullptr, 300));
  EXPECT_FALSE(SetMenuMaxHeight(nullptr, QPoint(0, 0)));
}
