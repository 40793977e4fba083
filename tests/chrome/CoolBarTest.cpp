// The band container as the user handles it: rows and widths as given,
// dragging a gripper sideways resizes, dragging it to another row moves the
// band there, and a locked bar has no grippers to drag. At rest the bar
// stays at rest: a bar that keeps laying itself out keeps the whole program
// busy.
#include "chrome/CoolBar.h"

#include <QEvent>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

struct Bands {
  QWidget host;
  CoolBar *bar = new CoolBar(&host);
  Bands() {
    host.resize(800, 200);
    bar->setGeometry(0, 0, 800, 100);
    for (const char *name : {"tlbMainMenu", "tlbStandardBtn", "tlbUrlBox", "tlbLinks"}) {
      auto *t = new QToolBar;
      t->setObjectName(name);
      t->addAction(name);
      bar->addBand(t, 22);
    }
    ToolBarLayout::Bands layout = bar->bandLayout();
    layout[0].width = 300;
    layout[2].brk = true;
    layout[2].width = 500;
    bar->applyBandLayout(layout);
    host.show();
    bar->resize(800, bar->height());
  }
  QWidget *grip(const char *band) const {
    return bar->findChild<QWidget *>(QString(band) + "_Grip");
  }
  // One move: the gripper goes along with the band it is dragged with.
  void drag(QWidget *g, QPoint by) {
    const QPoint from(g->width() / 2, g->height() / 2);
    const QPoint end = g->mapToGlobal(from + by);
    QTest::mousePress(g, Qt::LeftButton, {}, from);
    QTest::mouseMove(g, from + by);
    QTest::mouseRelease(g, Qt::LeftButton, {}, g->mapFromGlobal(end));
  }
  QStringList order() const {
    QStringList list;
    for (const ToolBarLayout::Band &b : bar->bandLayout())
      list << (b.brk ? "|" : "") + b.name;
    return list;
  }
};

TEST(CoolBar, RowsAndWidthsAsGiven) {
  Bands b;
  const QRect menu = b.bar->bandRect("tlbMainMenu");
  const QRect standard = b.bar->bandRect("tlbStandardBtn");
  const QRect url = b.bar->bandRect("tlbUrlBox");
  EXPECT_EQ(standard.y(), menu.y());
  EXPECT_EQ(menu.right() + 1 + b.grip("tlbStandardBtn")->width(), standard.x());
  EXPECT_EQ(standard.right(), 799); // the row's last band takes the rest
  EXPECT_GT(url.y(), menu.y());
  EXPECT_EQ(b.bar->bandRect("tlbLinks").y(), url.y());
}

TEST(CoolBar, DraggingAGripperSidewaysResizesTheBandBefore) {
  Bands b;
  b.drag(b.grip("tlbStandardBtn"), QPoint(-60, 0));
  EXPECT_EQ(b.bar->bandLayout()[0].width, 240);
  b.drag(b.grip("tlbLinks"), QPoint(40, 0));
  EXPECT_EQ(b.bar->bandLayout()[2].width, 540);
}

TEST(CoolBar, DraggingAGripperToAnotherRowMovesTheBand) {
  Bands b;
  const int rowDown =
      b.bar->bandRect("tlbUrlBox").center().y() - b.bar->bandRect("tlbStandardBtn").center().y();
  b.drag(b.grip("tlbStandardBtn"), QPoint(0, rowDown));
  EXPECT_EQ(b.order(), QStringList({"tlbMainMenu", "|tlbUrlBox", "tlbLinks", "tlbStandardBtn"}));
  // Below the last row: a row of its own.
  b.drag(b.grip("tlbUrlBox"), QPoint(0, b.bar->height()));
  EXPECT_EQ(b.order(), QStringList({"tlbMainMenu", "|tlbLinks", "tlbStandardBtn", "|tlbUrlBox"}));
}

TEST(CoolBar, LockedBandsHaveNoGrippers) {
  Bands b;
  EXPECT_TRUE(b.grip("tlbUrlBox")->isVisible());
  b.bar->setLocked(true);
  for (const char *name : {"tlbMainMenu", "tlbStandardBtn", "tlbUrlBox", "tlbLinks"}) {
    EXPECT_FALSE(b.grip(name)->isVisible()) << name;
    EXPECT_FALSE(b.bar->band(name)->isMovable()) << name;
  }
  EXPECT_EQ(b.bar->bandRect("tlbMainMenu").x(), 0);
}

// Counts the layouts the bar is asked for.
struct LayoutRequests : QObject {
  int count = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    count += event->type() == QEvent::LayoutRequest;
    return false;
  }
};

TEST(CoolBar, AtRestAsksForNoLayout) {
  Bands b;
  LayoutRequests requests;
  b.bar->installEventFilter(&requests);
  // Shown, unlocked with grips, then locked without: each settles.
  for (bool locked : {false, true, false}) {
    b.bar->setLocked(locked);
    QTest::qWait(50);
    requests.count = 0;
    QTest::qWait(200);
    EXPECT_EQ(requests.count, 0) << "locked " << locked;
  }
  EXPECT_TRUE(b.grip("tlbUrlBox")->isVisible());
}

} // namespace
