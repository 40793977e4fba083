// A page whose process dies, or that fails to load: its tab says so, and
// Refresh brings it back.
#include "PageEventsFixture.h"
#include "i18n/Messages.h"
#include "tabs/TabIcons.h"
#include "tabs/TabRules.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <csignal>

namespace {
class PageCrash : public PageEventsFixture {
protected:
  // Kills the page's render process outright and waits for the handlers to report the crash; the
  // spy exists before the kill, so the signal cannot be missed.
  void crash(TovWebBrowser *v) {
    QSignalSpy crashed(handlers.get(), &PageEventHandlers::pageCrashed);
    const qint64 pid = v->RenderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    ASSERT_TRUE(WaitUntil([&] { return !crashed.isEmpty(); }));
  }
};
} // namespace

TEST_F(PageCrash, TabSaysThePageCrashedUntilRefreshBringsItBack) {
  server.setPage("/page", "<html><head><title>Alive</title></head></html>");
  TovWebBrowser *v = open(url("/page"));
  ASSERT_TRUE(WaitUntil([&] { return pgc->tabText(0) == "Alive"; }));

  crash(v);
  EXPECT_TRUE(PageEventHandlers::IsPageUnavailable(pageOf(v)));
  // The tab's caption is replaced by the crash message instead of the page title.
  EXPECT_EQ(pgc->tabText(0), Messages::text("COV_PageCrashedCaption"));
  // What the engine reports after the crash does not take the icon away.
  WaitFor(500);
  EXPECT_EQ(pageOf(v)->ImageIndex, TabRules::IconUnavailable);
  EXPECT_EQ(pgc->tabIcon(0).cacheKey(), TabIcons::icon(TabRules::IconUnavailable).cacheKey());

  // Reloading the same view brings the page back; the server's count of 2 shows that the reload
  // fetched it again instead of reusing the first load.
  v->Refresh();
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v) && !v->NavigationFailed(); }));
  EXPECT_FALSE(PageEventHandlers::IsPageUnavailable(pageOf(v)));
  EXPECT_EQ(eval(v, "document.title"), "Alive");
  ASSERT_TRUE(WaitUntil([&] { return pgc->tabText(0) == "Alive"; }));
  EXPECT_EQ(pageOf(v)->ImageIndex, TabRules::IconLoaded);
  EXPECT_EQ(server.hits("/page"), 2);
}

TEST_F(PageCrash, LockedTabKeepsItsLockWhenItsPageCrashes) {
  server.setPage("/page", "<html><head><title>Alive</title></head></html>");
  TovWebBrowser *v = open(url("/page"));
  // Locked before the crash, to show the crash handling leaves the lock in place.
  tabs->setLocked(0, true);
  crash(v);
  EXPECT_TRUE(tabs->isLocked(0));
  EXPECT_EQ(pgc->tabText(0), Messages::text("COV_PageCrashedCaption"));
  EXPECT_TRUE(PageEventHandlers::IsPageUnavailable(pageOf(v)));
}

TEST_F(PageCrash, AFailedLoadShowsTheFailedIconUntilALoadSucceeds) {
  // A port nobody listens on: the connection is refused.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  probe.close();
  server.setPage("/page", "<html><head><title>Alive</title></head></html>");

  const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(port);
  TovWebBrowser *v = tabs->OpenUrl(refused, true, false);
  ASSERT_TRUE(WaitUntil([&] { return v->NavigationFailed() && TabManager::IsPageComplete(v); }));
  WaitFor(300); // the engine's error page settles
  EXPECT_EQ(pageOf(v)->ImageIndex, TabRules::IconFailed);
  EXPECT_EQ(pgc->tabIcon(0).cacheKey(), TabIcons::icon(TabRules::IconFailed).cacheKey());
  // The failed and loaded icons differ, so the icon check above does tell the two states apart.
  EXPECT_NE(TabIcons::icon(TabRules::IconFailed).cacheKey(),
            TabIcons::icon(TabRules::IconLoaded).cacheKey());
  EXPECT_TRUE(PageEventHandlers::IsPageUnavailable(pageOf(v)));

  // Navigating the same tab to a page that loads clears the failed state and sets the loaded icon.
  tabs->NavigatePage(v, url("/page"));
  ASSERT_TRUE(WaitUntil([&] { return pageOf(v)->ImageIndex == TabRules::IconLoaded; }));
  EXPECT_FALSE(v->NavigationFailed());
}
