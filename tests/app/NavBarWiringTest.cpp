// The navigation bar in the real window: its keys and close buttons, its
// place kept in Browser.ini, the favorites and history trees, the search
// panels and the search page.
#include "ModalDriver.h"
#include "PageScript.h"
#include "WindowFixture.h"
#include "app/FavoritesController.h"
#include "chrome/TovStatusBar.h"
#include "folders/FolderPaths.h"
#include "folders/HistoryStore.h"
#include "folders/InternetShortcut.h"
#include "folders/ShellOpen.h"
#include "folders/TovFolderMonitor.h"
#include "i18n/Messages.h"
#include "navbar/FolderPage.h"
#include "navbar/NavBarController.h"
#include "navbar/SearchPanel.h"
#include "navbar/SearchResultModel.h"
#include "navbar/SearchWebPage.h"
#include "navbar/TovShellTree.h"
#include "tabs/TovPageControl.h"
#include "webview/OfflineMode.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

namespace {
// The fixture's helpers act on the real window as a user would: keys go to the focused widget,
// favorites are written as .url files, and search panels are typed into and then waited on.
class NavBarWiring : public WindowFixture {
protected:
  NavBarController &nav() const { return window->navBar(); }
  // Looks an action up by its object name; checks() and the tests use the result directly, so
  // these names must match the window's actions.
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }

  // A key as the user presses it, wherever the focus is.
  void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(to, key, mods);
  }
  void favorite(const QString &name, const QString &target) {
    // A name such as "Sub/Beta" puts the shortcut in a subfolder; mkpath creates that folder
    // first.
    const QString path = GetFavoritesPath() + "/" + name + ".url";
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed assertion here only returns from this helper, and the test goes on.
    ASSERT_TRUE(InternetShortcut::Write(path, target));
  }
  // The checked navigation-bar actions, in the order favorites, search,
  // history.
  QList<bool> checks() const {
    // The order is favorites, search, history, matching the tables the tests compare against.
    return {action("actView_NavigateBar_Favorites")->isChecked(),
            action("actView_NavigateBar_Search")->isChecked(),
            action("actView_NavigateBar_History")->isChecked()};
  }
  // Captions come in the model's row order, so comparing lists also checks the sorting.
  QStringList captions(SearchPanel *panel) const {
    QStringList out;
    for (const auto &row : panel->results().rows())
      out << row.caption;
    return out;
  }
  void search(SearchPanel *panel, const QString &text) {
    panel->edit()->setFocus();
    panel->edit()->clear();
    QTest::keyClicks(panel->edit(), text);
    QTest::keyClick(panel->edit(), Qt::Key_Return);
    // Waits up to 5000 ms for the search to end, so callers read settled results.
    ASSERT_TRUE(WaitUntil([&] { return !panel->searching(); }, 5000));
  }
  void clickRow(SearchPanel *panel, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QRect r = panel->list()->visualRect(panel->results().index(row));
    // Clicks the centre of the row on the list's viewport, carrying modifiers such as Shift.
    QTest::mouseClick(panel->list()->viewport(), Qt::LeftButton, mods, r.center());
  }
  int tabCount() const { return int(tabs().PageList().size()); }
  // True when any tab's view shows exactly `address`; tabs without a WebView are skipped.
  bool shows(const QString &address) const {
    for (TWBList *page : tabs().PageList())
      if (page->WebView && page->WebView->LocationURL() == address)
        return true;
    return false;
  }
};
} // namespace

