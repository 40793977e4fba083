// The main window's favorites, history and links: the menus and commands in
// place, what picking a favorite does in real pages, and a tab dropped on
// the links bar.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "Wait.h"
#include "app/FavoritesController.h"
#include "app/TFrmMain.h"
#include "folders/AddFavoriteDialog.h"
#include "folders/FolderPaths.h"
#include "folders/InternetShortcut.h"
#include "folders/OrganizeFavoritesDialog.h"
#include "folders/TFavBar.h"
#include "folders/TFavMenu.h"
#include "folders/TSHMenuItem.h"
#include "folders/TShellMenu.h"
#include "folders/TovFolderMonitor.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {
// The members are constructed in declaration order (env, then server, then options) before this
// body runs InitAppPaths, starts the server and loads the settings that every test then adjusts
// field by field before building its window.
struct Fixture {
  Fixture() {
    InitAppPaths(QString());
    EXPECT_TRUE(server.start());
    // The ':' and '?' in this title are what the drop test relies on: they become '_' in the
    // link's file name, giving "a_ b_.url".
    server.setPage("/a", "<title>a: b?</title>");
    server.setPage("/b", "<title>b</title>");
    server.setPage("/c", "<title>c</title>");
    LoadSettings(options, IniFile());
  }
  // Gives the absolute address as a string, the same form that LocationURL(), tooltips and
  // ReadUrl() are compared against.
  QString url(const char *path) const { return server.url(path).toString(); }
  // ASSERT_TRUE inside a void helper returns only from this helper; the calling test keeps running
  // after a failed write.
  void favorite(const QString &name, const QString &target) {
    ASSERT_TRUE(InternetShortcut::Write(GetFavoritesPath() + "/" + name + ".url", target));
  }
  // Builds the file entry a favorites menu would hand to its handlers, with the path favorite()
  // writes; the file need not exist, as the "missing" item below shows.
  TSHItem item(const QString &name) const {
    TSHItem i;
    i.Kind = skFile;
    i.Path = GetFavoritesPath() + "/" + name + ".url";
    return i;
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
};

// True only when there is a current view, it has finished loading and it sits at exactly `url`;
// the && order keeps a null view from being touched.
bool pageShows(TabManager &tabs, const QString &url) {
  TovWebBrowser *v = tabs.CurrentView();
  return v && TabManager::IsPageComplete(v) && v->LocationURL() == url;
}
} // namespace

TEST(FavoritesWiring, MenusCommandsAndTheLinksBarAreInPlace) {
  Fixture f;
  // Written before the window exists, so this link must be picked up at start-up rather than by
  // the folder monitor.
  ASSERT_TRUE(InternetShortcut::Write(GetLinksPath() + "/first.url", f.url("/a")));
  TFrmMain window(f.options, nullptr, {});
  ASSERT_TRUE(ShowActive(window));
  FavoritesController &fav = window.favorites();

  auto *favorites = window.findChild<QMenu *>("pmFavorites");
  auto *history = window.findChild<QMenu *>("pmHistory");
  ASSERT_TRUE(favorites && history);
  EXPECT_TRUE(window.menuBar()->actions().contains(favorites->menuAction()));
  EXPECT_EQ(favorites->menuAction()->objectName(), "MainMenuBtn_Favorites");
  EXPECT_EQ(favorites->title(), "F&avorites");
  EXPECT_EQ(history->menuAction()->objectName(), "MainMenuBtn_History");
  EXPECT_EQ(window.findChild<QAction *>("actFavorites_Add2")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_D));
  EXPECT_EQ(window.findChild<QAction *>("actFavorites_Organize")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_B));
  for (const char *name : {"actFavorites_Add", "actOther_RefreshFavMenu", "actOther_RefreshHisMenu",
                           "actOther_OrganizeLinks"})
    EXPECT_NE(window.findChild<QAction *>(name), nullptr) << name;

  // The links bar comes with the deferred start-up, then follows its folder.
  auto *links = window.findChild<TFavBar *>("tlbLinks");
  ASSERT_NE(links, nullptr);
  // The single button appears only once deferred start-up has run, hence a wait rather than an
  // immediate check.
  ASSERT_TRUE(WaitUntil([&] { return links->buttons().size() == 1; }, 5000));
  EXPECT_EQ(links->buttons().at(0)->toolTip(), f.url("/a"));
  EXPECT_TRUE(fav.fmLinks->Active());
  EXPECT_TRUE(fav.fmFavorites->Active());
  // This shortcut arrives after start-up, so the second button can only come from the links folder
  // being watched.
  ASSERT_TRUE(InternetShortcut::Write(GetLinksPath() + "/second.url", f.url("/b")));
  EXPECT_TRUE(WaitUntil([&] { return links->buttons().size() == 2; }, 10000));

  // A favorites change marks the menu for a rebuild on its next opening.
  emit favorites->aboutToShow();
  EXPECT_FALSE(fav.FavMenu1->BulidOnceOnPop);
  // A new shortcut in the favorites folder must set the flag back, through the favorites folder
  // monitor.
  f.favorite("new", f.url("/c"));
  EXPECT_TRUE(WaitUntil([&] { return fav.FavMenu1->BulidOnceOnPop; }, 10000));
  window.closeQuietly();
}

