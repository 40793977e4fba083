// The popup filter's decisions over real tabs: which new windows it refuses
// and counts, its questions, the Add to Popup Filter command and the list in
// Browser.ini. The requests are the view's own signal, as the engine raises
// it, so each case needs no page script.
#include "PopupFilterFixture.h"

#include "settings/DefaultLists.h"
#include "settings/IniFile.h"

#include <QAction>

using namespace InputCode;
using PopupFilterRules = PopupFilterFixture;

// UserJustAsked gets the previous and last mouse messages and the previous and last key codes. It
// reports a request when the last button message is a release after its press, when the last mouse
// message involves the right button, or when either key is Enter. A wheel turn, a button still
// down, or keys without Enter do not count.
TEST(PopupFilterInput, AClickOrEnterCountsAsTheUsersRequest) {
  struct Case {
    quint32 prevMouse, lastMouse, prevKey, lastKey;
    bool asked;
  };
  // Each row lists prevMouse, lastMouse, prevKey, lastKey and the expected answer. For example,
  // {0, 0, VK_RETURN, VK_TAB} still counts because Enter is the previous key, while {0, 0, VK_TAB,
  // VK_DOWN} does not.
  const Case cases[] = {
      {0, 0, 0, 0, false},                          // nothing since the last move
      {WM_LBUTTONDOWN, WM_LBUTTONUP, 0, 0, true},   // a left click
      {WM_LBUTTONUP, WM_LBUTTONDOWN, 0, 0, false},  // the button is still down
      {WM_LBUTTONDOWN, 0, 0, 0, false},             // pressed, nothing released
      {WM_RBUTTONDOWN, WM_RBUTTONUP, 0, 0, true},   // a right click (the page's menu)
      {WM_RBUTTONDOWN, WM_LBUTTONDOWN, 0, 0, true}, // a choice in the page's menu
      {0, WM_RBUTTONUP, 0, 0, true},
      {WM_MBUTTONDOWN, WM_MBUTTONUP, 0, 0, false}, // the router records a middle click as left
      {0, WM_MOUSEWHEEL, 0, 0, false},
      {0, 0, 0, VK_RETURN, true},
      {0, 0, VK_RETURN, VK_TAB, true},
      {0, 0, VK_TAB, VK_DOWN, false},
  };
  // On a failure, the four codes of the row are printed in hex.
  for (const Case &c : cases)
    EXPECT_EQ(PopupFilter::UserJustAsked({c.prevMouse, c.lastMouse, c.prevKey, c.lastKey}), c.asked)
        << std::hex << c.prevMouse << ' ' << c.lastMouse << ' ' << c.prevKey << ' ' << c.lastKey;
}

