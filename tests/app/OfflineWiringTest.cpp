// Working offline in the real window: File > Work Offline, our page for
// what is refused and its button back online, and this computer's own pages,
// which stay available.
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "WindowFixture.h"
#include "app/TFrmMain.h"
#include "chrome/TovStatusBar.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/OfflineMode.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {
// Each test switches to offline mode through the File menu's action, found by object name once the
// window is open.
class OfflineWiring : public WindowFixture {
protected:
  // The pages are registered before the window opens, so they are already served when any test
  // starts.
  void SetUp() override {
    server.setPage("/net", "<title>Net</title><body>from the network</body>");
    server.setPage("/local", "<title>Local</title>");
    options.AutoOffline_Enable = false; // the switch is the test's alone
    ASSERT_TRUE(WindowHarness::open());
    // A missing action stops the test here, so the tests can use `offline` without checking it
    // again.
    offline = window->findChild<QAction *>("actFile_Offline");
    ASSERT_NE(offline, nullptr);
  }
  // OfflineMode is reached through static calls, so its state outlives the window; switching back
  // online here keeps the next test from starting offline.
  void TearDown() override {
    if (window)
      window->closeQuietly();
    window.reset();
    OfflineMode::setOffline(false);
  }
  // Does not wait for the load: a refused address ends on an address other than `url`, so each
  // test waits for its own condition.
  TovWebBrowser *open(const QString &url) {
    TabManager &tabs = window->tabs();
    tabs.NavigatePage(tabs.CurrentView(), url);
    return tabs.CurrentView();
  }

  QAction *offline = nullptr;
};
} // namespace

TEST_F(OfflineWiring, WorkOfflineIsInTheFileMenuAndFollowsTheSwitch) {
  auto *file = window->findChild<QMenu *>("pmFile");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->actions().contains(offline));
  EXPECT_EQ(offline->text(), "&Work Offline");
  EXPECT_TRUE(offline->isCheckable());
  EXPECT_FALSE(offline->isChecked());

  // Triggering the checkable action both checks it and switches the whole browser offline, and the
  // status bar shows the change.
  offline->trigger();
  EXPECT_TRUE(OfflineMode::isOffline());
  EXPECT_TRUE(offline->isChecked());
  EXPECT_TRUE(window->statusBar1()->offline());
  // Switched elsewhere (the status bar's panel), the menu follows.
  OfflineMode::setOffline(false);
  EXPECT_FALSE(offline->isChecked());
  EXPECT_FALSE(window->statusBar1()->offline());
}

TEST_F(OfflineWiring, ARefusedPageShowsOursWhoseButtonGoesOnlineAndOpensIt) {
  offline->trigger();
  ASSERT_TRUE(OfflineMode::isOffline());
  const QString remote = server.remoteUrl("/net?q=a%26b").toString();
  TovWebBrowser *v = open(remote);
  ASSERT_TRUE(
      WaitUntil([&] { return TabManager::IsPageComplete(v) && v->Title() == "Working offline"; }));
  EXPECT_TRUE(v->LocationURL().startsWith("kovra:offline"));
  // No hit on the server proves the refusal happened before any request went out.
  EXPECT_EQ(server.hits("/net"), 0);

  // The page's own button: the browser goes online and opens the address.
  ASSERT_TRUE(
      ClickUntil(PageInputWidget(*v), QPoint(110, 82), [&] { return !OfflineMode::isOffline(); }));
  EXPECT_FALSE(offline->isChecked());
  ASSERT_TRUE(WaitUntil([&] { return v->LocationURL() == remote && v->Title() == "Net"; }))
      << v->LocationURL().toStdString() << " " << v->Title().toStdString();
  // Exactly one hit: the single load made after going online.
  EXPECT_EQ(server.hits("/net"), 1);
}

// The same page by this machine's numeric address and by the name localhost; both must load while
// offline.
TEST_F(OfflineWiring, PagesOfThisComputerLoadOffline) {
  offline->trigger();
  for (const QString &url :
       {server.url("/local").toString(),
        QStringLiteral("http://localhost:%1/local").arg(server.serverPort())}) {
    // Both addresses reach the same path, so the count taken before each load lets the wait ask
    // for exactly one more hit.
    const int before = server.hits("/local");
    TovWebBrowser *v = open(url);
    ASSERT_TRUE(WaitUntil([&] {
      return server.hits("/local") == before + 1 && TabManager::IsPageComplete(v) &&
             v->LocationURL() == url;
    })) << url.toStdString();
    EXPECT_EQ(v->Title(), "Local");
    EXPECT_FALSE(v->NavigationFailed());
  }
  // Loading this machine's pages never switches the browser back online.
  EXPECT_TRUE(OfflineMode::isOffline());
}

TEST_F(OfflineWiring, OnlyOurOwnPageGoesOnline) {
  // A page of this computer (available offline) links to our button's
  // address; following it changes nothing.
  server.setPage("/lure",
                 "<html><body style='margin:0'><a id='l' onclick=\"document.title='clicked'\" "
                 "href='kovra:go-online?url=http%3A%2F%2Fremote.test%2F' "
                 "style='display:block;width:400px;height:300px'>go online</a></body></html>");
  // The link's address is the one the offline page's button uses; only that page may act on it, so
  // a local page that links to it must leave the mode alone.
  offline->trigger();
  TovWebBrowser *v = open(server.url("/lure").toString());
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v); }));
  // The onclick that sets the title proves the click reached the link, and so that the link was
  // followed.
  ASSERT_TRUE(
      ClickUntil(PageInputWidget(*v), QPoint(100, 80), [&] { return v->Title() == "clicked"; }));
  // The round trip with the page gives any navigation the click started time to act before the
  // mode is checked.
  ASSERT_TRUE(PageRoundTrip(*v));
  EXPECT_TRUE(OfflineMode::isOffline());
  EXPECT_TRUE(offline->isChecked());
}