TEST(FavoritesWiring, PickedFavoritesOpenByTheirKind) {
  Fixture f;
  f.favorite("a", f.url("/a"));
  f.favorite("b", f.url("/b"));
  // The "%20" must be decoded before the script runs, since the page title is expected to read
  // "ran here" with a real space.
  f.favorite("script", "javascript:document.title='ran%20here'");
  f.favorite("mail", "mailto:me@example.test");
  f.options.NewTab_Favorites = false;
  f.options.AlwaysActiveNewPage = true;
  TFrmMain window(f.options, nullptr, {f.url("/c")});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  // Waiting for the start page keeps the picks below from racing its load.
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone() && pageShows(tabs, f.url("/c")); }));
  FavoritesController &fav = window.favorites();
  QStringList shell;
  // The hooks stand in for the desktop and the keyboard: shell targets are recorded instead of
  // launched, and `shift` decides whether Shift counts as held.
  fav.hooks().shellOpen = [&](const QString &t) { shell << t; };
  bool shift = false;
  fav.hooks().shiftDown = [&] { return shift; };

  // NewTab_Favorites off: the current tab; with Shift: a new one.
  const int tabsBefore = tabs.PageList().size();
  // With NewTab_Favorites off and no Shift, the pick reuses the current tab, so the tab count must
  // not change.
  fav.FavMenu1FileSelected(nullptr, f.item("a"));
  ASSERT_TRUE(WaitUntil([&] { return pageShows(tabs, f.url("/a")); }));
  EXPECT_EQ(tabs.PageList().size(), tabsBefore);
  shift = true;
  fav.FavMenu1FileSelected(nullptr, f.item("b"));
  // Shift overrides the setting and opens exactly one extra tab.
  ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == tabsBefore + 1; }));
  shift = false;

  // A script runs in the active page; mail goes to the desktop.
  TovWebBrowser *active = tabs.CurrentView();
  // The script must run in a loaded page, so the view is captured after the Shift pick and awaited
  // before the script favorite is picked.
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(active); }));
  fav.FavMenu1FileSelected(nullptr, f.item("script"));
  EXPECT_TRUE(WaitUntil([&] { return active->Title() == "ran here"; }));
  fav.FavMenu1FileSelected(nullptr, f.item("mail"));
  // Checked at once, without a wait: a mailto target reaches the shell hook synchronously and
  // exactly once.
  EXPECT_EQ(shell, QStringList({"mailto:me@example.test"}));

  // Open-all: the script is skipped, mail goes to the desktop, pages open.
  shell.clear();
  const int before = tabs.PageList().size();
  // "missing" names a shortcut that was never written; the checks below only require that a and b
  // still open and that the script is not loaded as a page.
  fav.FavMenu1AllFilesSelected(
      nullptr, {f.item("a"), f.item("script"), f.item("mail"), f.item("b"), f.item("missing")});
  // At least one new tab is awaited, then the end of list opening, before the open addresses are
  // read.
  EXPECT_TRUE(WaitUntil([&] { return tabs.PageList().size() >= before + 1; }));
  EXPECT_TRUE(WaitUntil([&] { return !tabs.isOpeningList(); }));
  EXPECT_EQ(shell, QStringList({"mailto:me@example.test"}));
  const QStringList urls = tabs.urls();
  EXPECT_TRUE(urls.contains(f.url("/a")) && urls.contains(f.url("/b")));
  // Joining all addresses checks that no tab holds the javascript: target.
  EXPECT_FALSE(urls.join(' ').contains("javascript"));
  window.closeQuietly();
}

