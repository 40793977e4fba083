// The main window's address band: Alt+D from a page, an address typed and
// committed opens beside the page and joins the typed list, and the
// New Tab From Address Bar switch reaches Browser.ini at the close.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "WindowFixture.h"
#include "app/TFrmMain.h"
#include "navigation/AddressBar.h"
#include "navigation/TovURLBox.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(AddressBarWiring, TypedAddressOpensInANewTabAndTheSwitchIsSaved) {
  WindowHarness w;
  w.server.setPage("/a", "<title>a</title>");
  w.server.setPage("/b", "<title>b</title>");
  ASSERT_TRUE(w.open({w.url("/a")}));
  TFrmMain &window = *w.window;
  TestHttpServer &server = w.server;
  TovOptions &options = w.options;
  TabManager &tabs = window.tabs();
  ASSERT_TRUE(WaitUntil([&] { return tabs.viewAt(0)->Title() == "a"; }));
  auto *box = window.findChild<TovURLBox *>("UrlBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(&window.addressBar(), window.findChild<AddressBar *>());
  ASSERT_NE(window.findChild<QToolButton *>("tlbUrlBox_Go"), nullptr);
  // The box shows the first page's address only once it has loaded, so this is polled.
  EXPECT_TRUE(WaitUntil([&] { return box->text() == server.url("/a").toString(); }));

  TovWebBrowser *first = tabs.viewAt(0);
  // The page takes focus first, so that the focus moving back to the box can only come from Alt+D.
  first->FocusView();
  ASSERT_TRUE(WaitUntil([&] { return !box->hasFocus(); }));
  QTest::keyClick(PageInputWidget(*first), Qt::Key_D, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] { return box->hasFocus(); }));
  // Alt+D selects the whole address, so the characters typed next replace it rather than add to
  // it.
  EXPECT_EQ(box->lineEdit()->selectedText(), box->text());

  QTest::keyClicks(box->lineEdit(), server.url("/b").toString());
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  // The first page stays at index 0 and the typed address loads as a second tab at index 1.
  ASSERT_TRUE(WaitUntil([&] {
    return tabs.PageList().size() == 2 && TabManager::IsPageComplete(tabs.viewAt(1)) &&
           QUrl(tabs.viewAt(1)->LocationURL()).path() == "/b";
  }));
  EXPECT_TRUE(tabs.viewAt(1)->AddressTyped());
  // The typed address is already stored as Url1 in the system ini while the window is still open.
  EXPECT_EQ(IniFile(SystemIniPath()).readString("TypedURLs", "Url1", {}),
            server.url("/b").toString());

  auto *newTab = window.findChild<QAction *>("actOptions_AddressBarNewTab");
  ASSERT_NE(newTab, nullptr);
  EXPECT_TRUE(window.findChild<QMenu *>("pmOptions")->actions().contains(newTab));
  // Triggering the action leaves NewTab_AddressBar false in memory; the ini is read only after
  // closeQuietly, and its default of true means a missing key fails the check.
  newTab->trigger();
  EXPECT_FALSE(options.NewTab_AddressBar);
  window.closeQuietly();
  EXPECT_FALSE(IniFile(IniPath()).readBool("Option", "NewTab_AddressBar", true));
}