TEST_F(NavBarWiring, KeysAndCloseButtonsShowHideAndSwitchThePages) {
  ASSERT_TRUE(open({url("/start")}));
  auto *pnl = window->findChild<QDockWidget *>("pnlMain_Left");
  ASSERT_TRUE(pnl && window->findChild<TovPageControl *>("pgcNavBar"));
  EXPECT_FALSE(nav().barVisible());
  auto *sub = window->findChild<QMenu *>("pmView_NavigateBar");
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->menuAction()->objectName(), "actView_NavigateBar");
  EXPECT_EQ(sub->actions().size(), 3);

  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool shown;
    QList<bool> checked;
  } steps[] = {
      {Qt::Key_I, Qt::ControlModifier, true, {true, false, false}},
      {Qt::Key_I, Qt::ControlModifier, false, {false, false, false}},
      {Qt::Key_I, Qt::ControlModifier, true, {true, false, false}},
      {Qt::Key_H, Qt::ControlModifier, true, {false, false, true}},
      {Qt::Key_F4, Qt::NoModifier, false, {false, false, false}},
      {Qt::Key_F4, Qt::NoModifier, true, {false, false, true}},
      {Qt::Key_E, Qt::ControlModifier, true, {false, true, false}},
      {Qt::Key_E, Qt::ControlModifier, false, {false, false, false}},
  };
  int i = 0;
  // `i` numbers the steps in failure messages only.
  for (const auto &s : steps) {
    press(s.key, s.mods);
    EXPECT_EQ(nav().barVisible(), s.shown) << "step " << i;
    EXPECT_EQ(pnl->isVisible(), s.shown) << "step " << i;
    EXPECT_EQ(checks(), s.checked) << "step " << i;
    ++i;
  }
  const struct {
    const char *button;
    NavBarController::Page page;
  } closes[] = {{"sbClose_Favorite", NavBarController::PageFavorites},
                {"sbClose_Search", NavBarController::PageSearch},
                {"sbClose_History", NavBarController::PageHistory}};
  for (const auto &c : closes) {
    // A page's close button is only visible while that page is shown, so the page is shown before
    // its button is clicked.
    nav().ShowPage(c.page);
    auto *button = window->findChild<QToolButton *>(c.button);
    ASSERT_TRUE(button && button->isVisible()) << c.button;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(nav().barVisible()) << c.button;
    EXPECT_EQ(checks(), QList<bool>({false, false, false})) << c.button;
  }
}

TEST_F(NavBarWiring, ThePlaceAndWidthComeFromBrowserIniAndGoBackThere) {
  {
    IniFile ini(IniPath());
    ini.writeBool("Location", "NavigateBarVisible", true);
    // Index 2 is the history page, hence the checks {false, false, true}.
    ini.writeInteger("Location", "NavigateBarIdx", 2);
    ini.writeInteger("Location", "NavigateBarWidth", 260);
    ASSERT_TRUE(ini.save());
  }
  ASSERT_TRUE(open());
  EXPECT_TRUE(nav().barVisible());
  EXPECT_EQ(checks(), QList<bool>({false, false, true}));
  // The width may differ from 260 by up to 4 pixels, and is polled for up to 3000 ms while the
  // dock settles.
  EXPECT_TRUE(WaitUntil([&] { return std::abs(nav().pnlMain_Left->width() - 260) <= 4; }, 3000))
      << nav().pnlMain_Left->width();
  // Expects the history tree's Tag to be 1000, the value the favorites tree and the search page
  // also carry once shown.
  EXPECT_EQ(nav().history()->tree()->Tag, 1000);

  // Switching to favorites before closing means index 0 is what gets saved.
  press(Qt::Key_I, Qt::ControlModifier);
  window->closeQuietly();
  const IniFile saved(IniPath());
  EXPECT_TRUE(saved.readBool("Location", "NavigateBarVisible", false));
  EXPECT_EQ(saved.readInteger("Location", "NavigateBarIdx", -1), 0);
  EXPECT_NEAR(saved.readInteger("Location", "NavigateBarWidth", 0), 260, 4);
}

