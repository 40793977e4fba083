// The main window's layout in Browser.ini: the keys as read and written, and
// a real window taken through a save and a fresh load.
#include "app/WindowLayout.h"
#include "TestEnv.h"
#include "Wait.h"
#include "app/MainWindowLayout.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "webview/UserAgentToken.h"

#include <QAction>
#include <QMainWindow>
#include <QStatusBar>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Builds an IniFile from text in memory, without touching the disk.
IniFile parsed(const QByteArray &text) {
  IniFile ini;
  ini.parse(text);
  return ini;
}
} // namespace

// An empty file and a file with unreadable values must give the same defaults key by key.
TEST(WindowLayout, MissingAndUnreadableKeysTakeTheirDefaults) {
  const QByteArray files[] = {
      "",
      "[Location]\nCenterPoint.X=left\nWidth=0\nHeight=-20\nNavigateBarIdx=x\n"
      "[Option]\nNoScriptMsg=maybe\n",
  };
  for (const QByteArray &text : files) {
    const WindowLayout l = WindowLayout::Read(parsed(text), false);
    EXPECT_EQ(l.CenterPoint, QPoint(1, 1)) << text.constData();
    EXPECT_TRUE(l.Maximized);
    // Width=0 and Height=-20 are not taken, so the default bounds stand.
    EXPECT_EQ(l.Bounds, QRect(200, 110, 550, 400));
    EXPECT_FALSE(l.NavigateBarVisible);
    EXPECT_EQ(l.NavigateBarIdx, 0);
    EXPECT_EQ(l.NavigateBarWidth, 198);
    EXPECT_FALSE(l.ToolBarLocked);
    EXPECT_TRUE(l.ShowLogoPanel);
    EXPECT_FALSE(l.StatusBarVisible); // the state at creation, given as hidden here
    EXPECT_TRUE(l.NoScriptMsg);
    EXPECT_FALSE(l.DisableStatusBarTextEffect);
    EXPECT_TRUE(l.ActivePrevious);
    EXPECT_TRUE(l.AddKovraBrowserUserAgent);
    EXPECT_TRUE(l.UseCurDLOption);
  }
}

// Only that exact word, in any letter case, counts; "maximized" without its prefix and an empty
// value do not.
TEST(WindowLayout, WindowStateIsMaximisedOnlyForThatWordInAnyCase) {
  const struct {
    const char *value;
    bool maximized;
  } cases[] = {{"wsMaximized", true}, {"WSMAXIMIZED", true},  {"wsmaximized", true},
               {"wsNormal", false},   {"wsMinimized", false}, {"", false},
               {"maximized", false}};
  for (const auto &c : cases) {
    const WindowLayout l =
        WindowLayout::Read(parsed(QByteArray("[Location]\nWindowState=") + c.value + "\n"));
    EXPECT_EQ(l.Maximized, c.maximized) << c.value;
  }
}

// The four writers together must cover every key, in the sections and order the expected text
// fixes.
TEST(WindowLayout, WritesEveryKeyUnderItsSectionAndNameAndReadsThemBack) {
  WindowLayout l;
  // Negative and large coordinates, to show that they are written and read back unchanged.
  l.CenterPoint = QPoint(-640, 2000);
  l.Maximized = false;
  l.Bounds = QRect(-900, 1700, 640, 480);
  l.NavigateBarVisible = true;
  l.NavigateBarIdx = 2;
  l.NavigateBarWidth = 250;
  l.ToolBarLocked = true;
  l.ShowLogoPanel = false;
  l.StatusBarVisible = false;
  l.NoScriptMsg = false;
  l.DisableStatusBarTextEffect = true;
  l.ActivePrevious = false;
  l.UseCurDLOption = false;
  IniFile ini;
  l.WritePlacement(ini);
  l.WriteSwitches(ini);
  l.WriteNavigateBar(ini);
  l.WritePanels(ini);
  // The status bar key is written under the name StatusBarVisable, and Read must use the same name
  // to get it back.
  EXPECT_EQ(ini.serialize(), "[Location]\nCenterPoint.X=-640\nCenterPoint.Y=2000\n"
                             "WindowState=wsNormal\nLeft=-900\nTop=1700\nHeight=480\nWidth=640\n"
                             "NavigateBarVisible=1\nNavigateBarIdx=2\nNavigateBarWidth=250\n"
                             "ToolBarLocked=1\nShowLogoPanel=0\n"
                             "[Option]\nStatusBarVisable=0\nNoScriptMsg=0\n"
                             "DisableStatusBarTextEffect=1\nActivePrevious=0\n"
                             "[DLOption]\nUseCurDLOption=0\n");
  const WindowLayout back = WindowLayout::Read(ini);
  EXPECT_EQ(back.CenterPoint, l.CenterPoint);
  EXPECT_EQ(back.Bounds, l.Bounds);
  EXPECT_FALSE(back.Maximized);
  EXPECT_EQ(back.NavigateBarIdx, 2);
  EXPECT_FALSE(back.StatusBarVisible);
  EXPECT_FALSE(back.UseCurDLOption);
}

