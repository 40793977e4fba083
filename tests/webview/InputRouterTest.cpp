// Input routing for the active view, against real pages from 127.0.0.1.
#include "webview/InputRouter.h"
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"

#include <QAction>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace InputCode;

// Ctrl+W with an extra Alt is refused. Bare F5 and Escape stay with the page, while with Shift
// they go to the window. Ctrl with C, V, A, F or P is never routed. The keypad flag on Ctrl+H does
// not count as an extra modifier.
TEST(InputRouterRules, MainWindowKeysNeedExactlyTheirModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    bool routed;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  const Case cases[] = {
      {Qt::Key_W, ctrl, true},
      {Qt::Key_W, ctrl | shift, true},
      {Qt::Key_W, ctrl | Qt::AltModifier, false},
      {Qt::Key_Backtab, ctrl | shift, true}, // Shift+Ctrl+Tab as the toolkit reports it
      {Qt::Key_Backtab, shift, false},
      {Qt::Key_Backspace, ctrl, true},
      {Qt::Key_F5, Qt::NoModifier, false}, // the page reloads itself
      {Qt::Key_F5, shift, true},
      {Qt::Key_Escape, shift, true},
      {Qt::Key_Escape, Qt::NoModifier, false},
      {Qt::Key_Home, Qt::AltModifier, true},
      {Qt::Key_F11, Qt::NoModifier, true},
      {Qt::Key_F4, ctrl, true},
      {Qt::Key_F4, Qt::AltModifier, false},
      {Qt::Key_H, ctrl | Qt::KeypadModifier, true},
      {Qt::Key_C, ctrl, false},
      {Qt::Key_V, ctrl, false},
      {Qt::Key_A, ctrl, false},
      {Qt::Key_F, ctrl, false},
      {Qt::Key_P, ctrl, false},
  };
  // The failing key is printed as a key sequence built from the key and its modifiers.
  for (const Case &c : cases)
    EXPECT_EQ(InputRouter::IsMainWindowKey(c.key, c.mods), c.routed)
        << QKeySequence(c.key | c.mods.toInt()).toString().toStdString();
}

// Keys map to Windows virtual-key codes. Keypad Enter counts as Return and Backtab as Tab, while
// keypad Down and Home give 0, meaning not a navigation key. Mouse events map the same way, with
// the back button giving 0.
TEST(InputRouterRules, NavigationKeysLeaveTheKeypadCursorKeysOut) {
  EXPECT_EQ(InputRouter::NavigationKey(Qt::Key_Return, Qt::NoModifier), VK_RETURN);
  EXPECT_EQ(InputRouter::NavigationKey(Qt::Key_Enter, Qt::KeypadModifier), VK_RETURN);
  EXPECT_EQ(InputRouter::NavigationKey(Qt::Key_Backtab, Qt::ShiftModifier), VK_TAB);
  EXPECT_EQ(InputRouter::NavigationKey(Qt::Key_PageDown, Qt::NoModifier), VK_NEXT);
  EXPECT_EQ(InputRouter::NavigationKey(Qt::Key_Down, Qt::NoModifier), VK_DOWN);
  EXPECT_EQ(InputRouter::NavigationKey(Qt::Key_Down, Qt::KeypadModifier), 0u);
  EXPECT_EQ(InputRouter::NavigationKey(Qt::Key_Home, Qt::NoModifier), 0u);
  EXPECT_EQ(InputRouter::MouseMessage(QEvent::MouseButtonDblClick, Qt::RightButton),
            WM_RBUTTONDBLCLK);
  EXPECT_EQ(InputRouter::MouseMessage(QEvent::MouseButtonPress, Qt::BackButton), 0u);
}

namespace {
// The page logs each Ctrl key it gets into its title, lower-cased and comma-joined, and renames
// itself 'focused' when the field takes focus. The field covers 0–40 px and the link 100–140 px,
// which the click points in the tests rely on.
const char kPage[] = "<html><head><title>start</title></head><body style='margin:0;height:2000px'>"
                     "<input id=f style='position:absolute;left:0;top:0;width:300px;height:40px'>"
                     "<a id=l href='/linked' style='position:absolute;left:0;top:100px;width:300px;"
                     "height:40px;display:block'>link</a>"
                     "<script>var keys = [];"
                     "document.addEventListener('keydown', function (e) {"
                     "  if (e.ctrlKey && e.key != 'Control') {"
                     "    keys.push(e.key.toLowerCase()); document.title = keys.join(','); }"
                     "});"
                     "document.getElementById('f').addEventListener('focus', function () {"
                     "  document.title = 'focused'; });"
                     "</script></body></html>";

// A stand-in main window: the view, the router on the application and the
// window's own close action on Ctrl+W.
struct Fixture {
  TestEnv env;
  TestHttpServer server;
  // Tests change these after the router is built and expect the router to act on the new values.
  TovOptions options;
  QWidget window;
  TovWebBrowser *view = nullptr;
  QAction *close = nullptr;
  // Counts calls of the router's full-screen hook, which here takes the place of the window's
  // toggle.
  int fullScreenToggles = 0;
  std::unique_ptr<InputRouter> router;

