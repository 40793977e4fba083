// Tabs that sleep: the last visited pages come back as tabs that load only
// when the user first looks at them and go back out unchanged; background
// tabs freeze after a while and are discarded when memory is short, but not
// while they play sound, download or use a permission they were given.
#include "PageScript.h"
#include "WindowFixture.h"

#include "chrome/NoticeBar.h"
#include "folders/GroupFile.h"
#include "webview/DownloadManager.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {
class LazyTabs : public WindowFixture {
protected:
  // Twenty pages written as the last visited ones; the window starts with them.
  QStringList startWithLastVisited(bool lazy) {
    QStringList urls;
    for (int i = 0; i < 20; ++i) {
      const QString path = "/p" + QString::number(i);
      server.setPage(path, "<title>Page " + QByteArray::number(i) + "</title>x");
      urls << url(path);
    }
    EXPECT_TRUE(GroupFile::SaveLastVisited(urls));
    lastVisited = TestEnv::readFile(GroupFile::LastVisitedPath());
    options.StartUpMode = 4;
    options.LazyRestore = lazy;
    EXPECT_TRUE(open({}, 20));
    return urls;
  }
  int requested() const {
    int n = 0;
    for (int i = 0; i < 20; ++i)
      n += server.hits("/p" + QString::number(i));
    return n;
  }
  QByteArray lastVisited;
};
} // namespace

TEST_F(LazyTabs, OnlyTheActiveTabLoadsAndEachOtherWhenFirstShown) {
  const QStringList urls = startWithLastVisited(true);
  ASSERT_TRUE(WaitUntil([&] { return server.hits("/p0") == 1; }));
  WaitFor(300);
  EXPECT_EQ(requested(), 1);
  EXPECT_EQ(tabs().urls(), urls) << "a waiting tab answers with its address";
  QTabWidget *strip = tabs().pageControl();
  EXPECT_EQ(strip->tabText(7), urls[7]);
  EXPECT_TRUE(TabManager::IsPageComplete(tabs().viewAt(7)));

  for (int i : {7, 3, 19}) {
    strip->setCurrentIndex(i);
    const QString path = "/p" + QString::number(i);
    ASSERT_TRUE(WaitUntil([&] { return server.hits(path) == 1; })) << i;
    ASSERT_TRUE(
        WaitUntil([&] { return tabs().viewAt(i)->Title() == "Page " + QString::number(i); }));
  }
  strip->setCurrentIndex(7); // once awake, a tab is a tab
  WaitFor(200);
  EXPECT_EQ(requested(), 4);
}

TEST_F(LazyTabs, WaitingTabsGoBackOutAsTheyCame) {
  startWithLastVisited(true);
  ASSERT_TRUE(WaitUntil([&] { return server.hits("/p0") == 1; }));
  window->findChild<QAction *>("actFile_Close")->trigger();
  EXPECT_EQ(TestEnv::readFile(GroupFile::LastVisitedPath()), lastVisited);
  EXPECT_EQ(requested(), 1);
}

TEST_F(LazyTabs, AWaitingTabHasNoPageYetAndClosesAndComesBackByItsAddress) {
  const QStringList urls = startWithLastVisited(true);
  ASSERT_TRUE(WaitUntil([&] { return server.hits("/p0") == 1; }));
  EXPECT_TRUE(tabs().viewAt(0)->HasEngine());
  for (int i = 1; i < 20; ++i)
    EXPECT_FALSE(tabs().viewAt(i)->HasEngine()) << "a waiting tab starts no page " << i;

  // Closed unseen: nothing is fetched, and undo brings the address back.
  tabs().ClosePage(5);
  ASSERT_TRUE(WaitUntil([&] { return tabs().PageList().size() == 19; }));
  EXPECT_FALSE(tabs().urls().contains(urls[5]));
  window->findChild<QAction *>("actEdit_UnDoClose")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return tabs().urls().contains(urls[5]); }));
  const int back = int(tabs().urls().indexOf(urls[5]));
  tabs().pageControl()->setCurrentIndex(back);
  ASSERT_TRUE(WaitUntil([&] { return tabs().viewAt(back)->Title() == "Page 5"; }));
  EXPECT_EQ(server.hits("/p5"), 1);
  EXPECT_EQ(requested(), 2);
}

TEST_F(LazyTabs, TheSettingOffLoadsEveryTab) {
  startWithLastVisited(false);
  EXPECT_TRUE(WaitUntil([&] { return requested() == 20; }));
}

