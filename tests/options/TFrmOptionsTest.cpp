// The options dialog over a throw-away Browser.ini: what it shows for the
// record and the lists, what OK writes, what Cancel leaves, and its keys.
#include "options/TFrmOptions.h"
#include "ModalDriver.h"
#include "TestEnv.h"
#include "Wait.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Each test gets a fresh environment and default options, and can open the dialog several times
// while counting how often it applies.
class OptionsDialog : public ::testing::Test {
protected:
  // Paths are set up before the settings load. The options then hold what an empty file yields, so
  // each test changes only the fields it checks.
  OptionsDialog() {
    InitAppPaths(QString());
    LoadSettings(options, IniFile());
  }
  // Each call builds a new dialog over the same options, and assigning to dialog destroys the
  // previous one, so a loop can change options and reopen. The host's applied callback bumps the
  // counter, and popupEntries seeds the popup list.
  TFrmOptions &open(QStringList popupEntries = {}) {
    TFrmOptions::Host host;
    host.popupEntries = std::move(popupEntries);
    host.applied = [this] { ++applied; };
    dialog = std::make_unique<TFrmOptions>(options, std::move(host));
    return *dialog;
  }
  // The cast to QAbstractButton lets one helper read both check boxes and radio buttons.
  static bool checked(TFrmOptions &d, const char *name) {
    return d.findChild<QAbstractButton *>(name)->isChecked();
  }
  // Answers the next message box with OK and tells its text.
  static void answerMessage(QString *text) {
    // Tests call this before the action that shows the box, so the answer is ready when the box
    // opens.
    WhenModal<QMessageBox>([text](QMessageBox *box) {
      *text = box->text();
      box->accept();
    });
  }

  // Members are destroyed in reverse order, so the dialog goes before the options it was built on
  // and before the test environment.
  TestEnv env;
  TovOptions options;
  std::unique_ptr<TFrmOptions> dialog;
  int applied = 0;
};
} // namespace

// The tree opens fully expanded with 13 nodes, 9 of them at the top, and no page chosen. A known
// id selects its node, page and title. An id without a node, or an unknown one, returns false and
// leaves the current page.
TEST_F(OptionsDialog, ThePageIdentifiersSelectTheirNodesAndPages) {
  TFrmOptions &d = open();
  int nodes = 0;
  for (QTreeWidgetItemIterator it(d.tvSelect); *it; ++it, ++nodes)
    EXPECT_TRUE(!(*it)->childCount() || (*it)->isExpanded());
  EXPECT_EQ(nodes, 13);
  EXPECT_EQ(d.tvSelect->topLevelItemCount(), 9);
  EXPECT_EQ(d.currentPageId(), QString()); // nothing chosen yet
  const struct {
    const char *id, *page, *title;
  } cases[] = {
      {"tvNode_Startup", "tbsStartUp", "Startup"},
      {"tvNode_TabsGeneral", "tbsTabsGeneral", "General"},
      {"tvNode_SlideShow", "tbsSlideShow", "Slide Show"},
      {"tvNode_General", "tbsGeneral", "General"},
      {"tvNode_WebProxy", "tbsWebProxy", "WebProxy and Translation"},
      {"tvNode_PopupFilter", "tbsPopupFilter", "Popup Filter"},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(d.selectPage(c.id)) << c.id;
    EXPECT_EQ(d.currentPageId(), c.id);
    EXPECT_EQ(d.pgcOptions->currentWidget()->objectName(), c.page);
    EXPECT_EQ(d.pnlTitle->text(), c.title);
  }
  EXPECT_FALSE(d.selectPage("tvNode_URLBlock")); // known, but no node
  EXPECT_FALSE(d.selectPage("nonsense"));
  EXPECT_EQ(d.currentPageId(), "tvNode_PopupFilter");
  // The user cannot collapse a node.
  d.show();
  // Left and a double-click are the usual ways to collapse a node; the dialog must keep it
  // expanded after both.
  QTreeWidgetItem *tabs = d.tvSelect->topLevelItem(3);
  d.tvSelect->setCurrentItem(tabs);
  QTest::keyClick(d.tvSelect, Qt::Key_Left);
  QTest::mouseDClick(d.tvSelect->viewport(), Qt::LeftButton, {},
                     d.tvSelect->visualItemRect(tabs).center());
  EXPECT_TRUE(tabs->isExpanded());
}

