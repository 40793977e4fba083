// The bands at the top of the real window as a user arranges them: the
// layout a saved Browser.ini brings back and a close writes, the switches of
// View > ToolBar, the customize dialog, the chevron of a cut-off band, and
// the panel beside the bands (busy animation, close buttons).
#include "ModalDriver.h"
#include "WindowFixture.h"
#include "chrome/CoolBar.h"
#include "chrome/LogoPanel.h"
#include "chrome/TFrmCustomizeToolBar.h"
#include "chrome/ToolBarButtons.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Every test's Browser.ini starts with this [Location] section, and extra text is appended after
// it, so header-less keys such as "ToolBarLocked=1" fall under [Location], where the tests read
// them back.
const QByteArray kPlacement = "[Location]\nCenterPoint.X=400\nCenterPoint.Y=300\n"
                              "WindowState=wsNormal\nLeft=10\nTop=10\nWidth=780\nHeight=560\n";

// Built on WindowFixture's window, open(), IniPath(), server, url() and tabs(); each test writes
// Browser.ini before the window opens.
class ToolBarsWiring : public WindowFixture {
protected:
  // Starts the window over a Browser.ini made of the placement and `extra`.
  void start(const QByteArray &extra = {}) {
    // The file is written before open(), so the window reads it at start.
    TestEnv::writeFile(IniPath(), kPlacement + extra);
    ASSERT_TRUE(open());
  }
  // The window is closed first, so it writes its settings, then destroyed; open() then builds a
  // new one from the same Browser.ini.
  void restart() {
    window->closeQuietly();
    window.reset();
    ASSERT_TRUE(open());
  }
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
  // The bar holding the bands is found by its object name "CoolBar1"; a band is looked up on it by
  // its toolbar name.
  CoolBar *coolBar() const { return window->findChild<CoolBar *>("CoolBar1"); }
  QToolBar *band(const char *name) const { return coolBar()->band(name); }
  ToolBarButtons *buttons(const char *bar) const {
    return band(bar)->findChild<ToolBarButtons *>();
  }
  // The names come in the bar's own band order, for example "tlbUrlBox" before "tlbStandardBtn"
  // for the first test's section.
  QStringList bandOrder() const {
    QStringList list;
    for (QToolBar *b : coolBar()->bars())
      list << b->objectName();
    return list;
  }
  // Visible buttons in bar order, hidden ones marked with '-'.
  QStringList buttonOrder(const char *bar) const {
    QStringList list;
    for (const ToolBarLayout::Button &b : buttons(bar)->buttons())
      list << (b.visible ? b.name : "-" + b.name);
    return list;
  }
  // What the user sees: the shown buttons from left to right.
  QStringList onScreen(const char *bar) const {
    QList<QToolButton *> shown;
    // Direct children only, and Qt's own overflow button "qt_toolbar_ext_button" is left out. The
    // sort by x is needed because child order need not follow the layout.
    for (auto *b : band(bar)->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
      if (b->isVisible() && b->objectName() != "qt_toolbar_ext_button")
        shown << b;
    std::sort(shown.begin(), shown.end(),
              [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
    QStringList list;
    for (QToolButton *b : shown)
      list << b->objectName();
    return list;
  }
  // The file is read fresh from disk on each call, so it shows what the last close wrote.
  IniFile saved() const { return IniFile(IniPath()); }
};

// The standard band's eight buttons in their design order; tests compare layouts, resets and the
// cut-off list against it.
const QStringList kDesignButtons{
    "tbtnView_GoTo_Back", "tbtnView_GoTo_Forward", "ToolBtn_StopCurrent", "ToolBtn_RefreshCurrent",
    "ToolBtn_GoTo_Home",  "ToolBtn_ExtTools",      "ToolBtn_FullScreen",  "ToolBtn_EditHtml"};

TEST_F(ToolBarsWiring, SavedLayoutComesBackAndCloseWritesItAgain) {
  // Four comma-separated fields follow each band name. In this section tlbMainMenu's fourth field
  // is 1 and the test expects it on a new row; tlbLinks' fifth field is 0 and it stays hidden.
  const QByteArray section = "[ToolBar]\n"
                             "0=tlbUrlBox,0,412,0,1\n"
                             "1=tlbStandardBtn,1,230,0,1\n"
                             "2=tlbMainMenu,2,300,1,1\n"
                             "3=tlbLinks,3,580,0,0\n";
  start("ToolBarLocked=1\nShowLogoPanel=0\n" + section);

  EXPECT_EQ(bandOrder(), QStringList({"tlbUrlBox", "tlbStandardBtn", "tlbMainMenu", "tlbLinks"}));
  // Locked: no grippers, so the first band starts at the left edge with its
  // own width, and the second fills the rest of that row.
  const QRect url = coolBar()->bandRect("tlbUrlBox");
  const QRect standard = coolBar()->bandRect("tlbStandardBtn");
  const QRect menu = coolBar()->bandRect("tlbMainMenu");
  EXPECT_EQ(url.x(), 0);
  EXPECT_EQ(url.width(), 412);
  EXPECT_EQ(standard.x(), 412);
  EXPECT_EQ(standard.y(), url.y());
  EXPECT_EQ(standard.right(), coolBar()->width() - 1);
  EXPECT_GT(menu.y(), url.y()); // its own row
  EXPECT_FALSE(band("tlbLinks")->isVisible());
  EXPECT_FALSE(window->findChild<LogoPanel *>()->isVisible());
  EXPECT_FALSE(band("tlbUrlBox")->isMovable());
  EXPECT_EQ(band("tlbUrlBox")->findChild<QLabel *>("lblUrlBoxBand")->text(), "Address");

  window->closeQuietly();
  const IniFile ini = saved();
  // Splitting on '\n' gives the header, four band lines and an empty tail; mid(1, 4) keeps only
  // the band lines, and each must be written back unchanged.
  for (const QString &line : QString(section).split('\n').mid(1, 4))
    EXPECT_EQ(ini.readString("ToolBar", line.section('=', 0, 0), {}), line.section('=', 1))
        << line.toStdString();
  // These two keys came in under [Location] because of kPlacement, and the close writes them back
  // there.
  EXPECT_TRUE(ini.readBool("Location", "ToolBarLocked", false));
  EXPECT_FALSE(ini.readBool("Location", "ShowLogoPanel", true));
}

// A double click on a band's gripper gives it the row; the next one gives
// the row back. Either way a close writes the widths as they show.
TEST_F(ToolBarsWiring, DoubleClickOnAGripperMaximisesTheBandAndAgainRestores) {
  // No ToolBarLocked key is given, so the grippers show and can be double-clicked.
  start("[ToolBar]\n"
        "0=tlbMainMenu,0,580,0,1\n"
        "1=tlbStandardBtn,1,300,1,1\n"
        "2=tlbUrlBox,2,250,0,1\n"
        "3=tlbLinks,3,200,0,1\n");
  // The bar's width is taken as the row width that the maximised band is measured against.
  const int rowWidth = coolBar()->width();
  const auto widths = [&] {
    QList<int> out;
    for (const char *name : {"tlbStandardBtn", "tlbUrlBox", "tlbLinks"})
      out << coolBar()->bandRect(name).width();
    return out;
  };
  const QList<int> before = widths();
  // Each band's gripper is a child widget named after the band plus "_Grip".
  QWidget *grip = coolBar()->findChild<QWidget *>("tlbUrlBox_Grip");
  ASSERT_TRUE(grip && grip->isVisible());

  QTest::mouseDClick(grip, Qt::LeftButton, {}, QPoint(3, 5));
  const QList<int> maximised = widths();
  // The others keep only their least width; the address band has the rest.
  EXPECT_LT(maximised[0], 80);
  EXPECT_LT(maximised[2], 80);
  EXPECT_GT(maximised[1], rowWidth - 200);
  // Maximising keeps the address band on the same row as the standard band.
  EXPECT_EQ(coolBar()->bandRect("tlbUrlBox").y(), coolBar()->bandRect("tlbStandardBtn").y());

  QTest::mouseDClick(grip, Qt::LeftButton, {}, QPoint(3, 5));
  // The second double click restores the exact widths from before.
  EXPECT_EQ(widths(), before);

  // A third double click maximises again, so the close has maximised widths to write. The layout
  // is read before the close, while the window still exists.
  QTest::mouseDClick(grip, Qt::LeftButton, {}, QPoint(3, 5));
  const ToolBarLayout::Bands layout = coolBar()->bandLayout();
  window->closeQuietly();
  const IniFile ini = saved();
  // The stored line is rebuilt from the widths the layout had just before the close.
  EXPECT_EQ(ini.readString("ToolBar", "1", {}),
            QString("tlbStandardBtn,1,%1,1,1").arg(layout[1].width));
  EXPECT_EQ(ini.readString("ToolBar", "2", {}), QString("tlbUrlBox,2,%1,0,1").arg(layout[2].width));
  EXPECT_LT(layout[1].width, 80);
  EXPECT_GT(layout[2].width, rowWidth - 200);
}

TEST_F(ToolBarsWiring, ViewToolBarSwitchesActAndLastToTheNextStart) {
  start();
  // A fresh start: every band and the logo panel show, unlocked.
  QMenu *menu = window->findChild<QMenu *>("pmView_ToolBar");
  ASSERT_TRUE(menu);
  // aboutToShow refreshes the check states of the switches.
  emit menu->aboutToShow();
  for (const char *name : {"actView_ToolBar_StandardBtns", "actView_ToolBar_Address",
                           "actView_ToolBar_Links", "actView_ToolBar_Logo"})
    EXPECT_TRUE(action(name)->isChecked()) << name;
  EXPECT_FALSE(action("actView_ToolBar_Lock")->isChecked());
  EXPECT_TRUE(window->findChild<QWidget *>("tlbStandardBtn_Grip")->isVisible());

  // Each trigger flips its switch: links off, logo off, lock on.
  action("actView_ToolBar_Links")->trigger();
  action("actView_ToolBar_Logo")->trigger();
  action("actView_ToolBar_Lock")->trigger();
  EXPECT_FALSE(band("tlbLinks")->isVisible());
  EXPECT_FALSE(window->findChild<LogoPanel *>()->isVisible());
  EXPECT_FALSE(window->findChild<QWidget *>("tlbStandardBtn_Grip")->isVisible());
  EXPECT_FALSE(band("tlbStandardBtn")->isMovable());

  restart();
  // After the restart the states are read through the bands' own pop-up, which lists the same
  // switches.
  emit window->findChild<QMenu *>("pmCoolBar")->aboutToShow();
  EXPECT_FALSE(action("actView_ToolBar_Links")->isChecked());
  EXPECT_TRUE(action("actView_ToolBar_Address")->isChecked());
  EXPECT_FALSE(action("actView_ToolBar_Logo")->isChecked());
  EXPECT_TRUE(action("actView_ToolBar_Lock")->isChecked());
  EXPECT_FALSE(band("tlbLinks")->isVisible());
  EXPECT_FALSE(window->findChild<LogoPanel *>()->isVisible());
}

TEST_F(ToolBarsWiring, BandsContextMenuListsTheSwitchesAndFollowsTheHistoryButton) {
  // Setting MainMenuBtn_History=0 in the [tlbMainMenu] section hides the History button at start.
  start("[tlbMainMenu]\nMainMenuBtn_History=0\n");
  QMenu *pm = window->findChild<QMenu *>("pmCoolBar");
  QStringList items;
  for (QAction *a : pm->actions())
    items << (a->isSeparator() ? "-" : a->objectName());
  EXPECT_EQ(items, QStringList({"actView_ToolBar_StandardBtns", "actView_ToolBar_Address",
                                "actView_ToolBar_Links", "actView_ToolBar_Logo", "-",
                                "actOther_OrganizeLinks", "actOther_RefreshHisMenu", "-",
                                "actView_ToolBar_Lock", "actView_ToolBar_Customize"}));
  EXPECT_FALSE(window->findChild<QToolButton *>("MainMenuBtn_History")->isVisible());
  emit pm->aboutToShow();
  // With the History button hidden, showing the pop-up hides the history refresh item too.
  EXPECT_FALSE(action("actOther_RefreshHisMenu")->isVisible());
  EXPECT_TRUE(window->findChild<QToolButton *>("MainMenuBtn_File")->isVisible());
}

TEST_F(ToolBarsWiring, CustomizeAppliesAtOnceAndCloseStores) {
  start();
  ASSERT_EQ(buttonOrder("tlbStandardBtn"), kDesignButtons);
  QStringList toolBarRows;
  // The handler runs while the dialog is open; trigger() below returns only after it has closed.
  WhenModal<TFrmCustomizeToolBar>([&](TFrmCustomizeToolBar *d) {
    for (int i = 0; i < d->toolBarList()->topLevelItemCount(); ++i)
      toolBarRows << d->toolBarList()->topLevelItem(i)->text(0);
    QTreeWidget *rows = d->buttonList();
    rows->topLevelItem(0)->setCheckState(0, Qt::Unchecked); // Back hidden
    // Home is at row 4. Each Up click moves it one row, so two clicks put it at row 2, ahead of
    // Stop and Refresh.
    rows->setCurrentItem(rows->topLevelItem(4));            // Home ...
    QTest::mouseClick(d->findChild<QToolButton *>("updListView_Up"), Qt::LeftButton);
    QTest::mouseClick(d->findChild<QToolButton *>("updListView_Up"), Qt::LeftButton);
    const QStringList shown{"tbtnView_GoTo_Forward",  "ToolBtn_GoTo_Home", "ToolBtn_StopCurrent",
                            "ToolBtn_RefreshCurrent", "ToolBtn_ExtTools",  "ToolBtn_FullScreen",
                            "ToolBtn_EditHtml"};
    // The changes are expected on screen while the dialog is still open.
    EXPECT_TRUE(WaitUntil([&] { return onScreen("tlbStandardBtn") == shown; }))
        << onScreen("tlbStandardBtn").join(' ').toStdString();
    // Closing with btnClose is the path that stores the layout.
    QTest::mouseClick(d->findChild<QPushButton *>("btnClose"), Qt::LeftButton);
  });
  action("actView_ToolBar_Customize")->trigger();
  EXPECT_EQ(toolBarRows, QStringList({"Standard ToolBar", "Main Menu"}));

  const QStringList expected{"-tbtnView_GoTo_Back", "tbtnView_GoTo_Forward",  "ToolBtn_GoTo_Home",
                             "ToolBtn_StopCurrent", "ToolBtn_RefreshCurrent", "ToolBtn_ExtTools",
                             "ToolBtn_FullScreen",  "ToolBtn_EditHtml"};
  EXPECT_EQ(buttonOrder("tlbStandardBtn"), expected);
  const IniFile ini = saved();
  QStringList stored = expected;
  // A hidden button is stored under its plain name with a false value, so the '-' marker is
  // dropped from the expected keys.
  stored[0].remove(0, 1);
  EXPECT_EQ(ini.keys("tlbStandardBtn"), stored);
  EXPECT_FALSE(ini.readBool("tlbStandardBtn", "tbtnView_GoTo_Back", true));
  EXPECT_TRUE(ini.sectionExists("tlbMainMenu"));

  restart();
  EXPECT_EQ(buttonOrder("tlbStandardBtn"), expected);
}

TEST_F(ToolBarsWiring, CustomizeClosedOtherwiseKeepsTheChangesForThisRunOnly) {
  start();
  WhenModal<TFrmCustomizeToolBar>([&](TFrmCustomizeToolBar *d) {
    d->toolBarList()->setCurrentItem(d->toolBarList()->topLevelItem(1)); // Main Menu
    QTreeWidget *rows = d->buttonList();
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "File"); // without its '&'
    // Row 1 of Main Menu is Edit; unchecking it hides MainMenuBtn_Edit.
    rows->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Leaving with Escape applies the change to this run but writes nothing.
    PressKey(d, Qt::Key_Escape);
  });
  action("actView_ToolBar_Customize")->trigger();
  EXPECT_FALSE(window->findChild<QToolButton *>("MainMenuBtn_Edit")->isVisible());
  EXPECT_FALSE(saved().sectionExists("tlbMainMenu"));

  restart();
  EXPECT_TRUE(window->findChild<QToolButton *>("MainMenuBtn_Edit")->isVisible());
}

TEST_F(ToolBarsWiring, AltLetterOpensTheMenuUnderItsBandButton) {
  start();
  QToolButton *file = window->findChild<QToolButton *>("MainMenuBtn_File");
  ASSERT_TRUE(file);
  // The real menu bar has zero height because the Main Menu band's buttons take its place.
  EXPECT_EQ(window->menuBar()->height(), 0); // the band shows the menus
  QMenu *opened = nullptr;
  QPoint at;
  // The timer looks for the open pop-up from inside the event loop, records where it opened and
  // closes it; if the key press returns before the timer fires, the qWait below gives it time to
  // run.
  QTimer::singleShot(200, [&] {
    opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (opened) {
      at = opened->pos();
      opened->close();
    }
  });
  QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
  if (!opened)
    QTest::qWait(400);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->objectName(), "pmFile");
  // The menu opens at the button's bottom-left corner, in global coordinates.
  EXPECT_EQ(at, file->mapToGlobal(QPoint(0, file->height())));
}

TEST_F(ToolBarsWiring, ResetBringsBackTheDesignOrderWithEveryButtonShown) {
  // Keys listed in [tlbStandardBtn] come first, in this order, and 0 marks a button hidden.
  start("[tlbStandardBtn]\nToolBtn_ExtTools=0\nToolBtn_GoTo_Home=1\ntbtnView_GoTo_Back=0\n");
  ASSERT_EQ(buttonOrder("tlbStandardBtn").mid(0, 3),
            QStringList({"-ToolBtn_ExtTools", "ToolBtn_GoTo_Home", "-tbtnView_GoTo_Back"}));
  QStringList rowsAfter;
  WhenModal<TFrmCustomizeToolBar>([&](TFrmCustomizeToolBar *d) {
    QTest::mouseClick(d->findChild<QPushButton *>("btnReset"), Qt::LeftButton);
    QTreeWidget *rows = d->buttonList();
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
      rowsAfter << (rows->topLevelItem(i)->checkState(0) == Qt::Checked ? "" : "-") +
                       rows->topLevelItem(i)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(rows->currentItem(), rows->topLevelItem(0));
    // The dialog is rejected after Reset, yet the test expects the design order to stay on the
    // band.
    d->reject();
  });
  action("actView_ToolBar_Customize")->trigger();
  EXPECT_EQ(rowsAfter, kDesignButtons);
  EXPECT_EQ(buttonOrder("tlbStandardBtn"), kDesignButtons);
  EXPECT_TRUE(WaitUntil([&] { return onScreen("tlbStandardBtn") == kDesignButtons; }))
      << onScreen("tlbStandardBtn").join(' ').toStdString();
}

TEST_F(ToolBarsWiring, ChevronListsExactlyTheCutOffButtons) {
  // The standard band first in its row, so its own width holds.
  start("ToolBarLocked=1\n[ToolBar]\n0=tlbStandardBtn,0,600,0,1\n1=tlbUrlBox,1,300,0,1\n"
        "2=tlbMainMenu,2,400,1,1\n3=tlbLinks,3,400,1,1\n");
  ToolBarButtons *bar = buttons("tlbStandardBtn");
  ASSERT_TRUE(bar->cutOff().isEmpty());
  // The band shrinks 4 pixels at a time until five buttons are cut off or the width falls to 20;
  // processEvents lets the layout catch up after each step.
  for (int w = 600; w > 20 && bar->cutOff().size() < 5; w -= 4) {
    coolBar()->setBandWidth("tlbStandardBtn", w);
    QCoreApplication::processEvents();
  }
  QStringList cut;
  for (QToolButton *b : bar->cutOff())
    cut << b->objectName();
  // The five cut-off buttons are the last five in design order, from Refresh to EditHtml.
  EXPECT_EQ(cut, kDesignButtons.mid(3));
  auto *chevron = band("tlbStandardBtn")->findChild<QToolButton *>("qt_toolbar_ext_button");
  ASSERT_TRUE(chevron);
  EXPECT_TRUE(chevron->isVisible());

  // The chevron as the user opens it.
  QStringList entries;
  QList<QAction *> commands;
  // As in the Alt-letter test, a timer reads and closes the pop-up while it is open.
  QTimer::singleShot(200, [&] {
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!popup)
      return;
    for (QAction *a : popup->actions()) {
      // A '&' is removed from each entry's text, and entries that carry a submenu get the prefix
      // "menu:".
      entries << (a->menu() ? "menu:" : "") + a->text().remove('&');
      commands << a;
    }
    popup->close();
  });
  QTest::mouseClick(chevron, Qt::LeftButton);
  ASSERT_EQ(entries.size(), 5);
  EXPECT_FALSE(entries[0].startsWith("menu:"));
  EXPECT_FALSE(entries[1].startsWith("menu:"));
  // External Tools' drop-down comes as its menu.
  EXPECT_TRUE(entries[2].startsWith("menu:")) << entries[2].toStdString();
  // Choosing an entry does what the button does.
  EXPECT_EQ(commands[1], action("actView_GoTo_Home"));
}