// While maximised, WritePlacement changes only WindowState and leaves the earlier Left, Top, Width
// and Height, so a later restore uses the normal bounds.
TEST(WindowLayout, MaximisedKeepsTheNormalBoundsOfBefore) {
  IniFile ini = parsed("[Location]\nLeft=10\nTop=20\nWidth=300\nHeight=200\n");
  WindowLayout l;
  l.Maximized = true;
  // A 1x1 rectangle would show up in the file if it were written.
  l.Bounds = QRect(0, 0, 1, 1);
  l.WritePlacement(ini);
  EXPECT_EQ(WindowLayout::Read(ini).Bounds, QRect(10, 20, 300, 200));
  EXPECT_EQ(ini.readString("Location", "WindowState", ""), "wsMaximized");
}

namespace {
// A main window with the status bar and the option actions the layout keeps.
struct Window {
  QMainWindow w;
  // Checkable actions carrying the object names whose checkmarks the layout loads and saves.
  QAction *noScriptMsg, *textEffect, *activePrevious, *useCurDLOption;
  Window() {
    w.setStatusBar(new QStatusBar);
    noScriptMsg = add("actOptions_NoScriptMsg");
    textEffect = add("actOptions_DisableStatusBarTextEffect");
    activePrevious = add("actOptions_ActivatePreviousTab");
    useCurDLOption = add("actOptions_Down_UseCurDLOption");
  }
  // Parenting to w makes the window own and delete the action and lets findChild reach it.
  QAction *add(const char *name) {
    auto *a = new QAction(&w);
    a->setObjectName(name);
    a->setCheckable(true);
    return a;
  }
  // Waits until the platform has exposed the window, so geometry and state are checked on a mapped
  // window.
  bool shown() {
    w.show();
    return WaitUntil([&] { return w.isVisible() && w.windowHandle()->isExposed(); }, 5000);
  }
};

// Each test gets a fresh temporary home, and options are loaded from an empty IniFile, giving the
// defaults that Save writes along.
class WindowLayoutFile : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    LoadSettings(options, IniFile());
  }
  TestEnv env;
  TovOptions options;
};
} // namespace

// No Browser.ini exists, so Load applies every default.
TEST_F(WindowLayoutFile, FirstStartIsMaximisedWithTheStatusBarAndDefaultSwitches) {
  Window win;
  MainWindowLayout layout(&win.w);
  layout.Load();
  EXPECT_FALSE(layout.layout().NavigateBarVisible);
  EXPECT_TRUE(layout.layout().ShowLogoPanel);
  ASSERT_TRUE(win.shown());
  EXPECT_TRUE(win.w.isMaximized());
  EXPECT_TRUE(win.w.statusBar()->isVisible());
  EXPECT_TRUE(win.noScriptMsg->isChecked());
  EXPECT_FALSE(win.textEffect->isChecked());
  EXPECT_TRUE(win.activePrevious->isChecked());
  EXPECT_TRUE(win.useCurDLOption->isChecked());
}