TEST_F(PopupFilterRules, WhichNewWindowsAreRefusedAndCounted) {
  server.setPage("/plain", "<title>plain</title>");
  const QString target = url("/plain?opened");
  struct Case {
    const char *name;
    bool closing, disPopWhenClose, smart, active, clicked, shuttingDown;
    bool opens;
  };
  // The rows show that with the smart filter off, a window opens even with no input and from a
  // background tab. With the smart filter on, a closing tab is refused even when
  // PopupFilter_DisPopWhenClose is false.
  const Case cases[] = {
      {"clicked in the active tab", false, true, true, true, true, false, true},
      {"no input", false, true, true, true, false, false, false},
      {"background tab", false, true, true, false, true, false, false},
      {"smart filter off", false, true, false, false, false, false, true},
      {"closing tab", true, true, false, true, true, false, false},
      {"closing tab, popups while closing allowed", true, false, false, true, true, false, true},
      {"closing tab under the smart filter", true, false, true, true, true, false, false},
      {"shutting down", false, false, false, true, true, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    options.PopupFilter_DisPopWhenClose = c.disPopWhenClose;
    options.SmartPopupFilter_Enable = c.smart;
    // PopupsBlocked keeps counting across cases, so it is reset so that each case can expect
    // exactly 0 or 1.
    options.PopupsBlocked = 0;
    TovWebBrowser *v = open(url("/plain"));
    // Opening a second tab sends v to the background.
    if (!c.active)
      open(url("/plain"));
    if (c.clicked) {
      // A recorded left press and release is what UserJustAsked takes as a click.
      InputRouter::Record(*v, {WM_LBUTTONDOWN, WM_LBUTTONUP});
    }
    if (c.closing)
      tabs->ClosePage(tabs->indexOf(v));
    // After RefuseAllNewWindows, the window is refused even though every other setting in that row
    // would let it open.
    if (c.shuttingDown)
      popups->RefuseAllNewWindows();
    const int before = tabCount();
    emit v->newWindowRequested(target, true);
    EXPECT_EQ(tabCount(), before + (c.opens ? 1 : 0));
    EXPECT_EQ(options.PopupsBlocked, c.opens ? 0 : 1);
    // A closing tab's index cannot place the new tab, so only windows from live tabs are checked.
    // Those land directly after their opener.
    if (c.opens && !c.closing) {
      const int at = tabs->indexOf(v) + 1;
      EXPECT_TRUE(WaitUntil([&] { return tabs->viewAt(at)->LocationURL() == target; }));
    }
  }
}

TEST_F(PopupFilterRules, TheQuestionDecidesAndCanBeSwitchedOff) {
  server.setPage("/plain", "<title>plain</title>");
  const QString target = url("/plain?asked");
  struct Case {
    bool yes, dontAsk;
  };
  // There are three cases. A yes refuses and counts the window. A no lets it open. A yes together
  // with "don't ask" also switches the question off.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "yes " << c.yes << " dontAsk " << c.dontAsk);
    options.ConfirmClosePopWin = true;
    options.PopupsBlocked = 0;
    QString asked;
    // The hook stands in for the question box. It records what was asked and hands back the answer
    // and the "don't ask" flag.
    popups->hooks().confirmBlock = [&](QWidget *owner, const QString &question, bool &dontAsk) {
      EXPECT_EQ(owner, &window);
      asked = question;
      dontAsk = c.dontAsk;
      return c.yes;
    };
    TovWebBrowser *v = open(url("/plain"));
    const int before = tabCount();
    emit v->newWindowRequested(target, false);
    // Asked once the engine's event is over, never inside it.
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, target + "\r\n\r\nThis URL is in your popup window filter list, Are you "
                              "sure you want to close this page?");
    // The "don't ask" answer is written back into options.ConfirmClosePopWin.
    EXPECT_EQ(options.ConfirmClosePopWin, !c.dontAsk);
    EXPECT_EQ(options.PopupsBlocked, c.yes ? 1 : 0);
    EXPECT_EQ(tabCount(), before + (c.yes ? 0 : 1));
    if (!c.yes) {
      TovWebBrowser *opened = tabs->viewAt(tabs->indexOf(v) + 1);
      EXPECT_TRUE(WaitUntil([&] { return opened->LocationURL() == target; }));
    }
  }
}

TEST_F(PopupFilterRules, AListedFreshTabAsksBeforeItCloses) {
  server.setPage("/pop.htm", "<title>pop</title>");
  options.PopupFilter_Enable = true;
  options.ConfirmClosePopWin = true;
  // The "*" lets the entry match the test server's address whatever its host and port.
  popups->list().setEntries({"http://*/pop.htm"});
  open("about:blank");
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    options.PopupsBlocked = 0;
    int asked = 0;
    popups->hooks().confirmBlock = [&](QWidget *, const QString &question, bool &) {
      EXPECT_TRUE(question.startsWith(url("/pop.htm") + "\r\n\r\n"));
      ++asked;
      return yes;
    };
    // NewPage returns the index of a new tab, which has not yet shown a page.
    TovWebBrowser *v = tabs->viewAt(tabs->NewPage(0));
    const int before = tabCount();
    tabs->NavigatePage(v, url("/pop.htm"));
    // Each navigation to a listed address asks exactly once.
    ASSERT_TRUE(WaitUntil([&] { return asked == 1; }));
    if (yes) {
      ASSERT_TRUE(WaitUntil([&] { return tabCount() == before - 1; }));
      EXPECT_EQ(options.PopupsBlocked, 1);
    } else {
      // On a no, the tab finishes loading the listed address and nothing is counted.
      ASSERT_TRUE(WaitUntil([&] { return TabManager::IsPageComplete(v); }));
      EXPECT_EQ(v->LocationURL(), url("/pop.htm"));
      EXPECT_EQ(tabCount(), before);
      EXPECT_EQ(options.PopupsBlocked, 0);
    }
  }
}