// Each interval opens as its track bar position, with the rounded value in the edit box. OK writes
// that rounded value to the options and to the file on disk.
TEST_F(OptionsDialog, SlideShowIntervalGoesThroughTheTrackBar) {
  const struct {
    int interval, position, stored;
  } cases[] = {{2250, 4, 2000}, {60000, 20, 10000}, {3000, 6, 3000}};
  for (const auto &c : cases) {
    options.SlideShowInterval = c.interval;
    TFrmOptions &d = open();
    EXPECT_EQ(d.tbSlideShow->value(), c.position) << c.interval;
    EXPECT_EQ(d.findChild<QLineEdit *>("edtSlideShowInterval")->text(), QString::number(c.stored));
    d.btnOkClick();
    EXPECT_EQ(options.SlideShowInterval, c.stored);
    EXPECT_EQ(IniFile(IniPath()).readInteger("Option", "SlideShowInterval", 0), c.stored);
  }
  // Moving the bar updates the box at once: position 7 shows 7 * 500 = 3500.
  TFrmOptions &d = open();
  d.tbSlideShow->setValue(7);
  EXPECT_EQ(d.findChild<QLineEdit *>("edtSlideShowInterval")->text(), "3500");
}

TEST_F(OptionsDialog, CloseTimeBoxesFollowDeleteAllHistory) {
  // The box names are in bit order, 0 to 4, the same order CloseBoxesFor uses.
  const char *names[] = {"cbClose_AllHistory", "cbClose_TypedUrls", "cbClose_TempFiles",
                         "cbClose_History", "cbClose_Cookies"};
  const struct {
    int mode;
    bool checked[5], enabled[5];
  } cases[] = {
      {0, {false, false, false, false, false}, {true, true, true, true, true}},
      {31, {true, true, true, true, true}, {true, false, false, false, false}},
      {1, {true, false, false, false, false}, {true, false, false, false, false}},
  };
  for (const auto &c : cases) {
    options.Close_ClearHistory_Mode = c.mode;
    TFrmOptions &d = open();
    for (int i = 0; i < 5; ++i) {
      auto *box = d.findChild<QCheckBox *>(names[i]);
      EXPECT_EQ(box->isChecked(), c.checked[i]) << c.mode << ' ' << names[i];
      EXPECT_EQ(box->isEnabled(), c.enabled[i]) << c.mode << ' ' << names[i];
    }
  }
  // Mode 6 has bits 1 and 2 set. Clicking All History checks and locks the rest, and clicking it
  // again clears and frees them all. History alone is then bit 3, so OK stores 8.
  options.Close_ClearHistory_Mode = 6;
  TFrmOptions &d = open();
  auto *all = d.findChild<QCheckBox *>("cbClose_AllHistory");
  all->click();
  EXPECT_TRUE(checked(d, "cbClose_Cookies"));
  EXPECT_FALSE(d.findChild<QCheckBox *>("cbClose_Cookies")->isEnabled());
  all->click();
  EXPECT_FALSE(checked(d, "cbClose_TypedUrls"));
  EXPECT_TRUE(d.findChild<QCheckBox *>("cbClose_TypedUrls")->isEnabled());
  d.findChild<QCheckBox *>("cbClose_History")->click();
  d.btnOkClick();
  EXPECT_EQ(options.Close_ClearHistory_Mode, 8);
}

