// The main window's share of the popup filter: its list in Browser.ini, its
// commands in the Tools menu with F8 from inside a page, and its questions in
// the real boxes.
#include "ModalDriver.h"
#include "PageScript.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/AskBox.h"
#include "app/InputDialog.h"
#include "app/TFrmMain.h"
#include "filter/PopupFilter.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Gives each popup filter test a fresh test environment, a local server with a plain page, and
// options loaded from an IniFile built with no path. The tests build the real main window on those
// options and drive it with keys and clicks. They answer its input and question boxes through
// WhenModal. They then read the list back from the running filter or, after a quiet close, from
// Browser.ini.
struct Fixture {
  Fixture() {
    InitAppPaths(QString());
    EXPECT_TRUE(server.start());
    server.setPage("/page", "<title>page</title>");
    LoadSettings(options, IniFile());
  }
  QString url(const char *path) const { return server.url(path).toString(); }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
};
} // namespace

TEST(PopupFilterWiring, F8AddsThePageToTheListWhichIsSavedOnClosing) {
  Fixture f;
  TFrmMain window(f.options, nullptr, {f.url("/page")});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  // F8 offers the current tab's address, so the test waits until that tab has finished loading
  // /page.
  ASSERT_TRUE(WaitUntil([&] {
    return window.startupDone() && TabManager::IsPageComplete(tabs.CurrentView()) &&
           tabs.CurrentView()->LocationURL() == f.url("/page");
  }));
  // A fresh profile has the default patterns.
  EXPECT_TRUE(window.popupFilter().MatchesPopupFilter("http://a.example/x/pop.htm"));
  auto *tools = window.findChild<QMenu *>("pmTools");
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(tools->actions().contains(window.findChild<QAction *>("actTools_AddToFilter")));
  auto *organize = window.findChild<QAction *>("actTools_OrganizePopupFilter");
  ASSERT_TRUE(organize && tools->actions().contains(organize));
  EXPECT_TRUE(organize->isVisible()); // it opens the options dialog

  QString offered;
  bool selected = false;
  // Registered before F8 is sent; it records the offered text and whether all of it is selected,
  // then accepts it.
  WhenModal<InputDialogWindow>([&](InputDialogWindow *d) {
    offered = d->edit()->text();
    selected = d->edit()->selectedText() == offered;
    EXPECT_EQ(d->windowTitle(), "Add to popup window filter");
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
  });
  TovWebBrowser *page = tabs.CurrentView();
  // Sent to the widget inside the page, so the shortcut must work while focus is in the page
  // rather than in the window.
  QTest::keyClick(PageInputWidget(*page), Qt::Key_F8);
  // Once the address is added, the page's own tab is closed, which marks that the command has
  // finished.
  ASSERT_TRUE(WaitUntil([&] { return tabs.indexOf(page) < 0; }));
  EXPECT_EQ(offered, f.url("/page"));
  EXPECT_TRUE(selected);
  EXPECT_TRUE(window.popupFilter().list().entries().contains(f.url("/page")));

  // Closing writes the list to Browser.ini, with one entry under each key of the PopupFilterList
  // section; a default pattern is written next to the new entry.
  window.closeQuietly();
  const IniFile saved(IniPath());
  QStringList entries;
  for (const QString &key : saved.keys("PopupFilterList"))
    entries << saved.readString("PopupFilterList", key, QString());
  EXPECT_TRUE(entries.contains(f.url("/page")));
  EXPECT_TRUE(entries.contains("http://*/pop.htm"));
}

TEST(PopupFilterWiring, AnsweringNoToTheQuestionOpensTheWindowAsATab) {
  Fixture f;
  f.server.setPage("/opener", "<html><body><script>window.open('/popup');</script></body></html>");
  f.server.setPage("/popup", "<title>popup</title>");
  // With the smart filter on and confirmation asked for, the popup triggers the question.
  // Answering No keeps the popup, so one tab is added and the popup is fetched once.
  f.options.SmartPopupFilter_Enable = true;
  f.options.ConfirmClosePopWin = true;
  TFrmMain window(f.options, nullptr, {});
  ASSERT_TRUE(ShowActive(window));
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone(); }));
  TabManager &tabs = window.tabs();
  const int before = tabs.PageList().size();

  QString question;
  WhenModal<AskBoxDialog>([&](AskBoxDialog *d) {
    question = d->messageBox()->toPlainText();
    QTest::mouseClick(d->noButton(), Qt::LeftButton);
  });
  tabs.NavigatePage(tabs.CurrentView(), f.url("/opener"));
  ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == before + 1; }));
  EXPECT_EQ(question, f.url("/popup") + "\n\nThis URL is in your popup window filter list, "
                                        "Are you sure you want to close this page?");
  ASSERT_TRUE(WaitUntil([&] { return f.server.hits("/popup") == 1; }));
  // Kept as a tab, the popup is not counted as blocked.
  EXPECT_EQ(f.options.PopupsBlocked, 0);
  window.closeQuietly();
}

// The list acts before the popup's request leaves: a listed address is never
// fetched, also while the user is asked; only a No lets it through.
TEST(PopupFilterWiring, AListedPopupAddressIsNeverRequested) {
  // Without confirmation, or with a Yes, the popup is closed unfetched and counted as blocked.
  // Only a No fetches it, once, and keeps its tab.
  const struct {
    bool confirm;
    bool answerYes;
    int hits;
    bool tabStays;
  } cases[] = {
      {false, false, 0, false},
      {true, true, 0, false},
      {true, false, 1, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "confirm=" << c.confirm << " yes=" << c.answerYes);
    Fixture f;
    f.server.setPage("/opener",
                     "<html><body><script>window.open('/listed');</script></body></html>");
    f.server.setPage("/listed", "<title>listed</title>");
    // Only the list acts here, because the smart filter is off.
    f.options.SmartPopupFilter_Enable = false;
    f.options.PopupFilter_Enable = true;
    f.options.ConfirmClosePopWin = c.confirm;
    TFrmMain window(f.options, nullptr, {});
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.startupDone(); }));
    // Added after startup, straight into the running filter's list.
    window.popupFilter().list().Add(f.url("/listed"));
    TabManager &tabs = window.tabs();
    const int before = tabs.PageList().size();

    bool asked = false;
    if (c.confirm)
      WhenModal<AskBoxDialog>([&](AskBoxDialog *d) {
        asked = true;
        EXPECT_EQ(f.server.hits("/listed"), 0) << "requested while the user was asked";
        QTest::mouseClick(c.answerYes ? d->yesButton() : d->noButton(), Qt::LeftButton);
      });
    tabs.NavigatePage(tabs.CurrentView(), f.url("/opener"));
    if (c.tabStays) {
      ASSERT_TRUE(WaitUntil([&] { return f.server.hits("/listed") == c.hits; }));
      ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == before + 1; }));
      ASSERT_TRUE(WaitUntil([&] { return tabs.viewAt(1) && tabs.viewAt(1)->Title() == "listed"; }));
      EXPECT_EQ(f.options.PopupsBlocked, 0);
    } else {
      ASSERT_TRUE(WaitUntil([&] { return f.options.PopupsBlocked == 1; }));
      ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == before; }));
      ASSERT_TRUE(PageRoundTrip(*tabs.CurrentView()));
      EXPECT_EQ(f.server.hits("/listed"), 0);
    }
    // The opener itself is fetched exactly once in every case.
    EXPECT_EQ(f.server.hits("/opener"), 1);
    // The box appears exactly when confirmation is on.
    EXPECT_EQ(asked, c.confirm);
    window.closeQuietly();
  }
}