TEST_F(NavBarWiring, TheFavoritesTreeOpensShortcutsReloadsAndFollowsTheFolder) {
  server.setPage("/a", "<title>a</title>");
  favorite("Alpha", url("/a"));
  favorite("Sub/Beta", url("/b"));
  ASSERT_TRUE(open({url("/start")}));
  press(Qt::Key_I, Qt::ControlModifier);
  TovShellTree *tree = nav().favorites()->tree();
  ASSERT_EQ(tree, window->findChild<TovShellTree *>("dtvFavorites"));
  ASSERT_TRUE(tree->rootNode());
  // The tree's root node is captioned "Favorites".
  EXPECT_EQ(tree->rootNode()->text(0), "Favorites");
  EXPECT_EQ(tree->Tag, 1000);

  // The pointer on a shortcut shows its address.
  QTreeWidgetItem *alpha = tree->findNode("Alpha");
  ASSERT_TRUE(alpha);
  // Hovering over the centre of Alpha's row puts its target address in the status bar's text
  // panel.
  MouseTo(tree->viewport(), tree->visualItemRect(alpha).center());
  EXPECT_EQ(window->statusBar1()->panelText(TovStatusBar::PanelText), url("/a"));

  // Enter on a folder opens nothing; on a shortcut it opens by the favorites'
  // rules (a new tab with the setting on).
  tree->setFocus();
  tree->setCurrentItem(tree->findNode("Sub"));
  press(Qt::Key_Return);
  // Enter on the folder "Sub" leaves the single tab alone.
  EXPECT_EQ(tabCount(), 1);
  tree->setCurrentItem(alpha);
  press(Qt::Key_Return);
  EXPECT_TRUE(WaitUntil([&] { return tabCount() == 2 && shows(url("/a")); }));

  // F5 in the tree re-reads the folder, keeping the open folder open.
  tree->findNode("Sub")->setExpanded(true);
  // Gamma is written after the tree was read, so only the F5 reload can list it.
  favorite("Gamma", url("/g"));
  tree->setFocus();
  press(Qt::Key_F5);
  EXPECT_TRUE(tree->findNode("Gamma"));
  EXPECT_TRUE(tree->findNode("Sub")->isExpanded());

  // A change while the tree is hidden reloads it when next shown.
  ASSERT_TRUE(WaitUntil([&] { return window->favorites().fmFavorites->Active(); }, 5000));
  // Hides the bar; Delta is then written while the tree is hidden.
  press(Qt::Key_I, Qt::ControlModifier);
  favorite("Delta", url("/d"));
  // Tag dropping to 0 shows that the hidden tree saw the change.
  ASSERT_TRUE(WaitUntil([&] { return tree->Tag == 0; }, 5000));
  // Showing the tree again reloads it, and Delta appears.
  press(Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(tree->findNode("Delta"));
}

TEST_F(NavBarWiring, FavoritesSearchFindsEveryWordSortsAndOpens) {
  server.setPage("/b", "<title>b</title>");
  // Two captions contain the word, in different case and folders; "Other" contains it only in its
  // URL.
  favorite("Kovra zeta", url("/a"));
  favorite("Sub/kovra Alpha", url("/b"));
  favorite("Other", url("/kovra"));
  ASSERT_TRUE(open({url("/start")}));
  press(Qt::Key_I, Qt::ControlModifier);
  FolderPage *page = nav().favorites();
  QAction *find = action("actBar_Favorites_Find");
  ASSERT_TRUE(find);
  find->trigger();
  SearchPanel *panel = page->search();
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(find->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), panel->edit());
  EXPECT_TRUE(panel->inUrl()->isChecked());

  search(panel, "kovra");
  // With URL matching on, all three match. The sort ignores case: "kovra Alpha" comes before
  // "Kovra zeta" because "a" sorts before "z", although a case-sensitive order would put the
  // capital "K" first.
  EXPECT_EQ(captions(panel), QStringList({"kovra Alpha", "Kovra zeta", "Other"}));
  panel->inUrl()->setChecked(false);
  // With URL matching off, "Other" drops out; the upper-case query still matches, and the query
  // stays selected for retyping.
  search(panel, "KOVRA");
  EXPECT_EQ(captions(panel), QStringList({"kovra Alpha", "Kovra zeta"}));
  EXPECT_EQ(panel->edit()->selectedText(), "KOVRA");

  // NewTab_FavSearch is on: a plain click opens a new tab.
  clickRow(panel, 0);
  EXPECT_TRUE(WaitUntil([&] { return tabCount() == 2 && shows(url("/b")); }));

  search(panel, "nothing here");
  // No match yields one placeholder row with the COV_SearchNoResult caption and an empty URL;
  // clicking it opens nothing.
  ASSERT_EQ(captions(panel), QStringList({Messages::text("COV_SearchNoResult")}));
  EXPECT_EQ(panel->results().row(0).url, "");
  clickRow(panel, 0);
  EXPECT_EQ(tabCount(), 2);

  // Triggering Find again hides the panel, shows the tree and unchecks the action.
  find->trigger();
  EXPECT_TRUE(page->tree()->isVisible());
  EXPECT_FALSE(find->isChecked());
}