TEST_F(WindowLayoutFile, NormalWindowComesBackWithItsOuterBoundsAndSwitches) {
  // What other sections hold stays.
  TestEnv::writeFile(IniPath(), "; kept\n[Favorites]\nSort=1\n");
  QRect outer;
  {
    // This window is destroyed when the block ends, before a second one loads what it saved.
    Window win;
    MainWindowLayout layout(&win.w);
    layout.Load();
    // Load on a fresh home maximises, as the previous test shows, so the state is cleared to get a
    // normal window.
    win.w.setWindowState(Qt::WindowNoState);
    win.w.statusBar()->hide();
    win.noScriptMsg->setChecked(false);
    win.textEffect->setChecked(true);
    win.activePrevious->setChecked(false);
    ASSERT_TRUE(win.shown());
    // An odd outer size: its centre point rounds halves to even.
    win.w.setGeometry(120, 90, 401, 303);
    ASSERT_TRUE(WaitUntil([&] { return win.w.geometry() == QRect(120, 90, 401, 303); }, 5000));
    outer = win.w.frameGeometry();
    // The offscreen platform draws a two-pixel frame around the inside.
    ASSERT_EQ(outer, QRect(118, 88, 405, 307));
    win.w.hide(); // the close sequence saves a hidden window
    // The window is hidden first because saving happens on a hidden window during close.
    ASSERT_TRUE(layout.Save(options));
  }
  const IniFile ini(IniPath());
  EXPECT_EQ(ini.readString("Location", "WindowState", ""), "wsNormal");
  // Left, Top, Width and Height come from the frame geometry, not the inner one.
  EXPECT_EQ(ini.readInteger("Location", "Left", 0), 118);
  EXPECT_EQ(ini.readInteger("Location", "Top", 0), 88);
  EXPECT_EQ(ini.readInteger("Location", "Width", 0), 405);
  EXPECT_EQ(ini.readInteger("Location", "Height", 0), 307);
  // Half the outer size from the inside's corner: 202.5 rounds to 202, 153.5 to 154.
  EXPECT_EQ(ini.readInteger("Location", "CenterPoint.X", 0), 120 + 202);
  EXPECT_EQ(ini.readInteger("Location", "CenterPoint.Y", 0), 90 + 154);
  EXPECT_EQ(ini.readString("Option", "StatusBarVisable", ""), "0");
  // Other sections and the leading comment line survive the rewrite.
  EXPECT_EQ(ini.readString("Favorites", "Sort", ""), "1");
  // A key from the options given to Save shows that they were written into the same file.
  EXPECT_EQ(ini.readInt64("Option", "StartUpMode"), 1); // the settings went with it
  EXPECT_TRUE(TestEnv::readFile(IniPath()).startsWith("; kept"));

  Window again;
  MainWindowLayout layout(&again.w);
  layout.Load();
  ASSERT_TRUE(again.shown());
  // The frame comes off the inside once it is known: same outer bounds.
  EXPECT_TRUE(WaitUntil([&] { return again.w.frameGeometry() == outer; }, 5000))
      << again.w.frameGeometry().width() << "x" << again.w.frameGeometry().height() << " vs "
      << outer.width() << "x" << outer.height();
  EXPECT_FALSE(again.w.isMaximized());
  EXPECT_FALSE(again.w.statusBar()->isVisible());
  EXPECT_FALSE(again.noScriptMsg->isChecked());
  EXPECT_TRUE(again.textEffect->isChecked());
  EXPECT_FALSE(again.activePrevious->isChecked());
}

