// The options dialog as the window opens it: from the Options menu, from
// Tools > Organize PopupFilter and from the web proxy menu's Customize; what
// OK shows at once and writes, and what Cancel leaves alone.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "ViewInput.h"
#include "Wait.h"
#include "app/TFrmMain.h"
#include "filter/PopupFilter.h"
#include "navigation/AddressBar.h"
#include "options/OptionsWidgets.h"
#include "options/TFrmOptions.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "tabs/TovPageControl.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// The members are built before the constructor body runs, so the test environment is in place
// before the paths are set up. Settings are then loaded from an empty IniFile, so every option
// starts at its default.
struct Fixture {
  Fixture() {
    InitAppPaths(QString());
    LoadSettings(options, IniFile());
  }
  TestEnv env;
  TovOptions options;
};

// Returns the action only when it sits in that menu and is visible and enabled; otherwise null, so
// a single ASSERT_NE covers all four conditions.
QAction *menuItem(TFrmMain &window, const char *menu, const char *action) {
  auto *m = window.findChild<QMenu *>(menu);
  auto *a = window.findChild<QAction *>(action);
  return m && a && m->actions().contains(a) && a->isVisible() && a->isEnabled() ? a : nullptr;
}
} // namespace

TEST(OptionsWiring, OkWritesBrowserIniAndTheWindowShowsItAtOnce) {
  Fixture f;
  TFrmMain window(f.options, nullptr, {});
  ASSERT_TRUE(ShowActive(window));
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone(); }));
  QAction *open = menuItem(window, "pmOptions", "actOptions_MyOptions");
  ASSERT_NE(open, nullptr);
  // The "My Options" item is also the menu's default action.
  EXPECT_EQ(window.findChild<QMenu *>("pmOptions")->defaultAction(), open);
  auto *pgc = window.findChild<TovPageControl *>("pgcWebBrowser");
  ASSERT_NE(pgc, nullptr);

  window.showFullScreen(); // OK leaves it first
  QString page;
  WhenModal<TFrmOptions>([&](TFrmOptions *d) {
    page = d->currentPageId();
    // One dialog at a time: the other openers do nothing while it is open.
    window.findChild<QAction *>("actTools_OrganizePopupFilter")->trigger();
    EXPECT_EQ(d->currentPageId(), "tvNode_Startup");
    d->findChild<QCheckBox *>("cbConfirm_CloseApp")->setChecked(false);
    d->edtPopupFilter->setText("http://*.blocked.example/");
    d->btnPopupFilterInsert->click();
    // The colour chooser opens modally from the swatch click below, so its handler must be
    // registered before that click.
    WhenModal<QColorDialog>([](QColorDialog *chooser) {
      chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
      chooser->accept();
    });
    QTest::mouseClick(d->shpActiveTab, Qt::LeftButton);
    d->btnOk->click();
  });
  // It returns only after OK has closed the dialog, so everything checked below is the state after
  // OK.
  open->trigger();
  EXPECT_EQ(page, "tvNode_Startup");
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_FALSE(f.options.ConfirmCloseApp);
  const IniFile saved(IniPath());
  EXPECT_EQ(saved.readString("Option", "ConfirmCloseApp", {}), "0");
  // The colour 0x12, 0x34, 0x56 is stored with red in the low byte: 0x56 << 16 | 0x34 << 8 | 0x12
  // = 0x563412.
  EXPECT_EQ(saved.readInteger("Option", "ActiveTabColor", 0), 0x563412);
  // The colour chooser also writes its custom colours section.
  EXPECT_TRUE(saved.sectionExists("CustomColors"));
  // At once: the tab colours and the popup filter list.
  EXPECT_EQ(pgc->tabColors().activeTab, QColor(0x12, 0x34, 0x56));
  // The entry inserted in the dialog takes effect at once: a host under blocked.example matches
  // the wildcard pattern.
  EXPECT_TRUE(window.popupFilter().MatchesPopupFilter("http://ads.blocked.example/x"));
}

TEST(OptionsWiring, OrganizeAndCustomizeOpenTheirPagesAndCancelChangesNothing) {
  Fixture f;
  TFrmMain window(f.options, nullptr, {});
  ASSERT_TRUE(ShowActive(window));
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone(); }));
  // The raw file is kept so it can be compared after both cancels.
  const QByteArray before = TestEnv::readFile(IniPath());

  QAction *organize = menuItem(window, "pmTools", "actTools_OrganizePopupFilter");
  ASSERT_NE(organize, nullptr);
  // The web proxy's Customize item lives in the address bar's menu, not the main menu, so it is
  // taken from there directly.
  QAction *customize = window.addressBar().actOther_CustomizeWebProxy;
  ASSERT_TRUE(customize->isVisible());
  const struct {
    QAction *action;
    const char *page;
  } cases[] = {{organize, "tvNode_PopupFilter"}, {customize, "tvNode_WebProxy"}};
  // Each opener must land on its own page; the changes made there are then cancelled.
  for (const auto &c : cases) {
    QString page;
    WhenModal<TFrmOptions>([&](TFrmOptions *d) {
      page = d->currentPageId();
      // Clicking toggles the checkbox, so it differs from the loaded value until Cancel discards
      // it.
      d->findChild<QCheckBox *>("cbPopupFilter_Enable")->click();
      d->edtPopupFilter->setText("http://cancelled.example/");
      d->btnPopupFilterInsert->click();
      d->btnCancel->click();
    });
    c.action->trigger();
    EXPECT_EQ(page, c.page);
  }
  // Neither the option nor the filter list kept what was done before Cancel.
  EXPECT_FALSE(f.options.PopupFilter_Enable);
  EXPECT_FALSE(window.popupFilter().list().entries().contains("http://cancelled.example/"));
  // Only the chooser's custom colours were written.
  IniFile after(IniPath());
  EXPECT_TRUE(after.sectionExists("CustomColors"));
  after.eraseSection("CustomColors");
  // Both sides are parsed and serialized the same way, so only the content is compared, not the
  // file's layout.
  IniFile was;
  was.parse(before);
  EXPECT_EQ(after.serialize(), was.serialize());
}
