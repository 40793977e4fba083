// The recovery file: what it keeps of the open tabs, when it is written, who
// owns it, and how its tabs come back.
#include "tabs/SessionRecovery.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

// A written session reads back equal. In the damaged files, each case that keeps at least one URL
// expects active 0, and each case that keeps none expects -1.
TEST(RecoveryFile, ReadsBackWhatItWroteAndReadsDamagedFilesSafely) {
  TestEnv env;
  const QString path = env.home() + "Recovery.ini";
  // The query and %20 check that URLs come back unchanged.
  const TRecoveredSession s{
      {"http://a/", "about:blank", "http://b/?q=1&r=%20"}, {false, true, false}, 2};
  ASSERT_TRUE(RecoveryFile::write(path, s));
  EXPECT_EQ(RecoveryFile::read(path), s);

  struct Case {
    const char *name;
    QByteArray file;
    QStringList urls;
    int active;
  };
  const Case cases[] = {
      {"missing count", "[Recovery]\nUrl1=http://a/\n", {}, -1},
      {"active out of range", "[Recovery]\nCount=1\nActive=7\nUrl1=http://a/\n", {"http://a/"}, 0},
      {"gaps are skipped",
       "[Recovery]\nCount=3\nActive=1\nUrl1=http://a/\nUrl3=http://c/\n",
       {"http://a/", "http://c/"},
       0},
      {"absurd count", "[Recovery]\nCount=999999999\nUrl1=http://a/\n", {"http://a/"}, 0},
      {"negative count", "[Recovery]\nCount=-4\nUrl1=http://a/\n", {}, -1},
      {"not an ini file at all", QByteArray("\0\xff\xfe garbage", 12), {}, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TestEnv::writeFile(path, c.file);
    const TRecoveredSession r = RecoveryFile::read(path);
    EXPECT_EQ(r.urls, c.urls);
    // The lock list always matches the URLs in length, even when the file is damaged.
    EXPECT_EQ(r.locked.size(), r.urls.size());
    EXPECT_EQ(r.active, c.active);
  }
  EXPECT_TRUE(RecoveryFile::read(env.home() + "none.ini").urls.isEmpty());
}

namespace {
// tabs is declared last, so it is destroyed first, while window still owns pgc and has not deleted
// it.
class SessionRecoveryTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *n : {"a", "b", "c"})
      server.setPage(QString("/%1").arg(n),
                     QByteArray("<html><head><title>") + n + "</title></head></html>");
    // setCentralWidget gives the window ownership of pgc, so the fixture keeps only a raw pointer.
    pgc = new QTabWidget;
    window.setCentralWidget(pgc);
    window.show();
    tabs = std::make_unique<TabManager>(pgc, options);
  }

  QString url(const char *n) const { return server.url(QString("/%1").arg(n)).toString(); }
  QString file() const { return env.home() + "Recovery.ini"; }
  TRecoveredSession onDisk() const { return RecoveryFile::read(file()); }
  // Each tab finishes loading before the next opens, so the tab order follows the list.
  void open(const QStringList &urls) {
    for (const QString &u : urls) {
      TovWebBrowser *v = tabs->OpenUrl(u, true, true);
      ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v); }));
    }
  }
  // A change reaches the disk within a second.
  bool onDiskSoon(const TRecoveredSession &expected) {
    return WaitUntil([&] { return onDisk() == expected; }, 1000);
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QMainWindow window;
  QTabWidget *pgc = nullptr;
  std::unique_ptr<TabManager> tabs;
};
} // namespace

// Start writes at once, with no waiting needed. Tab 2 is active because it was opened last, and
// there is nothing to offer because no earlier file exists.
TEST_F(SessionRecoveryTest, FileFollowsEveryChangeOfTheTabsAndGoesAtACleanEnd) {
  open({url("a"), url("b"), url("c")});
  SessionRecovery recovery(*tabs, env.home());
  ASSERT_TRUE(recovery.Start());
  EXPECT_TRUE(recovery.offered().urls.isEmpty());
  EXPECT_EQ(onDisk(),
            (TRecoveredSession{{url("a"), url("b"), url("c")}, {false, false, false}, 2}));

  tabs->setLocked(1, true);
  EXPECT_TRUE(onDiskSoon({{url("a"), url("b"), url("c")}, {false, true, false}, 2}));
  pgc->setCurrentIndex(0);
  EXPECT_TRUE(onDiskSoon({{url("a"), url("b"), url("c")}, {false, true, false}, 0}));
  // Moving c to the front: the lock follows b to index 2, and the active tab a moves to index 1.
  pgc->tabBar()->moveTab(2, 0);
  EXPECT_TRUE(onDiskSoon({{url("c"), url("a"), url("b")}, {false, false, true}, 1}));
  tabs->NavigatePage(tabs->viewAt(0), url("b"));
  EXPECT_TRUE(onDiskSoon({{url("b"), url("a"), url("b")}, {false, false, true}, 1}));
  tabs->ClosePage(1);
  EXPECT_TRUE(onDiskSoon({{url("b"), url("b")}, {false, true}, 0}));

  // Nothing changes, nothing is written.
  QSignalSpy written(&recovery, &SessionRecovery::written);
  WaitFor(3 * SessionRecovery::IntervalMs);
  EXPECT_TRUE(written.isEmpty());

  recovery.EndCleanly();
  EXPECT_FALSE(QFileInfo::exists(file()));
  // The timer does not recreate the file after the clean end.
  WaitFor(2 * SessionRecovery::IntervalMs);
  EXPECT_FALSE(QFileInfo::exists(file())); // and it stays gone
}

