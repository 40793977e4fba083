// The program's token in the user agent: where it goes, and what a real page
// sees.
#include "webview/UserAgentToken.h"
#include "KovraVersion.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "webview/TovWebBrowser.h"

#include <gtest/gtest.h>

using namespace UserAgentToken;

namespace {
// Inserted into and removed from user agents by every check below.
const QString kToken = KOVRA_PRODUCT;
}

TEST(UserAgentToken, JoinsThePlatformCommentOnceAndLeavesAgain) {
  const struct {
    const char *before, *with;
  } cases[] = {
      {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/102.0",
       "Mozilla/5.0 (X11; Linux x86_64; Kovra Browser 1.0.5) AppleWebKit/537.36 (KHTML, like "
       "Gecko) Chrome/102.0"},
      {"Mozilla/5.0 AppleWebKit/537.36", "Mozilla/5.0 (Kovra Browser 1.0.5) AppleWebKit/537.36"},
      {"Agent/1.0", "Agent/1.0 (Kovra Browser 1.0.5)"},
      {"Agent/1.0 (unclosed", "Agent/1.0 (Kovra Browser 1.0.5) (unclosed"},
      {"", " (Kovra Browser 1.0.5)"},
  };
  // Each case is checked four ways: adding gives the expected text, adding again changes nothing,
  // removing gives back the original, and removing from the original is a no-op. The token joins
  // an existing closed comment after "; ", otherwise it goes after the first product, and an
  // unclosed "(" is not treated as a comment.
  for (const auto &c : cases) {
    const QString with = WithToken(c.before, kToken);
    EXPECT_EQ(with, c.with);
    EXPECT_EQ(WithToken(with, kToken), with); // never twice
    EXPECT_EQ(WithoutToken(with, kToken), c.before);
    EXPECT_EQ(WithoutToken(c.before, kToken), c.before); // nothing to take out
  }
}

TEST(UserAgentToken, APageSeesTheTokenUntilItIsRemoved) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/ua", "<html><head><script>document.title = navigator.userAgent;</script>"
                        "</head></html>");
  // Each call builds a new view, loads the page and returns the agent string the page put in its
  // title.
  const auto seen = [&] {
    TovWebBrowser view;
    QString title;
    QObject::connect(&view, &TovWebBrowser::titleChanged, [&](const QString &t) { title = t; });
    view.Navigate(server.url("/ua").toString());
    EXPECT_TRUE(WaitUntil([&] { return title.startsWith("Mozilla/"); }));
    return title;
  };
  // Added twice on purpose: the page must still see the token only once.
  AddUserAgentToken(kToken);
  AddUserAgentToken(kToken);
  const QString with = seen();
  EXPECT_TRUE(with.contains("; Kovra Browser 1.0.5)")) << with.toStdString();
  EXPECT_EQ(with.count(kToken), 1);
  // A single removal is enough to clear the token from what a new page sees.
  RemoveUserAgentToken(kToken);
  EXPECT_FALSE(seen().contains(kToken));
}