TEST_F(NavBarWiring, AFoundFavoriteOpensAsThePickedOneDoes) {
  // A bookmarklet runs in the active page, mail goes to the desktop: neither
  // is an address for a new tab, though NewTab_FavSearch is on.
  favorite("kovra script", "javascript:document.title='ran%20here'");
  favorite("kovra mail", "mailto:me@example.test");
  ASSERT_TRUE(open({url("/start")}));
  QStringList shell;
  // The hook collects desktop-open targets instead of launching them; it is reset to nullptr at
  // the end.
  SetShellOpenHook([&](const QString &target) { shell << target; });
  press(Qt::Key_I, Qt::ControlModifier);
  action("actBar_Favorites_Find")->trigger();
  SearchPanel *panel = nav().favorites()->search();
  search(panel, "kovra");
  // "kovra mail" sorts before "kovra script", so row 1 is the bookmarklet.
  ASSERT_EQ(captions(panel), QStringList({"kovra mail", "kovra script"}));

  clickRow(panel, 1);
  // The bookmarklet runs in the current page; its "%20" becomes the space in "ran here".
  EXPECT_TRUE(WaitUntil([&] { return tabs().CurrentView()->Title() == "ran here"; }));
  clickRow(panel, 0);
  // The mailto target reaches the desktop hook exactly once, and no tab is added.
  EXPECT_EQ(shell, QStringList({"mailto:me@example.test"}));
  EXPECT_EQ(tabCount(), 1);
  SetShellOpenHook(nullptr);
}

TEST_F(NavBarWiring, HistorySearchOpensAgainstShiftAndDeletesFromTheHistory) {
  server.setPage("/a", "<title>a</title>");
  server.setPage("/b", "<title>b</title>");
  ASSERT_TRUE(open({url("/start")}));
  HistoryStore &history = window->history();
  // Only /a gets a title; /b?kovra matches by its address alone.
  history.recordVisit(url("/a"));
  history.setTitle(url("/a"), "Kovra Alpha");
  history.recordVisit(url("/b?kovra"));
  press(Qt::Key_H, Qt::ControlModifier);
  action("actBar_History_Find")->trigger();
  SearchPanel *panel = nav().history()->search();
  ASSERT_TRUE(panel->isVisible());

  search(panel, "kovra");
  // The untitled entry is listed under its address.
  EXPECT_EQ(captions(panel), QStringList({url("/b?kovra"), "Kovra Alpha"}));
  // The untitled entry's caption is its address, starting with "h", which sorts before "Kovra", so
  // Alpha is row 1.
  const int alpha = 1;

  // NewTab_HisSearch is off: a click navigates the active tab, Shift and a
  // click open a new one.
  clickRow(panel, alpha);
  EXPECT_TRUE(WaitUntil([&] { return tabs().CurrentView()->LocationURL() == url("/a"); }));
  EXPECT_EQ(tabCount(), 1);
  // Shift with a click on row 0 opens a new tab instead of navigating.
  clickRow(panel, 0, Qt::ShiftModifier);
  EXPECT_TRUE(WaitUntil([&] { return tabCount() == 2; }));

  // The current index chooses the row that the delete action removes.
  panel->list()->setCurrentIndex(panel->results().index(alpha));
  QAction *del = window->findChild<QAction *>("pmiHistorySearch_DeleteFromHistory");
  ASSERT_TRUE(del);
  del->trigger();
  EXPECT_EQ(captions(panel), QStringList({url("/b?kovra")}));
  // flush() writes the store before it is read; a deleted page comes back with an empty URL.
  history.flush();
  EXPECT_TRUE(history.page(url("/a")).url.isEmpty());

  // Delete all empties both the panel and the store.
  window->findChild<QAction *>("pmiHistorySearch_DeleteAllFromHistory")->trigger();
  EXPECT_EQ(panel->results().rowCount(), 0);
  history.flush();
  EXPECT_TRUE(history.page(url("/b?kovra")).url.isEmpty());
}

