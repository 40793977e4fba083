// The commands on the set of tabs, the tab pop-up menu and the Tabs menu,
// on a real tab manager.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TTabMenuItem.h"
#include "tabs/TabCycler.h"
#include "tabs/TabManager.h"
#include "tabs/TabPopupMenu.h"
#include "tabs/TabsMenu.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The members are built in the order they are declared, so options and pgc exist before tabs takes
// them, and tabs exists before cycler takes it; they are destroyed in the reverse order, so cycler
// goes first.
class TabCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    options.TabsMaxWidth = 20;
    pgc.resize(800, 600);
    pgc.show();
  }
  // Each call passes position 0, so the tab rules choose where each blank tab goes and whether it
  // becomes active.
  void addBlankTabs(int n) {
    for (int i = 0; i < n; ++i)
      tabs.NewPage(0);
  }
  // What a tick of the show leaves active, tick by tick.
  QList<int> ticks(int n) {
    QList<int> shown;
    for (int i = 0; i < n; ++i) {
      cycler.tmrSlideShowTimer();
      shown << pgc.currentIndex();
    }
    return shown;
  }

  TestEnv env;
  TovOptions options;
  QTabWidget pgc;
  TabManager tabs{&pgc, options};
  TabCycler cycler{tabs, options};
};

// A menu's top-level items by name; a submenu goes by its menu's name.
QStringList itemNames(const QMenu *menu) {
  QStringList out;
  for (const QAction *a : menu->actions())
    out << (a->isSeparator() ? QString("-")
            : a->menu()      ? a->menu()->objectName()
                             : a->objectName());
  return out;
}
} // namespace

// With three tabs and the third active, Next wraps 2→0, the second Previous action wraps 0→2, and
// the first Previous gives 2→1; each of the three moves adds one currentChanged signal.
TEST_F(TabCommandsTest, NextAndPreviousWrapAndRaiseTheChangeEvent) {
  addBlankTabs(3);
  pgc.setCurrentIndex(2);
  QSignalSpy changes(&pgc, &QTabWidget::currentChanged);
  cycler.actView_NextTab2->trigger(); // Ctrl+Tab runs Next Tab
  EXPECT_EQ(pgc.currentIndex(), 0);
  cycler.actView_PreviousTab2->trigger();
  EXPECT_EQ(pgc.currentIndex(), 2);
  cycler.actView_PreviousTab->trigger();
  EXPECT_EQ(pgc.currentIndex(), 1);
  EXPECT_EQ(changes.count(), 3);
}

TEST_F(TabCommandsTest, SingleTabStaysActiveAndStillRaisesTheChangeEvent) {
  addBlankTabs(1);
  QSignalSpy changes(&pgc, &QTabWidget::currentChanged);
  // The index stays 0, yet the spy counts one currentChanged, so the cycler raises the signal even
  // when no tab moves.
  cycler.NextTab();
  EXPECT_EQ(pgc.currentIndex(), 0);
  EXPECT_EQ(changes.count(), 1);

  options.SlideShowMode = 0; // unknown mode: nothing moves, the event still comes
  addBlankTabs(1);
  changes.clear();
  cycler.tmrSlideShowTimer();
  EXPECT_EQ(pgc.currentIndex(), 0);
  EXPECT_EQ(changes.count(), 1);
}

// Mode 2 steps backwards: from index 1 the ticks give 0, wrap to 2, then 1, 0; switching to mode 1
// mid-show steps forward from 0 to 1, 2.
TEST_F(TabCommandsTest, ReverseSlideShowFromTabOneAndToggling) {
  addBlankTabs(3);
  pgc.setCurrentIndex(1);
  options.SlideShowInterval = 1500;
  options.SlideShowMode = 2;
  cycler.actOther_SlideShow->trigger();
  EXPECT_TRUE(cycler.tmrSlideShow->isActive());
  EXPECT_EQ(cycler.tmrSlideShow->interval(), 1500);
  EXPECT_EQ(ticks(4), QList<int>({0, 2, 1, 0}));
  // The mode is read at every tick.
  options.SlideShowMode = 1;
  EXPECT_EQ(ticks(2), QList<int>({1, 2}));
  // The same action toggles the show, so this second trigger stops the timer and the next one
  // restarts it.
  cycler.actOther_SlideShow->trigger();
  EXPECT_FALSE(cycler.tmrSlideShow->isActive());
  // Each start takes the interval afresh.
  options.SlideShowInterval = 500;
  cycler.actOther_SlideShow->trigger();
  EXPECT_EQ(cycler.tmrSlideShow->interval(), 500);
}

