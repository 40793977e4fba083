// The popup filter against real pages: windows a page opens by itself, after
// a click, after the pointer moved, from a background tab or in a loop, and
// fresh tabs whose address is on the list.
#include "PopupFilterFixture.h"

#include "webview/DownloadOptions.h"
#include "webview/PageHostOptions.h"

using PopupFilterScenario = PopupFilterFixture;

namespace {
const char kLoadPopup[] = "<html><body><script>window.open('/popup');</script></body></html>";
const char kPlain[] = "<html><head><title>plain</title></head><body>plain</body></html>";
} // namespace

TEST_F(PopupFilterScenario, ALoadScriptsWindowIsRefusedAndCountedUnlessTheSmartFilterIsOff) {
  server.setPage("/load", kLoadPopup);
  server.setPage("/popup", kPlain);
  for (const bool smart : {true, false}) {
    SCOPED_TRACE(smart ? "smart filter on" : "smart filter off");
    options.SmartPopupFilter_Enable = smart;
    options.PopupsBlocked = 0;
    const int before = tabCount();
    const int hits = server.hits("/popup");
    TovWebBrowser *opener = open(url("/load"));
    if (smart) {
      ASSERT_TRUE(WaitUntil([&] { return options.PopupsBlocked == 1; }));
      ASSERT_TRUE(PageRoundTrip(*opener)); // a window let through would have its tab by now
      EXPECT_EQ(tabCount(), before + 1);
      EXPECT_EQ(server.hits("/popup"), hits);
    } else {
      ASSERT_TRUE(WaitUntil([&] { return tabCount() == before + 2; }));
      ASSERT_TRUE(WaitUntil([&] { return server.hits("/popup") == hits + 1; }));
      EXPECT_EQ(options.PopupsBlocked, 0);
    }
  }
}

TEST_F(PopupFilterScenario, ClickedLinksOpenBesideTheirPageWithItsDownloadOptions) {
  server.setPage("/links", "<html><body style='margin:0'>"
                           "<a href='/target' target='_blank' style='display:block;"
                           "width:300px;height:50px'>link</a>"
                           "<div onclick=\"window.open('/scripted')\" style='position:absolute;"
                           "top:100px;width:300px;height:50px'>script</div></body></html>");
  server.setPage("/target", "<title>target</title>");
  server.setPage("/scripted", "<title>scripted</title>");
  struct Case {
    QPoint at;
    const char *path;
    bool inherit;
    const char *hasOpener; // links with a target get none from the engine
  };
  const Case cases[] = {
      {QPoint(20, 20), "/target", true, "false"},    // target="_blank"
      {QPoint(20, 120), "/scripted", false, "true"}, // window.open in onclick
  };
  const TDownloadControlOptions own{DLCTL_DLIMAGES};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    bool inherit = c.inherit;
    popups->hooks().inheritDownloadOptions = [&] { return inherit; };
    TovWebBrowser *opener = openForInput(url("/links"));
    opener->hostOptions().setDownloadOptions(own);
    open("about:blank", false); // a tab after the opener's
    const int at = tabs->indexOf(opener);
    const int before = tabCount();

    ASSERT_TRUE(
        ClickUntil(PageInputWidget(*opener), c.at, [&] { return tabCount() == before + 1; }));
    TovWebBrowser *opened = tabs->viewAt(at + 1);
    ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(opened); }));
    EXPECT_EQ(opened->LocationURL(), url(c.path));
    EXPECT_EQ(opened->hostOptions().DownloadOptions() == own, c.inherit);
    EXPECT_EQ(options.PopupsBlocked, 0);
    // The engine's own new page was taken in: a scripted window knows its
    // opener.
    EXPECT_EQ(eval(opened, "String(window.opener !== null)"), c.hasOpener);
  }
}

TEST_F(PopupFilterScenario, AWindowAfterThePointerMovedIsRefused) {
  // The page opens its window on the first move after a click.
  server.setPage("/moved", "<html><body style='margin:0;height:2000px'><script>"
                           "var armed = false;"
                           "document.addEventListener('mouseup', function () {"
                           "  armed = true; document.title = 'armed'; });"
                           "document.addEventListener('mousemove', function () {"
                           "  if (!armed) return; armed = false;"
                           "  window.open('/afterMove'); document.title = 'opened'; });"
                           "</script></body></html>");
  TovWebBrowser *v = openForInput(url("/moved"));
  QWidget *input = PageInputWidget(*v);
  ASSERT_TRUE(ClickUntil(input, QPoint(50, 50), [&] { return v->Title() == "armed"; }));
  EXPECT_EQ(InputRouter::Recorded(*v).lastMouse, InputCode::WM_LBUTTONUP);
  MouseTo(input, QPoint(200, 200));
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "opened"; }));
  ASSERT_TRUE(WaitUntil([&] { return options.PopupsBlocked == 1; }));
  EXPECT_EQ(tabCount(), 1);
}