  Fixture() {
    InitAppPaths(QString());
    server.start();
    server.setPage("/page", kPage);
    server.setPage("/linked", "<html><head><title>linked</title></head></html>");
    server.setPage("/one", "<title>one</title>");
    server.setPage("/two", "<title>two</title>");
    server.setPage("/three", "<title>three</title>");
    auto *layout = new QVBoxLayout(&window);
    view = new TovWebBrowser(&window);
    layout->addWidget(view);
    close = new QAction(&window);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    window.addAction(close);
    // The hooks give the router the view to act on and the full-screen action. As an application
    // event filter, the router sees input for any widget before that widget does.
    router = std::make_unique<InputRouter>(
        &window, options,
        InputRouter::Hooks{[this] { return view; }, [this] { ++fullScreenToggles; }});
    qApp->installEventFilter(router.get());
  }
  QString url(const char *path) const { return server.url(path).toString(); }
  QWidget *input() { return PageInputWidget(*view); }
  // Polls the view's title for up to ms milliseconds.
  bool titleIs(const QString &t, int ms = 10000) {
    return WaitUntil([&] { return view->Title() == t; }, ms);
  }
};
} // namespace

TEST(InputRouter, CtrlWInATextFieldGoesToTheWindowWhileEditKeysStayWithThePage) {
  Fixture f;
  // A text field claims Ctrl+Backspace (delete a word) for itself; routed, the
  // window's action gets it all the same.
  auto *backWord = new QAction(&f.window);
  backWord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  f.window.addAction(backWord);
  ASSERT_TRUE(ShowActive(f.window));
  ASSERT_TRUE(LoadAndWait(*f.view, f.url("/page")));
  QSignalSpy closes(f.close, &QAction::triggered);
  QSignalSpy backWords(backWord, &QAction::triggered);

  // Clicking until the title reads 'focused' puts focus in the page's field; the next check
  // confirms the focus widget is the page's input widget.
  ASSERT_TRUE(ClickUntil(f.input(), QPoint(20, 20), [&] { return f.view->Title() == "focused"; }));
  ASSERT_EQ(QApplication::focusWidget(), f.input());

  // Each key that stays with the page shows in the page's own key log; a
  // routed key sent in between would have been logged before the next one.
  struct Key {
    Qt::Key key;
    const char *logged; // null when the window takes it
  };
  const Key keys[] = {{Qt::Key_C, "c"}, {Qt::Key_W, nullptr},         {Qt::Key_V, "v"},
                      {Qt::Key_A, "a"}, {Qt::Key_Backspace, nullptr}, {Qt::Key_F, "f"},
                      {Qt::Key_P, "p"}};
  // expected grows one key at a time, "c" then "c,v" and so on. A routed Ctrl+W reaching the page
  // would add "w" and fail the next wait.
  QString expected;
  for (const Key &k : keys) {
    QTest::keyClick(f.input(), k.key, Qt::ControlModifier);
    if (!k.logged)
      continue;
    expected += (expected.isEmpty() ? "" : ",") + QString::fromLatin1(k.logged);
    ASSERT_TRUE(f.titleIs(expected)) << f.view->Title().toStdString();
  }
  // Each routed key triggered its window action exactly once.
  EXPECT_EQ(closes.count(), 1);
  EXPECT_EQ(backWords.count(), 1);
}

