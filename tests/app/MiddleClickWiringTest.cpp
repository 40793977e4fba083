// The middle button on a page of the real window, as the two settings say:
// a new tab, full screen, or nothing at all (and then no refused popup).
#include "PageScript.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QTimer>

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
    WindowHarness w;
    w.server.setPage("/page", "<html><head><title>page</title></head><body>"
                              "<a href='/linked' style='display:block;font-size:40px'>linked</a>"
                              "</body></html>");
    w.server.setPage("/linked", "<title>linked</title>");
    w.options.NewTab_MButton = c.newTab;
    w.options.FullScreen_MouseMBTN = c.fullScreen;
    // Every refusal would be asked about: a question would show here.
    w.options.SmartPopupFilter_Enable = true;
    w.options.ConfirmClosePopWin = true;
    w.options.PopupsBlocked = 0;
    ASSERT_TRUE(w.open({w.url("/page")}));
    TabManager &tabs = w.tabs();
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
    if (c.tabs > 1)
      ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == c.tabs; }));
    if (c.full)
      ASSERT_TRUE(WaitUntil([&] { return w.window->isFullScreen(); }));
    // Whatever the click asked of the window has arrived after this.
    ASSERT_TRUE(PageRoundTrip(*view));
    EXPECT_EQ(tabs.PageList().size(), c.tabs);
    EXPECT_EQ(w.window->isFullScreen(), c.full);
    EXPECT_EQ(w.options.PopupsBlocked, 0);
    EXPECT_FALSE(asked);
    // The page stayed where it was: the click opened nothing in place.
    EXPECT_EQ(view->LocationURL(), w.url("/page"));
  }
}