// Saving in full screen keeps the placement, the status bar key and the ToolBar section as they
// were; other keys are written as usual.
TEST_F(WindowLayoutFile, FullScreenKeepsPlacementStatusBarAndToolBarsOfBefore) {
  const QByteArray before = "[Location]\nCenterPoint.X=300\nCenterPoint.Y=200\n"
                            "WindowState=wsNormal\nLeft=50\nTop=60\nWidth=500\nHeight=280\n"
                            "[Option]\nStatusBarVisable=1\n[ToolBar]\nBands=kept\n";
  TestEnv::writeFile(IniPath(), before);
  Window win;
  // The layout takes three extra writers; only the first is given here, and its entry must reach
  // the file even when the placement is skipped.
  MainWindowLayout layout(&win.w,
                          {[](IniFile &ini) { ini.writeString("PopupFilterList", "0", "*ads*"); },
                           {},
                           {}});
  layout.Load();
  win.w.showFullScreen();
  ASSERT_TRUE(WaitUntil([&] { return win.w.isFullScreen() && win.w.isVisible(); }, 5000));
  // Hidden while in full screen, yet the old StatusBarVisable=1 must stay.
  win.w.statusBar()->hide();
  win.textEffect->setChecked(true);
  ASSERT_TRUE(layout.Save(options));

  const IniFile ini(IniPath());
  const IniFile old = parsed(before);
  // The two defaults differ, so a key missing from both files fails instead of matching.
  for (const char *key : {"CenterPoint.X", "CenterPoint.Y", "WindowState", "Left", "Width"})
    EXPECT_EQ(ini.readString("Location", key, "?"), old.readString("Location", key, "!")) << key;
  EXPECT_EQ(ini.readString("Option", "StatusBarVisable", ""), "1");
  EXPECT_EQ(ini.readString("ToolBar", "Bands", ""), "kept");
  // The rest is written as usual.
  EXPECT_EQ(ini.readString("Option", "DisableStatusBarTextEffect", ""), "1");
  EXPECT_EQ(ini.readString("Location", "ShowLogoPanel", ""), "1");
  EXPECT_EQ(ini.readString("PopupFilterList", "0", ""), "*ads*");
}

TEST_F(WindowLayoutFile, InheritDownloadSettingIsWrittenAsSoonAsTheUserTogglesIt) {
  TestEnv::writeFile(IniPath(), "[Option]\nTabsMaxWidth=20\n[DLOption]\nUseCurDLOption=1\n");
  Window win;
  MainWindowLayout layout(&win.w);
  layout.Load();
  ASSERT_TRUE(win.useCurDLOption->isChecked());
  // trigger() flips the checkmark from 1 to 0 and emits triggered, which the layout answers by
  // writing at once; setChecked below emits no triggered signal.
  win.useCurDLOption->trigger();
  const IniFile ini(IniPath());
  EXPECT_EQ(ini.readString("DLOption", "UseCurDLOption", ""), "0");
  // Only that key changes; the rest of the file is kept.
  EXPECT_EQ(ini.readString("Option", "TabsMaxWidth", ""), "20");
  // Set by the program rather than the user, nothing is written until close.
  win.useCurDLOption->setChecked(true);
  EXPECT_EQ(IniFile(IniPath()).readString("DLOption", "UseCurDLOption", ""), "0");

  // A new window built from the file sees the toggled value.
  Window again;
  MainWindowLayout next(&again.w);
  next.Load();
  EXPECT_FALSE(again.useCurDLOption->isChecked());
}

TEST_F(WindowLayoutFile, UserAgentTokenIsCarriedWhileTheWindowRunsWhenTheKeySaysSo) {
  const struct {
    const char *file;
    bool carried;
  } cases[] = {{"", true},
               {"[Option]\nAddKovraBrowserUserAgent=1\n", true},
               {"[Option]\nAddKovraBrowserUserAgent=0\n", false}};
  for (const auto &c : cases) {
    TestEnv::writeFile(IniPath(), c.file);
    Window win;
    MainWindowLayout layout(&win.w);
    layout.Load();
    // Load adds the token for as long as the window runs, and Save takes it away again in every
    // case.
    EXPECT_EQ(UserAgentToken::CurrentUserAgent().contains(KOVRA_PRODUCT), c.carried) << c.file;
    layout.Save(options);
    EXPECT_FALSE(UserAgentToken::CurrentUserAgent().contains(KOVRA_PRODUCT)) << c.file;
    // The key is read, never written.
    EXPECT_EQ(IniFile(IniPath()).valueExists("Option", "AddKovraBrowserUserAgent"),
              QByteArray(c.file).contains("AddKovra"));
  }
}
