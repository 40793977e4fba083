// The main window's share of the tab commands: their keys act while a page
// has the focus, and Refresh Unavailable Pages reloads only failed pages.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "tabs/TabStripController.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The same test as the fixture helper in TabCloserTest, written as a free function because these
// tests use no fixture.
bool allComplete(const TabManager &tabs, int count) {
  if (tabs.PageList().size() != count)
    return false;
  for (const TWBList *p : tabs.PageList())
    if (!TabManager::IsPageComplete(p->WebView))
      return false;
  return true;
}
} // namespace

TEST(TabCommandsWiring, KeysTypedIntoAPageFieldReachTheWindow) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  // With a zero margin, the first input covers the page's top-left 300x40 pixels, so a click at
  // (20,20) lands in it. Focus on it sets the title to "focused" and typing sets "typed:" plus its
  // value; focus on the second input sets "moved", so a Tab that reached the page would show in
  // the title.
  server.setPage("/field", "<html><head><title>field</title></head><body style='margin:0'>"
                           "<input style='width:300px;height:40px' "
                           "onfocus=\"document.title='focused'\" "
                           "oninput=\"document.title='typed:'+this.value\">"
                           "<input onfocus=\"document.title='moved'\"></body></html>");
  server.setPage("/other", "<title>other</title>");
  TovOptions options;
  LoadSettings(options, IniFile());
  TFrmMain window(options, nullptr,
                  {server.url("/field").toString(), server.url("/other").toString()});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  // The test waits for startup to finish and for both tabs to finish loading.
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone() && allComplete(tabs, 2); }));
  QTabWidget *pgc = tabs.pageControl();
  TovWebBrowser *field = tabs.viewAt(0);
  pgc->setCurrentIndex(0);
  // The clicks repeat until the page reports the first field's focus handler through its title.
  ASSERT_TRUE(ClickUntil(PageInputWidget(*field), QPoint(20, 20),
                         [&] { return field->Title() == "focused"; }));

  // Ctrl+Tab switches tabs; the page never sees the Tab that would move its
  // focus to the second field.
  QTest::keyClick(PageInputWidget(*field), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(pgc->currentIndex(), 1);
  QTest::keyClick(PageInputWidget(*field), Qt::Key_Tab, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(pgc->currentIndex(), 0);
  // A key typed after them lands in the first field only if no Tab moved the
  // focus: it arrives after them, so it ends the wait.
  EXPECT_EQ(field->Title(), "focused");
  QTest::keyClick(PageInputWidget(*field), Qt::Key_X);
  EXPECT_TRUE(WaitUntil([&] { return field->Title() == "typed:x"; }))
      << field->Title().toStdString();

  // Each row names an action and the key that should trigger it while the first field has the
  // focus.
  const struct {
    const char *action;
    int key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"actView_PreviousTab", Qt::Key_F2, Qt::NoModifier},
      {"actView_NextTab", Qt::Key_F3, Qt::NoModifier},
      {"actView_NextTab2", Qt::Key_Tab, Qt::ControlModifier},
      {"actView_PreviousTab2", Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier},
      {"actOther_SlideShow", Qt::Key_Backspace, Qt::ControlModifier},
      {"actView_StopAll", Qt::Key_Escape, Qt::ShiftModifier},
      {"actView_RefreshAll", Qt::Key_F5, Qt::ShiftModifier},
  };
  for (const auto &k : keys) {
    auto *action = window.findChild<QAction *>(k.action);
    ASSERT_NE(action, nullptr) << k.action;
    // A new spy for each row keeps the counts of different actions apart; exactly one trigger per
    // key is expected.
    QSignalSpy ran(action, &QAction::triggered);
    QTest::keyClick(PageInputWidget(*field), Qt::Key(k.key), k.modifiers);
    EXPECT_EQ(ran.count(), 1) << k.action;
  }
  // Ctrl+Backspace triggered the slide show, and its timer is expected to be running afterwards.
  EXPECT_TRUE(window.findChild<QTimer *>("tmrSlideShow")->isActive());

  // The tab pop-up's lock item locks the active tab and shows it checked.
  auto *pmTab = window.findChild<QMenu *>("pmTab");
  ASSERT_NE(pmTab, nullptr);
  // aboutToShow updates the lock item's check state from the active tab, which is still unlocked
  // here.
  emit pmTab->aboutToShow();
  auto *lockItem = pmTab->findChild<QAction *>("pmiTab_LockPag");
  ASSERT_NE(lockItem, nullptr);
  EXPECT_FALSE(lockItem->isChecked());
  lockItem->trigger();
  EXPECT_TRUE(tabs.isLocked(pgc->currentIndex()));
  EXPECT_TRUE(lockItem->isChecked());
  // The strip's right click opens it.
  pmTab->hide();
  // The signal is emitted directly with a global point instead of a real right click on the strip.
  emit window.tabStrip().tabMenuRequested(window.mapToGlobal(QPoint(40, 40)));
  EXPECT_TRUE(pmTab->isVisible());
  pmTab->hide();
  window.closeQuietly();
}

TEST(TabCommandsWiring, RefreshUnavailablePagesReloadsOnlyTheFailedPage) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/ok", "<title>ok</title>");
  // A port nobody listens on any more: its load fails.
  QTcpServer closed;
  // Listening on port 0 gets a free local port from the system; closing it straight away leaves a
  // port that refuses connections.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString failing = QString("http://127.0.0.1:%1/gone").arg(closed.serverPort());
  closed.close();

  TovOptions options;
  LoadSettings(options, IniFile());
  TFrmMain window(options, nullptr, {server.url("/ok").toString(), failing});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  // The wait also needs the second tab to report a failed navigation, not just a finished one.
  ASSERT_TRUE(WaitUntil([&] {
    return window.startupDone() && allComplete(tabs, 2) && tabs.viewAt(1)->NavigationFailed();
  }));
  TovWebBrowser *ok = tabs.viewAt(0);
  TovWebBrowser *failed = tabs.viewAt(1);
  ASSERT_FALSE(ok->NavigationFailed());
  // One hit on "/ok" so far, the start-up load; the later checks compare against this count.
  ASSERT_EQ(server.hits("/ok"), 1);

  QSignalSpy okStarts(ok, &TovWebBrowser::navigationStarted);
  QSignalSpy failedStarts(failed, &TovWebBrowser::navigationStarted);
  window.findChild<QAction *>("actView_RefreshUnavailablePages")->trigger();
  // The failed tab has to start a new navigation, finish it, and fail again.
  ASSERT_TRUE(WaitUntil([&] {
    return failedStarts.count() >= 1 && TabManager::IsPageComplete(failed) &&
           failed->NavigationFailed();
  }));
  // No navigation started in the good tab, and the server saw no second request for "/ok".
  EXPECT_EQ(okStarts.count(), 0);
  EXPECT_EQ(server.hits("/ok"), 1);

  // Refresh All reloads both.
  window.findChild<QAction *>("actView_RefreshAll")->trigger();
  // Refresh All fetches "/ok" again, which raises the server's count to 2.
  EXPECT_TRUE(WaitUntil([&] { return server.hits("/ok") == 2; }));
  window.closeQuietly();
}
