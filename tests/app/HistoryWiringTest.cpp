// The main window's history: a page the window shows is recorded in the
// profile's History.db, offered by the address box as the user types, and
// found in the History menu's folder.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "WindowFixture.h"
#include "app/FavoritesController.h"
#include "app/TFrmMain.h"
#include "folders/HistoryStore.h"
#include "folders/ShellFolder.h"
#include "folders/TShellMenu.h"
#include "navigation/TovURLBox.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(HistoryWiring, AVisitedPageIsRecordedSuggestedAndListed) {
  WindowHarness w;
  w.server.setPage("/visited", "<title>Visited page</title>");
  ASSERT_TRUE(w.open({w.url("/visited")}));
  TFrmMain &window = *w.window;
  TestHttpServer &server = w.server;
  const QString url = server.url("/visited").toString();
  ASSERT_TRUE(WaitUntil([&] {
    window.history().flush();
    return window.history().page(url).title == "Visited page";
  }));
  EXPECT_TRUE(QFile::exists(AppPath() + "History.db"));

  // Never typed, so the suggestion comes from the history.
  auto *box = window.findChild<TovURLBox *>("UrlBox");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "127.0.0.1");
  EXPECT_TRUE(WaitUntil([&] { return box->suggestions().contains(url); }));

  ASSERT_TRUE(window.favorites().hooks().historyRoot);
  const auto root = window.favorites().hooks().historyRoot();
  ASSERT_TRUE(root);
  const QList<ShellItemInfo> days = root->items();
  ASSERT_EQ(days.size(), 1);
  EXPECT_EQ(days[0].displayName, "Today");

  // A later visit makes the history menu rebuild at its next opening.
  TShellMenu *menu = window.favorites().shmHistory;
  menu->BulidOnceOnPop = false;
  window.tabs().NavigatePage(window.tabs().CurrentView(), server.url("/later").toString());
  EXPECT_TRUE(WaitUntil([&] { return menu->BulidOnceOnPop; }));
  window.closeQuietly();
}