namespace {
// A page whose timer writes a count into its title every 50 ms.
const QByteArray kTicking = "<title>t0</title><script>let n = 0;"
                            "setInterval(() => { document.title = 't' + (++n); }, 50);</script>";

class SleepingTabs : public WindowFixture {
protected:
  QString titleOf(int index) const { return tabs().viewAt(index)->Title(); }
};
} // namespace

TEST_F(SleepingTabs, ABackgroundTabFreezesAndItsTimerResumesWhenShown) {
  server.setPage("/tick", kTicking);
  server.setPage("/other", "<title>other</title>o");
  options.FreezeAfterSeconds = 1;
  ASSERT_TRUE(open({url("/tick"), url("/other")}));
  QString seenAsleep;
  QObject listening; // the window outlives this test's locals
  QObject::connect(&tabs(), &TabManager::tabCountTextChanged, &listening, [&](const QString &t) {
    if (t.contains("asleep"))
      seenAsleep = t;
  });
  tabs().pageControl()->setCurrentIndex(1);
  ASSERT_TRUE(WaitUntil([&] { return tabs().viewAt(0)->Frozen(); }, 15000));
  // A title the page sent just before it froze may still be on its way.
  WaitFor(300);
  const QString frozenAt = titleOf(0);
  WaitFor(600);
  EXPECT_EQ(titleOf(0), frozenAt) << "a frozen page runs no timers";
  EXPECT_EQ(tabs().urls().value(0), url("/tick"));

  tabs().pageControl()->setCurrentIndex(0);
  EXPECT_FALSE(tabs().viewAt(0)->Asleep());
  EXPECT_TRUE(WaitUntil([&] { return titleOf(0) != frozenAt; }));
  EXPECT_EQ(server.hits("/tick"), 1) << "thawed, not reloaded";
}

TEST_F(SleepingTabs, ShortMemoryDiscardsTheUnseenTabsButNotOneWithTypedInput) {
  server.setPage("/form", "<title>form</title><input value='as sent'>");
  server.setPage("/plain", "<title>plain</title>p");
  server.setPage("/front", "<title>front</title>f");
  options.FreezeAfterSeconds = 1;
  options.DiscardFloor = 1;
  options.DiscardBelowMB = 100'000'000; // memory is always short
  ASSERT_TRUE(open({url("/form"), url("/plain"), url("/front")}));
  ASSERT_TRUE(RunInPage(*tabs().viewAt(0), "document.querySelector('input').value = 'typed'"));
  tabs().pageControl()->setCurrentIndex(2);
  ASSERT_TRUE(WaitUntil([&] { return tabs().viewAt(1)->Discarded(); }, 15000));
  WaitFor(1500);
  EXPECT_FALSE(tabs().viewAt(0)->Discarded()) << "what the user typed stays";
  EXPECT_EQ(tabs().urls(), QStringList({url("/form"), url("/plain"), url("/front")}));

  tabs().pageControl()->setCurrentIndex(1);
  EXPECT_FALSE(tabs().viewAt(1)->Discarded());
  const auto title = [&] { return RunInPage(*tabs().viewAt(1), "document.title"); };
  EXPECT_TRUE(WaitUntil([&] { return title() == QVariant("plain"); })) << "loads again when shown";
}

