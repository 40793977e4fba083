// The tab manager against real engine pages served from 127.0.0.1.
#include "tabs/TabManager.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabRules.h"
#include "webview/TovWebBrowser.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Each of the six served pages has the title "Page <name>"; CreateBeside is on, so new tabs go
// next to the active one.
class TabManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *name : {"a", "b", "c", "x", "y", "z"})
      server.setPage(QString("/%1").arg(name),
                     QByteArray("<html><head><title>Page ") + name + "</title></head></html>");
    options.CreateBeside = true;
    options.TabsMaxWidth = 20;
    pgc.resize(800, 600);
    pgc.show();
  }

  QString url(const char *name) { return server.url(QString("/%1").arg(name)).toString(); }

  // Returns true for an empty page list, so callers also check the count where it matters.
  bool allComplete() {
    for (const TWBList *p : tabs.PageList())
      if (!TabManager::IsPageComplete(p->WebView))
        return false;
    return true;
  }
  // Only the paths are kept, so the expectations do not depend on the test server's port.
  QStringList locations() {
    QStringList out;
    for (const TWBList *p : tabs.PageList())
      out << QUrl(p->WebView->LocationURL()).path();
    return out;
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QTabWidget pgc;
  TabManager tabs{&pgc, options};
};
} // namespace

TEST_F(TabManagerTest, ListOpensBesideTheActiveTabAndPageListFollowsTheStrip) {
  tabs.OpenUrlList({url("a"), url("b"), url("c")});
  ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == 3 && allComplete(); }, 20000));
  pgc.setCurrentIndex(1);
  // Opening from active tab 1 inserts x and y at 2 and 3 and pushes c to 4; the "*" prefix locks
  // y's tab (index 3) and is not part of its address.
  tabs.OpenUrlList({url("x"), "*" + url("y")});
  ASSERT_TRUE(WaitUntil([&] { return allComplete(); }, 20000));
  EXPECT_EQ(locations(), QStringList({"/a", "/b", "/x", "/y", "/c"}));
  EXPECT_EQ(pgc.currentIndex(), 1);
  EXPECT_TRUE(tabs.isLocked(3));
  EXPECT_EQ(tabs.PageList()[2]->ImageIndex, TabRules::IconLoaded);

  // Every record belongs to the sheet at its index, also after a move.
  pgc.tabBar()->moveTab(0, 4);
  for (int i = 0; i < pgc.count(); ++i)
    EXPECT_EQ(tabs.PageList()[i]->TabSheet, pgc.widget(i));
  EXPECT_TRUE(WaitUntil([&] { return pgc.tabText(1) == "Page x"; }, 5000));
}

TEST_F(TabManagerTest, OnlyACompleteBlankTabIsReused) {
  TovWebBrowser *blank = tabs.OpenUrl("about:blank", true, false);
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(blank); }, 20000));
  EXPECT_EQ(tabs.OpenUrl(url("a"), true, true), blank);
  EXPECT_EQ(tabs.PageList().size(), 1);

  // A blank tab still loading is not reused.
  ASSERT_TRUE(WaitUntil([&] { return allComplete(); }, 20000));
  // Navigating again starts a new load, so the blank tab is not complete and the next OpenUrl
  // creates a second tab.
  blank->Navigate("about:blank");
  TovWebBrowser *other = tabs.OpenUrl(url("b"), true, true);
  EXPECT_NE(other, blank);
  EXPECT_EQ(tabs.PageList().size(), 2);
}

TEST_F(TabManagerTest, ALockedTabNeverLeavesItsPage) {
  TovWebBrowser *first = tabs.OpenUrl(url("a"), true, false);
  ASSERT_TRUE(WaitUntil([&] { return allComplete(); }, 20000));
  tabs.setLocked(0, true);
  // The locked tab keeps /a, and the new address opens in a new tab beside it.
  tabs.NavigatePage(first, url("b"));
  ASSERT_EQ(tabs.PageList().size(), 2);
  ASSERT_TRUE(WaitUntil([&] { return allComplete(); }, 20000));
  EXPECT_EQ(locations(), QStringList({"/a", "/b"}));
  EXPECT_EQ(tabs.PageList()[0]->ImageIndex, TabRules::IconLocked);
  // Reloading a locked page keeps the lock icon through the progress.
  first->Refresh();
  ASSERT_TRUE(WaitUntil([&] { return allComplete(); }, 20000));
  EXPECT_TRUE(tabs.isLocked(0));
}

TEST_F(TabManagerTest, TabCountAndCaptionFollowTheActivePage) {
  QString caption, count;
  QObject::connect(&tabs, &TabManager::captionChanged, [&](const QString &c) { caption = c; });
  QObject::connect(&tabs, &TabManager::tabCountTextChanged, [&](const QString &c) { count = c; });
  // Only the first page is activated, so the caption follows "Page a" while the count covers both
  // tabs.
  tabs.OpenUrl(url("a"), true, false);
  tabs.OpenUrl(url("b"), false, false);
  ASSERT_TRUE(WaitUntil([&] { return allComplete(); }, 20000));
  EXPECT_TRUE(WaitUntil([&] { return caption == "Kovra Browser - [Page a]"; }, 5000));
  EXPECT_EQ(count, "Tab Counts:2");
}
