// What the tab strip's clicks, drags, drops and hovering do to real tabs.
#include "tabs/TabStripController.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "chrome/HintWindow.h"
#include "chrome/TovStatusBar.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "tabs/TabRules.h"
#include "tabs/TabScrollButtons.h"
#include "tabs/TovPageControl.h"
#include "webview/TovWebBrowser.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
class TabStripControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *name : {"a", "b", "c"})
      server.setPage(QString("/%1").arg(name),
                     QByteArray("<html><head><title>Page ") + name + "</title></head></html>");
    options.TabsMaxWidth = 20;
    options.TabsHintPosition = 2;
    options.TabsScrollMode = 1;
    pgc.resize(800, 600);
    pgc.show();
  }

  QString url(const char *name) const { return server.url(QString("/%1").arg(name)).toString(); }

  // Three real pages, "Page a" to "Page c", in tab order.
  void openThree() {
    for (const char *name : {"a", "b", "c"})
      tabs.OpenUrl(url(name), false, false);
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (const TWBList *p : tabs.PageList())
            if (p->WebView->Title().isEmpty() || !TabManager::IsPageComplete(p->WebView))
              return false;
          return tabs.PageList().size() == 3;
        },
        20000));
  }
  // Blank tabs, as many as asked.
  void openBlank(int count) {
    for (int i = 0; i < count; ++i)
      tabs.OpenUrl("about:blank", false, false);
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (const TWBList *p : tabs.PageList())
            if (!TabManager::IsBlankPage(p->WebView))
              return false;
          return true;
        },
        20000));
  }
  QPoint inStrip(const QPoint &p) const { return p - pgc.stripRect().topLeft(); }
  QPoint emptyStrip() const {
    return inStrip(QPoint(pgc.tabRect(pgc.count() - 1).right() + 40, pgc.tabRect(0).center().y()));
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  TovPageControl pgc;
  TovStatusBar statusBar;
  TabManager tabs{&pgc, options};
  TabStripController strip{&pgc, tabs, options, &statusBar};
};
} // namespace

TEST_F(TabStripControllerTest, DraggingTheThirdTabOntoTheFirstKeepsEveryTabWhole) {
  openThree();
  tabs.setLocked(1, true);
  QList<QWidget *> sheets;
  for (int i = 0; i < 3; ++i)
    sheets << pgc.widget(i);
  pgc.setCurrentIndex(2);

  strip.pgcWebBrowserDragDrop(pgc.tabRect(0).center());

  const QList<int> from = {2, 0, 1}; // where each tab came from
  const QStringList titles = {"Page c", "Page a", "Page b"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pgc.widget(i), sheets[from[i]]) << i;
    EXPECT_EQ(tabs.PageList()[i]->TabSheet, pgc.widget(i)) << i;
    EXPECT_EQ(tabs.PageList()[i]->WebView->Title(), titles[i]);
    EXPECT_EQ(pgc.tabText(i), titles[i]);
  }
  EXPECT_TRUE(tabs.isLocked(2)); // the icon went along with its tab
  EXPECT_FALSE(tabs.isLocked(1));
  EXPECT_EQ(pgc.currentIndex(), 0);
  EXPECT_EQ(tabs.CurrentView()->Title(), "Page c");

  // Dropped on itself or on the empty strip: nothing moves.
  strip.pgcWebBrowserDragDrop(pgc.tabRect(0).center());
  strip.pgcWebBrowserDragDrop(pgc.stripRect().topLeft() + emptyStrip());
  EXPECT_EQ(pgc.widget(0), sheets[2]);
  EXPECT_EQ(pgc.widget(2), sheets[1]);
}

