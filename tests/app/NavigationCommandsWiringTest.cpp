// The window's navigation commands as a user reaches them: the Open dialog
// (File > Open Link), the drop-down lists of Back and Forward, and Home,
// Stop and Refresh.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "i18n/Messages.h"
#include "navigation/TFrmOpenLink.h"
#include "navigation/TovURLBox.h"
#include "navigation/TravelMenu.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// 50 characters, one of them "&".
const QString kLongTitle = QStringLiteral("Questions & Answers about everything under the sun");

class NavigationCommands : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    ASSERT_EQ(kLongTitle.size(), 50);
    QString escaped = kLongTitle;
    escaped.replace("&", "&amp;");
    server.setPage("/long", "<title>" + escaped.toUtf8() + "</title>");
    for (const char *name : {"a", "b", "c", "d", "home"})
      server.setPage(QString("/%1").arg(name), QByteArray("<title>") + name + "</title>");
    TestEnv::writeFile(SystemIniPath(), "[Main]\nStart Page=" + url("home").toUtf8() + "\n");
    LoadSettings(options, IniFile());
  }

  QString url(const char *name) const { return server.url(QString("/%1").arg(name)).toString(); }

  void start(const QString &first) {
    window = std::make_unique<TFrmMain>(options, nullptr, QStringList{first});
    ASSERT_TRUE(ShowActive(*window));
    ASSERT_TRUE(WaitUntil(
        [&] { return window->startupDone() && TabManager::IsPageComplete(tabs().CurrentView()); }));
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
  void press(Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(PageInputWidget(*tabs().CurrentView()), key, mods);
  }
  // Loads `names` one after the other into the active tab.
  void visit(std::initializer_list<const char *> names) {
    for (const char *name : names) {
      tabs().NavigatePage(tabs().CurrentView(), url(name));
      ASSERT_TRUE(WaitUntil([&] { return shown(tabs().pageControl()->currentIndex()) == name; }))
          << name;
    }
  }
  QToolButton *toolButton(QAction *a) const {
    return qobject_cast<QToolButton *>(
        window->findChild<QToolBar *>("tlbStandardBtn")->widgetForAction(a));
  }
  // The list as the button opens it; its entries' captions and hints.
  QList<QAction *> openList(QAction *a) {
    QToolButton *button = toolButton(a);
    EXPECT_TRUE(button && button->menu());
    if (!button || !button->menu())
      return {};
    emit button->menu()->aboutToShow();
    return static_cast<TravelMenu *>(button->menu())->entryActions();
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
};

TEST_F(NavigationCommands, OpenLinkWithAnEmptyBoxOpensAndLocksNothing) {
  start(url("a"));
  TovWebBrowser *view = tabs().CurrentView();
  bool enterKeptItOpen = false;
  QPoint placed;
  WhenModal<TFrmOpenLink>([&](TFrmOpenLink *d) {
    placed = d->pos();
    d->cbLockTheTab->setChecked(true);
    enterKeptItOpen = true;
    for (QWidget *focus :
         {static_cast<QWidget *>(d->ovURLBox1), static_cast<QWidget *>(d->cbOnNewTab)}) {
      focus->setFocus();
      PressKey(d, Qt::Key_Return);
      QTest::qWait(50);
      enterKeptItOpen = enterKeptItOpen && d->isVisible();
    }
    d->btnOk->click();
  });
  press(Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(enterKeptItOpen);
  // Just inside the page it would replace.
  EXPECT_EQ(placed, view->mapToGlobal(QPoint(2, 2)));
  WaitFor(200);
  EXPECT_EQ(tabs().PageList().size(), 1);
  EXPECT_EQ(shown(0), "a");
  EXPECT_FALSE(tabs().isLocked(0));
  window->closeQuietly();
}

TEST_F(NavigationCommands, OpenLinkOpensWhereTheBoxesSay) {
  const struct {
    const char *name;
    const char *first; // the tab the window starts with
    bool onNewTab, foreground, lock;
    int tabs;   // afterwards
    int opened; // the tab showing the address
    int active;
    bool enter; // Enter rather than Ok
  } cases[] = {
      // A blank tab is used rather than left behind; Lock locks that tab.
      {"blank current tab", "about:blank", true, true, true, 1, 0, 0, true},
      {"new tab", "a", true, true, false, 2, 1, 1, false},
      {"new tab behind", "a", true, false, true, 2, 1, 0, false},
      {"current tab", "a", false, true, true, 1, 0, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    start(c.first == QString("about:blank") ? QString(c.first) : url(c.first));
    WhenModal<TFrmOpenLink>([&](TFrmOpenLink *d) {
      d->cbOnNewTab->setChecked(true);
      d->cbNewTabForeground->setChecked(c.foreground);
      d->cbOnNewTab->setChecked(c.onNewTab);
      d->cbLockTheTab->setChecked(c.lock);
      d->ovURLBox1->lineEdit()->setText(url("b"));
      if (c.enter)
        PressKey(d, Qt::Key_Return);
      else
        d->btnOk->click();
    });
    action("actFile_OpenLink")->trigger();
    EXPECT_TRUE(WaitUntil([&] { return shown(c.opened) == "b"; }));
    EXPECT_EQ(tabs().PageList().size(), c.tabs);
    EXPECT_EQ(tabs().pageControl()->currentIndex(), c.active);
    EXPECT_EQ(tabs().isLocked(c.opened), c.lock);
    window->closeQuietly();
    window.reset();
  }
}

TEST_F(NavigationCommands, OpenLinkKeepsItsChoicesInBrowserIni) {
  start(url("a"));
  const QString section = "FrmOpenLink";
  const QStringList keys{"cbOnNewTab", "cbNewTabForeground", "cbLockTheTab"};
  bool foregroundFollowed = false;
  WhenModal<TFrmOpenLink>([&](TFrmOpenLink *d) {
    // Untouched so far: the defaults.
    EXPECT_TRUE(d->cbOnNewTab->isChecked());
    EXPECT_TRUE(d->cbNewTabForeground->isChecked());
    EXPECT_FALSE(d->cbLockTheTab->isChecked());
    d->cbNewTabForeground->setChecked(false);
    d->cbOnNewTab->setChecked(false);
    foregroundFollowed = !d->cbNewTabForeground->isEnabled();
    d->cbLockTheTab->setChecked(true);
    PressKey(d, Qt::Key_Escape);
  });
  action("actFile_OpenLink")->trigger();
  EXPECT_TRUE(foregroundFollowed);
  const IniFile ini(IniPath());
  for (const QString &key : keys)
    EXPECT_TRUE(ini.valueExists(section, key)) << key.toStdString();
  EXPECT_FALSE(ini.readBool(section, "cbOnNewTab", true));
  EXPECT_FALSE(ini.readBool(section, "cbNewTabForeground", true));
  EXPECT_TRUE(ini.readBool(section, "cbLockTheTab", false));

  // The next time the dialog comes up as it was left.
  WhenModal<TFrmOpenLink>([&](TFrmOpenLink *d) {
    EXPECT_FALSE(d->cbOnNewTab->isChecked());
    EXPECT_FALSE(d->cbNewTabForeground->isChecked());
    EXPECT_FALSE(d->cbNewTabForeground->isEnabled());
    EXPECT_TRUE(d->cbLockTheTab->isChecked());
    EXPECT_TRUE(d->url().isEmpty());
    d->btnCancel->click();
  });
  action("actFile_OpenLink")->trigger();
  window->closeQuietly();
}

// Chooses `names` in the folder `dir` of the file dialog that comes up next.
void ChooseFiles(const QString &dir, const QString &names) {
  WhenModal<QFileDialog>([dir, names](QFileDialog *d) {
    d->setDirectory(dir);
    auto *edit = d->findChild<QLineEdit *>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(names);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

TEST_F(NavigationCommands, OpenedFilesAndShortcutsBecomeTabs) {
  const QString dir = env.path("pages");
  TestEnv::writeFile(dir + "/local.html", "<title>local</title>");
  TestEnv::writeFile(dir + "/b.url", "[InternetShortcut]\nURL=" + url("b").toUtf8() + "\n");
  start(url("a"));

  // File > Open: several at once, a shortcut opened as its address.
  ChooseFiles(dir, "\"local.html\" \"b.url\"");
  action("actFile_OpenFile")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return tabs().PageList().size() == 3; }));
  QStringList titles;
  EXPECT_TRUE(WaitUntil([&] {
    titles.clear();
    for (int i = 0; i < 3; ++i)
      titles << (TabManager::IsPageComplete(tabs().viewAt(i)) ? tabs().viewAt(i)->Title() : "");
    titles.sort();
    return titles == QStringList({"a", "b", "local"});
  })) << titles.join(",").toStdString();

  // Browse in the Open dialog: the shortcut's address goes into the box.
  QString boxText;
  WhenModal<TFrmOpenLink>([&](TFrmOpenLink *d) {
    ChooseFiles(dir, "b.url");
    d->btnBrowse->click();
    boxText = d->url();
    d->btnCancel->click();
  });
  action("actFile_OpenLink")->trigger();
  EXPECT_EQ(boxText, url("b"));
  window->closeQuietly();
}

TEST_F(NavigationCommands, TravelListsShowTheHistoryAndJumpSeveralEntries) {
  start(url("long"));
  visit({"a", "b", "c", "d"});
  QAction *back = action("actView_GoTo_Back");
  QAction *forward = action("actView_GoTo_Forward");

  const QList<QAction *> behind = openList(back);
  ASSERT_EQ(behind.size(), 4);
  const QStringList nearestFirst{"c", "b", "a"};
  for (int k = 0; k < nearestFirst.size(); ++k) {
    EXPECT_EQ(behind[k]->text(), nearestFirst[k]);
    EXPECT_EQ(behind[k]->toolTip(), url(nearestFirst[k].toLatin1()));
  }
  // Cut at 40 characters, its "&" shown as itself.
  EXPECT_EQ(behind[3]->text(), "Questions && Answers about everything und...");
  EXPECT_EQ(behind[3]->toolTip(), url("long"));
  // The list ends above the bottom of the screen.
  QToolButton *button = toolButton(back);
  const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
  EXPECT_LE(button->menu()->maximumHeight(), button->screen()->geometry().bottom() + 1 - below.y());

  // The last entry is four steps back, taken at once.
  behind[3]->trigger();
  ASSERT_TRUE(WaitUntil([&] { return shown(0) == "long" && forward->isEnabled(); }));
  const QList<QAction *> ahead = openList(forward);
  ASSERT_EQ(ahead.size(), 4);
  EXPECT_EQ(ahead[0]->text(), "a");
  // The third entry ahead: three steps forward.
  ahead[2]->trigger();
  EXPECT_TRUE(WaitUntil([&] { return shown(0) == "c"; }));
  // A shorter history hides what a longer one left in the list.
  EXPECT_EQ(openList(forward).size(), 1);
  window->closeQuietly();
}

TEST_F(NavigationCommands, HomeRefreshAndStopActOnTheActivePage) {
  start(url("a"));
  // Home, by its key on the page.
  press(Qt::Key_Home, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] { return shown(0) == "home"; }));

  // Refresh by either key loads the page again.
  for (const Qt::KeyboardModifiers mods :
       {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    const int before = server.hits("/home");
    press(mods ? Qt::Key_R : Qt::Key_F5, mods);
    EXPECT_TRUE(
        WaitUntil([&] { return server.hits("/home") == before + 1 && shown(0) == "home"; }));
  }

  // A load that never answers, stopped: the tab shows the page's title
  // again rather than "Loading...".
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  tabs().NavigatePage(tabs().CurrentView(),
                      QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
  QTabWidget *pgc = tabs().pageControl();
  ASSERT_TRUE(WaitUntil([&] { return pgc->tabText(0) == Messages::text("COV_LoadingDoc"); }));
  action("actView_StopCurrent")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return pgc->tabText(0) == "home"; }));
  window->closeQuietly();
}

} // namespace
