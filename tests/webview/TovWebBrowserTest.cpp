// The engine seam against real pages from 127.0.0.1.
#include "webview/TovWebBrowser.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "platform/VersionCompare.h"
#include "settings/AppPaths.h"
#include "webview/EngineSetup.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// Compared as versions, part by part, not as text.
TEST(EngineVersion, IsNewerThanTheOldControlVersionsAsAVersion) {
  const QString v = EngineSetup::engineVersion();
  ASSERT_FALSE(v.isEmpty());
  // Compared as text, "108.0" would sort below "5.5" and "6".
  EXPECT_GT(CompareVersions(v, "5.5"), 0) << v.toStdString();
  EXPECT_GT(CompareVersions(v, "6"), 0) << v.toStdString();
}

TEST(TovWebBrowser, ReportsLocationTitleProgressAndHistoryOfARealPage) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/one", "<html><head><title>First</title></head><body>1</body></html>");
  server.setPage("/two", "<html><head><title>Second</title></head>"
                         "<body><iframe src='/one'></iframe></body></html>");

  TovWebBrowser view;
  view.resize(640, 480);
  view.show();
  // The spies are attached before the first navigation, so every emission is recorded.
  QSignalSpy titles(&view, &TovWebBrowser::titleChanged);
  QSignalSpy commands(&view, &TovWebBrowser::commandStateChanged);
  QSignalSpy progress(&view, &TovWebBrowser::progressChanged);

  view.Navigate(server.url("/one").toString());
  // Navigate returns before the page loads, so the document is not yet complete.
  EXPECT_FALSE(view.DocumentComplete());
  ASSERT_TRUE(WaitUntil([&] { return view.DocumentComplete() && !view.Busy(); }));
  EXPECT_EQ(view.LocationURL(), server.url("/one").toString());
  ASSERT_TRUE(WaitUntil([&] { return !titles.isEmpty() && titles.last()[0] == "First"; }));
  // The last progress report for a finished load is 100.
  EXPECT_EQ(progress.last()[0].toInt(), 100);
  EXPECT_FALSE(view.CanGoBack());

  view.Navigate(server.url("/two").toString());
  // /two embeds /one in an iframe, so exactly one frame is counted.
  ASSERT_TRUE(WaitUntil([&] { return view.DocumentComplete() && view.FrameCount() == 1; }));
  EXPECT_TRUE(view.CanGoBack());
  ASSERT_FALSE(commands.isEmpty());
  // The most recent command-state change is for going back, and it reports back as enabled.
  EXPECT_EQ(commands.last()[0].toInt(), int(TovWebBrowser::CSC_NAVIGATEBACK));
  EXPECT_TRUE(commands.last()[1].toBool());

  // This moves to the first history entry, /one; after it loads, forward becomes possible.
  view.GoToFirstHistoryEntry();
  ASSERT_TRUE(WaitUntil([&] { return view.LocationURL() == server.url("/one").toString(); }));
  ASSERT_TRUE(WaitUntil([&] { return view.DocumentComplete() && view.CanGoForward(); }));
}