TEST(FavoritesWiring, ATabDroppedTwiceMakesTwoSafelyNamedLinks) {
  Fixture f;
  TFrmMain window(f.options, nullptr, {f.url("/a")});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  // The title is awaited too, because the dropped link's file name is built from it.
  ASSERT_TRUE(WaitUntil([&] {
    return window.startupDone() && pageShows(tabs, f.url("/a")) &&
           tabs.CurrentView()->Title() == "a: b?";
  }));
  FavoritesController &fav = window.favorites();
  // Each call saves the current tab as a link. The second call does not overwrite the first: "a:
  // b?" becomes "a_ b_", and the clash turns it into "a_ b_(1)".
  fav.tlbLinksDragDrop();
  fav.tlbLinksDragDrop();
  const QString links = GetLinksPath();
  EXPECT_EQ(InternetShortcut::ReadUrl(links + "/a_ b_.url"), f.url("/a"));
  EXPECT_EQ(InternetShortcut::ReadUrl(links + "/a_ b_(1).url"), f.url("/a"));
  EXPECT_TRUE(WaitUntil([&] { return fav.tlbLinks->buttons().size() == 2; }, 10000));
  window.closeQuietly();
}

namespace {
// A history of one day with one site: pages carry "title\naddress".
class FakeHistory : public ShellFolder {
public:
  // Level 0 is the root, listing one folder, "today"; any subfolder is level 1 and lists one file
  // entry per address. Each info tip's address line is padded with spaces, so the bare address
  // expected as the tooltip shows that padding is trimmed.
  explicit FakeHistory(QStringList urls, int level = 0) : m_urls(std::move(urls)), m_level(level) {}
  // A distinct id for each level keeps the root and its subfolder apart.
  QString id() const override { return QStringLiteral("history/%1").arg(m_level); }
  bool hasOwnOrder() const override { return true; }
  QList<ShellItemInfo> items() const override {
    if (m_level == 0)
      return {ShellItemInfo{"today", "Today", "", true, ""}};
    QList<ShellItemInfo> out;
    for (const QString &u : m_urls)
      out.append(ShellItemInfo{u, "title of " + u, u, false, "title of " + u + "\n " + u + " "});
    return out;
  }
  // Whatever item is opened, the result is the level-1 list of the same addresses.
  std::unique_ptr<ShellFolder> subFolder(const ShellItemInfo &) const override {
    return std::make_unique<FakeHistory>(m_urls, 1);
  }
  QIcon icon(const ShellItemInfo &) const override { return {}; }

private:
  QStringList m_urls;
  int m_level;
};
} // namespace

