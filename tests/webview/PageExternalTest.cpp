// The page's `external` object, called by real page scripts: exactly three
// methods, their arguments checked, everything else refused without effect.
#include "webview/PageExternal.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "webview/TovWebBrowser.h"

#include <gtest/gtest.h>

namespace {
// What reached the browser, one line per call.
struct Recorder {
  // One line per signal, worded to match the expected strings in kCases; for example, QString::arg
  // turns the import flag into "1" or "0", so ImportExportFavorites(true) records "io 1 " with an
  // empty path.
  QStringList calls;
  void attach(TovWebBrowser &v) {
    // The title arrives exactly as emitted; the cases expect a call without a title to arrive with
    // the url repeated as its title.
    QObject::connect(&v, &TovWebBrowser::externalAddFavorite,
                     [this](auto &url, auto &title) { calls << "fav " + url + " | " + title; });
    QObject::connect(
        &v, &TovWebBrowser::externalImportExportFavorites,
        [this](bool import, auto &path) { calls << QString("io %1 %2").arg(import).arg(path); });
    // ShowBrowserUI also carries each page's marker, so marker lines land here too and must be
    // removed before comparing.
    QObject::connect(&v, &TovWebBrowser::externalShowBrowserUI,
                     [this](auto &name) { calls << "ui " + name; });
  }
};

// The script is pasted into the page as it stands; an empty expected means nothing but the marker
// may arrive.
struct Case {
  const char *script;
  const char *expected; // "" when the call must be refused
};

// Each page makes its call, then a marker call that is always accepted: the
// marker arriving means the call before it was handled too.
const Case kCases[] = {
    {"external.AddFavorite('http://a.test/')", "fav http://a.test/ | http://a.test/"},
    {"external.AddFavorite('http://a.test/', 'A & B')", "fav http://a.test/ | A & B"},
    {"window.external.addfavorite('http://c.test/')", "fav http://c.test/ | http://c.test/"},
    {"external.AddFavorite(5)", ""},
    {"external.AddFavorite({toString: function () { return 'x'; }})", ""},
    {"external.AddFavorite('a', 'b', 'c')", ""},
    {"external.AddFavorite()", ""},
    {"external.AddFavorite('http://a.test/', null)", ""},
    {"external.ImportExportFavorites(true)", "io 1 "},
    {"external.ImportExportFavorites(false, '/tmp/bookmarks.html')", "io 0 /tmp/bookmarks.html"},
    {"external.ImportExportFavorites('true')", ""},
    {"external.ImportExportFavorites(true, 7)", ""},
    {"external.SHOWBROWSERUI('OrganizeFavorites')", "ui organizefavorites"},
    {"external.ShowBrowserUI('LanguageDialog', null)", "ui languagedialog"},
    {"external.ShowBrowserUI('LanguageDialog', {})", ""},
    {"external.ShowBrowserUI(1)", ""},
    // The page may also talk to the transport directly, lying about types.
    {"document.dispatchEvent(new CustomEvent('kovra-external', {detail: "
     "'{\"m\":\"AddFavorite\",\"a\":[{\"t\":\"s\",\"v\":5}]}'}))",
     ""},
    {"document.dispatchEvent(new CustomEvent('kovra-external', {detail: "
     "'{\"m\":\"deleteLater\",\"a\":[]}'}))",
     ""},
};
} // namespace

// Each case gets its own path and marker number, so a marker left over from an earlier page can
// never satisfy a later wait.
TEST(PageExternal, PageScriptsReachOnlyTheThreeMethodsWithCheckedArguments) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  TovWebBrowser view;
  view.resize(400, 300);
  view.show();
  Recorder rec;
  rec.attach(view);

  int n = 0;
  for (const Case &c : kCases) {
    const QString marker = QString("marker%1").arg(n);
    const QString path = QString("/case%1").arg(n++);
    // The case and the marker run in one script element, so a refused call that threw would stop
    // the marker and fail the wait: refusals must return quietly.
    server.setPage(path, QString("<html><body><script>%1; external.ShowBrowserUI('%2');"
                                 "</script></body></html>")
                             .arg(c.script, marker)
                             .toUtf8());
    // Cleared before navigating, so only lines from this case's page are compared.
    rec.calls.clear();
    view.Navigate(server.url(path).toString());
    // Waits up to 20000 ms for this page's own marker; the case's call ran before it, so its line,
    // if any, is already recorded.
    ASSERT_TRUE(WaitUntil([&] { return rec.calls.contains("ui " + marker); }, 20000)) << c.script;
    // With the marker gone, any line besides the expected one, such as a refused call getting
    // through, fails the comparison.
    rec.calls.removeAll("ui " + marker);
    // The test on the first character means an empty expected string compares against an empty
    // list.
    const QStringList expected =
        *c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList{};
    EXPECT_EQ(rec.calls, expected) << c.script;
  }
}

TEST(PageExternal, UnknownMethodsAreAbsentAndFramesKeepTheEngineObject) {
  TestEnv env;
  InitAppPaths(QString());
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  // The frame writes its result into the parent before the iframe's onload runs report(), so
  // frameReport is set by then.
  server.setPage("/frame", "<html><body><script>"
                           "parent.frameReport = typeof external.AddFavorite;"
                           "</script></body></html>");
  server.setPage("/probe", "<html><body><iframe src='/frame' onload='report()'></iframe><script>"
                           "function report() { document.title = ["
                           "  typeof external.Navigate, 'Navigate' in external,"
                           "  typeof external.AddSearchProvider, typeof external.addFavorite,"
                           "  parent.frameReport].join(',');"
                           "}</script></body></html>");
  TovWebBrowser view;
  view.show();
  QString title;
  QObject::connect(&view, &TovWebBrowser::titleChanged, [&](auto &t) { title = t; });
  view.Navigate(server.url("/probe").toString());
  ASSERT_TRUE(WaitUntil([&] { return title.contains(','); }, 20000));
  // Navigate is neither callable nor present, AddSearchProvider is absent, and addFavorite
  // resolves in any letter case; inside the frame, AddFavorite is undefined.
  EXPECT_EQ(title, "undefined,false,undefined,function,undefined");
}
