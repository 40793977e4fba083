// The address bar against real tabs and pages from 127.0.0.1: where a
// committed address opens, the domain templates of Enter, the Go button, the
// web proxy menu, the focus keys and the box following the active tab.
#include "navigation/AddressBar.h"

#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "navigation/TovURLBox.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QAction>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
// The fixture is a real main window. It holds a tab widget, a TovURLBox on a toolbar with the Go
// button beside it, a TabManager over the tabs and the AddressBar joining them. All pages come
// from a local TestHttpServer.
class AddressBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    // Each page's title is its own path, so a loaded tab can be recognised by its path alone.
    for (const char *path : {"/a", "/b", "/ctrl/w", "/alt/w", "/both/w", "/proxy"})
      server.setPage(path, QByteArray("<html><head><title>") + path + "</title></head></html>");
    LoadSettings(options, IniFile());
    // The templates point at the local server with a path marker. Pages are served for the Ctrl,
    // Ctrl+Shift and Alt results, but none for "/shift/w".
    options.Domain_Ctrl = url("/ctrl/%s");
    options.Domain_Shift = url("/shift/%s");
    options.Domain_CtrlShift = url("/both/%s");
    options.Domain_Alt = url("/alt/%s");
    options.CreateBeside = true;

    pgc = new QTabWidget;
    window.setCentralWidget(pgc);
    auto *toolBar = window.addToolBar("Address");
    box = new TovURLBox(toolBar);
    toolBar->addWidget(box);
    tabs = std::make_unique<TabManager>(pgc, options);
    bar = std::make_unique<AddressBar>(box, *tabs, options, &window);
    toolBar->addWidget(bar->tlbUrlBox_Go);
    // Errors are collected in `errors` instead of shown, so tests can count and read them.
    bar->hooks().showError = [this](QWidget *, const QString &m) { errors << m; };
    // The window must be shown and active before any key or focus check runs.
    ASSERT_TRUE(ShowActive(window));
  }

  // Built as text: a QUrl would escape the "%" of a template.
  QString url(const QString &path) const {
    return QString("http://127.0.0.1:%1").arg(server.serverPort()) + path;
  }
  // Only the path is compared, so the server's port never enters a check.
  QString path(const TovWebBrowser *v) const { return QUrl(v->LocationURL()).path(); }

  // Waits until the page is complete and, for a non-empty address, has a location. An empty
  // address only waits for completion.
  TovWebBrowser *open(const QString &address) {
    TovWebBrowser *v = tabs->OpenUrl(address, true, false);
    EXPECT_TRUE(WaitUntil([&] {
      return TabManager::IsPageComplete(v) && (address.isEmpty() || !v->LocationURL().isEmpty());
    })) << address.toStdString();
    return v;
  }
  // Polls until the tab is complete and shows wantedPath. It returns false on timeout so callers
  // can assert on it.
  bool loaded(const TovWebBrowser *v, const QString &wantedPath) {
    return WaitUntil([&] { return TabManager::IsPageComplete(v) && path(v) == wantedPath; });
  }
  // Focuses the box, sets the text, then presses Return with the given modifiers on the line edit,
  // as a user would type and commit.
  void enter(const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    box->setFocus();
    box->SetUrl(text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return, mods);
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  QMainWindow window;
  QTabWidget *pgc = nullptr;
  TovURLBox *box = nullptr;
  std::unique_ptr<TabManager> tabs;
  std::unique_ptr<AddressBar> bar;
  QStringList errors;
};
} // namespace

TEST_F(AddressBarTest, TheCurrentTabOrANewOne) {
  // With no tab open there is nowhere to navigate, so the page list stays empty.
  bar->UrlBoxUrlSelected(box, url("/a")); // no tab yet: nothing happens
  EXPECT_EQ(tabs->PageList().size(), 0);

  TovWebBrowser *first = open(url("/a"));
  options.NewTab_AddressBar = false;
  // The leading blanks are removed before the commit. The address is remembered both as the box's
  // first entry and in System.ini under TypedURLs/Url1.
  enter("  " + url("/b"));
  EXPECT_EQ(box->text(), url("/b")); // the leading blanks went
  EXPECT_TRUE(first->AddressTyped());
  ASSERT_TRUE(loaded(first, "/b"));
  EXPECT_EQ(tabs->PageList().size(), 1);
  EXPECT_EQ(box->entries().first(), url("/b"));
  EXPECT_EQ(IniFile(SystemIniPath()).readString("TypedURLs", "Url1", {}), url("/b"));

  // A page that is not blank keeps its tab; the address gets a new one,
  // marked as typed whoever sent it.
  options.NewTab_AddressBar = true;
  // This flag is cleared first, so the check below proves the commit did not mark the old tab
  // again.
  first->setAddressTyped(false);
  // A null sender still marks the new tab as typed.
  bar->UrlBoxUrlSelected(nullptr, url("/a"));
  ASSERT_EQ(tabs->PageList().size(), 2);
  EXPECT_FALSE(first->AddressTyped());
  TovWebBrowser *fresh = tabs->viewAt(1);
  EXPECT_TRUE(fresh->AddressTyped());
  ASSERT_TRUE(loaded(fresh, "/a"));
  EXPECT_EQ(path(first), "/b");

  // A blank current tab takes the address itself.
  TovWebBrowser *blank = open("about:blank");
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(blank); }));
  const qsizetype count = tabs->PageList().size();
  // The blank tab is reused even with NewTab_AddressBar on, so the page count stays the same.
  enter(url("/b"));
  ASSERT_TRUE(loaded(blank, "/b"));
  EXPECT_TRUE(blank->AddressTyped());
  EXPECT_EQ(tabs->PageList().size(), count);
}