TEST_F(TabStripControllerTest, CloseClicksFollowTheirSettings) {
  enum Click { Double, Middle, MiddleOnEmptyStrip, CtrlRight, Right };
  struct {
    const char *name;
    bool dblClose, middleClose, ctrlRightClose;
    Click click;
    int onTab;
    int closed;       // -1: none
    int active;       // active tab after the click, counted before any close
    int menuRequests; // the tab pop-up
  } cases[] = {
      {"double, on", true, false, false, Double, 1, 1, -1, 0},
      {"double, off", false, true, true, Double, 1, -1, 1, 0},
      {"middle, on", false, true, false, Middle, 2, 2, -1, 0},
      {"middle, off", true, false, true, Middle, 2, -1, 0, 0},
      {"middle on the empty strip", false, true, false, MiddleOnEmptyStrip, -1, -1, 0, 0},
      {"ctrl+right, on", false, false, true, CtrlRight, 2, 2, -1, 0},
      {"ctrl+right, off: activates and opens the menu", false, false, false, CtrlRight, 2, -1, 2,
       1},
      {"right: activates and opens the menu", false, false, true, Right, 1, -1, 1, 1},
  };
  openBlank(3);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    while (pgc.count() < 3)
      openBlank(1);
    pgc.setCurrentIndex(0);
    options.TabsDblClose = c.dblClose;
    options.TabsMBTNClose = c.middleClose;
    options.TabsCtrlRightClose = c.ctrlRightClose;
    QList<QWidget *> before;
    for (int i = 0; i < pgc.count(); ++i)
      before << pgc.widget(i);
    QSignalSpy menu(&strip, &TabStripController::tabMenuRequested);

    const QPoint at = c.onTab >= 0 ? inStrip(pgc.tabRect(c.onTab).center()) : emptyStrip();
    switch (c.click) {
    case Double:
      QTest::mouseDClick(pgc.strip(), Qt::LeftButton, {}, at);
      break;
    case Middle:
    case MiddleOnEmptyStrip:
      QTest::mouseClick(pgc.strip(), Qt::MiddleButton, {}, at);
      break;
    case CtrlRight:
      QTest::mouseClick(pgc.strip(), Qt::RightButton, Qt::ControlModifier, at);
      break;
    case Right:
      QTest::mouseClick(pgc.strip(), Qt::RightButton, {}, at);
      break;
    }

    if (c.closed >= 0) {
      before.removeAt(c.closed);
      EXPECT_EQ(pgc.count(), 2);
    } else {
      EXPECT_EQ(pgc.count(), 3);
      EXPECT_EQ(pgc.currentIndex(), c.active);
    }
    for (int i = 0; i < pgc.count(); ++i)
      EXPECT_EQ(pgc.widget(i), before[i]) << i;
    EXPECT_EQ(menu.count(), c.menuRequests);
  }
}

TEST_F(TabStripControllerTest, DroppedShortcutOpensInTheBlankCurrentTab) {
  openBlank(1);
  TovWebBrowser *blank = tabs.CurrentView();
  const QString file = env.path("Example.url");
  TestEnv::writeFile(file, "[InternetShortcut]\r\nURL=" + url("a").toUtf8() + "\r\n");

  // From the desktop: the drop reaches the strip as a list of file URLs.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  QDragEnterEvent enter(emptyStrip(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(pgc.strip(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(emptyStrip()), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(pgc.strip(), &drop);

  ASSERT_TRUE(WaitUntil([&] { return blank->Title() == "Page a"; }, 20000))
      << blank->LocationURL().toStdString() << " tabs " << pgc.count();
  EXPECT_EQ(pgc.count(), 1);
  EXPECT_EQ(tabs.CurrentView(), blank);

  // Several files: one new tab each.
  TestEnv::writeFile(env.path("b.url"), "[InternetShortcut]\nURL=" + url("b").toUtf8() + "\n");
  TestEnv::writeFile(env.path("c.url"), "[InternetShortcut]\nURL=" + url("c").toUtf8() + "\n");
  strip.pgcWebBrowserDropFiles({env.path("b.url"), env.path("c.url")});
  EXPECT_TRUE(WaitUntil([&] { return pgc.count() == 3; }, 20000));

  // A shortcut that points nowhere opens nothing, not an empty tab.
  TestEnv::writeFile(env.path("empty.url"), "[InternetShortcut]\n");
  strip.pgcWebBrowserDropFiles({env.path("empty.url")});
  WaitFor(200);
  EXPECT_EQ(pgc.count(), 3);
}

