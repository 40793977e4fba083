// Download and interface options: their flag values, the system choice in
// System.ini, and what they do to real pages from 127.0.0.1.
#include "webview/DownloadOptions.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "webview/PageHostOptions.h"
#include "webview/TovWebBrowser.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
TDownloadControlOptions allDownloadOptions() {
  return TDownloadControlOptions::fromIndexMask(~0u);
}
} // namespace

// Each row pairs a set with the flag word it must give, and the rows agree with each option adding
// one value of its own. For example, images, videos and no-scripts give 0xB0 while no-scripts with
// offline gives 0x80000080. So no-scripts is 0x80 and offline is 0x80000000.
TEST(DownloadOptions, FlagsAreTheSumOfTheTableValues) {
  struct Case {
    TDownloadControlOptions set;
    quint32 flags;
  };
  const Case cases[] = {
      {{}, 0},
      {DefaultDownloadOptions(), 0x70},
      {{DLCTL_NO_SCRIPTS, DLCTL_OFFLINE}, 0x80000080},
      {{DLCTL_DLIMAGES, DLCTL_VIDEOS, DLCTL_NO_SCRIPTS}, 0xB0},
      {{DLCTL_URL_ENCODING_ENABLE_UTF8, DLCTL_FORCEOFFLINE}, 0x10040000},
      {allDownloadOptions(), 0xF007FFF0},
  };
  // On a failure the message prints the set's index mask in hex, which names the row's options
  // without relying on the flag arithmetic under test.
  for (const Case &c : cases)
    EXPECT_EQ(DownloadControlFlagsOf(c.set), c.flags) << std::hex << c.set.indexMask();
}

TEST(DownloadOptions, HostInfoFlagsSkipTheUnusedBit) {
  using UI = TUserInterfaceOption;
  EXPECT_EQ(HostInfoFlagsOf({}), 0u);
  EXPECT_EQ(HostInfoFlagsOf({UI::NO3DBORDER, UI::FLAT_SCROLLBAR, UI::ENABLE_FORMS_AUTOCOMPLETE}),
            0x4084u);
  // The two after ENABLE_FORMS_AUTOCOMPLETE jump over 0x8000.
  EXPECT_EQ(HostInfoFlagsOf({UI::ENABLE_INPLACE_NAVIGATION, UI::IME_ENABLE_RECONVERSION}),
            0x30000u);
  // With every option on, the word is 0x7FFF from the low fifteen values plus 0x30000 from the
  // last two, giving 0x37FFF with the 0x8000 bit left empty.
  EXPECT_EQ(HostInfoFlagsOf(TUserInterfaceOptions::fromIndexMask(~0u)), 0x37FFFu);
}

// Section and key names match in any case, as "[MAIN]" and "display inline images" show, and a
// value of "YES" counts as yes. Only keys in [Main] are read. Any other value, such as "no", "0",
// "off" or nothing after the '=', turns that option off.
TEST(DownloadOptions, SystemChoiceIsOnUnlessSetToSomethingOtherThanYes) {
  struct Case {
    const char *ini;
    TDownloadControlOptions expected;
  };
  const Case cases[] = {
      {"", DefaultDownloadOptions()},
      {"[Main]\nDisplay Inline Images=no\n", {DLCTL_VIDEOS, DLCTL_BGSOUNDS}},
      {"[MAIN]\ndisplay inline images=YES\nDisplay Inline Videos=No\n",
       {DLCTL_DLIMAGES, DLCTL_BGSOUNDS}},
      {"[Main]\nPlay_Background_Sounds=\n", {DLCTL_DLIMAGES, DLCTL_VIDEOS}},
      {"[Main]\nDisplay Inline Images=no\nDisplay Inline Videos=0\nPlay_Background_Sounds=off\n",
       {}},
      {"[Other]\nDisplay Inline Images=no\n", DefaultDownloadOptions()},
  };
  for (const Case &c : cases) {
    IniFile ini;
    ini.parse(c.ini);
    // Index masks are compared so a failure prints as a number, and the ini text is streamed to
    // name the failing row.
    EXPECT_EQ(SystemDownloadOptions(ini).indexMask(), c.expected.indexMask()) << c.ini;
  }
}

