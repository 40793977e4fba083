// Close_ClearHistory_Mode through the window: a page typed into the address
// box leaves a visit, a typed address and a cookie; closing the window
// clears those the mode selects and leaves the others.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "folders/HistoryStore.h"
#include "navigation/TovURLBox.h"
#include "navigation/TypedUrls.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/EngineSetup.h"

#include <QDirIterator>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The files of the engine's disk cache.
int cacheFiles() {
  QDirIterator it(EngineSetup::cachePath(), QDir::Files, QDirIterator::Subdirectories);
  int n = 0;
  for (; it.hasNext(); it.next())
    ++n;
  return n;
}

// The cookies a page of the server sees in the engine's profile, as its
// script reads them.
QString cookiesSeen(const QUrl &peek) {
  TovWebBrowser page;
  page.Navigate(peek.toString());
  if (!WaitUntil([&] { return page.Title().startsWith("c:"); }))
    return "not loaded";
  return page.Title().mid(2);
}

TEST(ClearOnExit, TheModeBitsClearTheirTraces) {
  const struct {
    int mode;
    bool history, typed, cookies, cache; // cleared
  } cases[] = {
      {0, false, false, false, false},  {2, false, true, false, false}, // typed addresses
      {8, true, true, false, false},   // the history, typed addresses included
      {16, false, false, true, false}, // cookies
      {4, false, false, false, true},  // cache files leave cookies alone
      {1 + 16, true, true, true, true},
  };
  // One profile for all: the engine's profile outlives the windows, so each
  // case has its own page and cookie name.
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/peek", "<script>document.title = 'c:' + document.cookie</script>");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    const QByteArray cookie = "trace" + QByteArray::number(c.mode);
    TestHttpServer::Response page;
    page.body = "<title>typed</title>";
    page.extraHeaders = "Set-Cookie: " + cookie + "=1; Max-Age=3600\r\n";
    const QString path = "/typed" + QString::number(c.mode);
    server.setResponse(path, page);
    const QString typed = server.url(path).toString();

    TovOptions options;
    LoadSettings(options, IniFile());
    options.Close_ClearHistory_Mode = c.mode;
    {
      TFrmMain window(options, nullptr, {});
      ASSERT_TRUE(ShowActive(window));
      ASSERT_TRUE(WaitUntil([&] { return window.startupDone(); }));
      auto *box = window.findChild<TovURLBox *>("UrlBox");
      box->setFocus();
      QTest::keyClicks(box->lineEdit(), typed);
      QTest::keyClick(box->lineEdit(), Qt::Key_Return);
      ASSERT_TRUE(WaitUntil([&] {
        window.history().flush();
        return window.history().page(typed).title == "typed";
      }));
      ASSERT_EQ(TypedUrls::LoadFile(SystemIniPath()).value(0), typed);
      ASSERT_TRUE(cookiesSeen(server.url("/peek")).contains(cookie));
      ASSERT_TRUE(WaitUntil([] { return cacheFiles() > 0; }));
      window.closeQuietly();
    }
    EXPECT_EQ(HistoryStore(HistoryStore::DefaultPath()).page(typed).url.isEmpty(), c.history);
    EXPECT_EQ(!TypedUrls::LoadFile(SystemIniPath()).contains(typed), c.typed);
    if (c.cache) { // looked at before the next page fills it again
      EXPECT_EQ(cacheFiles(), 0);
    }
    const QString seen = cookiesSeen(server.url("/peek"));
    ASSERT_NE(seen, "not loaded");
    EXPECT_EQ(!seen.contains(cookie), c.cookies) << seen.toStdString();
  }
}

} // namespace