TEST_F(TabCommandsTest, RandomSlideShowVisitsBothOfTwoTabs) {
  addBlankTabs(2);
  options.SlideShowMode = 3;
  QSet<int> seen;
  // Stops as soon as both indices have appeared; the 200-tick cap keeps a random mode that never
  // reaches one index from looping forever.
  for (int i = 0; i < 200 && seen.size() < 2; ++i)
    seen |= QSet<int>{ticks(1).first()};
  EXPECT_EQ(seen, QSet<int>({0, 1}));
}

TEST_F(TabCommandsTest, AutoRefreshChangesTheIntervalOfItsOneTimerAndMarksIt) {
  // The count of QTimer children is taken first, so the later check proves that changing the
  // interval reconfigures tmrAutoRefresh and creates no new timers.
  const qsizetype timers = cycler.findChildren<QTimer *>().size();
  QMenu *menu = cycler.autoRefreshMenu();
  // The check marks are refreshed when the menu is about to show, so each check of isChecked
  // follows an emitted aboutToShow.
  emit menu->aboutToShow();
  EXPECT_TRUE(cycler.actView_AutoRefresh_Disable->isChecked());

  cycler.actView_AutoRefresh_10S->trigger();
  cycler.actView_AutoRefresh_30S->trigger();
  EXPECT_EQ(cycler.findChildren<QTimer *>().size(), timers);
  EXPECT_TRUE(cycler.tmrAutoRefresh->isActive());
  // The 30S item was triggered last, so its 30 s replaces the 10 s one: 30000 ms.
  EXPECT_EQ(cycler.tmrAutoRefresh->interval(), 30000);
  emit menu->aboutToShow();
  EXPECT_TRUE(cycler.actView_AutoRefresh_30S->isChecked());
  EXPECT_FALSE(cycler.actView_AutoRefresh_10S->isChecked());
  EXPECT_FALSE(cycler.actView_AutoRefresh_Disable->isChecked());

  cycler.actView_AutoRefresh_Disable->trigger();
  EXPECT_FALSE(cycler.tmrAutoRefresh->isActive());
  emit menu->aboutToShow();
  EXPECT_TRUE(cycler.actView_AutoRefresh_Disable->isChecked());
  // Every item, separator included, must be unchecked except Disable; a separator is never
  // checked, so it passes the comparison.
  for (QAction *a : menu->actions())
    EXPECT_EQ(a->isChecked(), a == cycler.actView_AutoRefresh_Disable)
        << a->objectName().toStdString();
}

TEST_F(TabCommandsTest, ViewMenuOrder) {
  QMenu view;
  QWidget window;
  cycler.addToViewMenu(&view, &window);
  EXPECT_EQ(itemNames(&view),
            QStringList({"actView_StopAll", "actView_RefreshAll", "actView_RefreshUnavailablePages",
                         "pmiView_AutoRefresh", "-", "actView_PreviousTab", "actView_NextTab"}));
  EXPECT_EQ(itemNames(cycler.autoRefreshMenu()),
            QStringList({"actView_AutoRefresh_Disable", "-", "actView_AutoRefresh_10S",
                         "actView_AutoRefresh_30S", "actView_AutoRefresh_1M",
                         "actView_AutoRefresh_2M", "actView_AutoRefresh_5M"}));
  // The keys without a menu item still work from the window.
  EXPECT_TRUE(window.actions().contains(cycler.actView_NextTab2));
  EXPECT_TRUE(window.actions().contains(cycler.actOther_SlideShow));
}