// Without an argument the choice comes from the file at SystemIniPath() after InitAppPaths. No
// file there gives the defaults, and removing the file brings them back.
TEST(DownloadOptions, SystemChoiceIsReadFromTheProfilesSystemIni) {
  TestEnv env;
  InitAppPaths(QString());
  EXPECT_EQ(SystemDownloadOptions(), DefaultDownloadOptions());
  TestEnv::writeFile(SystemIniPath(), "[Main]\nDisplay Inline Images=no\n");
  EXPECT_FALSE(SystemDownloadOptions().contains(DLCTL_DLIMAGES));
  // Read once per change, not once per tab: a change of the same length
  // right away is still seen.
  TestEnv::writeFile(SystemIniPath(), "[Main]\nDisplay Inline Videos=no\n");
  // Images are on again because the new file no longer mentions them, so the earlier contents are
  // not kept across a change.
  EXPECT_TRUE(SystemDownloadOptions().contains(DLCTL_DLIMAGES));
  EXPECT_FALSE(SystemDownloadOptions().contains(DLCTL_VIDEOS));
  // Deleting the file must be noticed as well as editing it.
  QFile::remove(SystemIniPath());
  EXPECT_EQ(SystemDownloadOptions(), DefaultDownloadOptions());
}

// With no System.ini written, a fresh view has the default download options (flag word 0x70) and
// no interface options (flag word 0).
TEST(DownloadOptions, ANewViewHasTheDefaults) {
  TestEnv env;
  InitAppPaths(QString());
  TovWebBrowser view;
  EXPECT_EQ(view.hostOptions().DownloadOptions(), DefaultDownloadOptions());
  EXPECT_EQ(view.hostOptions().DownloadControlFlags(), 0x70u);
  EXPECT_TRUE(view.hostOptions().UserInterfaceOptions().isEmpty());
  EXPECT_EQ(view.hostOptions().HostInfoFlags(), 0u);
  // The flag word follows a later change of the set straight away.
  view.hostOptions().setDownloadOptions({});
  EXPECT_EQ(view.hostOptions().DownloadControlFlags(), 0u);
}

// Each page asks for /rN in its own way; the options decide whether the
// request reaches the server. Rows come in pairs, so a refusal is never just
// a page that asked for nothing.
TEST(DownloadOptions, RefusedRequestsNeverReachTheServer) {
  struct Case {
    const char *what;
    TDownloadControlOptions options;
    const char *body; // "%1" is the resource's path
    bool reaches;
  };
  const TDownloadControlOptions def = DefaultDownloadOptions();
  // Each refusing row turns off only the option that governs its resource, e.g. images keep videos
  // and sounds, so the refusal is tied to that option. The script-file row has no allowed twin and
  // leans on the inline-script pair.
  const Case cases[] = {
      {"image", def, "<img src='%1'>", true},
      {"image", {DLCTL_VIDEOS, DLCTL_BGSOUNDS}, "<img src='%1'>", false},
      {"video", def, "<video src='%1' preload='auto' autoplay muted></video>", true},
      {"video",
       {DLCTL_DLIMAGES, DLCTL_BGSOUNDS},
       "<video src='%1' preload='auto' autoplay muted></video>",
       false},
      {"frame", def, "<iframe src='%1'></iframe>", true},
      {"frame", {DLCTL_DLIMAGES, DLCTL_NO_FRAMEDOWNLOAD}, "<iframe src='%1'></iframe>", false},
      {"inline script", def, "<script>fetch('%1')</script>", true},
      {"inline script", {DLCTL_DLIMAGES, DLCTL_NO_SCRIPTS}, "<script>fetch('%1')</script>", false},
      {"script file", {DLCTL_DLIMAGES, DLCTL_NO_SCRIPTS}, "<script src='%1'></script>", false},
  };
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  TovWebBrowser view;
  view.resize(640, 480);
  view.show();
  // n gives each row fresh paths /pN and /rN, so a hit counted for one row cannot come from
  // another row's request.
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.reaches ? " allowed" : " refused"));
    const QString page = QString("/p%1").arg(n), resource = QString("/r%1").arg(n);
    ++n;
    server.setPage(page,
                   QString("<html><body>%1</body></html>").arg(c.body).arg(resource).toUtf8());
    server.setPage(resource, "x");
    // The options are set before the load so they apply to that page's requests.
    view.hostOptions().setDownloadOptions(c.options);
    ASSERT_TRUE(LoadAndWait(view, server.url(page).toString()));
    // An allowed fetch may arrive after the load reports done, so it is waited for; a refused one
    // is checked once the load has finished.
    if (c.reaches)
      EXPECT_TRUE(WaitUntil([&] { return server.hits(resource) == 1; }));
    else
      EXPECT_EQ(server.hits(resource), 0);
  }
}

