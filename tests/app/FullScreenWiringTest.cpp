// Full screen as the user reaches it: F11 in the real window, the bars
// folded into a strip or packed into one row, the status bar and the tabs as
// set, and everything back as it was when F11 is pressed again.
#include "WindowFixture.h"
#include "chrome/TovStatusBar.h"
#include "tabs/TovPageControl.h"

#include <QAction>
#include <QCursor>
#include <QMap>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Adds, on top of the window fixture, lookups of the window's actions and bars by object name, a
// snapshot of every band's layout, and a pointer move that the cursor and the window both see.
class FullScreen : public WindowFixture {
protected:
  // Each test calls this before its first F11. It opens one tab on /a, puts the window in the
  // normal state at 50,60 with size 640x480, and waits up to 5000 ms for the desktop to apply that
  // geometry, so the geometry saved later is a known one.
  void start() {
    ASSERT_TRUE(open({url("/a")}));
    window->showNormal();
    window->setGeometry(50, 60, 640, 480);
    ASSERT_TRUE(WaitUntil([&] { return window->geometry() == QRect(50, 60, 640, 480); }, 5000));
    // The desktop's late reports of these states come in before the test
    // goes on.
    WaitFor(200);
  }
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
  QToolBar *bar(const char *name) const { return window->findChild<QToolBar *>(name); }
  // The key goes to the window itself, not to a menu item, so the window's own shortcut handling
  // must route F11 to full screen.
  void pressF11() { QTest::keyClick(window.get(), Qt::Key_F11); }
  // Each band's place and visibility, by name.
  QMap<QString, QString> bands() const {
    // Keyed by object name, so two bars with the same name would leave only the last one found. A
    // visible top bar at 0,22 sized 640x30 reads "4 0,22 640x30", because Qt::TopToolBarArea is 4.
    // Comparing two maps therefore checks the area, place, size and hidden state of every bar at
    // once.
    QMap<QString, QString> out;
    for (QToolBar *b : window->findChildren<QToolBar *>()) {
      // A hidden bar keeps whatever geometry it had last.
      if (b->isHidden()) {
        out[b->objectName()] = "hidden";
        continue;
      }
      const QRect g = b->geometry();
      out[b->objectName()] = QString("%1 %2,%3 %4x%5")
                                 .arg(window->toolBarArea(b))
                                 .arg(g.x())
                                 .arg(g.y())
                                 .arg(g.width())
                                 .arg(g.height());
    }
    return out;
  }
  // The pointer as the desktop moves it: the cursor, and the move the window
  // receives.
  void pointTo(const QPoint &global) {
    // Both are set from the same global point, so code that reads the cursor position and code
    // that reacts to mouse-move events see the same place.
    QCursor::setPos(global);
    QTest::mouseMove(window.get(), window->mapFromGlobal(global));
  }
  QWidget *strip() const { return window->findChild<QWidget *>("FullScreenStrip"); }
};

// Runs all four mixes of auto-hide and maximized in one window, one after another, so each case
// starts from the state the case before it left.
TEST_F(FullScreen, F11TwiceReturnsToTheWindowAndBandsAsTheyWere) {
  const struct {
    bool autoHide;
    bool maximized;
  } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  start();
  for (const auto &c : cases) {
    SCOPED_TRACE(
        QString("autoHide %1 maximized %2").arg(c.autoHide).arg(c.maximized).toStdString());
    // Set before F11, because entering full screen reads it.
    options.FullScreen_AutoHide = c.autoHide;
    if (c.maximized)
      window->showMaximized();
    else {
      // The geometry is set again after showNormal, since the case before may have left the window
      // maximized.
      window->showNormal();
      window->setGeometry(50, 60, 640, 480);
    }
    ASSERT_TRUE(WaitUntil([&] { return window->isMaximized() == c.maximized; }, 5000));
    // A short settle, so late geometry reports don't land after `before` and `bandsBefore` are
    // taken.
    WaitFor(50);
    const QRect before = window->geometry();
    const QMap<QString, QString> bandsBefore = bands();

    pressF11();
    ASSERT_TRUE(WaitUntil([&] { return window->isFullScreen(); }, 5000));
    EXPECT_TRUE(action("actView_FullScreen")->isChecked());
    EXPECT_TRUE(window->findChild<QToolButton *>("ToolBtn_FullScreen")->isChecked());
    EXPECT_TRUE(window->statusBar()->isHidden());
    QToolBar *standard = bar("tlbStandardBtn");
    QToolBar *address = bar("tlbUrlBox");
    if (c.autoHide) {
      // In auto-hide mode the bands fold into a strip 2 pixels high, and all three bars checked
      // below are hidden.
      EXPECT_TRUE(WaitUntil([&] { return strip()->isVisible() && strip()->height() == 2; }, 5000));
      EXPECT_FALSE(standard->isVisible());
      EXPECT_FALSE(address->isVisible());
      EXPECT_FALSE(bar("tlbMainMenu")->isVisible());
    } else {
      // One row: the standard buttons, then the address box beside them.
      EXPECT_TRUE(WaitUntil([&] { return standard->y() == address->y(); }, 5000));
      EXPECT_LT(standard->x(), address->x());
      // The links bar joins the same row as well.
      EXPECT_EQ(bar("tlbLinks")->y(), standard->y());
      EXPECT_FALSE(strip()->isVisible());
    }

    pressF11();
    ASSERT_TRUE(WaitUntil([&] { return !window->isFullScreen(); }, 5000));
    EXPECT_FALSE(action("actView_FullScreen")->isChecked());
    // On failure, the streamed text shows the geometry actually reached.
    EXPECT_TRUE(WaitUntil([&] { return window->geometry() == before; }, 5000))
        << window->geometry().x() << "," << window->geometry().y() << " "
        << window->geometry().width() << "x" << window->geometry().height();
    EXPECT_EQ(window->isMaximized(), c.maximized);
    // The whole band map must match the one taken before F11, in area, place and size, and every
    // bar that was hidden must still be hidden.
    EXPECT_TRUE(WaitUntil([&] { return bands() == bandsBefore; }, 5000))
        << bands().values().join(" | ").toStdString() << "\nwas\n"
        << bandsBefore.values().join(" | ").toStdString();
    EXPECT_FALSE(bar("tlbMainMenu")->isHidden());
    EXPECT_FALSE(window->statusBar()->isHidden());
  }
}