// Values outside their groups check no button. After OK four of these groups store 0, while the
// start-up mode and the tab position keep their out-of-range values.
TEST_F(OptionsDialog, RadioValuesOutsideTheirTagsCheckNothing) {
  options.TabsHintPosition = 3;
  options.TabsScrollMode = 0;
  options.AutoOffline_Mode = 9;
  options.SlideShowMode = 4;
  options.StartUpMode = 7;
  options.TabsPosition = 5;
  TFrmOptions &d = open();
  for (const char *name :
       {"rbTabs_HintTop", "rbTabs_HintBottom", "rbTabsGeneral_ActiveScroll",
        "rbTabsGeneral_ScrollOnly", "rbGeneral_AutoOffline_Always", "rbGeneral_AutoOffline_Startup",
        "rbSlideShow_Forward", "rbSlideShow_Reverse", "rbSlideShow_Random", "rbStartUp_BlankPage",
        "rbStartUp_HomePage", "rbStartUp_Group", "rbStartUp_LastVisited", "rbTabs_Top",
        "rbTabs_Bottom", "rbTabs_Left", "rbTabs_Right"})
    EXPECT_FALSE(checked(d, name)) << name;
  d.btnOkClick();
  EXPECT_EQ(options.TabsHintPosition, 0);
  EXPECT_EQ(options.TabsScrollMode, 0);
  EXPECT_EQ(options.AutoOffline_Mode, 0);
  EXPECT_EQ(options.SlideShowMode, 0);
  EXPECT_EQ(options.StartUpMode, 7);
  EXPECT_EQ(options.TabsPosition, 5);

  // A value in range checks its button, and a click changes what OK stores.
  options.StartUpMode = 3;
  options.TabsPosition = 4; // a side: the tabs wrap, whatever the box said
  options.TabsMultiLine = false;
  TFrmOptions &e = open();
  // Mode 3 checks the group button, which enables the group-name edit. Choosing the home page
  // disables the edit again and stores 2.
  EXPECT_TRUE(checked(e, "rbStartUp_Group"));
  EXPECT_TRUE(e.findChild<QLineEdit *>("edtShotGroupName")->isEnabled());
  EXPECT_TRUE(checked(e, "cbTabs_MultiLine"));
  EXPECT_FALSE(e.findChild<QCheckBox *>("cbTabs_MultiLine")->isEnabled());
  e.findChild<QRadioButton *>("rbStartUp_HomePage")->click();
  EXPECT_FALSE(checked(e, "rbStartUp_Group"));
  EXPECT_FALSE(e.findChild<QLineEdit *>("edtShotGroupName")->isEnabled());
  e.findChild<QRadioButton *>("rbSlideShow_Random")->click();
  e.btnOkClick();
  EXPECT_EQ(options.StartUpMode, 2);
  EXPECT_EQ(options.SlideShowMode, 3);
  EXPECT_EQ(options.TabsPosition, 4);
  EXPECT_TRUE(options.TabsMultiLine);
}

