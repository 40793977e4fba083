// The main window's own commands as a user reaches them: File > New and its
// keys, Back and Forward, the status bar's tab count, every menu's items,
// and words typed into the address box.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "chrome/TovStatusBar.h"
#include "folders/HistoryStore.h"
#include "navbar/FolderPage.h"
#include "navbar/NavBarController.h"
#include "navbar/SearchPanel.h"
#include "navbar/SearchResultModel.h"
#include "navigation/TovURLBox.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class WindowWiring : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *name : {"a", "b", "c", "home"})
      server.setPage(QString("/%1").arg(name), QByteArray("<title>") + name + "</title>");
    TestEnv::writeFile(SystemIniPath(), "[Main]\nStart Page=" + url("home").toUtf8() + "\n");
    LoadSettings(options, IniFile());
  }

  QString url(const char *name) const { return server.url(QString("/%1").arg(name)).toString(); }

  // The window with one tab showing `first`, active and loaded.
  void start(const char *first = "a") {
    window = std::make_unique<TFrmMain>(options, nullptr, QStringList{url(first)});
    ASSERT_TRUE(ShowActive(*window));
    ASSERT_TRUE(WaitUntil([&] { return window->startupDone() && shows(0, first); }));
  }

  TabManager &tabs() const { return window->tabs(); }
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
  // The path the tab at `index` has loaded, or its whole address off the server.
  QString shown(int index) const {
    TovWebBrowser *v = tabs().viewAt(index);
    if (!v || !TabManager::IsPageComplete(v))
      return {};
    const QUrl u(v->LocationURL());
    return u.port() == server.serverPort() ? u.path().mid(1) : u.toString();
  }
  bool shows(int index, const QString &what) const { return shown(index) == what; }
  // Keys go where the user's would: to the page that has the focus.
  void press(Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(PageInputWidget(*tabs().CurrentView()), key, mods);
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
};

TEST_F(WindowWiring, NewTabCommandsOpenWhatTheyName) {
  start("a");
  const struct {
    const char *action;
    Qt::Key key; // its shortcut, pressed on the page; Qt::Key_unknown to trigger it
    Qt::KeyboardModifiers mods;
    QString opened;
  } cases[] = {
      {"actFile_New_CurPage", Qt::Key_N, Qt::ControlModifier, "a"},
      {"actFile_New_HomePage", Qt::Key_H, Qt::ShiftModifier | Qt::ControlModifier, "home"},
      {"actFile_New_BlankPage", Qt::Key_unknown, {}, "about:blank"},
  };
  for (const auto &c : cases) {
    tabs().pageControl()->setCurrentIndex(0);
    const int before = int(tabs().PageList().size());
    if (c.key == Qt::Key_unknown)
      action(c.action)->trigger();
    else
      press(c.key, c.mods);
    ASSERT_TRUE(WaitUntil([&] {
      return tabs().PageList().size() == before + 1 &&
             shows(tabs().indexOf(tabs().CurrentView()), c.opened);
    })) << c.action;
  }

  // From Clipboard follows the clipboard, with the File menu never opened.
  QClipboard *clipboard = QGuiApplication::clipboard();
  QAction *fromClipboard = action("actFile_New_FromClipboard");
  clipboard->setText("two words");
  EXPECT_TRUE(WaitUntil([&] { return !fromClipboard->isEnabled(); }));
  clipboard->setText(url("b"));
  EXPECT_TRUE(WaitUntil([&] { return fromClipboard->isEnabled(); }));
  tabs().pageControl()->setCurrentIndex(0);
  press(Qt::Key_N, Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return shows(tabs().indexOf(tabs().CurrentView()), "b"); }));

  // A new window of our own is offered only where several may run.
  QMenu *newMenu = action("actFile_New")->menu();
  ASSERT_NE(newMenu, nullptr);
  for (const bool multiple : {false, true}) {
    options.AllowMultInst = multiple;
    emit newMenu->aboutToShow();
    EXPECT_EQ(action("actFile_New_OVN")->isEnabled(), multiple);
    EXPECT_EQ(action("actFile_New_CurPageInOVN")->isEnabled(), multiple);
  }

  // Tab Home takes the tab back to the first page it showed.
  tabs().pageControl()->setCurrentIndex(0);
  tabs().NavigatePage(tabs().viewAt(0), url("c"));
  ASSERT_TRUE(WaitUntil([&] { return shows(0, "c"); }));
  action("actOther_TabHome")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return shows(0, "a"); }));
  window->closeQuietly();
}