// Runs only in auto-hide mode, where the strip is the pointer's way to reach the folded bars.
TEST_F(FullScreen, TheStripOpensTheBarsUnderThePointerAndFoldsThemBelow) {
  options.FullScreen_AutoHide = true;
  start();
  pressF11();
  ASSERT_TRUE(WaitUntil([&] { return window->isFullScreen() && strip()->isVisible(); }, 5000));
  QToolBar *address = bar("tlbUrlBox");

  // y = 1 lies inside the 2-pixel strip, so touching it must show the bars and hide the strip.
  pointTo(strip()->mapToGlobal(QPoint(100, 1)));
  ASSERT_TRUE(WaitUntil([&] { return address->isVisible() && !strip()->isVisible(); }, 5000));
  // From one band to another keeps them open.
  pointTo(address->mapToGlobal(QPoint(address->width() / 2, address->height() / 2)));
  // A fixed wait instead of WaitUntil, because here the test checks that nothing changes.
  WaitFor(100);
  EXPECT_TRUE(address->isVisible());
  // Below them, over the page: folded again.
  pointTo(window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2)));
  EXPECT_TRUE(WaitUntil([&] { return !address->isVisible() && strip()->isVisible(); }, 5000));
}

TEST_F(FullScreen, KeysOfTheFoldedBarsStillWork) {
  options.FullScreen_AutoHide = true;
  start();
  pressF11();
  ASSERT_TRUE(WaitUntil([&] { return strip()->isVisible(); }, 5000));
  // File > New > Current Page, from its key, while the menu bar is folded.
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
  // Two pages: the /a tab from start() and the copy made by Ctrl+N. This shows the menu's shortcut
  // still fires while its bar is hidden.
  EXPECT_TRUE(WaitUntil([&] { return tabs().PageList().size() == 2; }, 5000));
  pressF11();
  EXPECT_TRUE(WaitUntil([&] { return !window->isFullScreen(); }, 5000));
}

// The four cases mix the status bar state before full screen, the setting that shows it in full
// screen, and the tab-hiding setting.
TEST_F(FullScreen, StatusBarAndTabsFollowTheSettings) {
  const struct {
    bool statusBefore;
    bool showStatus;
    bool hideTabs;
  } cases[] = {
      {true, false, false}, {false, false, true}, {false, true, false}, {true, true, true}};
  start();
  for (const auto &c : cases) {
    SCOPED_TRACE(QString("before %1 show %2 hideTabs %3")
                     .arg(c.statusBefore)
                     .arg(c.showStatus)
                     .arg(c.hideTabs)
                     .toStdString());
    options.FullScreen_ShowStatusBar = c.showStatus;
    options.FullScreen_HideTabs = c.hideTabs;
    // As the user sets it: View > Status Bar.
    if (action("actView_StatusBar")->isChecked() != c.statusBefore)
      action("actView_StatusBar")->trigger();
    ASSERT_EQ(window->statusBar()->isHidden(), !c.statusBefore);

    action("actView_FullScreen")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return window->isFullScreen(); }, 5000));
    EXPECT_EQ(window->statusBar()->isHidden(), !c.showStatus);
    // Inside full screen the status bar action follows the full-screen setting, and after leaving
    // it goes back to the user's own choice.
    EXPECT_EQ(action("actView_StatusBar")->isChecked(), c.showStatus);
    auto *pages = window->findChild<TovPageControl *>("pgcWebBrowser");
    // NoTabTitle follows FullScreen_HideTabs while in full screen, and it is false again after
    // leaving whatever the setting was.
    EXPECT_EQ(pages->NoTabTitle(), c.hideTabs);

    action("actView_FullScreen")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !window->isFullScreen(); }, 5000));
    EXPECT_EQ(window->statusBar()->isHidden(), !c.statusBefore);
    EXPECT_EQ(action("actView_StatusBar")->isChecked(), c.statusBefore);
    EXPECT_FALSE(pages->NoTabTitle());
  }
}

// Leaving by showNormal instead of F11, as the desktop would, must still unfold the bars, hide the
// strip and uncheck the action.
TEST_F(FullScreen, LeftByTheDesktopPutsTheBarsBack) {
  options.FullScreen_AutoHide = true;
  start();
  pressF11();
  ASSERT_TRUE(WaitUntil([&] { return strip()->isVisible(); }, 5000));
  window->showNormal();
  EXPECT_TRUE(WaitUntil([&] { return bar("tlbUrlBox")->isVisible(); }, 5000));
  EXPECT_FALSE(action("actView_FullScreen")->isChecked());
  EXPECT_FALSE(strip()->isVisible());
}

} // namespace