// An entry with a leading "#" is listed without it and unchecked. A duplicate, compared ignoring
// case, raises a message and stays in the edit. A new pattern goes in at its sorted place and the
// edit clears. OK writes the rows under numbered keys in list order, with "#" on unchecked ones,
// and calls applied once.
TEST_F(OptionsDialog, DisabledPopupPatternsShowUncheckedAndKeepTheirHash) {
  TFrmOptions &d = open({"#http://*/pop.htm", "http://*popup"});
  QListWidget *list = d.lvPopupFilter;
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "http://*/pop.htm");
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

  QString message;
  answerMessage(&message);
  d.edtPopupFilter->setText("HTTP://*POPUP");
  d.btnPopupFilterInsert->click();
  EXPECT_EQ(message, "URL input duplicate.");
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(d.edtPopupFilter->text(), "HTTP://*POPUP");

  d.edtPopupFilter->setText("http://a.example/");
  d.btnPopupFilterInsert->click();
  EXPECT_EQ(list->count(), 3);
  EXPECT_TRUE(d.edtPopupFilter->text().isEmpty());
  ASSERT_EQ(list->item(2)->text(), "http://a.example/"); // the list stays sorted
  list->item(2)->setCheckState(Qt::Unchecked);
  // Row 1 is deleted, so only the first and the new pattern remain to be saved.
  list->setCurrentRow(1); // "http://*popup"
  EXPECT_TRUE(d.btnPopupFilterDelete->isEnabled());
  d.btnPopupFilterDelete->click();
  d.btnOkClick();
  EXPECT_EQ(applied, 1);
  const IniFile saved(IniPath());
  QStringList entries;
  for (const QString &key : saved.keys("PopupFilterList"))
    entries << key + "=" + saved.readString("PopupFilterList", key, {});
  EXPECT_EQ(entries, QStringList({"0=#http://*/pop.htm", "1=#http://a.example/"}))
      << entries.join(' ').toStdString();
}

// The file's rows load in order, separator included, and Delete stays off while no row is
// selected.
TEST_F(OptionsDialog, WebProxyRowsNeedTheMarkerAndKeepTheirOrder) {
  TestEnv::writeFile(IniPath(), "[WebProxy]\nOne=http://1.example/?u=%s\n-=-\n"
                                "Two=http://2.example/?u=%s\n");
  TFrmOptions &d = open();
  QTreeWidget *list = d.lvWebProxy;
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_FALSE(d.btnWebProxyDelete->isEnabled());

  QString message;
  answerMessage(&message);
  d.edtWebProxyTitle->setText("Bad");
  d.edtWebProxyUrl->setText("http://bad.example/");
  // Insert requires the marker in the URL: the message appears and no row is added.
  d.btnWebProxyInsert->click();
  EXPECT_EQ(message, "  URL must include \"%s\".   ");
  EXPECT_EQ(list->topLevelItemCount(), 3);

  // Selecting a row copies it into the edits and enables Update.
  list->setCurrentItem(list->topLevelItem(2)); // "Two"
  EXPECT_EQ(d.edtWebProxyTitle->text(), "Two");
  EXPECT_TRUE(d.btnWebProxyUpdate->isEnabled());
  d.edtWebProxyTitle->setText("Upper");
  d.edtWebProxyUrl->setText("http://u.example/?u=%S");
  d.btnWebProxyInsert->click(); // before the selected row
  // Upper lands at index 2 and Two moves to 3, and the URL edit clears after inserting.
  EXPECT_TRUE(d.edtWebProxyUrl->text().isEmpty());
  ASSERT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(list->topLevelItem(2)->text(0), "Upper");

  list->setCurrentItem(list->topLevelItem(0)); // "One"
  d.updWebProxyUp->click();                    // nothing above the top
  // Down swaps One with the separator below it and keeps One selected.
  d.updWebProxyDown->click();
  EXPECT_EQ(list->topLevelItem(1)->text(0), "One");
  EXPECT_EQ(list->currentItem()->text(0), "One");
  d.edtWebProxyUrl->setText("no marker needed");
  // Unlike Insert, Update takes a URL without the marker, and it disables itself afterwards.
  d.btnWebProxyUpdate->click();
  EXPECT_FALSE(d.btnWebProxyUpdate->isEnabled());
  list->setCurrentItem(list->topLevelItem(0)); // "-"
  d.btnWebProxyDelete->click();
  EXPECT_EQ(list->currentItem()->text(0), "One"); // the next row takes its place
  // The saved keys follow the list order, and the deleted separator leaves no row.
  d.btnOkClick();

  const IniFile saved(IniPath());
  QStringList rows;
  for (const QString &key : saved.keys("WebProxy"))
    rows << key + "=" + saved.readString("WebProxy", key, {});
  EXPECT_EQ(rows, QStringList({"One=no marker needed", "Upper=http://u.example/?u=%S",
                               "Two=http://2.example/?u=%s"}))
      << rows.join(' ').toStdString();
}

