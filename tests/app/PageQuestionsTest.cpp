// What pages ask of the user, in the real window: the sign-in dialog, the
// strip that explains a refused certificate, and permission questions.
#include "app/PageQuestions.h"
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestGateServer.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "WindowFixture.h"
#include "app/SignInDialog.h"
#include "app/TFrmMain.h"
#include "chrome/NoticeBar.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Tests that reach the sign-in, certificate and permission paths through a real page load; each
// test starts its own server.
class PageQuestionsTest : public WindowFixture {
protected:
  void SetUp() override { ASSERT_TRUE(WindowHarness::open()); }

  static QString title(TovWebBrowser *v) { return v->Title(); }
  // Opens the address in a new tab and returns its view without waiting; each test waits for its
  // own sign.
  TovWebBrowser *open(const QUrl &url) {
    return window->tabs().OpenUrl(url.toString(), true, true);
  }
  // Looks the strip up by object name among the view's children; null means it is not there, so
  // the call works both in waits and in checks that it is gone.
  static NoticeBar *notice(TovWebBrowser *v, const char *name) {
    return v->findChild<NoticeBar *>(QString::fromLatin1(name));
  }
};
} // namespace

TEST_F(PageQuestionsTest, UnauthorizedPageIsAnsweredThroughTheSignInDialog) {
  TestGateServer server;
  // The realm contains markup and the password contains '=' and ':'. The expectations below check
  // that the realm is shown as plain text and that the password is sent unchanged.
  server.requireSignIn("Kovra <b>staff</b>", "ann", "p=ss:word");
  ASSERT_TRUE(server.start());
  QString caption, realm;
  WhenModal<SignInDialog>([&](SignInDialog *d) {
    caption = d->windowTitle();
    realm = d->findChild<QLabel *>("lblRealm")->text();
    EXPECT_EQ(d->edtPassword->echoMode(), QLineEdit::Password);
    d->edtUser->setText("ann");
    d->edtPassword->setText("p=ss:word");
    d->findChild<QPushButton *>("btnOk")->click();
  });
  TovWebBrowser *v = open(server.url());
  ASSERT_TRUE(WaitUntil([&] { return title(v) == "Inside"; }));
  EXPECT_EQ(caption, QString("Sign in to 127.0.0.1:%1").arg(server.serverPort()));
  EXPECT_EQ(realm, "The site says: \"Kovra <b>staff</b>\"");
  // Exactly one attempt, with user and password joined by the first colon: "ann:p=ss:word".
  EXPECT_EQ(server.credentialsTried(), QList<QByteArray>{"ann:p=ss:word"});
  // Nothing of it was written anywhere in the profile.
  for (const char *file : {"Browser.ini", "System.ini"})
    EXPECT_FALSE(TestEnv::readFile(env.home() + file).contains("p=ss:word")) << file;
}

TEST_F(PageQuestionsTest, CancelledSignInShowsTheServersRefusal) {
  TestGateServer server;
  server.requireSignIn("Kovra staff", "ann", "secret");
  ASSERT_TRUE(server.start());
  // Cancel sends no credentials, so the page shown is the server's refusal and the protected page
  // is never served.
  WhenModal<SignInDialog>(
      [](SignInDialog *d) { d->findChild<QPushButton *>("btnCancel")->click(); });
  TovWebBrowser *v = open(server.url());
  ASSERT_TRUE(WaitUntil([&] { return title(v) == "Refused"; }));
  EXPECT_EQ(server.pageHits(), 0);
}

TEST_F(PageQuestionsTest, RememberedSignInIsGivenOnceAndAskedAgainWhenRefused) {
  // The sign-in callback is called directly; the hook below replaces the dialog, so every question
  // is counted and answered in code.
  TovWebBrowser *v = window->tabs().CurrentView();
  ASSERT_TRUE(v && v->OnSignIn);
  QList<TSignInRequest> asked;
  // Each question is recorded, and only the first answer asks to be remembered.
  window->pageQuestions().hooks().askSignIn = [&](QWidget *, TSignInRequest &r) {
    asked << r;
    r.user = "ann";
    r.password = "secret";
    r.remember = asked.size() == 1;
    return true;
  };
  // Returns "user:password" when answered, or an empty string when not. For example, the first
  // call for site:81 and staff is asked (count 1) and remembered, so the second identical call is
  // answered with no question.
  const auto request = [&](const QString &host, const QString &realm, int attempt) {
    TSignInRequest r;
    r.host = host;
    r.realm = realm;
    r.attempt = attempt;
    const bool answered = v->OnSignIn(v, r);
    return answered ? r.user + ":" + r.password : QString();
  };
  EXPECT_EQ(request("site:81", "staff", 1), "ann:secret");
  EXPECT_EQ(asked.size(), 1);
  // Remembered: the next load of the same site and realm is not asked.
  EXPECT_EQ(request("site:81", "staff", 1), "ann:secret");
  EXPECT_EQ(asked.size(), 1);
  // Another realm or site is asked.
  EXPECT_EQ(request("site:81", "admins", 1), "ann:secret");
  EXPECT_EQ(request("other:81", "staff", 1), "ann:secret");
  EXPECT_EQ(asked.size(), 3);
  // Refused by the server: asked again with the user filled in, and what was
  // remembered is forgotten (this answer did not ask to be kept).
  EXPECT_EQ(request("site:81", "staff", 2), "ann:secret");
  ASSERT_EQ(asked.size(), 4);
  EXPECT_EQ(asked.last().user, "ann");
  EXPECT_EQ(request("site:81", "staff", 1), "ann:secret");
  EXPECT_EQ(asked.size(), 5);
}

