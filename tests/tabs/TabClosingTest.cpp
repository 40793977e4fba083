// Closing tabs against real pages from 127.0.0.1: which tab takes over, the
// last tab, undo, unload handlers, and pages that close themselves.
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabCloser.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
class TabClosingTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *name : {"a", "b", "c", "d", "e"})
      server.setPage(QString("/%1").arg(name),
                     QByteArray("<html><head><title>Page ") + name + "</title></head></html>");
    options.CreateBeside = false;
    options.ConfirmCloseLock = true;
    options.PopupFilter_DisPopWhenClose = true;
    pgc.resize(800, 600);
    pgc.show();
  }

  QString url(const QString &path) const { return server.url(path).toString(); }

  // Opens each path in a tab of its own, in order, and waits for them all.
  void openAll(const QStringList &paths) {
    for (const QString &p : paths)
      tabs.OpenUrl(url(p), false, false);
    ASSERT_TRUE(WaitUntil([&] {
      for (const TWBList *page : tabs.PageList())
        if (!TabManager::IsPageComplete(page->WebView))
          return false;
      return true;
    }));
  }
  // Every tab's path, the active one in brackets.
  QString strip() const {
    QStringList out;
    for (int i = 0; i < tabs.PageList().size(); ++i) {
      const QString path = QUrl(tabs.viewAt(i)->LocationURL()).path();
      out << (i == pgc.currentIndex() ? "[" + path + "]" : path);
    }
    return out.join(' ');
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QTabWidget pgc;
  TabManager tabs{&pgc, options};
  TabCloser closer{tabs, options};
};
} // namespace

TEST_F(TabClosingTest, TheNextActiveTabFollowsActivatePrevious) {
  openAll({"/a", "/b", "/c", "/d", "/e"});
  pgc.setCurrentIndex(2);
  QPointer<TovWebBrowser> closed = tabs.viewAt(2);

  closer.actOptions_ActivatePreviousTab->setChecked(false);
  closer.actFile_CloseCurPage->trigger();
  // Gone from the strip at once; the page itself goes once it has unloaded.
  EXPECT_EQ(strip(), "/a /b [/d] /e");
  ASSERT_TRUE(closed);
  EXPECT_TRUE(closed->Closing());
  EXPECT_TRUE(WaitUntil([&] { return closed.isNull(); }));

  closer.actOptions_ActivatePreviousTab->setChecked(true);
  closer.actFile_CloseCurPage->trigger();
  EXPECT_EQ(strip(), "/a [/b] /e");

  tabs.ClosePage(0); // a tab that is not the active one
  EXPECT_EQ(strip(), "[/b] /e");
  tabs.ClosePage(1); // the last tab, while not active
  EXPECT_EQ(strip(), "[/b]");

  QStringList undo;
  for (const TUndoList &entry : tabs.undoList().entries())
    undo << entry.Title;
  EXPECT_EQ(undo, QStringList({"Page c", "Page d", "Page a", "Page e"}));
}

TEST_F(TabClosingTest, TheLastTabLeavesABlankTabWhichUndoFillsAgain) {
  openAll({"/a"});
  EXPECT_FALSE(closer.actEdit_UnDoClose->isEnabled());
  closer.CloseCurrentPage();
  ASSERT_EQ(tabs.PageList().size(), 1);
  TovWebBrowser *blank = tabs.viewAt(0);
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(blank); }));
  EXPECT_TRUE(closer.actEdit_UnDoClose->isEnabled());

  // The blank tab is closed too: it has nothing to bring back.
  closer.CloseCurrentPage();
  ASSERT_EQ(tabs.undoList().size(), 1);
  blank = tabs.viewAt(0);
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(blank); }));

  closer.actEdit_UnDoClose->trigger();
  EXPECT_EQ(tabs.PageList().size(), 1);
  EXPECT_EQ(tabs.viewAt(0), blank);
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(blank); }));
  EXPECT_EQ(blank->LocationURL(), url("/a"));
  EXPECT_TRUE(tabs.undoList().isEmpty());
  EXPECT_FALSE(closer.actEdit_UnDoClose->isEnabled());
}