// Enter or Escape in a line edit neither closes nor saves. Elsewhere Return accepts and Escape
// rejects, except that Return on a focused button presses it, so on Cancel it rejects.
// ConfirmCloseAll shows whether OK stored anything.
TEST_F(OptionsDialog, EnterAndEscapeCloseExceptInEditsAndOnButtons) {
  const struct {
    const char *focus;
    Qt::Key key;
    bool closes;
    bool saved;
  } cases[] = {
      {"edtWebProxyTitle", Qt::Key_Return, false, false},
      {"edtWebProxyTitle", Qt::Key_Escape, false, false},
      {"edtDomain_Ctrl", Qt::Key_Enter, false, false},
      {"tvSelect", Qt::Key_Return, true, true},
      {"cbConfirm_CloseAll", Qt::Key_Return, true, true},
      {"tvSelect", Qt::Key_Escape, true, false},
      {"btnCancel", Qt::Key_Return, true, false}, // the focused button is pressed
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " " + std::to_string(c.key));
    // It is reset each round, so a save shows as a change to false.
    options.ConfirmCloseAll = true;
    TFrmOptions &d = open();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // This opens the page that holds the focus target: names starting with "c" are on the
    // confirmations page, and the rest on the web proxy page, with the domain edit moved to its
    // own page.
    d.selectPage(c.focus[0] == 'c' ? "tvNode_Confirmations" : "tvNode_WebProxy");
    if (QString(c.focus) == "edtDomain_Ctrl")
      d.selectPage("tvNode_Domain");
    auto *box = d.findChild<QCheckBox *>("cbConfirm_CloseAll");
    box->setChecked(false); // what OK would store
    auto *target = d.findChild<QWidget *>(c.focus);
    target->setFocus();
    // Focus arrives through the event loop, so the test waits up to 2000 ms before pressing the
    // key.
    ASSERT_TRUE(WaitUntil([&] { return target->hasFocus(); }, 2000));
    QTest::keyClick(target, c.key);
    EXPECT_EQ(!d.isVisible(), c.closes);
    EXPECT_EQ(d.result() == QDialog::Accepted, c.saved);
    EXPECT_EQ(options.ConfirmCloseAll, !c.saved);
  }
}

// Cancel leaves the options and the popup list unapplied, but the file still gains a
// [CustomColors] section with the built-in colours, after the existing section.
TEST_F(OptionsDialog, CancelLeavesOnlyTheCustomColors) {
  TestEnv::writeFile(IniPath(), "[Keep]\nA=1\n");
  options.ConfirmCloseApp = true;
  TFrmOptions &d = open({"http://*popup"});
  d.findChild<QCheckBox *>("cbConfirm_CloseApp")->setChecked(false);
  d.edtPopupFilter->setText("http://b.example/");
  d.btnPopupFilterInsert->click();
  d.btnCancel->click();
  EXPECT_TRUE(options.ConfirmCloseApp);
  EXPECT_EQ(applied, 0);
  const IniFile saved(IniPath());
  EXPECT_EQ(saved.sections(), QStringList({"Keep", "CustomColors"}));
  EXPECT_EQ(saved.readString("CustomColors", "ColorA", {}), "EB8876");
  EXPECT_EQ(saved.readString("CustomColors", "ColorO", {}), "1FFFFFF");
}