// For the view, the router keeps the last two mouse messages and the last two navigation keys, and
// a mouse move clears all four.
TEST(InputRouter, RecordsClicksAndNavigationKeysUntilTheMouseMoves) {
  Fixture f;
  // The right click below must not open the page's menu over the keys that follow.
  for (QWidget *w : f.view->findChildren<QWidget *>())
    w->setContextMenuPolicy(Qt::NoContextMenu);
  ASSERT_TRUE(ShowActive(f.window));
  ASSERT_TRUE(LoadAndWait(*f.view, f.url("/page")));
  QWidget *in = f.input();
  in->setFocus();

  // A click is a press then a release, giving down then up. The next press shifts the up into
  // prevMouse.
  Click(in, Qt::LeftButton, QPoint(400, 300));
  EXPECT_EQ(InputRouter::Recorded(*f.view).prevMouse, WM_LBUTTONDOWN);
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastMouse, WM_LBUTTONUP);
  QTest::mousePress(in, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));
  EXPECT_EQ(InputRouter::Recorded(*f.view).prevMouse, WM_LBUTTONUP);
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastMouse, WM_RBUTTONDOWN);
  QTest::mouseRelease(in, Qt::RightButton, Qt::NoModifier, QPoint(400, 300));

  QTest::keyClick(in, Qt::Key_Return);
  EXPECT_EQ(InputRouter::Recorded(*f.view).prevKey, VK_RETURN); // the press and the release
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastKey, VK_RETURN);
  // Keypad Down is not a navigation key, so the record is left as it was.
  QTest::keyClick(in, Qt::Key_Down, Qt::KeypadModifier);
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastKey, VK_RETURN);
  QTest::keyPress(in, Qt::Key_PageDown);
  EXPECT_EQ(InputRouter::Recorded(*f.view).prevKey, VK_RETURN);
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastKey, VK_NEXT);
  QTest::keyRelease(in, Qt::Key_PageDown);

  // Moving the mouse resets every recorded value to 0.
  MouseTo(in, QPoint(410, 310));
  EXPECT_EQ(InputRouter::Recorded(*f.view).prevMouse, 0u);
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastMouse, 0u);
  EXPECT_EQ(InputRouter::Recorded(*f.view).prevKey, 0u);
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastKey, 0u);

  // Outside the view nothing is recorded.
  Click(&f.window, Qt::LeftButton, QPoint(1, 1));
  EXPECT_EQ(InputRouter::Recorded(*f.view).lastMouse, 0u);
}

// With three pages loaded, the back button steps to /two. The next wait needs the load finished
// and forward possible before the forward click.
TEST(InputRouter, SideButtonsGoBackAndForwardOneStep) {
  Fixture f;
  ASSERT_TRUE(ShowActive(f.window));
  for (const char *p : {"/one", "/two", "/three"})
    ASSERT_TRUE(LoadAndWait(*f.view, f.url(p)));

  Click(f.input(), Qt::BackButton, QPoint(50, 50));
  ASSERT_TRUE(WaitUntil([&] { return f.view->LocationURL() == f.url("/two"); }));
  ASSERT_TRUE(WaitUntil([&] { return f.view->DocumentComplete() && f.view->CanGoForward(); }));
  // Released over another part of the window, it still counts.
  Click(&f.window, Qt::ForwardButton, QPoint(1, 1));
  ASSERT_TRUE(WaitUntil([&] { return f.view->LocationURL() == f.url("/three"); }));
}

// With NewTab_MButton set, a middle click on a link opens it with the user flag set. Any other
// middle click toggles full screen when FullScreen_MouseMBTN is set, and does nothing otherwise.
TEST(InputRouter, MiddleClickOpensLinksOrTogglesFullScreen) {
  struct Case {
    bool newTab, fullScreen, onLink;
    int newWindows, toggles;
  };
  const Case cases[] = {
      {true, true, true, 1, 0},   // a link opens, the window stays
      {true, true, false, 0, 1},  // nothing to open: full screen
      {false, true, true, 0, 1},  // full screen alone takes every middle click
      {true, false, false, 0, 0}, // nothing to open, nothing else to do
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.newTab << c.fullScreen << c.onLink);
    // A fresh fixture per row starts spies, the toggle counter and recorded input from nothing.
    Fixture f;
    f.options.NewTab_MButton = c.newTab;
    f.options.FullScreen_MouseMBTN = c.fullScreen;
    ASSERT_TRUE(ShowActive(f.window));
    ASSERT_TRUE(LoadAndWait(*f.view, f.url("/page")));
    QSignalSpy windows(f.view, &TovWebBrowser::newWindowRequested);
    // (20, 120) falls on the link and (400, 400) on bare page. The hover wait makes sure the view
    // knows which before the click.
    const QPoint at = c.onLink ? QPoint(20, 120) : QPoint(400, 400);
    MouseTo(f.input(), at);
    ASSERT_TRUE(WaitUntil([&] { return f.view->HoveredLink().isEmpty() != c.onLink; }));

    Click(f.input(), Qt::MiddleButton, at);
    if (c.newWindows)
      ASSERT_TRUE(WaitUntil([&] { return windows.count() == c.newWindows; }));
    else
      ASSERT_TRUE(PageRoundTrip(*f.view));
    EXPECT_EQ(windows.count(), c.newWindows);
    if (c.newWindows) {
      EXPECT_EQ(windows[0][0].toString(), f.url("/linked"));
      EXPECT_TRUE(windows[0][1].toBool());
    }
    EXPECT_EQ(f.fullScreenToggles, c.toggles);
    // With new-tab on, the record afterwards holds a left-button down and up rather than the
    // middle button.
    if (c.newTab) {
      EXPECT_EQ(InputRouter::Recorded(*f.view).prevMouse, WM_LBUTTONDOWN);
      EXPECT_EQ(InputRouter::Recorded(*f.view).lastMouse, WM_LBUTTONUP);
    }
  }
}