TEST_F(PopupFilterRules, AddToFilterAddsTheEditedAddressAndClosesTheTab) {
  server.setPage("/page", "<title>page</title>");
  struct Case {
    const char *name;
    bool ok;
    QString edited; // null: the address as it was offered
    QStringList entries;
    bool closes;
  };
  const QStringList start{"#http://old.example/"};
  // An edited address is trimmed and lowercased before it is added. An address already listed,
  // even as a disabled "#" entry, is not added twice, but its tab still closes. Cancel,
  // about:blank in any case, or an address that is empty after trimming adds nothing and keeps the
  // tab.
  const Case cases[] = {
      {"as offered", true, QString(), {"#http://old.example/", url("/page")}, true},
      {"edited",
       true,
       " HTTP://ADS.Example/ ",
       {"#http://old.example/", "http://ads.example/"},
       true},
      {"listed, disabled", true, "http://OLD.example/", start, true},
      {"cancelled", false, "http://ads.example/", start, false},
      {"blank", true, "About:Blank", start, false},
      {"emptied", true, "   ", start, false},
  };
  // This tab is opened once, ahead of the loop, so another tab remains whenever a case closes its
  // own.
  open(url("/page"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    popups->list().setEntries(start);
    TovWebBrowser *v = open(url("/page"));
    QString offered;
    popups->hooks().editEntry = [&](QWidget *owner, QString &address) {
      EXPECT_EQ(owner, &window);
      offered = address;
      if (!c.edited.isNull())
        address = c.edited;
      return c.ok;
    };
    const int before = tabCount();
    // The edit hook runs within trigger(), so offered is already set when the next line checks it.
    popups->actTools_AddToFilter->trigger();
    EXPECT_EQ(offered, url("/page"));
    EXPECT_EQ(popups->list().entries(), c.entries);
    EXPECT_EQ(tabCount(), before - (c.closes ? 1 : 0));
    EXPECT_EQ(tabs->indexOf(v) >= 0, !c.closes);
  }
  EXPECT_EQ(popups->actTools_AddToFilter->shortcut(), QKeySequence(Qt::Key_F8));
  // Closing tabs through this command never adds to PopupsBlocked.
  EXPECT_EQ(options.PopupsBlocked, 0);
}

// The Organize action stays hidden until a handler is set, and triggering it calls that handler
// once.
TEST_F(PopupFilterRules, OrganizeWaitsForItsDialog) {
  EXPECT_FALSE(popups->actTools_OrganizePopupFilter->isVisible());
  int opened = 0;
  popups->setOrganizeHandler([&] { ++opened; });
  EXPECT_TRUE(popups->actTools_OrganizePopupFilter->isVisible());
  popups->actTools_OrganizePopupFilter->trigger();
  EXPECT_EQ(opened, 1);
}

TEST_F(PopupFilterRules, TheListLivesInBrowserIni) {
  // The ini file has no PopupFilterList section, so loading writes the default list into it, one
  // key per entry. Those defaults match a pop.htm address.
  TestEnv::writeFile(IniPath(), "[Option]\nPopupFilter_Enable=1\n");
  ASSERT_TRUE(popups->LoadPopupFilterList());
  const IniFile written(IniPath());
  EXPECT_EQ(written.keys("PopupFilterList").size(), DefaultPopupFilters().size());
  EXPECT_TRUE(popups->MatchesPopupFilter("http://a.example/pop.htm"));

  popups->list().setEntries({"http://b.example/", "#http://a.example/"});
  ASSERT_TRUE(popups->SavePopupFilterList());
  const IniFile saved(IniPath());
  EXPECT_EQ(saved.keys("PopupFilterList"), QStringList({"0", "1"}));
  EXPECT_EQ(saved.readString("PopupFilterList", "0", QString()), "#http://a.example/");
  EXPECT_EQ(saved.readString("Option", "PopupFilter_Enable", QString()), "1");
  ASSERT_TRUE(popups->LoadPopupFilterList());
  EXPECT_EQ(popups->list().entries(), QStringList({"#http://a.example/", "http://b.example/"}));
}