TEST_F(WindowWiring, BackAndForwardFollowTheActivePage) {
  start("a");
  QAction *back = action("actView_GoTo_Back");
  QAction *forward = action("actView_GoTo_Forward");
  ASSERT_TRUE(back && forward);
  EXPECT_FALSE(back->isEnabled());
  tabs().NavigatePage(tabs().CurrentView(), url("b"));
  ASSERT_TRUE(WaitUntil([&] { return shows(0, "b") && back->isEnabled(); }));
  EXPECT_FALSE(forward->isEnabled());
  press(Qt::Key_Left, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] { return shows(0, "a") && forward->isEnabled(); }));
  EXPECT_FALSE(back->isEnabled());
  forward->trigger();
  EXPECT_TRUE(WaitUntil([&] { return shows(0, "b"); }));
  window->closeQuietly();
}

TEST_F(WindowWiring, TheTabCountPanelOpensTheTabsMenu) {
  start("a");
  tabs().OpenUrl(url("b"), false, false);
  ASSERT_TRUE(WaitUntil([&] { return shows(1, "b"); }));
  TovStatusBar *bar = window->statusBar1();
  const auto at = [bar](int panel) { return bar->panelRect(panel).center(); };
  QWidget *panels = bar->childAt(at(TovStatusBar::PanelTabCount));
  ASSERT_NE(panels, nullptr);
  const auto local = [&](int panel) { return panels->mapFrom(bar, at(panel)); };

  QMenu *pmTabs = window->findChild<QMenu *>("pmTabs");
  ASSERT_NE(pmTabs, nullptr);
  Click(panels, Qt::RightButton, local(TovStatusBar::PanelTabCount));
  ASSERT_TRUE(WaitUntil([&] { return pmTabs->isVisible(); }));
  int tabItems = 0;
  for (const QAction *a : pmTabs->actions())
    tabItems += a->isVisible() && !a->isSeparator();
  EXPECT_EQ(tabItems, 2);
  pmTabs->close();

  EXPECT_EQ(tabs().PageList().size(), 2);
  window->closeQuietly();
}

// Walks a menu as it shows: every visible item must be one that can act.
void collectDisabled(QMenu *menu, const QString &path, QSet<QMenu *> &seen, QStringList &out) {
  if (!menu || seen.contains(menu))
    return;
  seen.insert(menu);
  emit menu->aboutToShow();
  for (QAction *a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible())
      continue;
    const QString name = path + " > " + (a->objectName().isEmpty() ? a->text() : a->objectName());
    // A shell menu's "( Empty )" says a folder has nothing in it; it is no
    // command.
    if (!a->isEnabled() && a->text() != QLatin1String("( Empty )"))
      out << name;
    collectDisabled(a->menu(), name, seen, out);
  }
}

TEST_F(WindowWiring, EveryMenuItemShownCanAct) {
  // A window in the state that enables the most: pages before and after the
  // current one, a closed tab to bring back, an address on the clipboard,
  // several windows allowed.
  options.AllowMultInst = true;
  TestEnv::writeFile(AppPath() + "Favorites/a.url", "[InternetShortcut]\nURL=" + url("a").toUtf8());
  start("a");
  tabs().NavigatePage(tabs().CurrentView(), url("b"));
  ASSERT_TRUE(WaitUntil([&] { return shows(0, "b"); }));
  tabs().NavigatePage(tabs().CurrentView(), url("c"));
  ASSERT_TRUE(WaitUntil([&] { return shows(0, "c"); }));
  tabs().CurrentView()->GoBack();
  ASSERT_TRUE(WaitUntil([&] { return shows(0, "b") && tabs().CurrentView()->CanGoForward(); }));
  tabs().OpenUrl(url("c"), false, false);
  TovWebBrowser *closed = tabs().OpenUrl(url("home"), true, false);
  ASSERT_TRUE(WaitUntil([&] { return shows(tabs().indexOf(closed), "home"); }));
  tabs().ClosePage(tabs().indexOf(closed));
  ASSERT_TRUE(WaitUntil([&] { return tabs().PageList().size() == 2; }));
  tabs().pageControl()->setCurrentIndex(0);
  QGuiApplication::clipboard()->setText(url("a"));
  // The search panels' menus act on results: one found and selected in each.
  window->history().recordVisit(url("a"));
  for (SearchPanel *panel :
       {window->navBar().favorites()->search(), window->navBar().history()->search()}) {
    panel->edit()->setText("a");
    panel->Search();
    ASSERT_TRUE(WaitUntil([&] { return !panel->searching(); }));
    panel->list()->setCurrentIndex(panel->results().index(0));
  }

  QStringList disabled;
  QSet<QMenu *> seen;
  for (QAction *top : window->menuBar()->actions())
    collectDisabled(top->menu(), top->text(), seen, disabled);
  // Menus of the window that the menu bar does not hold: the tab pop-up,
  // the Go button's drop-down and the like.
  for (QMenu *menu : window->findChildren<QMenu *>())
    collectDisabled(menu, menu->objectName(), seen, disabled);
  EXPECT_TRUE(disabled.isEmpty()) << disabled.join("\n").toStdString();
  EXPECT_GT(seen.size(), 8);
  window->closeQuietly();
}