TEST_F(PageQuestionsTest, RefusedCertificateIsExplainedAndMayBeOpenedForThisRun) {
  TestGateServer server;
  // A self-signed certificate from the test fixtures, which the engine refuses.
  ASSERT_TRUE(server.useTls(KOVRA_TEST_SOURCE_DIR "/../webview/fixtures/selfsigned-cert.pem",
                            KOVRA_TEST_SOURCE_DIR "/../webview/fixtures/selfsigned-key.pem"));
  ASSERT_TRUE(server.start());
  TovWebBrowser *v = open(server.url("/page"));
  // The strip and the end of the load are awaited together, so the checks below see the finished,
  // failed navigation.
  ASSERT_TRUE(
      WaitUntil([&] { return notice(v, "CertificateNotice") && TabManager::IsPageComplete(v); }));
  NoticeBar *bar = notice(v, "CertificateNotice");
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(bar->text().contains(server.url("/page").toString())) << bar->text().toStdString();
  EXPECT_TRUE(bar->text().contains("127.0.0.1"));
  EXPECT_TRUE(bar->text().contains("not trusted"));
  // No request reached the page before the user chose to proceed.
  EXPECT_EQ(server.pageHits(), 0);
  EXPECT_TRUE(v->NavigationFailed());

  // Proceeding applies only for this run; the page is then fetched once, the strip goes away and
  // the lock state changes.
  bar->findChild<QPushButton *>("btnCertProceed")->click();
  ASSERT_TRUE(WaitUntil([&] { return title(v) == "Inside"; }));
  EXPECT_EQ(server.pageHits(), 1);
  ASSERT_TRUE(WaitUntil([&] { return window->tabs().CurrentPage()->SecureLockIcon == 2; }));
  EXPECT_FALSE(notice(v, "CertificateNotice"));
}

TEST_F(PageQuestionsTest, PermissionIsAskedPerSiteRememberedInSystemIniAndDeniedWhenDismissed) {
  const QByteArray page = "<html><head><title>asking</title></head><body><script>"
                          "Notification.requestPermission().then(p => document.title = p);"
                          "</script></body></html>";
  // Three sites: each origin is asked on its own.
  TestHttpServer deny, dismiss, known;
  // Each server listens on its own port, so each is a distinct origin and is asked separately.
  for (TestHttpServer *s : {&deny, &dismiss, &known}) {
    ASSERT_TRUE(s->start());
    s->setPage("/ask", page);
  }
  // The deny site's origin appears in both the strip text and the key of the stored answer.
  const QString origin = QString("http://127.0.0.1:%1").arg(deny.serverPort());

  TovWebBrowser *v = open(deny.url("/ask"));
  ASSERT_TRUE(WaitUntil([&] { return notice(v, "PermissionNotice"); }));
  NoticeBar *bar = notice(v, "PermissionNotice");
  EXPECT_EQ(bar->text(), origin + " wants to show notifications.");
  // Unanswered, the page goes on waiting.
  EXPECT_NE(title(v), "denied");
  EXPECT_NE(title(v), "granted");
  // Remember is ticked before Deny, so the answer is written as "<origin> notifications" = "deny"
  // in System.ini.
  bar->findChild<QCheckBox *>("chkRemember")->setChecked(true);
  bar->findChild<QPushButton *>("btnDeny")->click();
  ASSERT_TRUE(WaitUntil([&] { return title(v) == "denied"; }));
  EXPECT_EQ(IniFile(SystemIniPath()).readString("Permissions", origin + " notifications", ""),
            "deny");

  // Closing the strip is a no, and nothing is remembered.
  TovWebBrowser *w = open(dismiss.url("/ask"));
  ASSERT_TRUE(WaitUntil([&] { return notice(w, "PermissionNotice"); }));
  // Closing with the strip's own button resolves the request as "denied" but stores nothing, so
  // only the first site's key exists.
  notice(w, "PermissionNotice")->closeButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return title(w) == "denied"; }));
  EXPECT_EQ(IniFile(SystemIniPath()).keys("Permissions").size(), 1);

  // A remembered answer is given without a question.
  IniFile ini(SystemIniPath());
  ini.writeString("Permissions",
                  QString("http://127.0.0.1:%1 notifications").arg(known.serverPort()), "allow");
  ASSERT_TRUE(ini.save());
  TovWebBrowser *x = open(known.url("/ask"));
  // The stored "allow" grants at once, and no strip appears.
  ASSERT_TRUE(WaitUntil([&] { return title(x) == "granted"; }));
  EXPECT_FALSE(notice(x, "PermissionNotice"));
}