TEST_F(TabClosingTest, UnloadHandlersRunButWhatTheyStartGoesNowhere) {
  server.setPage("/unload", "<html><head><title>unload</title></head><body><script>"
                            "addEventListener('unload', function () {"
                            "  navigator.sendBeacon('/bye', 'x');"
                            "  window.open('/popup');"
                            "  location.href = '/elsewhere';"
                            "});</script></body></html>");
  openAll({"/a", "/unload"});
  QPointer<TovWebBrowser> v = tabs.viewAt(1);
  tabs.ClosePage(1);
  ASSERT_TRUE(WaitUntil([&] { return v.isNull(); }));
  EXPECT_EQ(tabs.pagesBeingTakenDown(), 0);
  EXPECT_TRUE(WaitUntil([&] { return server.hits("/bye") == 1; }, 5000));
  EXPECT_EQ(server.hits("/popup"), 0);
  EXPECT_EQ(server.hits("/elsewhere"), 0);
  EXPECT_EQ(strip(), "[/a]");
}

TEST_F(TabClosingTest, APageClosingItselfIsClosedAfterTheEnginesEvent) {
  server.setPage("/self", "<html><head><title>self</title></head></html>");
  openAll({"/a", "/self"});
  TovWebBrowser *self = tabs.viewAt(1);
  bool presentDuringEvent = false;
  QObject::connect(self, &TovWebBrowser::windowClosing, &tabs,
                   [&] { presentDuringEvent = tabs.indexOf(self) == 1; });
  RunInPage(*self, "window.close()");
  ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == 1; }));
  EXPECT_TRUE(presentDuringEvent);
  EXPECT_EQ(options.PopupsBlocked, 0); // a page closing itself is no popup
}

TEST_F(TabClosingTest, APostedCloseFindsItsTabByItsSheetOrNothing) {
  openAll({"/a", "/b", "/c"});
  struct Case {
    const char *name;
    TabManager::CloseReason reason;
    bool closeFirst; // the tab is gone before the message arrives
    qint64 blocked;
  } cases[] = {
      {"filter", TabManager::ClosedByFilter, false, 1},
      {"page", TabManager::ClosedByPage, false, 0},
      {"gone", TabManager::ClosedByFilter, true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    openAll({"/d"});
    options.PopupsBlocked = 0;
    const int before = tabs.PageList().size();
    QWidget *sheet = tabs.PageList().last()->TabSheet;
    tabs.PostClosePage(sheet, c.reason);
    EXPECT_EQ(tabs.PageList().size(), before); // not inside the caller's event
    if (c.closeFirst)
      tabs.ClosePage(before - 1);
    ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == before - 1; }));
    WaitFor(50);
    EXPECT_EQ(tabs.PageList().size(), before - 1);
    EXPECT_EQ(options.PopupsBlocked, c.blocked);
  }
  EXPECT_EQ(strip(), "[/a] /b /c");
}

TEST_F(TabClosingTest, ALockedTabAsksAboutItselfEvenWhenOthersCloseMeanwhile) {
  openAll({"/a", "/b", "/c"});
  tabs.setLocked(2, true);
  pgc.setCurrentIndex(2);
  QString asked;
  bool answer = false;
  bool dontAsk = false;
  bool otherCloses = false;
  tabs.askClose = [&](const QString &message, bool &box) {
    asked = message;
    // Pages go on while the question is open: one may close itself.
    if (otherCloses)
      tabs.ClosePage(0);
    box = dontAsk;
    return answer;
  };
  closer.CloseCurrentPage();
  EXPECT_EQ(asked, "Page c\n" + url("/c") +
                       "\n\nThis tab is locked, Are you sure you want to "
                       "close this tab?");
  EXPECT_EQ(strip(), "/a /b [/c]"); // No: the locked tab stays
  EXPECT_TRUE(options.ConfirmCloseLock);

  answer = true;
  dontAsk = true;
  otherCloses = true;
  closer.CloseCurrentPage();
  EXPECT_EQ(strip(), "[/b]"); // the tab asked about, not the one at its old index
  EXPECT_FALSE(options.ConfirmCloseLock);

  // Closes that do not ask: the lock is no question for them.
  openAll({"/d"});
  tabs.setLocked(1, true);
  asked.clear();
  otherCloses = false;
  tabs.ClosePage(1, false);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(strip(), "[/b]");
}

TEST_F(TabClosingTest, LockSwitchesTheIconAndBackToTheProgress) {
  openAll({"/a"});
  closer.actOther_LockCurrentTab->trigger();
  EXPECT_TRUE(tabs.isLocked(0));
  EXPECT_TRUE(closer.actOther_LockCurrentTab->isChecked());
  closer.actOther_LockCurrentTab->trigger();
  EXPECT_FALSE(tabs.isLocked(0));
  EXPECT_EQ(tabs.PageList()[0]->ImageIndex, 6); // loaded
  EXPECT_FALSE(closer.actOther_LockCurrentTab->isChecked());
}