// Each menu once, in the order the user knows, each holding its own commands
// in order: a part built late must not slip its menu or items elsewhere.
TEST_F(WindowWiring, MenuBarHoldsEachMenuOnceInOrder) {
  start("a");
  const auto nameOf = [](const QAction *a) {
    return a->menu() ? a->menu()->objectName() : a->objectName();
  };
  QStringList bar;
  for (const QAction *top : window->menuBar()->actions())
    bar << nameOf(top);
  EXPECT_EQ(bar, QStringList({"pmFile", "pmEdit", "pmView", "pmTabs", "pmOptions", "pmFavorites",
                              "pmGroups", "pmHistory", "pmTools", "pmHelp"}));

  const struct {
    const char *menu;
    QStringList items; // separators left out
  } cases[] = {
      {"pmFile",
       {"pmiFileNew", "actFile_OpenLink", "actFile_OpenFile", "actFile_SaveAs", "actFile_QuickSave",
        "actFile_SetQuickSavePath", "actFile_SaveAll", "pmiFile_URLList", "pmiFile_Send",
        "actFile_PageSetup", "actFile_Print", "actFile_PrintPreview", "actFile_Properties",
        "actFile_Offline", "actFile_CloseCurPage", "pmiFileCloseAll", "actFile_Close"}},
      {"pmEdit",
       {"pmiEdit_Cut", "pmiEdit_Copy", "pmiEdit_Paste", "pmiEdit_SelectAll", "pmiEdit_Find",
        "actEdit_UnDoClose", "actEdit_UnDoCloseAll", "pmiEdit_UnDoCloseList"}},
      {"pmView",
       {"pmView_ToolBar", "pmiView_GoTo", "actView_StopCurrent", "actView_RefreshCurrent",
        "actView_StopAll", "actView_RefreshAll", "actView_RefreshUnavailablePages",
        "pmiView_AutoRefresh", "actView_PreviousTab", "actView_NextTab", "pmiView_TextSize",
        "pmiView_Encode", "actView_ViewSource", "actView_PrivacyReport", "pmiLanguages", "actView_StatusBar", "actView_FullScreen",
        "pmView_NavigateBar"}},
      {"pmOptions",
       {"actOptions_MyOptions", "actOptions_AddressBarNewTab", "actOptions_NoScriptMsg",
        "actOptions_DisableStatusBarTextEffect", "pmiOptionsDown", "actOptions_ActivatePreviousTab",
        "actOptions_InternetOptions"}},
      {"pmTools",
       {"actTools_AddToFilter", "actTools_OrganizePopupFilter", "actOther_RefreshFavMenu",
        "actOther_RefreshHisMenu", "actTools_Downloads", "pmiTool_ClearHis", "pmiTool_Favorites",
        "pmiTool_DefBrowser", "pmiTool_MailNews", "pmExtTools"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.menu);
    auto *menu = window->findChild<QMenu *>(c.menu);
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction *a : menu->actions())
      if (!a->isSeparator())
        items << nameOf(a);
    EXPECT_EQ(items, c.items);
  }
}

TEST_F(WindowWiring, TypedWordsAreSearchedAndAddressesOpened) {
  server.setPage("/find", "<title>results</title>");
  options.Domain_Alt = server.url("/find").toString() + "?q=%s";
  options.NewTab_AddressBar = false;
  start("a");
  auto *box = window->findChild<TovURLBox *>("UrlBox");
  ASSERT_NE(box, nullptr);
  const QString port = QString::number(server.serverPort());
  const struct {
    QString typed;
    QString opened; // path and query on the test server
  } cases[] = {
      {"two words", "/find?q=two%20words"},
      {"word", "/find?q=word"},
      {"localhost:" + port + "/b", "/b"},
      {"127.0.0.1:" + port + "/c", "/c"},
  };
  for (const auto &c : cases) {
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), c.typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] {
      TovWebBrowser *v = tabs().CurrentView();
      const QUrl u(v->LocationURL());
      return TabManager::IsPageComplete(v) && u.port() == server.serverPort() &&
             u.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded) ==
                 c.opened;
    })) << c.typed.toStdString();
  }
  window->closeQuietly();
}

} // namespace
