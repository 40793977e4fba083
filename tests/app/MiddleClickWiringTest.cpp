// The middle button on a page of the real window, as the two settings say:
// a new tab, full screen, or nothing at all (and then no refused popup).
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(MiddleClickWiring, MiddleClicksOnALinkFollowTheTwoSettings) {
  struct Case {
    const char *name;
    bool newTab, fullScreen;
    int tabs;  // tabs afterwards
    bool full; // the window is full screen afterwards
  } cases[] = {
      {"neither: nothing, and no popup refused", false, false, 1, false},
      {"full screen alone", false, true, 1, true},
      {"new tab", true, false, 2, false},
      {"both, on a link: the tab only", true, true, 2, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TestEnv env;
    InitAppPaths(QString());
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    server.setPage("/page", "<html><head><title>page</title></head><body>"
                            "<a href='/linked' style='display:block;font-size:40px'>linked</a>"
                            "</body></html>");
    server.setPage("/linked", "<title>linked</title>");
    TovOptions options;
    LoadSettings(options, IniFile());
    options.ConfirmCloseApp = false;
    options.NewTab_MButton = c.newTab;
    options.FullScreen_MouseMBTN = c.fullScreen;
    // Every refusal would be asked about: a question would show here.
    options.SmartPopupFilter_Enable = true;
    options.ConfirmClosePopWin = true;
    options.PopupsBlocked = 0;

    TFrmMain window(options, nullptr, {server.url("/page").toString()});
    ASSERT_TRUE(ShowActive(window));
    TabManager &tabs = window.tabs();
    ASSERT_TRUE(WaitUntil([&] {
      return window.startupDone() && tabs.CurrentView() &&
             TabManager::IsPageComplete(tabs.CurrentView());
    }));
    TovWebBrowser *view = tabs.CurrentView();
    ASSERT_TRUE(WaitUntil([&] { return PageInputWidget(*view) != view; }));
    QWidget *in = PageInputWidget(*view);
    const QPoint onLink(20, 20);
    MouseTo(in, onLink);
    ASSERT_TRUE(WaitUntil([&] { return !view->HoveredLink().isEmpty(); }));

    bool asked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (QWidget *modal = QApplication::activeModalWidget()) {
        asked = true;
        modal->close();
      }
    });
    watch.start(5);
    Click(in, Qt::MiddleButton, onLink);
    if (c.tabs > 1) {
      ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == c.tabs; }));
    }
    WaitFor(800);
    EXPECT_EQ(tabs.PageList().size(), c.tabs);
    EXPECT_EQ(window.isFullScreen(), c.full);
    EXPECT_EQ(options.PopupsBlocked, 0);
    EXPECT_FALSE(asked);
    // The page stayed where it was: the click opened nothing in place.
    EXPECT_EQ(view->LocationURL(), server.url("/page").toString());
    window.closeQuietly();
  }
}
