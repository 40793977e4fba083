// What page scripts can reach through the page-event handlers: the external
// object, script errors, message boxes; and what the browser imposes on them:
// zones, the privacy flag, working offline.
#include "ModalDriver.h"
#include "PageEventsFixture.h"
#include "webview/OfflineMode.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using PageScripts = PageEventsFixture;

// The hook records who owns the dialog and "url | title" for each call, and it calls the page
// again while it is still running. The first call gives no title, so the URL is expected in the
// title's place, and the owner is expected to be the fixture's window.
TEST_F(PageScripts, AddFavoriteOpensOneDialogAtATime) {
  server.setPage("/fav", "<html><head><title>Fav</title></head></html>");
  QStringList calls;
  QWidget *owner = nullptr;
  TovWebBrowser *v = nullptr;
  addFavorite = [&](QWidget *w, const QString &url, const QString &title) {
    owner = w;
    calls << url + " | " + title;
    // While "the dialog" is open the page calls again; that call is dropped.
    if (calls.size() == 1) {
      eval(v, "external.AddFavorite('http://again.test/')");
      WaitFor(200);
    }
  };
  v = open(url("/fav"));
  eval(v, "external.AddFavorite('http://fav.test/')");
  ASSERT_TRUE(WaitUntil([&] { return !calls.isEmpty(); }));
  // This extra wait gives a late second call time to arrive, so the exact match below would catch
  // it.
  WaitFor(200);
  EXPECT_EQ(calls, QStringList{"http://fav.test/ | http://fav.test/"});
  EXPECT_EQ(owner, &window);

  // Once the first hook has returned, a new call is accepted again, and the title the page gives
  // is used as it is.
  eval(v, "external.AddFavorite('http://fav.test/2', 'Second')");
  ASSERT_TRUE(WaitUntil([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls.last(), "http://fav.test/2 | Second");
}

// The widget returned by showScriptError is what the handlers treat as the open box. The test owns
// it through box, and resetting box is how the test closes it.
TEST_F(PageScripts, ScriptErrorsShowOnlyWhenAskedAndNeverPileUp) {
  server.setPage("/err", "<html><head><title>Err</title></head></html>");
  bool noScriptMsg = true;
  QList<ScriptErrorInfo> shown;
  std::unique_ptr<QWidget> box;
  handlers->hooks().noScriptMsg = [&] { return noScriptMsg; };
  handlers->hooks().showScriptError = [&](QWidget *, const ScriptErrorInfo &e) {
    shown << e;
    box = std::make_unique<QWidget>();
    return box.get();
  };
  TovWebBrowser *v = open(url("/err"));
  QSignalSpy errors(v, &TovWebBrowser::scriptError);
  // Each error comes from its own timeout, so each one is reported separately. The wait on the spy
  // makes sure every error has arrived before shown is checked.
  const auto fail = [&](int times) {
    const int before = errors.count();
    eval(v, QString("for (var i = 0; i < %1; ++i) setTimeout(function () { noSuchFunction(); });")
                .arg(times));
    ASSERT_TRUE(WaitUntil([&] { return errors.count() == before + times; }));
  };

  // noScriptMsg starts true, so no box is shown.
  fail(1);
  EXPECT_TRUE(shown.isEmpty()); // suppressed: the default

  noScriptMsg = false;
  // One box for three errors: the second and third arrive while the first box still lives.
  fail(3);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].page, url("/err"));
  EXPECT_TRUE(shown[0].message.contains("noSuchFunction")) << shown[0].message.toStdString();
  EXPECT_EQ(shown[0].line, 1);

  // Destroying the widget frees the slot, so the next error shows a second box.
  box.reset(); // the user closed it
  fail(1);
  EXPECT_EQ(shown.size(), 2);

  // console.error() is the page talking to its developer, not an error.
  box.reset();
  eval(v, "console.error('just logging')");
  // A fixed wait, because nothing observable happens when nothing is shown.
  WaitFor(200);
  EXPECT_EQ(shown.size(), 2);
}

// The alert fires 50 ms after the background tab loads. WhenModal records the active tab, the
// caption and the text at the moment the box appears, then accepts it so the test can go on.
TEST_F(PageScripts, APageAskingTheUserComesToTheFrontFirst) {
  server.setPage("/front", "<html><head><title>Front</title></head></html>");
  server.setPage("/ask", "<html><head><title>Ask</title></head><body><script>"
                         "setTimeout(function () { alert('Look at me'); }, 50);"
                         "</script></body></html>");
  open(url("/front"));
  // -1 cannot equal a real index, so a box that never appeared fails the check.
  int activeWhenAsked = -1;
  QString asked, caption, captionWhenAsked;
  QObject::connect(tabs.get(), &TabManager::captionChanged, [&](auto &c) { caption = c; });
  TovWebBrowser *asker = nullptr;
  WhenModal<QMessageBox>([&](QMessageBox *box) {
    activeWhenAsked = pgc->currentIndex();
    captionWhenAsked = caption;
    asked = box->text();
    box->accept();
  });
  asker = tabs->OpenUrl(url("/ask"), false, false);
  // Opening the tab did not activate it; only the alert does.
  EXPECT_EQ(pgc->currentIndex(), 0);
  ASSERT_TRUE(WaitUntil([&] { return !asked.isEmpty(); }));
  EXPECT_EQ(asked, "Look at me");
  // Activated, and the window already follows it when the question shows.
  EXPECT_EQ(activeWhenAsked, tabs->indexOf(asker));
  // The window caption already names the asking page while the box is open.
  EXPECT_EQ(captionWhenAsked, "Kovra Browser - [Ask]");
  EXPECT_EQ(tabs->CurrentView(), asker);
}