TEST(FavoritesWiring, HistoryItemsOpenTheAddressOfTheirInfoTip) {
  Fixture f;
  f.options.NewTab_History = false;
  TFrmMain window(f.options, nullptr, {});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone() && tabs.CurrentView(); }));
  FavoritesController &fav = window.favorites();
  QStringList shell;
  fav.hooks().shellOpen = [&](const QString &t) { shell << t; };
  fav.hooks().shiftDown = [] { return false; };
  fav.hooks().historyRoot = [&]() -> std::shared_ptr<const ShellFolder> {
    return std::make_shared<FakeHistory>(QStringList{f.url("/b"), "file:///tmp/x.pdf"});
  };

  emit fav.pmHistory->aboutToShow();
  // The day folder is expected as the third action; value() yields null when there are fewer
  // actions, which the ASSERT below then catches.
  auto *today = qobject_cast<TSHMenuItem *>(fav.pmHistory->actions().value(2));
  ASSERT_TRUE(today && today->subMenu());
  emit today->subMenu()->aboutToShow();
  QList<TSHMenuItem *> pages;
  // Only file entries are kept, so any other actions in the submenu do not count as pages.
  for (QAction *a : today->subMenu()->actions())
    if (auto *i = qobject_cast<TSHMenuItem *>(a); i && i->Item.Kind == skFile)
      pages.append(i);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages.at(0)->toolTip(), f.url("/b"));
  pages.at(1)->trigger();
  EXPECT_EQ(shell, QStringList({"file:///tmp/x.pdf"}));
  pages.at(0)->trigger();
  EXPECT_TRUE(WaitUntil([&] { return pageShows(tabs, f.url("/b")); }));

  // The visit just made shows at the next opening; so does whatever the
  // refresh command finds.
  EXPECT_TRUE(WaitUntil([&] { return fav.shmHistory->BulidOnceOnPop; }));
  // After the flag is cleared by hand, the refresh command must set it again synchronously, which
  // is why no wait follows.
  fav.shmHistory->BulidOnceOnPop = false;
  window.findChild<QAction *>("actOther_RefreshHisMenu")->trigger();
  EXPECT_TRUE(fav.shmHistory->BulidOnceOnPop);
  window.closeQuietly();
}

// A page asks for the organize dialog through its external object: our
// dialog opens on the favorites folder.
TEST(FavoritesWiring, ThePagesShowBrowserUIOpensTheOrganizeDialog) {
  Fixture f;
  f.server.setPage("/organize", "<html><body><script>"
                                "window.external.ShowBrowserUI('OrganizeFavorites', null);"
                                "</script></body></html>");
  QString shown;
  // Registered before the window exists, because the page's script asks for the dialog while the
  // start page loads; reject() then closes it.
  WhenModal<OrganizeFavoritesDialog>([&](OrganizeFavoritesDialog *d) {
    shown = d->root();
    d->reject();
  });
  TFrmMain window(f.options, nullptr, {f.url("/organize")});
  ASSERT_TRUE(ShowActive(window));
  // `shown` is filled only inside the dialog callback, so an empty value means the dialog has not
  // opened yet.
  EXPECT_TRUE(WaitUntil([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown, GetFavoritesPath());
  window.closeQuietly();
}

// A page adds itself through its external object: the window's
// add-to-favorites dialog opens with the name the page proposed, and
// accepting it writes the page's favorite.
TEST(FavoritesWiring, APageScriptAddsItselfToTheFavorites) {
  Fixture f;
  f.server.setPage("/me", "<html><head><title>Me</title></head><body><script>"
                          "external.AddFavorite(location.href, 'My page');"
                          "</script></body></html>");
  // The name check runs inside the dialog, and accept() is what makes the favorite file appear.
  WhenModal<AddFavoriteDialog>([](AddFavoriteDialog *d) {
    EXPECT_EQ(d->nameEdit()->text(), "My page");
    d->accept();
  });
  TFrmMain window(f.options, nullptr, {f.url("/me")});
  ASSERT_TRUE(ShowActive(window));
  const QString path = GetFavoritesPath() + "/My page.url";
  // The file is awaited because it appears only after the page script and the dialog have run.
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(path); }));
  EXPECT_EQ(InternetShortcut::ReadUrl(path), f.url("/me"));
  window.closeQuietly();
}
