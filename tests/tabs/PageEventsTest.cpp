// Page events against real pages: titles, the status bar panels, blank pages,
// failed and crashed pages, pages that close themselves.
#include "PageEventsFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <csignal>
#include <sys/types.h>

using PageEvents = PageEventsFixture;

TEST_F(PageEvents, TitleKeepsItsAmpersandOnTheTabAndCaptionsTheWindow) {
  // The entity &amp; reaches the view's title as a single &.
  server.setPage("/amp", "<html><head><title>Tom &amp; Jerry</title></head></html>");
  // The spies exist before the page opens, so the signals from its first load are recorded.
  QSignalSpy captions(tabs.get(), &TabManager::captionChanged);
  QSignalSpy addresses(handlers.get(), &PageEventHandlers::addressShown);
  TovWebBrowser *v = open(url("/amp"));
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "Tom & Jerry"; }));
  // The tab label doubles the &, because a single & in a Qt tab label marks a mnemonic and would
  // not be shown; the window caption keeps the single &.
  EXPECT_EQ(pgc->tabText(0), "Tom && Jerry");
  EXPECT_EQ(captions.last().at(0).toString(), "Kovra Browser - [Tom & Jerry]");
  ASSERT_FALSE(addresses.isEmpty());
  EXPECT_EQ(addresses.last().at(0).toString(), url("/amp"));
}

TEST_F(PageEvents, WithoutTextEffectsScriptMessagesLeaveTheStatusTextAlone) {
  server.setPage("/p", "<html><head><title>P</title></head></html>");
  bool noEffect = true;
  // The hook reads noEffect through the reference, so changing it later changes the outcome
  // without setting the hook again.
  handlers->hooks().disableStatusBarTextEffect = [&] { return noEffect; };
  TovWebBrowser *v = open(url("/p"));
  // Emitting the view's signal directly stands for status text reported by the engine.
  emit v->statusTextChanged("http://a.test/link.html");
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelText), "http://a.test/link.html");
  emit v->statusTextChanged("Welcome! Welcome! Welcome!");
  // With the effect off, a message that is not an address leaves the previous text in place.
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelText), "http://a.test/link.html");
  noEffect = false;
  emit v->statusTextChanged("Welcome! Welcome! Welcome!");
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelText), "Welcome! Welcome! Welcome!");
}

TEST_F(PageEvents, StatusPanelsFollowTheActivePage) {
  server.setPage("/a", "<html><head><title>A</title></head></html>");
  server.setPage("/b", "<html><head><title>B</title></head></html>");
  TovWebBrowser *a = open(url("/a"));
  // Opened without activation, so tab 0, page a, stays active and the bar follows it.
  open(url("/b"), false);
  ASSERT_TRUE(
      WaitUntil([&] { return bar->panelText(TovStatusBar::PanelTabCount) == "Tab Counts:2"; }));
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelProgress), "100%");
  EXPECT_EQ(bar->zone(), TovSecurity::Intranet);
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelZone), "Local intranet");
  EXPECT_EQ(bar->secureLockIcon(), 0); // a plain http page
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelSecurity), "");

  // The engine reports a secure page: its record keeps the state, the bar
  // shows it while the page is active and empties for the next page.
  emit a->secureLockIconChanged(6);
  EXPECT_EQ(pageOf(a)->SecureLockIcon, 6);
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelSecurity), "128 Bit");
  pgc->setCurrentIndex(1);
  // Tab 1 never reported a lock, so switching to it clears the panel.
  ASSERT_TRUE(WaitUntil([&] { return bar->secureLockIcon() == 0; }));
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelSecurity), "");
  pgc->setCurrentIndex(0);
  ASSERT_TRUE(WaitUntil([&] { return bar->panelText(TovStatusBar::PanelSecurity) == "128 Bit"; }));
}

TEST_F(PageEvents, StatusBarLayoutAndTabButtons) {
  server.setPage("/a", "<html><head><title>A</title></head></html>");
  for (int i = 0; i < 3; ++i)
    open(url("/a"), i == 0);
  // The text panel takes what is left of the 1000-pixel window, 580 pixels; waiting for that width
  // means the layout is settled.
  ASSERT_TRUE(WaitUntil([&] { return bar->panelWidth(TovStatusBar::PanelText) == 1000 - 420; }));
  const int widths[] = {580, 40, 90, 22, 22, 67, 120, 30};
  // Walks the panels from left to right: the first and last pixel of each map to its index, and
  // one pixel past the last panel maps to -1.
  int left = bar->panelRect(0).left();
  for (int i = 0; i < TovStatusBar::PanelCount; ++i) {
    EXPECT_EQ(bar->panelWidth(i), widths[i]) << i;
    EXPECT_EQ(bar->panelAt(left), i);
    EXPECT_EQ(bar->panelAt(left + widths[i] - 1), i);
    left += widths[i];
  }
  EXPECT_EQ(bar->panelAt(left), -1);

  auto *last = bar->findChild<QToolButton *>("sbLastTab");
  auto *first = bar->findChild<QToolButton *>("sbFirstTab");
  ASSERT_TRUE(last && first);
  // The tab buttons are square.
  EXPECT_EQ(first->width(), first->height());
  EXPECT_EQ(pgc->currentIndex(), 0);
  // Last goes to the rightmost of the three tabs, index 2; First goes back to 0.
  QTest::mouseClick(last, Qt::LeftButton);
  EXPECT_EQ(pgc->currentIndex(), 2);
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_EQ(pgc->currentIndex(), 0);
}