TEST_F(TabStripControllerTest, HintsAndTabNumberOnlyOverATab) {
  openThree();
  options.TabsShowHint = true;
  const HintWindow *hint = strip.hintWindow();
  const auto hintShown = [&] { return hint->isVisible(); };

  // Over the empty strip: no hint, no number.
  QTest::mouseMove(pgc.strip(), emptyStrip());
  EXPECT_FALSE(strip.ApplicationEvents1ShowHint(pgc.stripRect().topLeft() + emptyStrip()));
  WaitFor(HintWindow::wakeUpDelay() + 200);
  EXPECT_FALSE(hintShown());
  EXPECT_EQ(statusBar.panelText(TovStatusBar::PanelText), "");

  // Over the second tab: its number and title, then, after the
  // application's hint delay, the hint below it.
  QElapsedTimer clock;
  clock.start();
  QTest::mouseMove(pgc.strip(), inStrip(pgc.tabRect(1).center()));
  EXPECT_EQ(statusBar.panelText(TovStatusBar::PanelText), "NO.2---Page b");
  ASSERT_TRUE(WaitUntil(hintShown, 3000));
  EXPECT_GE(clock.elapsed(), HintWindow::wakeUpDelay() - 20);
  EXPECT_EQ(hint->text(), "Page b\n" + url("b"));
  EXPECT_EQ(strip.hintPosition(1), QPoint(pgc.tabRect(1).left(), pgc.tabRect(1).bottom() + 3));

  // Placed where asked, not moved by the pointer's size: clear of the tab,
  // below or above it as set.
  for (int position : {2, 1}) {
    SCOPED_TRACE(position);
    options.TabsHintPosition = position;
    ASSERT_TRUE(strip.ApplicationEvents1ShowHint(pgc.tabRect(1).center()));
    const QRect tab(pgc.mapToGlobal(pgc.tabRect(1).topLeft()), pgc.tabRect(1).size());
    const QRect shown = hint->frameGeometry();
    EXPECT_EQ(shown.topLeft(), pgc.mapToGlobal(strip.hintPosition(1, shown.height())));
    EXPECT_EQ(shown.left(), tab.left());
    EXPECT_FALSE(shown.intersects(tab));
    if (position == 2)
      EXPECT_EQ(shown.top(), tab.bottom() + 3);
    else
      EXPECT_LE(shown.bottom(), tab.top() - 2);
  }
  // The two-line hint of the usual font sits 35 pixels above the tab; a
  // taller one rises further instead of covering the tab.
  EXPECT_EQ(strip.hintPosition(1, 20).y(), pgc.tabRect(1).top() - 35);
  EXPECT_EQ(strip.hintPosition(1, 60).y(), pgc.tabRect(1).top() - 62);

  // Leaving the tab for the empty strip takes the hint away.
  QTest::mouseMove(pgc.strip(), emptyStrip());
  EXPECT_TRUE(WaitUntil([&] { return !hintShown(); }, 3000));

  options.TabsShowHint = false;
  EXPECT_FALSE(strip.ApplicationEvents1ShowHint(pgc.tabRect(0).center()));
}

TEST_F(TabStripControllerTest, ScrollButtonsStepByTheActiveTab) {
  pgc.resize(300, 400);
  openBlank(8);
  for (int i = 0; i < pgc.count(); ++i)
    pgc.setTabText(i, QString("A fairly long tab %1").arg(i));
  pgc.setCurrentIndex(0);
  TabScrollButtons *upDown = strip.updPgcWB();

  options.TabsShowUDBtn = true;
  strip.UpdateScrollButtons();
  ASSERT_TRUE(pgc.stripOverflows());
  EXPECT_TRUE(upDown->isVisibleTo(&pgc));

  // Mode 1 activates the neighbour; nothing left of the first tab.
  options.TabsScrollMode = 1;
  upDown->leftButton()->click();
  EXPECT_EQ(pgc.currentIndex(), 0);
  upDown->rightButton()->click();
  EXPECT_EQ(pgc.currentIndex(), 1);

  // Mode 2 scrolls only; the limits are the active tab's, not the strip's.
  options.TabsScrollMode = 2;
  const int first = pgc.firstVisibleTab();
  upDown->rightButton()->click();
  EXPECT_EQ(pgc.currentIndex(), 1);
  EXPECT_EQ(pgc.firstVisibleTab(), first + 1);
  pgc.setCurrentIndex(pgc.count() - 1);
  const int atEnd = pgc.firstVisibleTab();
  upDown->rightButton()->click();
  EXPECT_EQ(pgc.firstVisibleTab(), atEnd);
  pgc.setCurrentIndex(0);
  pgc.scrollTabs(3);
  upDown->leftButton()->click();
  EXPECT_EQ(pgc.firstVisibleTab(), 3); // the active tab is the first: no step left

  // The status bar's buttons reach both ends.
  statusBar.lastTabButton()->click();
  EXPECT_EQ(pgc.currentIndex(), pgc.count() - 1);
  statusBar.firstTabButton()->click();
  EXPECT_EQ(pgc.currentIndex(), 0);

  // Hidden without the setting, and when every tab shows.
  options.TabsShowUDBtn = false;
  strip.UpdateScrollButtons();
  EXPECT_FALSE(upDown->isVisibleTo(&pgc));
  options.TabsShowUDBtn = true;
  pgc.setTabsMultiLine(true);
  ASSERT_TRUE(WaitUntil([&] { return !upDown->isVisibleTo(&pgc); }, 2000));
  EXPECT_FALSE(pgc.stripOverflows());
}