TEST_F(NavBarWiring, OpeningAllOf51HistoryResultsAsksFirst) {
  ASSERT_TRUE(open({url("/start")}));
  HistoryStore &history = window->history();
  for (int i = 0; i < 51; ++i) {
    const QString u = url(QStringLiteral("/bulk%1").arg(i));
    history.recordVisit(u);
    // Two-digit padding ("Bulk 00" to "Bulk 50") makes the text sort match the numbers, so row 0
    // is "Bulk 00" and row 50 is "Bulk 50".
    history.setTitle(u, QStringLiteral("Bulk %1").arg(i, 2, 10, QLatin1Char('0')));
  }
  press(Qt::Key_H, Qt::ControlModifier);
  action("actBar_History_Find")->trigger();
  SearchPanel *panel = nav().history()->search();
  search(panel, "bulk");
  ASSERT_EQ(panel->results().rowCount(), 51);
  EXPECT_EQ(panel->results().row(0).caption, "Bulk 00");

  bool asked = false;
  // The question counts as asked only if it mentions 51; it is answered No.
  WhenModal<QMessageBox>([&](QMessageBox *box) {
    asked = box->text().contains("51");
    box->button(QMessageBox::No)->click();
  });
  window->findChild<QAction *>("pmiHistorySearch_OpenAll")->trigger();
  EXPECT_TRUE(asked);
  // Answering No opens nothing.
  EXPECT_EQ(tabCount(), 1);

  // Fifty open without a question.
  panel->list()->setCurrentIndex(panel->results().index(50));
  window->findChild<QAction *>("pmiHistorySearch_DeleteFromHistory")->trigger();
  ASSERT_EQ(panel->results().rowCount(), 50);
  window->findChild<QAction *>("pmiHistorySearch_OpenAll")->trigger();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return tabCount() > 1; }, 5000));
}

