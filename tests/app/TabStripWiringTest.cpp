// The main window's tab strip: the page control with its settings applied at
// start, and a right click on a tab opening the tab pop-up for that tab.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "tabs/TovPageControl.h"
#include "webview/TovWebBrowser.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

TEST(TabStripWiring, BottomRowsFromTheSettingsAndRightClickOpensTheTabMenu) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/a", "<title>Page a</title>");
  server.setPage("/b", "<title>Page b</title>");
  TovOptions options;
  LoadSettings(options, IniFile());
  options.TabsPosition = 2;
  options.TabsMultiLine = true;
  options.AskDefaultBrowserMode = 2;
  TFrmMain window(options, nullptr, {server.url("/a").toString(), server.url("/b").toString()});
  window.show();
  TabManager &tabs = window.tabs();
  ASSERT_TRUE(WaitUntil([&] {
    return window.startupDone() && tabs.PageList().size() == 2 &&
           tabs.viewAt(1)->Title() == "Page b";
  }));

  auto *pgc = qobject_cast<TovPageControl *>(tabs.pageControl());
  ASSERT_NE(pgc, nullptr);
  EXPECT_EQ(pgc->objectName(), "pgcWebBrowser");
  EXPECT_TRUE(pgc->tabsAtBottom());
  EXPECT_TRUE(pgc->TabsMultiLine());
  EXPECT_EQ(pgc->stripRect().bottom(), pgc->height() - 1);

  auto *pmTab = window.findChild<QMenu *>("pmTab");
  ASSERT_NE(pmTab, nullptr);
  pgc->setCurrentIndex(1);
  QTest::mouseClick(pgc->strip(), Qt::RightButton, {},
                    pgc->tabRect(0).center() - pgc->stripRect().topLeft());
  EXPECT_EQ(pgc->currentIndex(), 0); // the menu acts on the clicked tab
  EXPECT_TRUE(WaitUntil([&] { return pmTab->isVisible(); }, 3000));
  pmTab->hide();
  window.closeQuietly();
}