TEST_F(PopupFilterScenario, ABackgroundTabsWindowIsRefusedWhateverItsInput) {
  server.setPage("/plain", kPlain);
  server.setPage("/popup", kPlain);
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active ? "active" : "background");
    options.PopupsBlocked = 0;
    TovWebBrowser *v = open(url("/plain"));
    if (!active)
      open(url("/plain"));
    const int before = tabCount();
    // As if the user had just clicked in it.
    InputRouter::Record(*v, {InputCode::WM_LBUTTONDOWN, InputCode::WM_LBUTTONUP});
    eval(v, "window.open('/popup'); 'done'");
    if (active) {
      ASSERT_TRUE(WaitUntil([&] { return tabCount() == before + 1; }));
      EXPECT_EQ(options.PopupsBlocked, 0);
    } else {
      ASSERT_TRUE(WaitUntil([&] { return options.PopupsBlocked == 1; }));
      EXPECT_EQ(tabCount(), before);
    }
  }
}

TEST_F(PopupFilterScenario, AnUnloadHandlersWindowNeverOpens) {
  // The engine itself allows no window while a page unloads; what matters is
  // that none appears as the tab closes.
  options.PopupFilter_DisPopWhenClose = true;
  server.setPage("/unload",
                 "<html><body><script>"
                 "addEventListener('pagehide', function () { window.open('/fromPagehide'); });"
                 "addEventListener('unload', function () { window.open('/fromUnload'); });"
                 "</script></body></html>");
  server.setPage("/plain", kPlain);
  open(url("/plain"));
  TovWebBrowser *v = open(url("/unload"));
  InputRouter::Record(*v, {InputCode::WM_LBUTTONDOWN, InputCode::WM_LBUTTONUP});
  tabs->ClosePage(tabs->indexOf(v));
  ASSERT_TRUE(WaitUntil([&] { return tabs->pagesBeingTakenDown() == 0; }));
  EXPECT_EQ(tabCount(), 1);
  EXPECT_EQ(server.hits("/fromPagehide") + server.hits("/fromUnload"), 0);
}

TEST_F(PopupFilterScenario, AFreshTabWhoseAddressIsListedIsClosedAndCounted) {
  server.setPage("/plain", kPlain);
  server.setPage("/ads/pop.htm", kPlain);
  const QString listed = url("/ads/pop.htm?id=7");
  struct Case {
    const char *name;
    bool enabled;
    QStringList entries;
    bool typed;     // the user typed the address
    bool shownPage; // the tab has shown a page before
    bool closed;
  };
  const Case cases[] = {
      {"fresh tab", true, {"http://*/pop.htm"}, false, false, true},
      {"filter off", false, {"http://*/pop.htm"}, false, false, false},
      {"entry disabled", true, {"#http://*/pop.htm"}, false, false, false},
      {"typed address", true, {"http://*/pop.htm"}, true, false, false},
      {"tab showed a page", true, {"http://*/pop.htm"}, false, true, false},
  };
  open(url("/plain"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    options.PopupFilter_Enable = c.enabled;
    options.PopupsBlocked = 0;
    popups->list().setEntries(c.entries);
    TovWebBrowser *v = c.shownPage ? open(url("/plain")) : tabs->viewAt(tabs->NewPage(0));
    v->setAddressTyped(c.typed);
    const int before = tabCount();
    tabs->NavigatePage(v, listed);
    if (c.closed) {
      ASSERT_TRUE(WaitUntil([&] { return tabCount() == before - 1; }));
      EXPECT_EQ(tabs->indexOf(v), -1);
      EXPECT_EQ(options.PopupsBlocked, 1);
    } else {
      ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v); }));
      EXPECT_EQ(v->LocationURL(), listed);
      EXPECT_EQ(tabCount(), before);
      EXPECT_EQ(options.PopupsBlocked, 0);
    }
  }
}

TEST_F(PopupFilterScenario, AThousandWindowsInALoopAreAllRefusedWithOneQuestionAtATime) {
  server.setPage("/loop", "<html><body><script>"
                          "for (var i = 0; i < 1000; ++i) window.open('/p' + i);"
                          "</script></body></html>");
  options.ConfirmClosePopWin = true;
  int showing = 0, maxShowing = 0, asked = 0;
  // A question the user takes a while to answer, as a modal box would: the
  // page goes on opening windows meanwhile.
  popups->hooks().confirmBlock = [&](QWidget *, const QString &question, bool &) {
    EXPECT_TRUE(question.contains("This URL is in your popup window filter list"));
    maxShowing = qMax(maxShowing, ++showing);
    ++asked;
    WaitFor(100);
    --showing;
    return true;
  };
  const qsizetype windows = QApplication::topLevelWidgets().size();
  // The page completes only once its loop is over.
  tabs->OpenUrl(url("/loop"), true, false);
  ASSERT_TRUE(WaitUntil([&] { return options.PopupsBlocked == 1000; }, 90000));
  ASSERT_TRUE(WaitUntil([&] { return showing == 0; }));
  EXPECT_EQ(maxShowing, 1);
  EXPECT_LT(asked, 1000);
  EXPECT_EQ(options.PopupsBlocked, 1000);
  EXPECT_EQ(tabCount(), 1);
  // Nothing stays behind from the refused windows: no views, and no
  // windows once the engine has let go of the last one.
  EXPECT_TRUE(WaitUntil([&] { return QApplication::topLevelWidgets().size() == windows; }));
  EXPECT_EQ(window.findChildren<TovWebBrowser *>().size(), 1);
  EXPECT_EQ(server.hits("/p0"), 0);
}