TEST_F(ToolBarsWiring, LogoPanelTurnsWhileLoadingAndItsButtonsCloseTabs) {
  TestHttpServer::Response slow;
  // The server holds this response back until releaseStalled(), so its load stays in progress.
  slow.body = QByteArray("<title>slow</title>") + QByteArray(4000, ' ');
  slow.stallAfter = 10;
  server.setResponse("/slow", slow);
  server.setPage("/a", "<title>a</title>");
  server.setPage("/b", "<title>b</title>");
  ASSERT_TRUE(open({url("/a"), url("/b")}));
  Throbber *throbber = window->findChild<Throbber *>("Animate_Active");
  ASSERT_TRUE(throbber);
  // The start-up loads have to finish before the throbber is idle.
  EXPECT_TRUE(WaitUntil([&] { return !throbber->isActive(); }));

  tabs().NavigatePage(tabs().CurrentView(), url("/slow"));
  EXPECT_TRUE(WaitUntil([&] { return throbber->isActive(); }));
  // Stop All ends the slow load, and with it the animation.
  action("actView_StopAll")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return !throbber->isActive(); }));
  // The stalled response is released once the throbber checks are done.
  server.releaseStalled();

  auto *closeCurrent = window->findChild<QToolButton *>("sbCloseCurrentPage");
  ASSERT_TRUE(closeCurrent);
  // The close button shares its tooltip with the Close Current Page action.
  EXPECT_EQ(closeCurrent->toolTip(), action("actFile_CloseCurPage")->toolTip());
  // The tab count before the click is taken, so the test can expect one tab fewer afterwards.
  const int before = int(tabs().PageList().size());
  QTest::mouseClick(closeCurrent, Qt::LeftButton);
  EXPECT_TRUE(WaitUntil([&] { return int(tabs().PageList().size()) == before - 1; }));
  EXPECT_TRUE(window->findChild<QToolButton *>("sbCloseBadLinkPage"));
  EXPECT_TRUE(window->findChild<QToolButton *>("sbCloseAllPage"));
}

} // namespace