// The system ini's ZoneMap entry for the host localhost puts this test's restricted address in the
// Restricted zone.
TEST_F(PageScripts, RestrictedSitesRunNoScripts) {
  TestEnv::writeFile(SystemIniPath(), "[ZoneMap]\nlocalhost=4\n");
  server.setPage("/z", "<html><head><title>static</title></head><body><script>"
                       "document.title = 'scripted';</script></body></html>");
  // Same server and path as url("/z"), but reached through the host name listed in the ZoneMap, so
  // only this address is restricted.
  const QString restricted = QString("http://localhost:%1/z").arg(server.serverPort());

  TovWebBrowser *v = open(restricted);
  ASSERT_TRUE(WaitUntil([&] { return bar->zone() == TovSecurity::Restricted; }));
  // The title is unchanged, so the inline script never ran.
  EXPECT_EQ(v->Title(), "static");
  EXPECT_TRUE(v->ZoneRestricted());
  EXPECT_EQ(bar->panelText(TovStatusBar::PanelZone), "Restricted sites");

  // Leaving the zone gives the page its scripts back, in the same tab.
  tabs->NavigatePage(v, url("/z"));
  // url("/z") does not use the listed host, so the same page now runs its script and shows the
  // Intranet zone.
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "scripted"; }));
  EXPECT_FALSE(v->ZoneRestricted());
  EXPECT_EQ(bar->zone(), TovSecurity::Intranet);
}

TEST_F(PageScripts, AThirdPartyCookieMarksThePagePrivacyImpacted) {
  // 127.0.0.1 and localhost are different sites to the engine.
  const QString other = QString("http://localhost:%1").arg(server.serverPort());
  TestHttpServer::Response cookie;
  cookie.body = "<html><body>tracker</body></html>";
  cookie.extraHeaders = "Set-Cookie: track=1; Path=/\r\n";
  // /tracker and /own send the same cookie, so the only difference between the two pages is the
  // site of the frame.
  server.setResponse("/tracker", cookie);
  server.setResponse("/own", cookie);
  server.setPage("/with-tracker", ("<html><head><title>T</title></head><body><iframe src='" +
                                   other + "/tracker'></iframe></body></html>")
                                      .toUtf8());
  server.setPage("/plain", "<html><head><title>Plain</title></head><body>"
                           "<iframe src='/own'></iframe></body></html>");

  // The engine names the first party by its site only, so the unmarked page
  // lives on the other site.
  TovWebBrowser *plain = open(other + "/plain");
  TovWebBrowser *tracked = open(url("/with-tracker"));
  ASSERT_TRUE(WaitUntil([&] { return pageOf(tracked)->PrivacyImpacted; }));
  EXPECT_TRUE(bar->privacyImpacted());
  EXPECT_FALSE(pageOf(plain)->PrivacyImpacted);

  // The next page of the tab starts unmarked.
  tabs->NavigatePage(tracked, url("/plain"));
  ASSERT_TRUE(WaitUntil([&] { return !pageOf(tracked)->PrivacyImpacted; }));
  // The page flag and the status bar clear separately, so each one is waited for.
  ASSERT_TRUE(WaitUntil([&] { return !bar->privacyImpacted(); }));
}

TEST_F(PageScripts, WorkingOfflineRefusesTheNetworkUntilSwitchedBack) {
  server.setPage("/net", "<html><head><title>Net</title></head></html>");
  TovWebBrowser *v = open("about:blank");
  // panelRect is in the bar's coordinates: childAt finds the widget under the panel's centre, and
  // mapFrom turns that point into the widget's own coordinates for the click.
  const QPoint offlinePanel = bar->panelRect(TovStatusBar::PanelOffline).center();
  QWidget *panels = bar->childAt(offlinePanel);
  ASSERT_NE(panels, nullptr);
  QTest::mouseDClick(panels, Qt::LeftButton, {}, panels->mapFrom(bar, offlinePanel));
  // ASSERT: if the toggle failed, nothing after this line tests offline mode.
  ASSERT_TRUE(OfflineMode::isOffline());
  EXPECT_TRUE(bar->offline());

  // A page from elsewhere is refused; one served by this computer is not.
  const QString remote = server.remoteUrl("/net").toString();
  tabs->NavigatePage(v, remote);
  // A zero hit count shows that the refusal happened before any request reached the server.
  ASSERT_TRUE(WaitUntil([&] { return v->LocationURL().startsWith("kovra:offline"); }));
  EXPECT_EQ(server.hits("/net"), 0);
  tabs->NavigatePage(v, url("/net"));
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "Net"; }));
  EXPECT_EQ(server.hits("/net"), 1);

  // The same double-click switches offline mode off again.
  QTest::mouseDClick(panels, Qt::LeftButton, {}, panels->mapFrom(bar, offlinePanel));
  EXPECT_FALSE(OfflineMode::isOffline());
  EXPECT_FALSE(bar->offline());
  tabs->NavigatePage(v, remote);
  // The second hit proves the request went out, and the next wait makes sure the page finished
  // loading at that address.
  ASSERT_TRUE(WaitUntil([&] { return server.hits("/net") == 2; }));
  ASSERT_TRUE(
      WaitUntil([&] { return TabManager::IsPageComplete(v) && v->LocationURL() == remote; }));
  EXPECT_EQ(v->Title(), "Net");
}
