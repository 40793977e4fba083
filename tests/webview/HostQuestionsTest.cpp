// What pages ask of the host, against real servers on 127.0.0.1: sign-ins,
// certificates that do not verify, permissions and the page's own full
// screen.
#include "TestEnv.h"
#include "TestGateServer.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "webview/TovWebBrowser.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
class HostQuestions : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    view.resize(800, 600);
    view.show();
  }

  bool loaded() const { return view.DocumentComplete() && !view.Busy(); }

  TestEnv env;
  TovWebBrowser view;
};
} // namespace

TEST_F(HostQuestions, SignInNamesSiteAndRealmAndAWrongPasswordIsAskedAgainAtMostThreeTimes) {
  struct Case {
    const char *name;
    QStringList passwords; // one per question; the last repeats
    int asked;
    QString title;
  };
  const Case cases[] = {
      {"right at once", {"secret"}, 1, "Inside"},
      {"right at the second try", {"wrong", "secret"}, 2, "Inside"},
      {"always wrong: cancelled after the cap", {"wrong"}, MaxSignInAttempts, "Refused"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A server of its own each time: the engine keeps what signed in to a
    // site for the rest of the run.
    TestGateServer server;
    server.requireSignIn("Kovra staff", "ann", "secret");
    ASSERT_TRUE(server.start());
    QList<TSignInRequest> asked;
    view.OnSignIn = [&](TovWebBrowser *, TSignInRequest &r) {
      asked << r;
      r.user = "ann";
      r.password = c.passwords.value(asked.size() - 1, c.passwords.last());
      return true;
    };
    view.Navigate(server.url().toString());
    ASSERT_TRUE(WaitUntil([&] { return loaded() && view.Title() == c.title; }))
        << view.Title().toStdString();
    ASSERT_EQ(asked.size(), c.asked);
    for (int i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(asked[i].host, QString("127.0.0.1:%1").arg(server.serverPort()));
      EXPECT_EQ(asked[i].realm, "Kovra staff");
      EXPECT_FALSE(asked[i].proxy);
      EXPECT_EQ(asked[i].attempt, i + 1);
    }
    EXPECT_EQ(server.pageHits(), c.title == "Inside" ? 1 : 0);
  }
}

TEST_F(HostQuestions, SignInWithoutAnAnswerCancelsAndShowsTheServersRefusal) {
  TestGateServer server;
  server.requireSignIn("Kovra staff", "ann", "secret");
  ASSERT_TRUE(server.start());
  int asked = 0;
  view.OnSignIn = [&](TovWebBrowser *, TSignInRequest &) {
    ++asked;
    return false;
  };
  view.Navigate(server.url().toString());
  ASSERT_TRUE(WaitUntil([&] { return loaded() && view.Title() == "Refused"; }));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(server.credentialsTried().isEmpty());
}

TEST_F(HostQuestions, CertificateErrorIsRefusedUnlessTheHostWasAllowedForThisRun) {
  TestGateServer server;
  ASSERT_TRUE(server.useTls(KOVRA_TEST_SOURCE_DIR "/fixtures/selfsigned-cert.pem",
                            KOVRA_TEST_SOURCE_DIR "/fixtures/selfsigned-key.pem"));
  ASSERT_TRUE(server.start());
  QSignalSpy refused(&view, &TovWebBrowser::certificateRefused);
  const QString address = server.url("/page").toString();

  // A part of a page from the untrusted site is left out quietly: the page
  // itself loads, and there is nothing to offer about it.
  TestHttpServer plain;
  ASSERT_TRUE(plain.start());
  plain.setPage("/with-image", "<html><head><title>Plain</title></head><body><img src='" +
                                   address.toUtf8() +
                                   "' onerror='document.title=\"no image\"'>"
                                   "</body></html>");
  view.Navigate(plain.url("/with-image").toString());
  ASSERT_TRUE(WaitUntil([&] { return loaded() && view.Title() == "no image"; }));
  EXPECT_TRUE(refused.isEmpty());
  EXPECT_EQ(server.pageHits(), 0);

  view.Navigate(address);
  ASSERT_TRUE(WaitUntil([&] { return !refused.isEmpty() && loaded(); }));
  const auto problem = refused.first()[0].value<TCertificateProblem>();
  EXPECT_EQ(problem.url, address);
  EXPECT_EQ(problem.host, "127.0.0.1");
  EXPECT_FALSE(problem.error.isEmpty());
  EXPECT_TRUE(problem.overridable);
  EXPECT_EQ(server.pageHits(), 0); // not a byte of the request was sent
  EXPECT_NE(view.SecureLockState(), 6);

  // Asked again, refused again: refusing is not remembered as an answer.
  view.Navigate(address);
  ASSERT_TRUE(WaitUntil([&] { return refused.size() == 2 && loaded(); }));
  EXPECT_EQ(server.pageHits(), 0);

  EXPECT_FALSE(CertificateErrorsAllowed("127.0.0.1"));
  AllowCertificateErrors("127.0.0.1");
  view.Navigate(address);
  ASSERT_TRUE(WaitUntil([&] { return loaded() && view.Title() == "Inside"; }));
  EXPECT_EQ(server.pageHits(), 1);
  // Let through, never trusted: the lock shows "Unknown", not a valid one.
  EXPECT_EQ(view.SecureLockState(), 2);
  EXPECT_EQ(refused.size(), 2);
}

TEST_F(HostQuestions, PermissionRequestWaitsForTheAnswer) {
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/ask", "<html><head><title>asking</title></head><body><script>"
                         "Notification.requestPermission().then(p => document.title = p);"
                         "</script></body></html>");
  QSignalSpy asked(&view, &TovWebBrowser::permissionRequested);
  view.Navigate(server.url("/ask").toString());
  ASSERT_TRUE(WaitUntil([&] { return !asked.isEmpty(); }));
  const QString origin = asked.first()[0].toString();
  EXPECT_EQ(origin, QString("http://127.0.0.1:%1").arg(server.serverPort()));
  EXPECT_EQ(asked.first()[1].value<TPermission>(), TPermission::Notifications);
  EXPECT_NE(view.Title(), "denied"); // the page waits for the answer

  view.AnswerPermission(origin, TPermission::Notifications, false);
  ASSERT_TRUE(WaitUntil([&] { return view.Title() == "denied"; }));
}