namespace {
// Every action is parented to owner and declared after it, so the actions exist before the
// constructor body runs and are deleted with the fixture; popup is declared last, so it is
// destroyed before the actions it was given.
struct PopupFixture {
  explicit PopupFixture(TabManager &tabs, const TovOptions &options) {
    lock->setCheckable(true);
    disabled->setEnabled(false);
    // The shortcut shows up in the popup item's text after a tab, as "Lock Current &Tab\tF12".
    lock->setShortcut(QKeySequence(Qt::Key_F12));
    TabPopupMenu::Actions a;
    a.closeCurPage = close;
    a.lockCurrentTab = lock;
    a.closeAll = closeAll;
    a.closeAllVariants = {variant};
    a.viewSource = source;
    a.tabHome = home;
    a.addTo = {disabled};
    a.urlList = urlList;
    a.urlListItems = {disabled};
    popup = std::make_unique<TabPopupMenu>(tabs, options, a);
  }
  QObject owner;
  QAction *close = new QAction("Close Current Tab", &owner);
  QAction *lock = new QAction("Lock Current &Tab", &owner);
  QAction *closeAll = new QAction("Close All", &owner);
  QAction *variant = new QAction("Close &All", &owner);
  QAction *source = new QAction("View Sour&ce", &owner);
  QAction *home = new QAction("&Tab Home", &owner);
  QAction *disabled = new QAction("later", &owner);
  QAction *urlList = new QAction("URL List", &owner);
  std::unique_ptr<TabPopupMenu> popup;
};
const QStringList kPopupOrder = {"pmiTab_CloseActivePage",
                                 "pmiTab_LockPag",
                                 "pmiTab_CloseAll",
                                 "-",
                                 "pmiTab_ViewSource",
                                 "pmiTab_TabHome",
                                 "-",
                                 "pmiTab_AddTo",
                                 "pmiTab_URLList"};
} // namespace

TEST_F(TabCommandsTest, TabPopupStandsForItsActionsAndShowsTheLock) {
  addBlankTabs(2);
  PopupFixture f(tabs, options);
  QMenu *pmTab = f.popup->pmTab();
  EXPECT_EQ(itemNames(pmTab), kPopupOrder);

  auto *lockItem = pmTab->findChild<QAction *>("pmiTab_LockPag");
  ASSERT_NE(lockItem, nullptr);
  // The popup item copies the action's text and adds its shortcut after a tab character.
  EXPECT_EQ(lockItem->text(), "Lock Current &Tab\tF12");
  tabs.setLocked(1, true);
  pgc.setCurrentIndex(1);
  // The lock item's check is set from the current tab when the menu is about to show: checked for
  // the locked tab 1, cleared for tab 0.
  emit pmTab->aboutToShow();
  EXPECT_TRUE(lockItem->isChecked());
  pgc.setCurrentIndex(0);
  emit pmTab->aboutToShow();
  EXPECT_FALSE(lockItem->isChecked());

  // Choosing an item runs its action once; the item follows the action.
  QSignalSpy ran(f.source, &QAction::triggered);
  pmTab->findChild<QAction *>("pmiTab_ViewSource")->trigger();
  EXPECT_EQ(ran.count(), 1);
  // Disabling the source action disables the popup item, so items follow their actions' state and
  // are not copies.
  f.home->setEnabled(false);
  EXPECT_FALSE(pmTab->findChild<QAction *>("pmiTab_TabHome")->isEnabled());
  auto *addTo = pmTab->findChild<QMenu *>("pmiTab_AddTo");
  EXPECT_EQ(addTo->menuAction(), f.popup->actOther_AddTo);
  EXPECT_EQ(addTo->title(), "Add To");
  EXPECT_EQ(pmTab->findChild<QMenu *>("pmiTab_URLList")->title(), "URL List");
}

