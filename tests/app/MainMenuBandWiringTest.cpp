// The main menu as the window's first band: one button per menu in the
// menu bar's order, each dropping its menu down, opened by Alt and its
// letter only, and the menus' keys working with the old menu bar hidden.
#include "WindowFixture.h"
#include "chrome/TovMenuBar.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// The band is found by its object name; each call looks it up again.
class MainMenuBand : public WindowFixture {
protected:
  TovMenuBar *band() const { return window->findChild<TovMenuBar *>("tlbMainMenu"); }
  // The menu that drops down within `ms`, closed again; null when none does.
  QMenu *menuOpenedBy(const std::function<void()> &act, bool *tracking = nullptr) {
    // A QPointer turns null if the menu is deleted, so the result never points at a freed menu.
    QPointer<QMenu> seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        seen = menu;
        if (tracking)
          *tracking = band()->isTracking();
        menu->close();
      }
    });
    poll.start();
    // The timer starts before act(), because a click can enter the menu's own loop and only a
    // timer running inside that loop can see and close the menu.
    act();
    WaitUntil([&] { return !seen.isNull(); }, 1000);
    poll.stop();
    // Waits until no popup is left, so the next call cannot catch this menu.
    WaitUntil([] { return !QApplication::activePopupWidget(); }, 1000);
    return seen;
  }
};

TEST_F(MainMenuBand, OneButtonPerMenuDroppingItsMenu) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(band());
  EXPECT_TRUE(band()->isVisible());
  EXPECT_TRUE(band()->XPStyle());
  // The band takes the menu bar's place; the bar stays in the window only hidden.
  EXPECT_TRUE(window->menuBar()->isHidden());
  const QStringList buttons = {
      "MainMenuBtn_File",    "MainMenuBtn_Edit",    "MainMenuBtn_View",   "MainMenuBtn_Favorites",
      "MainMenuBtn_History", "MainMenuBtn_ShotCut", "MainMenuBtn_Option", "MainMenuBtn_Tool",
      "MainMenuBtn_Window",  "MainMenuBtn_Help"};
  const QStringList menus = {"pmFile",   "pmEdit",    "pmView",  "pmFavorites", "pmHistory",
                             "pmGroups", "pmOptions", "pmTools", "pmTabs",      "pmHelp"};
  QStringList shown;
  int lastX = -1;
  // Actions without a button are skipped; x growing strictly from one button to the next checks
  // their left-to-right order.
  for (QAction *a : band()->actions()) {
    auto *button = qobject_cast<QToolButton *>(band()->widgetForAction(a));
    if (!button)
      continue;
    shown << button->objectName();
    EXPECT_GT(button->x(), lastX) << button->objectName().toStdString();
    lastX = button->x();
  }
  ASSERT_EQ(shown, buttons);
  for (int i = 0; i < buttons.size(); ++i) {
    auto *button = band()->findChild<QToolButton *>(buttons[i]);
    bool tracking = false;
    QMenu *menu = menuOpenedBy([&] { QTest::mouseClick(button, Qt::LeftButton); }, &tracking);
    ASSERT_TRUE(menu) << buttons[i].toStdString();
    EXPECT_EQ(menu->objectName(), menus[i]);
    EXPECT_TRUE(tracking) << buttons[i].toStdString();
    // Tracking is on only while the menu is open and must be off once it closes.
    EXPECT_FALSE(band()->isTracking());
  }
}

TEST_F(MainMenuBand, ALetterOpensItsMenuOnlyWithAlt) {
  ASSERT_TRUE(open({url("/a")}));
  // Keys go to the focused widget, as a user's would; the window itself is the fallback.
  QWidget *target = window->focusWidget() ? window->focusWidget() : window.get();
  QMenu *withAlt = menuOpenedBy([&] { QTest::keyClick(target, Qt::Key_F, Qt::AltModifier); });
  ASSERT_TRUE(withAlt);
  EXPECT_EQ(withAlt->objectName(), "pmFile");
  // A plain F opens nothing, so the call returns null after its one-second wait.
  EXPECT_FALSE(menuOpenedBy([&] { QTest::keyClick(window.get(), Qt::Key_F); }));
}

TEST_F(MainMenuBand, MenuKeysWorkWithTheMenuBarHidden) {
  ASSERT_TRUE(open({url("/a")}));
  // File > New > Current Page.
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(WaitUntil([&] { return tabs().PageList().size() == 2; }, 5000));
}

} // namespace