// After OK every control lands under [Option]. Ticked boxes store 1 and the bottom tab button
// stores TabsPosition 2, while untouched values such as TabsMaxWidth and the colours are stored in
// decimal, a negative number included.
TEST_F(OptionsDialog, OkStoresEveryBoundControl) {
  TFrmOptions &d = open();
  d.findChild<QLineEdit *>("edtDomain_Alt")->setText("http://s.example/?q=%s");
  d.findChild<QCheckBox *>("cbAllowMultInst")->click();
  d.findChild<QCheckBox *>("cbNewTab_History")->click();
  d.findChild<QCheckBox *>("cbTabs_DblClose")->click();
  d.findChild<QCheckBox *>("cbPopupFilter_Enable")->click();
  d.findChild<QCheckBox *>("cbWinDefColor")->click();
  d.findChild<QCheckBox *>("cbFullScreen_HideTabs")->click();
  d.findChild<QRadioButton *>("rbTabs_Bottom")->click();
  d.btnOkClick();
  const IniFile saved(IniPath());
  const struct {
    const char *key;
    QString value;
  } cases[] = {{"Domain_Alt", "http://s.example/?q=%s"},
               {"AllowMultInst", "1"},
               {"NewTab_History", "1"},
               {"TabsDblClose", "1"},
               {"PopupFilter_Enable", "1"},
               {"WinDefColor", "1"},
               {"FullScreen_HideTabs", "1"},
               {"TabsPosition", "2"},
               {"TabsMaxWidth", "20"},
               {"ActiveTabColor", "16763837"},
               {"InactiveFontColor", "-2147483640"}};
  for (const auto &c : cases)
    EXPECT_EQ(saved.readString("Option", c.key, {}), c.value) << c.key;
}

// The sample strip paints the active tab in ActiveTabColor. With the Windows default on, the
// colour field hides and the strip takes the palette's window colour.
TEST_F(OptionsDialog, TheSampleStripFollowsTheColorsAndWindowsDefault) {
  options.WinDefColor = false;
  options.ActiveTabColor = 0x00FF00; // green in 0x00BBGGRR
  TFrmOptions &d = open();
  d.selectPage("tvNode_TabColors");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  auto *sample = d.findChild<QWidget *>("pbTabSample");
  ASSERT_NE(sample, nullptr);
  // A fixed size makes the pixel at (90, 20) fall inside the active tab.
  sample->resize(300, 28);
  // Inside the active tab, clear of its caption.
  const auto fill = [&] { return sample->grab().toImage().pixelColor(90, 20); };
  EXPECT_EQ(fill(), QColor(0, 0xFF, 0));
  auto *field = d.findChild<QWidget *>("shpActiveTab");
  EXPECT_TRUE(field->isVisible());
  d.findChild<QCheckBox *>("cbWinDefColor")->click();
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(fill(), sample->palette().color(QPalette::Window));
}

// Each check box enables its pair of buttons: on open they match the stored setting, and one click
// flips them.
TEST_F(OptionsDialog, DependentButtonsFollowTheirCheckBoxes) {
  const struct {
    const char *box;
    bool TovOptions::*setting;
    QStringList dependents;
  } cases[] = {
      {"cbTabs_ShowHint", &TovOptions::TabsShowHint, {"rbTabs_HintTop", "rbTabs_HintBottom"}},
      {"cbTabs_ShowUDBtn",
       &TovOptions::TabsShowUDBtn,
       {"rbTabsGeneral_ActiveScroll", "rbTabsGeneral_ScrollOnly"}},
      {"cbGeneral_AutoOffline",
       &TovOptions::AutoOffline_Enable,
       {"rbGeneral_AutoOffline_Always", "rbGeneral_AutoOffline_Startup"}},
  };
  for (const auto &c : cases) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(std::string(c.box) + (on ? " on" : " off"));
      // A pointer to member lets one loop set each box's own setting.
      options.*c.setting = on;
      TFrmOptions &d = open();
      for (const QString &name : c.dependents)
        EXPECT_EQ(d.findChild<QWidget *>(name)->isEnabled(), on);
      d.findChild<QCheckBox *>(c.box)->click();
      for (const QString &name : c.dependents)
        EXPECT_EQ(d.findChild<QWidget *>(name)->isEnabled(), !on);
    }
  }
}
