// The main window's share of the web view host: the Options menu's download
// submenu follows the active tab, and Ctrl+W typed into a page closes its tab.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/PageHostOptions.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

// Two tabs come from the command line: /other first, then /field, whose input retitles the page
// when it gets focus.
TEST(WebViewHostWiring, OptionsMenuFollowsTheActiveTabAndCtrlWClosesItFromAField) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/field", "<html><head><title>field</title></head><body style='margin:0'>"
                           "<input style='width:300px;height:40px' "
                           "onfocus=\"document.title='focused'\"></body></html>");
  server.setPage("/other", "<title>other</title>");
  TovOptions options;
  LoadSettings(options, IniFile());
  TFrmMain window(options, nullptr,
                  {server.url("/other").toString(), server.url("/field").toString()});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  ASSERT_TRUE(WaitUntil([&] {
    return window.startupDone() && tabs.PageList().size() == 2 &&
           TabManager::IsPageComplete(tabs.viewAt(0)) && TabManager::IsPageComplete(tabs.viewAt(1));
  }));
  TovWebBrowser *field = tabs.viewAt(1);
  // The field tab is made current, because the Options menu reads its checkmarks from the active
  // tab.
  tabs.pageControl()->setCurrentWidget(field->TabSheet());

  auto *menu = window.findChild<QMenu *>("pmOptions");
  ASSERT_NE(menu, nullptr);
  auto *noScripts = window.findChild<QAction *>("actOptions_Down_NoScripts");
  ASSERT_NE(noScripts, nullptr);
  // Only the no-scripts flag is set, so after aboutToShow that item is checked and the image item
  // is not; defaults are restored afterwards so the rest of the test sees an ordinary tab.
  field->hostOptions().setDownloadOptions({DLCTL_NO_SCRIPTS});
  emit menu->aboutToShow();
  EXPECT_TRUE(noScripts->isChecked());
  EXPECT_FALSE(window.findChild<QAction *>("actOptions_Down_DLImg")->isChecked());
  field->hostOptions().setDownloadOptions(DefaultDownloadOptions());

  // Clicks repeat until the onfocus handler changes the title, which proves the input holds
  // keyboard focus.
  ASSERT_TRUE(ClickUntil(PageInputWidget(*field), QPoint(20, 20),
                         [&] { return field->Title() == "focused"; }));
  // The key reaches the focused input first, yet the tab must still close.
  QTest::keyClick(PageInputWidget(*field), Qt::Key_W, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == 1; }));
  // The remaining tab is the first one, /other.
  EXPECT_EQ(QUrl(tabs.viewAt(0)->LocationURL()).path(), "/other");
  window.closeQuietly();
}