TEST_F(SleepingTabs, ShortMemoryReachesTheFloorInSecondsNotRounds) {
  // Six plain tabs, one with typed input and the one in front, a floor of
  // two: the sleeper discards a few per round, and its rounds come every
  // ten seconds here; while memory stays short it must not wait for the
  // next one to go on.
  server.setPage("/form", "<title>form</title><input value='as sent'>");
  server.setPage("/front", "<title>front</title>f");
  QStringList urls = {url("/form")};
  for (int i = 0; i < 6; ++i) {
    const QString path = "/plain" + QString::number(i);
    server.setPage(path, "<title>plain</title>p");
    urls << url(path);
  }
  urls << url("/front");
  options.FreezeAfterSeconds = 40; // a round every 10 s
  options.DiscardFloor = 2;
  options.DiscardBelowMB = 100'000'000; // memory is always short
  ASSERT_TRUE(open(urls));
  ASSERT_TRUE(RunInPage(*tabs().viewAt(0), "document.querySelector('input').value = 'typed'"));
  QString countText;
  QObject listening; // the window outlives this test's locals
  QObject::connect(&tabs(), &TabManager::tabCountTextChanged, &listening,
                   [&](const QString &t) { countText = t; });
  tabs().pageControl()->setCurrentIndex(7);
  const auto discarded = [&] {
    int n = 0;
    for (int i = 0; i < 8; ++i)
      n += tabs().viewAt(i)->Discarded() ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(WaitUntil([&] { return discarded() > 0; }, 20000));
  QElapsedTimer sinceFirst;
  sinceFirst.start();
  EXPECT_TRUE(WaitUntil([&] { return discarded() == 6; }, 15000));
  EXPECT_LT(sinceFirst.elapsed(), 6000) << "the floor comes within seconds of the first discard";
  // The status bar counts what the engine has done, as soon as it has.
  EXPECT_TRUE(countText.contains("(6 asleep)") || countText.contains("(7 asleep)"))
      << countText.toStdString();
  WaitFor(2500);
  EXPECT_EQ(discarded(), 6) << "never below the floor";
  EXPECT_FALSE(tabs().viewAt(0)->Discarded()) << "what the user typed stays";
  EXPECT_FALSE(tabs().viewAt(7)->Discarded());
  EXPECT_EQ(tabs().urls(), urls);
}

TEST_F(SleepingTabs, ADiscardedTabClosesWithoutComingBackToLife) {
  // Leading a page away to run its unload handlers would start a page
  // process for each discarded tab as the window closes, more than the
  // memory that made them sleep may hold.
  server.setPage("/plain", "<title>plain</title>p");
  server.setPage("/front", "<title>front</title>f");
  options.FreezeAfterSeconds = 1;
  options.DiscardFloor = 1;
  options.DiscardBelowMB = 100'000'000; // memory is always short
  ASSERT_TRUE(open({url("/plain"), url("/front")}));
  tabs().pageControl()->setCurrentIndex(1);
  const QPointer<TovWebBrowser> asleep = tabs().viewAt(0);
  ASSERT_TRUE(WaitUntil([&] { return asleep->Discarded(); }, 15000));
  tabs().ClosePage(0);
  EXPECT_TRUE(!asleep || asleep->Discarded());
  EXPECT_TRUE(WaitUntil([&] { return !asleep; }));
  EXPECT_EQ(tabs().urls(), QStringList({url("/front")}));
}

TEST_F(SleepingTabs, NothingSleepsWhileTheSlideShowRuns) {
  server.setPage("/tick", kTicking);
  server.setPage("/other", "<title>other</title>o");
  options.FreezeAfterSeconds = 1;
  options.SlideShowInterval = 60000; // the show stays on the second tab
  ASSERT_TRUE(open({url("/tick"), url("/other")}));
  tabs().pageControl()->setCurrentIndex(1);
  window->findChild<QAction *>("actOther_SlideShow")->trigger();
  WaitFor(2500);
  EXPECT_FALSE(tabs().viewAt(0)->Asleep());
  window->findChild<QAction *>("actOther_SlideShow")->trigger(); // off again
  EXPECT_TRUE(WaitUntil([&] { return tabs().viewAt(0)->Frozen(); }, 15000));
}

namespace {
// A page that plays a tone once clicked: the engine plays sound only after
// the user's gesture.
const QByteArray kTone =
    "<title>tone</title><body style='height:100vh'><script>let ctx;"
    "document.body.onclick = () => { ctx = new AudioContext(); const o = ctx.createOscillator();"
    "o.connect(ctx.destination); o.start(); document.title = 'playing'; };"
    "</script></body>";
} // namespace

TEST_F(SleepingTabs, ATabPlayingSoundStaysAwakeUntilItGoesSilent) {
  server.setPage("/tone", kTone);
  server.setPage("/other", "<title>other</title>o");
  server.setPage("/silent", "<title>silent</title>s");
  options.FreezeAfterSeconds = 1;
  ASSERT_TRUE(open({url("/tone"), url("/other")}));
  TovWebBrowser &tone = *tabs().viewAt(0);
  ASSERT_TRUE(
      ClickUntil(PageInputWidget(tone), {40, 40}, [&] { return tone.Title() == "playing"; }));
  // The engine's audible state follows the sound's level, a moment late.
  WaitFor(1000);
  tabs().pageControl()->setCurrentIndex(1);
  WaitFor(4000);
  EXPECT_FALSE(tone.Frozen()) << "a tab playing sound is never frozen";
  // The engine's audio without a sound device goes on counting a stopped
  // source as heard; a silent document in the tab ends it for certain.
  tone.Navigate(url("/silent"));
  EXPECT_TRUE(WaitUntil([&] { return tone.Frozen(); }, 20000)) << "silent, it sleeps";
}

TEST_F(SleepingTabs, ATabWithADownloadRunningStaysAwakeUntilItEnds) {
  const QString folder = env.path("Downloads");
  const QByteArray savedFolder = qgetenv("XDG_DOWNLOAD_DIR");
  qputenv("XDG_DOWNLOAD_DIR", folder.toLocal8Bit());
  TestHttpServer::Response file;
  file.body = QByteArray(300 * 1024, 'k');
  file.contentType = "application/octet-stream";
  file.extraHeaders = "Content-Disposition: attachment; filename=\"notes.txt\"\r\n";
  file.stallAfter = 64 * 1024; // runs until released
  server.setResponse("/file", file);
  server.setPage("/tick", kTicking);
  server.setPage("/other", "<title>other</title>o");
  options.FreezeAfterSeconds = 1;
  ASSERT_TRUE(open({url("/tick"), url("/other")}));
  TovWebBrowser &tick = *tabs().viewAt(0);
  ASSERT_TRUE(RunInPage(tick, "location.href = '/file'; 1"));
  ASSERT_TRUE(WaitUntil([&] { return window->downloads().runningCount() == 1; }));
  window->activateWindow(); // the downloads list came up over it
  tabs().pageControl()->setCurrentIndex(1);
  WaitFor(4000);
  EXPECT_FALSE(tick.Frozen()) << "a tab whose download runs is never frozen";
  server.releaseStalled();
  ASSERT_TRUE(WaitUntil([&] { return window->downloads().runningCount() == 0; }));
  EXPECT_TRUE(WaitUntil([&] { return tick.Frozen(); }, 15000)) << "done, it sleeps";
  qputenv("XDG_DOWNLOAD_DIR", savedFolder);
}

namespace {
// Pages that ask for a permission and write into their title that they got
// an answer. A screen is shared only at the user's click.
struct Ask {
  const char *permission;
  const char *script;
  bool onClick;
  bool keepsAwake; // what the page is let use may be in use right now
  // The engine itself keeps a tab that records sound active, and may go on
  // doing so for a while after the document left: what comes after is not
  // the browser's to test.
  bool engineHoldsOn;
};
const Ask kAsks[] = {
    {"geolocation",
     "navigator.geolocation.getCurrentPosition(() => document.title = 'answered',"
     " () => document.title = 'answered', {timeout: 500});",
     false, true, false},
    // The test main gives the engine a made-up microphone and camera.
    {"microphone",
     "navigator.mediaDevices.getUserMedia({audio: true}).then(() => document.title = 'answered',"
     " () => document.title = 'answered');",
     false, true, true},
    {"screen",
     "navigator.mediaDevices.getDisplayMedia({video: true}).then(() => document.title = "
     "'answered', () => document.title = 'answered');",
     true, true, false},
    // Showing notifications is no use of anything at the moment.
    {"notifications", "Notification.requestPermission().then(() => document.title = 'answered');",
     false, false, false},
};
} // namespace

TEST_F(SleepingTabs, ATabUsingAGrantedPermissionStaysAwakeUntilItsDocumentGoes) {
  server.setPage("/other", "<title>other</title>o");
  server.setPage("/plain", "<title>plain</title>p");
  options.FreezeAfterSeconds = 1;
  ASSERT_TRUE(open({url("/other")}));
  for (const Ask &ask : kAsks) {
    SCOPED_TRACE(ask.permission);
    const QString path = QStringLiteral("/ask-") + ask.permission;
    const QByteArray script =
        ask.onClick ? "document.body.onclick = () => { " + QByteArray(ask.script) + " };"
                    : QByteArray(ask.script);
    server.setPage(path, "<title>asking</title><body style='height:100vh'><script>" + script +
                             "</script></body>");
    TovWebBrowser *view = tabs().OpenUrl(url(path), true, true);
    ASSERT_TRUE(view);
    // The user allows it on the strip the window shows above the page.
    NoticeBar *notice = nullptr;
    const auto asked = [&] {
      notice = view->findChild<NoticeBar *>("PermissionNotice");
      return notice && notice->isVisible();
    };
    if (ask.onClick) {
      ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(view); }) &&
                  ClickUntil(PageInputWidget(*view), {40, 40}, asked));
    }
    ASSERT_TRUE(WaitUntil(asked));
    notice->findChild<QPushButton *>("btnAllow")->click();
    ASSERT_TRUE(WaitUntil([&] { return view->Title() == "answered"; }));

    tabs().pageControl()->setCurrentIndex(0);
    if (ask.keepsAwake) {
      WaitFor(4000);
      EXPECT_FALSE(view->Frozen()) << "a tab using what it was let use is never frozen";
      if (ask.engineHoldsOn)
        continue;
      // A new document holds nothing of what the last one was given.
      view->Navigate(url("/plain"));
    }
    EXPECT_TRUE(WaitUntil([&] { return view->Frozen(); }, 15000)) << "holding nothing, it sleeps";
  }
}