TEST_F(PageEvents, BlankTabShowsTheBlankPagePanel) {
  // A count beyond 32 bits, to check that the panel prints it whole.
  options.PopupsBlocked = 5000000042LL;
  QSignalSpy focus(handlers.get(), &PageEventHandlers::addressBoxFocusRequested);
  TovWebBrowser *v = open("about:blank");
  // Waits for the count itself, because the panel is written into the page after it loads.
  ASSERT_TRUE(WaitUntil([&] { return eval(v, "document.body.innerText").contains("5000000042"); }));
  const QString text = eval(v, "document.body.innerText");
  EXPECT_TRUE(text.contains("Kovra Browser")) << text.toStdString();
  EXPECT_TRUE(text.contains("Popups Blocked:")) << text.toStdString();
  EXPECT_EQ(pgc->tabText(0), "about:blank");
  // A blank tab asks for focus on the address box.
  EXPECT_FALSE(focus.isEmpty());
  // Still a blank page: the next address may use the tab.
  EXPECT_TRUE(TabManager::IsBlankPage(v));
}

TEST_F(PageEvents, FailedNavigationAndLostPageProcessMakeThePageUnavailable) {
  server.setPage("/ok", "<html><head><title>OK</title></head></html>");
  TovWebBrowser *v = open(url("/ok"));
  EXPECT_FALSE(PageEventHandlers::IsPageUnavailable(pageOf(v)));

  // Nothing listens on port 1 of this machine.
  tabs->NavigatePage(v, "http://127.0.0.1:1/");
  // A refused connection marks the page unavailable until another navigation succeeds.
  ASSERT_TRUE(WaitUntil([&] { return v->NavigationFailed(); }));
  EXPECT_TRUE(PageEventHandlers::IsPageUnavailable(pageOf(v)));

  // The next navigation starts afresh.
  tabs->NavigatePage(v, url("/ok"));
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v) && v->Title() == "OK"; }));
  EXPECT_FALSE(v->NavigationFailed());

  // The spy exists before the kill, so the crash signal cannot be missed.
  QSignalSpy crashed(handlers.get(), &PageEventHandlers::pageCrashed);
  const qint64 pid = v->RenderProcessPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
  ASSERT_TRUE(WaitUntil([&] { return !crashed.isEmpty(); }));
  EXPECT_TRUE(PageEventHandlers::IsPageUnavailable(pageOf(v)));
  // The crash message also goes to the status bar's text panel.
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelText),
            "The page stopped working. Refresh to load it again.");
  EXPECT_EQ(tabs->PageList().size(), 1); // the tab stays for a refresh
}

TEST_F(PageEvents, PageClosingItselfClosesItsTabButAFrameCannot) {
  server.setPage("/stay", "<html><head><title>Stay</title></head></html>");
  server.setPage("/framed", "<html><head><title>Framed</title></head><body>"
                            "<iframe src='/closer' onload='document.title=\"loaded\"'></iframe>"
                            "</body></html>");
  server.setPage("/closer", "<html><body><script>window.close();</script></body></html>");
  server.setPage("/self", "<html><head><title>Self</title></head></html>");
  open(url("/stay"));
  TovWebBrowser *framed = open(url("/framed"), false);
  // The frame's script has run by the time its onload sets the parent's title.
  ASSERT_TRUE(WaitUntil([&] { return framed->Title() == "loaded"; }));
  // After a round trip to the page, the framed tab is still at index 1: window.close() inside a
  // frame does not close the tab.
  ASSERT_TRUE(PageRoundTrip(*framed));
  EXPECT_EQ(tabs->indexOf(framed), 1);

  // A tab whose page has only ever shown this one document may be closed by
  // it: the engine lets scripts close such windows, and windows they opened.
  TovWebBrowser *self = open(url("/self"), false);
  // The tab count drops from 3 to 2, and Stay remains at index 0.
  eval(self, "window.close()");
  ASSERT_TRUE(WaitUntil([&] { return tabs->PageList().size() == 2; }));
  EXPECT_EQ(tabs->indexOf(self), -1);
  EXPECT_EQ(pgc->tabText(0), "Stay");

  // Asked to close from outside, a view closes its tab rather than itself.
  framed->close();
  // The tab is still there right after close() returns; it goes only once the event loop runs.
  EXPECT_EQ(tabs->indexOf(framed), 1); // after the asking event, not inside it
  ASSERT_TRUE(WaitUntil([&] { return tabs->PageList().size() == 1; }));
  EXPECT_EQ(tabs->indexOf(framed), -1);
}