TEST_F(SessionRecoveryTest, OnlyOneKeeperPerProfile) {
  SessionRecovery first(*tabs, env.home());
  SessionRecovery second(*tabs, env.home());
  ASSERT_TRUE(first.Start());
  // The file is held by first, so second fails to start and does not own it.
  EXPECT_FALSE(second.Start());
  EXPECT_FALSE(second.owner());
  second.EndCleanly(); // not its file: it stays
  EXPECT_TRUE(QFileInfo::exists(file()));
  first.EndCleanly();
  EXPECT_FALSE(QFileInfo::exists(file()));
  // Given up cleanly, the next process may keep it.
  EXPECT_TRUE(second.Start());
  second.EndCleanly();
}

TEST_F(SessionRecoveryTest, RestoreOpensTheOfferedTabsWithOrderLocksAndActiveTab) {
  const TRecoveredSession left{{url("a"), url("b"), url("c")}, {false, true, false}, 1};
  ASSERT_TRUE(RecoveryFile::write(file(), left));
  open({"about:blank"}); // the start page
  SessionRecovery recovery(*tabs, env.home());
  ASSERT_TRUE(recovery.Start());
  EXPECT_EQ(recovery.offered(), left);
  // The file now keeps this run's tabs.
  EXPECT_EQ(onDisk().urls, QStringList{"about:blank"});

  recovery.Restore();
  EXPECT_TRUE(recovery.offered().urls.isEmpty());
  // The tab list then equals the saved list exactly; the about:blank start tab is not kept beside
  // it.
  ASSERT_TRUE(WaitUntil([&] { return tabs->urls() == left.urls; }));
  EXPECT_EQ(pgc->currentIndex(), 1);
  EXPECT_FALSE(tabs->isLocked(0));
  EXPECT_TRUE(tabs->isLocked(1));
  EXPECT_FALSE(tabs->isLocked(2));
  EXPECT_TRUE(onDiskSoon(left));
  recovery.EndCleanly();
}

// A file holding only about:blank and an empty URL offers nothing.
TEST_F(SessionRecoveryTest, NothingIsOfferedForBlankPagesOrAfterDismiss) {
  ASSERT_TRUE(RecoveryFile::write(file(), {{"about:blank", ""}, {false, false}, 0}));
  {
    SessionRecovery recovery(*tabs, env.home());
    ASSERT_TRUE(recovery.Start());
    EXPECT_TRUE(recovery.offered().urls.isEmpty());
    // Destroyed without a clean end, as a crash would leave it.
  }
  // A fresh file, so the offer below comes only from this content.
  ASSERT_TRUE(RecoveryFile::write(file(), {{url("a")}, {false}, 0}));
  SessionRecovery recovery(*tabs, env.home());
  ASSERT_TRUE(recovery.Start());
  ASSERT_EQ(recovery.offered().urls, QStringList{url("a")});
  recovery.Dismiss();
  EXPECT_TRUE(recovery.offered().urls.isEmpty());
  recovery.Restore();
  // Restore after Dismiss opens nothing; no tab was open before it.
  EXPECT_EQ(tabs->PageList().size(), 0);
  recovery.EndCleanly();
}

TEST_F(SessionRecoveryTest, AnUnansweredOfferOutlivesASecondCrash) {
  const TRecoveredSession left{{url("a"), url("b")}, {true, false}, 1};
  ASSERT_TRUE(RecoveryFile::write(file(), left));
  open({url("c")});
  {
    SessionRecovery recovery(*tabs, env.home());
    ASSERT_TRUE(recovery.Start());
    EXPECT_EQ(recovery.offered(), left);
    EXPECT_EQ(onDisk().urls, QStringList{url("c")});
    // Crashes before the offer is answered.
  }
  SessionRecovery recovery(*tabs, env.home());
  ASSERT_TRUE(recovery.Start());
  // The unanswered tabs a and b come first, then c from the crashed run. Their locks are kept, and
  // active 2 points at c.
  EXPECT_EQ(recovery.offered(),
            (TRecoveredSession{{url("a"), url("b"), url("c")}, {true, false, false}, 2}));
  // Once the offer is answered by Dismiss and the run ends cleanly, the next keeper finds nothing
  // to offer.
  recovery.Dismiss();
  recovery.EndCleanly();
  SessionRecovery next(*tabs, env.home());
  ASSERT_TRUE(next.Start());
  EXPECT_TRUE(next.offered().urls.isEmpty());
  next.EndCleanly();
}