TEST_F(NavBarWiring, TheSearchPageIsWrittenShownAndListed) {
  ASSERT_TRUE(open({url("/start")}));
  const QString english = AppPath() + "Languages/english.htm";
  // The English search page does not exist until the search page is first shown, which writes it.
  ASSERT_FALSE(QFileInfo::exists(english));
  press(Qt::Key_E, Qt::ControlModifier);
  TovWebBrowser *view = nav().search()->wbSearch();
  ASSERT_EQ(view, window->findChild<TovWebBrowser *>("wbSearch"));
  EXPECT_TRUE(WaitUntil([&] { return view->LocationURL().endsWith("Languages/english.htm"); }));
  EXPECT_TRUE(QFileInfo::exists(english));
  EXPECT_EQ(options.CurrentSearchHtmlFile, english);
  EXPECT_EQ(nav().search()->Tag, 1000);

  // A second language whose ini names its own page and caption; BuildHtmlMenu must run again to
  // list it.
  TestEnv::writeFile(AppPath() + "Languages/german.ini",
                     "[Info]\nLanguage=Deutsch\nSearchHtmlFile=german.htm\n");
  TestEnv::writeFile(AppPath() + "Languages/german.htm", "<title>de</title><p>de</p>");
  QMenu *menu = window->findChild<QMenu *>("pmHtmlSearch");
  ASSERT_TRUE(menu);
  nav().search()->BuildHtmlMenu();
  QStringList items;
  for (QAction *a : menu->actions())
    items << a->text();
  // The entries are the English page, Deutsch from the ini's Language key, a separator with empty
  // text, and Customize; the first entry is the default.
  EXPECT_EQ(items, QStringList({"english", "Deutsch", "", "&Customize..."}));
  EXPECT_EQ(menu->defaultAction(), menu->actions().at(0));
  // Choosing Deutsch sets CurrentSearchHtmlFile and loads german.htm into the search view.
  menu->actions().at(1)->trigger();
  EXPECT_EQ(options.CurrentSearchHtmlFile, AppPath() + "Languages/german.htm");
  EXPECT_TRUE(WaitUntil([&] { return view->LocationURL().endsWith("Languages/german.htm"); }));
}

TEST_F(NavBarWiring, ResultsAreCopiedAndRemovedByWhetherTheyShowOffline) {
  favorite("Kovra remote one", "https://remote.example/one");
  favorite("Kovra remote two", "https://remote.example/two");
  favorite("Kovra local", url("/local"));
  ASSERT_TRUE(open({url("/start")}));
  press(Qt::Key_I, Qt::ControlModifier);
  action("actBar_Favorites_Find")->trigger();
  SearchPanel *panel = nav().favorites()->search();
  search(panel, "kovra");
  ASSERT_EQ(panel->results().rowCount(), 3);

  // Sorted, the rows are "Kovra local", "Kovra remote one" and "Kovra remote two", so row 1 is
  // "remote one".
  panel->list()->setCurrentIndex(panel->results().index(1));
  action("pmiFavroiteSearch_CopyUrlToClipboard")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://remote.example/one");
  action("pmiFavroiteSearch_CopyTitleToClipboard")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Kovra remote one");

  // Offline, only this computer's own pages can be shown.
  OfflineMode::setOffline(true);
  action("pmiFavroiteSearch_RemoveUrlNotInCache")->trigger();
  OfflineMode::setOffline(false);
  EXPECT_EQ(captions(panel), QStringList({"Kovra local"}));
  action("pmiFavroiteSearch_RemoveUrlInCache")->trigger();
  EXPECT_EQ(panel->results().rowCount(), 0);
  search(panel, "kovra");
  // Clear is checked on a fresh search, since the previous removals had already emptied the list.
  action("pmiFavroiteSearch_ClearSearchResult")->trigger();
  EXPECT_EQ(panel->results().rowCount(), 0);
}

TEST_F(NavBarWiring, AWindowTheSearchPageOpensGoesToANewTab) {
  server.setPage("/result", "<title>result</title>");
  ASSERT_TRUE(open({url("/start")}));
  press(Qt::Key_E, Qt::ControlModifier);
  TovWebBrowser *view = nav().search()->wbSearch();
  // The script needs the English page fully loaded, with its KeyWord field and its search
  // function.
  ASSERT_TRUE(WaitUntil([&] {
    return view->LocationURL().endsWith("english.htm") && TabManager::IsPageComplete(view);
  }));
  // What an engine's link does, with the keyword typed in.
  ASSERT_TRUE(RunInPage(*view, "document.getElementById('KeyWord').value = 'kovra';"
                               "search('" +
                                   url("/result") + "?q=%KEYWORD%'); 1"));
  // The typed keyword replaces %KEYWORD%, giving "?q=kovra", and the window that the page opens
  // becomes a second tab.
  EXPECT_TRUE(WaitUntil([&] { return tabCount() == 2 && shows(url("/result") + "?q=kovra"); }));
}