TEST_F(AddressBarTest, EnterAppliesTheTemplateOfItsModifiers) {
  TovWebBrowser *view = open(url("/a"));
  options.NewTab_AddressBar = false;
  // Ctrl+Shift wins over Alt when all three modifiers are held. Every case navigates the same tab,
  // so only the last one, Alt, is waited for.
  struct Case {
    Qt::KeyboardModifiers mods;
    const char *shown;
  } cases[] = {
      {Qt::ControlModifier, "/ctrl/w"},
      {Qt::ShiftModifier, "/shift/w"},
      {Qt::ControlModifier | Qt::ShiftModifier, "/both/w"},
      {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, "/both/w"},
      {Qt::AltModifier, "/alt/w"},
  };
  for (const Case &c : cases) {
    enter("  w", c.mods);
    EXPECT_EQ(box->text(), url(c.shown)) << c.shown;
  }
  ASSERT_TRUE(loaded(view, "/alt/w"));
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(AddressBarTest, ABrokenTemplateIsReportedAndOpensNothing) {
  TovWebBrowser *view = open(url("/a"));
  options.NewTab_AddressBar = true;
  // Two markers make the Ctrl template invalid. The commit must stop before the box text changes,
  // before urlSelected fires, before the list grows and before any tab moves.
  options.Domain_Ctrl = "http://%s.%s.example/";
  QSignalSpy selected(box, &TovURLBox::urlSelected);
  const QStringList before = box->entries();
  enter("  w", Qt::ControlModifier);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Ctrl+Enter (Domain_Ctrl = http://%s.%s.example/)"))
      << errors[0].toStdString();
  EXPECT_EQ(box->text(), "  w");
  EXPECT_EQ(selected.count(), 0);
  EXPECT_EQ(box->entries(), before);
  EXPECT_EQ(tabs->PageList().size(), 1);
  EXPECT_EQ(path(view), "/a");
}

TEST_F(AddressBarTest, AnEmptyTemplateEmptiesTheBoxAndOpensAnEmptyTab) {
  TovWebBrowser *view = open(url("/a"));
  options.NewTab_AddressBar = true;
  // An empty template empties the box. The empty address is still committed: it becomes the first
  // entry and opens a new tab with no location.
  options.Domain_Ctrl.clear();
  enter("w", Qt::ControlModifier);
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_EQ(box->entries().value(0, "<none>"), "");
  ASSERT_EQ(tabs->PageList().size(), 2);
  EXPECT_TRUE(tabs->viewAt(1)->LocationURL().isEmpty());
  EXPECT_EQ(path(view), "/a");
}

TEST_F(AddressBarTest, TheGoButtonOpensTheTextAndNamesItInItsHint) {
  TovWebBrowser *view = open(url("/a"));
  options.NewTab_AddressBar = false;
  box->SetUrl(url("/b"));
  // The hint is filled in when the tooltip event arrives. It shows "Goto:" followed by the box
  // text at that moment.
  QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), bar->tlbUrlBox_Go->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(bar->tlbUrlBox_Go, &hint);
  EXPECT_EQ(bar->tlbUrlBox_Go->toolTip(), "Goto:" + url("/b"));
  bar->tlbUrlBox_Go->click();
  ASSERT_TRUE(loaded(view, "/b"));
  EXPECT_FALSE(view->AddressTyped()); // the button is not an address box
}

TEST_F(AddressBarTest, TheWebProxyMenuComesFromBrowserIniAtEachOpening) {
  QMenu *menu = bar->pmWebProxy;
  // The menu is rebuilt from the [WebProxy] section of the ini file at each aboutToShow, so edits
  // made between openings show up.
  emit menu->aboutToShow(); // no [WebProxy]: only the separator and Customize
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_TRUE(menu->actions()[0]->isSeparator());
  EXPECT_EQ(menu->actions()[1], bar->actOther_CustomizeWebProxy);
  EXPECT_FALSE(bar->actOther_CustomizeWebProxy->isVisible()); // nothing to open yet

  // A key with an empty value is dropped, a "-" key becomes a separator, and the others keep their
  // file order. Each item's tooltip holds its template.
  TestEnv::writeFile(IniPath(), "[WebProxy]\nZeta=http://z.example/?u=%s\nEmpty=\n-=-\n"
                                "Echo=" +
                                    url("/proxy?u=%s").toUtf8() + "\n");
  emit menu->aboutToShow();
  QStringList shown;
  for (const QAction *a : menu->actions())
    shown << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(shown, (QStringList{"Zeta", "-", "Echo", "-", "&Customize..."}));
  EXPECT_EQ(menu->actions()[0]->toolTip(), "http://z.example/?u=%s");
}

TEST_F(AddressBarTest, AWebProxyItemSendsTheBoxTextThroughItsTemplate) {
  TovWebBrowser *view = open(url("/a"));
  options.NewTab_AddressBar = false;
  TestEnv::writeFile(IniPath(), "[WebProxy]\nEcho=" + url("/proxy?u=%s").toUtf8() + "\n");
  emit bar->pmWebProxy->aboutToShow();
  QAction *echo = bar->pmWebProxy->actions().value(0);
  ASSERT_NE(echo, nullptr);
  const QString bare = url("/b").mid(QString("http://").size());
  struct Case {
    QString box;
    QString query;
  } cases[] = {
      {"about:blank", "u="},
      {bare, "u=http://" + bare},
      {"res://engine/navcancl.htm#" + url("/b"), "u=" + url("/b")},
  };
  for (const Case &c : cases) {
    box->SetUrl(c.box);
    echo->trigger();
    EXPECT_EQ(box->text(), url("/proxy?" + c.query));
    ASSERT_TRUE(WaitUntil([&] {
      return TabManager::IsPageComplete(view) &&
             QUrl(view->LocationURL()).query(QUrl::FullyDecoded) == c.query;
    })) << c.box.toStdString();
  }
  // Proxy navigation reuses the current tab and does not mark it as typed.
  EXPECT_FALSE(view->AddressTyped());
  EXPECT_EQ(tabs->PageList().size(), 1);
}

TEST_F(AddressBarTest, AltDAndF6FocusTheBoxFromThePage) {
  TovWebBrowser *view = open(url("/a"));
  box->SetUrl(url("/a"));
  // Alt+D and plain F6 are tried in turn, each starting from focus on the page's own input widget.
  // Either key must focus the box with its whole text selected.
  for (Qt::KeyboardModifiers mods : {Qt::AltModifier, Qt::NoModifier}) {
    view->FocusView();
    ASSERT_TRUE(WaitUntil([&] { return !box->hasFocus(); }));
    QWidget *page = PageInputWidget(*view);
    QTest::keyClick(page, mods ? Qt::Key_D : Qt::Key_F6, mods);
    EXPECT_TRUE(WaitUntil([&] { return box->hasFocus(); }, 3000)) << mods.toInt();
    EXPECT_EQ(box->lineEdit()->selectedText(), url("/a"));
  }
}

TEST_F(AddressBarTest, TheOptionFollowsTheCheckMark) {
  QMenu options_menu;
  // The check mark is refreshed from options at each aboutToShow, and each trigger flips
  // NewTab_AddressBar.
  bar->addOptionsItems(&options_menu);
  QAction *item = bar->actOptions_AddressBarNewTab;
  options.NewTab_AddressBar = true;
  emit options_menu.aboutToShow();
  EXPECT_TRUE(item->isChecked());
  item->trigger();
  EXPECT_FALSE(options.NewTab_AddressBar);
  item->trigger();
  EXPECT_TRUE(options.NewTab_AddressBar);
  options.NewTab_AddressBar = false;
  emit options_menu.aboutToShow();
  EXPECT_FALSE(item->isChecked());
}

TEST_F(AddressBarTest, TheBoxFollowsTheActiveTab) {
  TovWebBrowser *page = open(url("/a"));
  TovWebBrowser *blank = open("about:blank");
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(blank); }));
  // Switching to a loaded tab shows its address without taking focus. Switching to a blank tab
  // empties the box and focuses it for typing.
  pgc->setCurrentIndex(tabs->indexOf(page));
  EXPECT_EQ(box->text(), url("/a"));
  EXPECT_FALSE(box->hasFocus());
  pgc->setCurrentIndex(tabs->indexOf(blank));
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(box->hasFocus());

  // While the user types, the page's own news leaves the text alone.
  QTest::keyClicks(box->lineEdit(), "typing");
  blank->Navigate(url("/b"));
  ASSERT_TRUE(loaded(blank, "/b"));
  // Refreshing while the box still has focus must keep the user's text, even though the page
  // changed.
  tabs->RefreshActivePage();
  EXPECT_EQ(box->text(), "typing");
  // Once the user has left the box, it shows the page again.
  blank->FocusView();
  ASSERT_TRUE(WaitUntil([&] { return !box->hasFocus(); }));
  tabs->RefreshActivePage();
  EXPECT_EQ(box->text(), url("/b"));
}
