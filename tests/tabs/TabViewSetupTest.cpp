// What every tab's view starts with. The windows its page asks for are the
// popup filter's (PopupFilterTest).
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/PageHostOptions.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
class TabViewSetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    options.CreateBeside = true;
    pgc.resize(800, 600);
    pgc.show();
  }
  QString url(const char *path) { return server.url(path).toString(); }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QTabWidget pgc;
  TabManager tabs{&pgc, options};
};
} // namespace

// The first view is opened before any system setting is written, so it gets the default download
// options and loads the image once; the second view is opened after the system file turns inline
// images off, and its options keep only videos and background sounds.
TEST_F(TabViewSetupTest, NewViewsFollowTheSystemImageChoice) {
  server.setPage("/pic", "<html><body><img src='/img'></body></html>");
  server.setPage("/img", "x");

  TovWebBrowser *on = tabs.OpenUrl(url("/pic"), true, false);
  EXPECT_EQ(on->hostOptions().DownloadOptions(), DefaultDownloadOptions());
  EXPECT_EQ(on->hostOptions().HostInfoFlags(),
            0x4084u); // no 3-D border, flat scroll bars, form completion
  // Waiting here fixes the image count at 1 before the setting changes, so the later check can
  // show the second page added no request.
  ASSERT_TRUE(WaitUntil([&] { return server.hits("/img") == 1; }));

  // Only views opened after this write are checked against it; the first view's options are not
  // read again.
  TestEnv::writeFile(SystemIniPath(), "[Main]\nDisplay Inline Images=no\n");
  TovWebBrowser *off = tabs.OpenUrl(url("/pic"), true, false);
  EXPECT_EQ(off->hostOptions().DownloadOptions(),
            TDownloadControlOptions({DLCTL_VIDEOS, DLCTL_BGSOUNDS}));
  // Checking the count only after the second page is complete keeps a late image request from
  // slipping past the assertion.
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(off); }));
  EXPECT_EQ(server.hits("/img"), 1);
}
