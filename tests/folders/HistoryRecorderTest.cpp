// Visits and titles reach the history as the tabs' pages commit.
#include "folders/HistoryRecorder.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "Wait.h"
#include "folders/HistoryStore.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// The fixture serves a titled page /a holding an anchor link and an untitled /b from a local HTTP
// server. The recorder gets a store at the default path. pageCreated is connected to watch as the
// window does, and the tab widget is shown.
class HistoryRecorderTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    server.setPage(
        "/a",
        "<html><head><title>Page a</title></head><body><a id=l href='#part'>x</a></body></html>");
    server.setPage("/b", "<html><body>untitled</body></html>");
    recorder = std::make_unique<HistoryRecorder>(
        std::make_unique<HistoryStore>(HistoryStore::DefaultPath()));
    // As the window hands its tabs' views to the history.
    QObject::connect(&tabs, &TabManager::pageCreated, recorder.get(), &HistoryRecorder::watch);
    pgc.resize(800, 600);
    pgc.show();
  }
  QString url(const char *path) { return server.url(path).toString(); }
  // Flushes before reading, because the store queues visits and titles, and a read before the
  // flush could miss them.
  HistoryStore::Page recorded(const QString &u) {
    recorder->store().flush();
    return recorder->store().page(u);
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QTabWidget pgc;
  // Members are built in declaration order, so pgc and options exist before tabs is constructed
  // from them. recorder, declared last, is destroyed first.
  TabManager tabs{&pgc, options};
  std::unique_ptr<HistoryRecorder> recorder;
};
} // namespace

// The test waits on the title, which can arrive after the visit itself, then checks that one visit
// was counted.
TEST_F(HistoryRecorderTest, CommittedPagesAreRecordedWithTheirTitles) {
  TovWebBrowser *view = tabs.OpenUrl(url("/a"), true, false);
  ASSERT_TRUE(view);
  ASSERT_TRUE(WaitUntil([&] { return recorded(url("/a")).title == "Page a"; }));
  EXPECT_EQ(recorded(url("/a")).visitCount, 1);

  // The same view moves to /b and then back to /a. /b gets its own single visit, and returning
  // raises /a to two.
  tabs.NavigatePage(view, url("/b"));
  ASSERT_TRUE(WaitUntil(
      [&] { return TabManager::IsPageComplete(view) && view->LocationURL() == url("/b"); }));
  // A page without a title keeps an empty one (the menus show its address).
  EXPECT_EQ(recorded(url("/b")).visitCount, 1);
  EXPECT_EQ(recorded(url("/b")).title, "");

  tabs.NavigatePage(view, url("/a"));
  ASSERT_TRUE(WaitUntil([&] { return recorded(url("/a")).visitCount == 2; }));
}

// IsRecorded rejects about:blank, data:, view-source: and javascript: addresses and accepts http
// in any case, https, file and ftp. IsAddressAsTitle matches a title equal to the address with or
// without its scheme, but not a bare host when the address has a path.
TEST_F(HistoryRecorderTest, BlankDataAndSourcePagesAreNotRecorded) {
  const char *const skipped[] = {"about:blank", "data:text/html,<title>d</title>",
                                 "view-source:http://x.test/", "javascript:void(0)"};
  for (const char *u : skipped) {
    SCOPED_TRACE(u);
    EXPECT_FALSE(HistoryRecorder::IsRecorded(u));
  }
  for (const char *u : {"http://x.test/", "HTTPS://x.test/", "file:///tmp/a.htm", "ftp://x.test/"})
    EXPECT_TRUE(HistoryRecorder::IsRecorded(u)) << u;
  // The engine's stand-in title of an untitled page is no title.
  EXPECT_TRUE(HistoryRecorder::IsAddressAsTitle("x.test:81/b", "http://x.test:81/b"));
  EXPECT_TRUE(HistoryRecorder::IsAddressAsTitle("http://x.test/", "http://x.test/"));
  EXPECT_FALSE(HistoryRecorder::IsAddressAsTitle("x.test", "http://x.test/"));

  // A data: page is opened first, then /b. Only /b must reach the store: one day, holding one
  // site, the server's host.
  TovWebBrowser *view = tabs.OpenUrl("data:text/html,<title>d</title>", true, false);
  ASSERT_TRUE(WaitUntil([&] { return view->LocationURL().startsWith("data:"); }));
  tabs.NavigatePage(view, url("/b"));
  ASSERT_TRUE(WaitUntil([&] { return recorded(url("/b")).visitCount == 1; }));
  EXPECT_EQ(recorder->store().days().size(), 1);
  EXPECT_EQ(recorder->store().sites(HistoryStore::Today()), QStringList{"127.0.0.1"});
}

// A click on an anchor of the page ("page#part") only scrolls it: no visit.
TEST_F(HistoryRecorderTest, AnAnchorOfThePageShownIsNoNewVisit) {
  // IsSameDocument holds only when the new address has a fragment and everything before the
  // fragment equals the old address. An empty old address is the tab's first page.
  const struct {
    const char *from;
    const char *to;
    bool same;
  } cases[] = {
      {"http://x.test/a", "http://x.test/a#part", true},
      {"http://x.test/a#part", "http://x.test/a#other", true},
      {"http://x.test/a?q=1", "http://x.test/a?q=1#part", true},
      {"http://x.test/a#part", "http://x.test/a", false}, // no anchor: may be a load
      {"http://x.test/a", "http://x.test/b#part", false},
      {"http://x.test/a?q=1", "http://x.test/a?q=2#part", false},
      {"", "http://x.test/a#part", false}, // the first page of a tab
  };
  for (const auto &c : cases)
    EXPECT_EQ(HistoryRecorder::IsSameDocument(c.from, c.to), c.same) << c.from << " > " << c.to;

  // The link sits at the top, tall enough to be hit at (60, 60), and its target lies far below, so
  // the click only scrolls within /long.
  server.setPage("/long", "<html><head><title>Long</title></head><body>"
                          "<a href='#part' style='display:block;height:300px'>to the part</a>"
                          "<div style='height:3000px'></div><h1 id=part>Part</h1></body></html>");
  TovWebBrowser *view = tabs.OpenUrl(url("/long"), true, false);
  ASSERT_TRUE(view);
  ASSERT_TRUE(WaitUntil([&] { return recorded(url("/long")).title == "Long"; }));
  // ClickUntil repeats the click until the address gains #part, then a script changes the hash
  // again. Neither step may add a visit.
  ASSERT_TRUE(ClickUntil(PageInputWidget(*view), QPoint(60, 60),
                         [&] { return view->LocationURL() == url("/long") + "#part"; }));
  view->ExecScript("location.hash = 'again'");
  ASSERT_TRUE(WaitUntil([&] { return view->LocationURL() == url("/long") + "#again"; }));
  // Another page is a visit as ever, anchor or not.
  tabs.NavigatePage(view, url("/b") + "#part");
  ASSERT_TRUE(WaitUntil([&] { return recorded(url("/b") + "#part").visitCount == 1; }));

  // /long keeps one visit, and neither fragment address has an entry, while /b#part, a new
  // document, got its own visit.
  EXPECT_EQ(recorded(url("/long")).visitCount, 1);
  EXPECT_TRUE(recorded(url("/long") + "#part").url.isEmpty());
  EXPECT_TRUE(recorded(url("/long") + "#again").url.isEmpty());
}