TEST_F(HostQuestions, PageFullScreenTakesTheViewAloneAndGivesItBack) {
  view.hide();
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/video",
                 "<html><head><title>video</title></head><body style='margin:0'>"
                 "<div id='v' style='width:100%;height:100%;position:fixed;background:#000'"
                 " onclick='this.requestFullscreen()'></div></body></html>");
  QMainWindow window; // the browser's window, not full screen
  auto *tab = new TovWebBrowser;
  window.setCentralWidget(tab);
  window.resize(800, 600);
  window.show();
  QSignalSpy changed(tab, &TovWebBrowser::pageFullScreenChanged);
  ASSERT_TRUE(LoadAndWait(*tab, server.url("/video").toString()));
  // The engine's own widget, which the page's full screen moves out.
  QWidget *engine = nullptr;
  for (QWidget *w : tab->findChildren<QWidget *>())
    if (w->inherits("QWebEngineView"))
      engine = w;
  ASSERT_NE(engine, nullptr);

  ASSERT_TRUE(
      ClickUntil(PageInputWidget(*tab), QPoint(100, 100), [&] { return tab->PageFullScreen(); }));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_TRUE(changed.first()[0].toBool());
  EXPECT_NE(engine->window(), &window);
  EXPECT_TRUE(engine->window()->isFullScreen());
  EXPECT_FALSE(window.isFullScreen());

  // The page leaves by itself (a video's own button, Escape in the page).
  tab->ExecScript("document.exitFullscreen()");
  ASSERT_TRUE(WaitUntil([&] { return !tab->PageFullScreen(); }));
  EXPECT_EQ(engine->window(), &window);
  EXPECT_EQ(engine->parentWidget(), tab);
  EXPECT_FALSE(window.isFullScreen());

  // A window already full screen (F11) stays so when the page leaves.
  window.showFullScreen();
  ASSERT_TRUE(
      ClickUntil(PageInputWidget(*tab), QPoint(100, 100), [&] { return tab->PageFullScreen(); }));
  tab->ExitPageFullScreen();
  ASSERT_TRUE(WaitUntil([&] { return !tab->PageFullScreen(); }));
  EXPECT_TRUE(window.isFullScreen());
}