// The page's script renames its title from 'static' to 'ran', so the title shows whether scripts
// ran.
TEST(DownloadOptions, ScriptsDoNotRunAndOfflineRefusesThePageItselfUnlessLocal) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/s", "<html><head><title>static</title></head>"
                       "<body><script>document.title = 'ran';</script></body></html>");
  TovWebBrowser view;
  QString title;
  QObject::connect(&view, &TovWebBrowser::titleChanged, [&](const QString &t) { title = t; });
  view.resize(640, 480);
  view.show();

  view.hostOptions().setDownloadOptions({DLCTL_DLIMAGES, DLCTL_NO_SCRIPTS});
  ASSERT_TRUE(LoadAndWait(view, server.url("/s").toString()));
  EXPECT_EQ(title, "static");
  view.hostOptions().setDownloadOptions(DefaultDownloadOptions());
  // Refresh reloads the same page under the default options, which now let its script run.
  view.Refresh();
  EXPECT_TRUE(WaitUntil([&] { return title == "ran"; }));

  // Offline refuses what would leave the machine; this computer's own
  // server still answers.
  for (auto offline : {DLCTL_OFFLINE, DLCTL_FORCEOFFLINE}) {
    view.hostOptions().setDownloadOptions({DLCTL_DLIMAGES, offline});
    const int before = server.hits("/s");
    view.Navigate(server.remoteUrl("/s?again").toString());
    // A refused navigation still ends with the view complete and idle, which is the point at which
    // the hit count can be read.
    ASSERT_TRUE(WaitUntil([&] { return view.DocumentComplete() && !view.Busy(); }));
    EXPECT_EQ(server.hits("/s"), before);
    ASSERT_TRUE(LoadAndWait(view, server.url("/s?local").toString()));
    // Both query strings are counted under /s, so the count is compared with its value before the
    // pair.
    EXPECT_EQ(server.hits("/s"), before + 1);
  }
}

// The reported width is innerWidth minus the root element's client width, so 'bar 0' means no
// scroll bar takes room.
TEST(UserInterfaceOptions, ScrollNoHidesThePagesScrollBars) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  // The page reports the width its vertical scroll bar takes.
  server.setPage("/tall", "<html><body style='height:5000px'><script>"
                          "document.title = 'bar ' + (innerWidth - "
                          "document.documentElement.clientWidth);</script></body></html>");
  TovWebBrowser view;
  QString title;
  QObject::connect(&view, &TovWebBrowser::titleChanged, [&](const QString &t) { title = t; });
  view.resize(640, 480);
  view.show();
  ASSERT_TRUE(LoadAndWait(view, server.url("/tall").toString()));
  ASSERT_TRUE(WaitUntil([&] { return title.startsWith("bar "); }));
  EXPECT_NE(title, "bar 0");

  // SCROLL_NO alone is host-info value 0x8. The title is cleared before Refresh so the old 'bar '
  // title cannot satisfy the wait.
  view.hostOptions().setUserInterfaceOptions({TUserInterfaceOption::SCROLL_NO});
  EXPECT_EQ(view.hostOptions().HostInfoFlags(), 0x8u);
  title.clear();
  view.Refresh();
  ASSERT_TRUE(WaitUntil([&] { return title.startsWith("bar "); }));
  EXPECT_EQ(title, "bar 0");
}