// With TabsPosition 2 the items are reversed on the first showing only; a second showing leaves
// that order as it is, and a popup built with TabsPosition 1 keeps kPopupOrder.
TEST_F(TabCommandsTest, TabPopupReversedOnceWithTabsAtTheBottom) {
  addBlankTabs(1);
  options.TabsPosition = 2;
  PopupFixture f(tabs, options);
  QMenu *pmTab = f.popup->pmTab();
  QStringList reversed = kPopupOrder;
  std::reverse(reversed.begin(), reversed.end());
  emit pmTab->aboutToShow();
  EXPECT_EQ(itemNames(pmTab), reversed);
  emit pmTab->aboutToShow(); // the second opening keeps the order
  EXPECT_EQ(itemNames(pmTab), reversed);
  EXPECT_EQ(pmTab->property("Tag").toInt(), 1000);

  options.TabsPosition = 1;
  PopupFixture top(tabs, options);
  emit top.popup->pmTab()->aboutToShow();
  EXPECT_EQ(itemNames(top.popup->pmTab()), kPopupOrder);
}

TEST_F(TabCommandsTest, TabsMenuListsTheTabsAndReusesItsItems) {
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/a", "<title>Alpha &amp; Co</title>");
  server.setPage("/b", "<title>Beta</title>");
  server.setPage("/c", "<title>Gamma</title>");
  tabs.OpenUrlList(
      {server.url("/a").toString(), server.url("/b").toString(), server.url("/c").toString()});
  // Each title must be known before the menu is built, because the item texts are made from the
  // titles.
  ASSERT_TRUE(WaitUntil([&] {
    if (tabs.PageList().size() != 3)
      return false;
    for (const TWBList *p : tabs.PageList())
      if (!TabManager::IsPageComplete(p->WebView) || p->WebView->Title().isEmpty())
        return false;
    return true;
  }));
  tabs.setLocked(2, true);
  pgc.setCurrentIndex(1);

  TabsMenu menu(tabs);
  const QString offline = server.url("/b").toString();
  // Only the /b address counts as unavailable offline, so only items[1] is marked.
  menu.isAvailableOffline = [&](const QString &url) { return url != offline; };
  emit menu.pmTabs()->aboutToShow();
  QList<TTabMenuItem *> items = menu.items();
  ASSERT_EQ(items.size(), 3);
  // The served title "Alpha &amp; Co" becomes "Alpha & Co", and in the item text the ampersand is
  // doubled so the menu shows it literally instead of treating it as a mnemonic.
  EXPECT_EQ(items[0]->text(), "1. Alpha && Co");
  EXPECT_EQ(items[1]->text(), "2. Beta");
  EXPECT_EQ(items[0]->statusTip(), server.url("/a").toString());
  // The item of the current tab (index 1) is the menu's default action.
  EXPECT_EQ(menu.pmTabs()->defaultAction(), items[1]);
  EXPECT_EQ(items[2]->ImageIndex, 7); // the tab's own icon: locked
  EXPECT_TRUE(items[1]->UnavailableOffline);
  EXPECT_FALSE(items[0]->UnavailableOffline);
  EXPECT_EQ(menu.pmTabs()->objectName(), "pmTabs");
  EXPECT_EQ(menu.actTabs_Root->text(), "Ta&bs");

  // Choosing an item activates the tab it was made for.
  QSignalSpy changes(&pgc, &QTabWidget::currentChanged);
  items[2]->trigger();
  EXPECT_EQ(pgc.currentIndex(), 2);
  EXPECT_EQ(changes.count(), 1);

  // After a close: the same items, renumbered, the spare hidden.
  tabs.ClosePage(0);
  emit menu.pmTabs()->aboutToShow();
  EXPECT_EQ(menu.items(), items);
  EXPECT_EQ(items[0]->text(), "1. Beta");
  EXPECT_TRUE(items[1]->isVisible());
  EXPECT_FALSE(items[2]->isVisible());
  EXPECT_EQ(menu.pmTabs()->defaultAction(), items[1]);
}
