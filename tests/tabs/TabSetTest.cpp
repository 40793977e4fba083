// Tab placement, activation, blank reuse and the lock marker, over plain
// records: the same rules the real tab strip runs.
#include "tabs/TabSet.h"
#include "settings/TovOptions.h"
#include "tabs/TabHost.h"
#include "tabs/TabRules.h"

#include <gtest/gtest.h>

namespace {
struct FakeTab {
  QString url;
  bool blank = false;
  int icon = 0;
  QString caption;
  bool later = false; // waits to be shown
};

class FakeHost : public TabHost {
public:
  QVector<FakeTab> tabs;
  int active = -1;
  int pageChangedPosts = 0;
  int changeEvents = 0;
  std::function<void()> onPump;

  int tabCount() const override { return tabs.size(); }
  int activeIndex() const override { return active; }
  void setActiveIndex(int i) override { active = i; }
  int appendTab() override {
    tabs.append(FakeTab{});
    if (active < 0)
      active = 0; // the first tab of a strip is active by itself
    return tabs.size() - 1;
  }
  void moveTab(int from, int to) override {
    const FakeTab t = tabs.takeAt(from);
    tabs.insert(to, t);
    if (active == from)
      active = to;
    else if (from < active && to >= active)
      --active;
    else if (from > active && to <= active)
      ++active;
  }
  bool isBlank(int i) const override { return tabs[i].blank; }
  int tabIcon(int i) const override { return tabs[i].icon; }
  void setTabIcon(int i, int icon) override { tabs[i].icon = icon; }
  void setTabCaption(int i, const QString &c) override { tabs[i].caption = c; }
  void loadUrl(int i, const QString &url) override {
    tabs[i].url = url;
    tabs[i].blank = false;
  }
  void loadUrlLater(int i, const QString &url) override {
    tabs[i].url = url;
    tabs[i].blank = false;
    tabs[i].later = true;
  }
  void tabCountChanged() override {}
  void postPageChanged() override { ++pageChangedPosts; }
  void raiseChange() override { ++changeEvents; }
  void processPendingEvents() override {
    if (onPump)
      onPump();
  }

  // Tabs as "url" strings, a locked one with a leading "*".
  QStringList layout() const {
    QStringList out;
    for (const FakeTab &t : tabs)
      out << (t.icon == TabRules::IconLocked ? "*" : "") + t.url;
    return out;
  }
  void open(const QStringList &urls, int activeIndex) {
    for (const QString &u : urls) {
      FakeTab t;
      t.url = u;
      t.blank = u == "about:blank";
      tabs.append(t);
    }
    active = activeIndex;
  }
};

TovOptions options(bool createBeside, bool alwaysActive) {
  TovOptions o;
  o.CreateBeside = createBeside;
  o.AlwaysActiveNewPage = alwaysActive;
  return o;
}
} // namespace

TEST(TabRules, NewPageIndex) {
  struct Case {
    int count, active, position;
    bool beside;
    int expected;
  } cases[] = {
      {1, -1, 0, true, 0}, // the first tab
      {4, 1, 0, true, 2},  // beside the active tab in the middle
      {4, 2, 0, true, 3},  // the active tab was last: appended after it
      {4, 1, 0, false, 3}, // at the end
      {4, 1, 1, true, 1},  // an explicit position wins
      {4, 1, 3, true, 3},  // position of the last index
      {4, 1, 4, true, 2},  // a position past the end is ignored
      {4, 1, 1, false, 3}, // without CreateBeside a position is ignored too
      {4, -1, 0, true, 3}, // no active tab
  };
  for (const Case &c : cases)
    EXPECT_EQ(TabRules::NewPageIndex(c.count, c.active, c.position, c.beside), c.expected)
        << c.count << " " << c.active << " " << c.position << " " << c.beside;
}

TEST(TabRules, IconForProgress) {
  struct Case {
    int progress;
    bool complete;
    int current, expected;
  } cases[] = {{0, false, 3, 0},  {1, false, 0, 1},  {20, false, 0, 1}, {21, false, 0, 2},
               {40, false, 0, 2}, {41, false, 0, 3}, {60, false, 0, 3}, {61, false, 0, 4},
               {80, false, 0, 4}, {81, false, 0, 5}, {99, false, 0, 5}, {100, false, 5, 5},
               {100, true, 5, 6}};
  for (const Case &c : cases)
    EXPECT_EQ(TabRules::IconForProgress(c.progress, c.complete, c.current), c.expected)
        << c.progress;
}

TEST(TabSet, OpenUrlListFollowsTheActiveTabInListOrder) {
  TovOptions o = options(true, false);
  FakeHost host;
  host.open({"a", "b", "c"}, 1);
  TabSet set(host, o);
  set.OpenUrlList({"x", "y", "z"});
  EXPECT_EQ(host.layout(), QStringList({"a", "b", "x", "y", "z", "c"}));
  EXPECT_EQ(host.active, 1); // the list itself activates nothing
  EXPECT_EQ(host.changeEvents, 1);
}

TEST(TabSet, OpenUrlListAtTheEndWithoutCreateBeside) {
  TovOptions o = options(false, false);
  FakeHost host;
  host.open({"a", "b", "c"}, 1);
  TabSet set(host, o);
  set.OpenUrlList({"x", "y"});
  EXPECT_EQ(host.layout(), QStringList({"a", "b", "c", "x", "y"}));
}

TEST(TabSet, OpenUrlListReusesABlankTabLocksAndSkipsEmptyEntries) {
  TovOptions o = options(true, false);
  FakeHost host;
  host.open({"a", "about:blank"}, 1);
  TabSet set(host, o);
  set.OpenUrlList({"*x", "", "*y", "z"});
  EXPECT_EQ(host.layout(), QStringList({"a", "*x", "*y", "z"}));
}

TEST(TabSet, ALazyListLoadsOnlyTheBlankActiveTabNow) {
  TovOptions o = options(true, false);
  FakeHost host;
  host.open({"about:blank"}, 0);
  TabSet set(host, o);
  set.OpenUrlList({"*x", "y", "z"}, true);
  EXPECT_EQ(host.layout(), QStringList({"*x", "y", "z"}));
  const bool later[] = {false, true, true};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(host.tabs[i].later, later[i]) << i;
  EXPECT_EQ(host.tabs[1].caption, "y"); // the address until the page says its title
}

// A lazy list's first tab that is active and stays so loads now, with its
// address as caption; no other tab does.
TEST(TabSet, ALazyListLoadsItsFirstTabNowOnlyWhileItStaysActive) {
  struct Case {
    const char *name;
    QStringList before; // tabs already open, the first one active
    bool alwaysActive;
    QVector<bool> later; // per tab after the list
  } cases[] = {
      {"empty strip", {}, false, {false, true, true}},
      {"every new tab taken to the front", {}, true, {true, true, true}},
      {"a page in front", {"a"}, false, {false, true, true, true}},
  };
  for (const Case &c : cases) {
    TovOptions o = options(false, c.alwaysActive);
    FakeHost host;
    if (!c.before.isEmpty())
      host.open(c.before, 0);
    TabSet set(host, o);
    set.OpenUrlList({"x", "y", "z"}, true);
    ASSERT_EQ(host.tabs.size(), c.later.size()) << c.name;
    for (int i = 0; i < c.later.size(); ++i)
      EXPECT_EQ(host.tabs[i].later, c.later[i]) << c.name << " tab " << i;
    for (const FakeTab &t : host.tabs.mid(c.before.size()))
      EXPECT_EQ(t.caption, t.url) << c.name;
  }
}

TEST(TabSet, StopOpeningEndsTheListAndIsCleared) {
  TovOptions o = options(true, false);
  FakeHost host;
  host.open({"a"}, 0);
  TabSet set(host, o);
  int pumps = 0;
  host.onPump = [&] {
    if (++pumps == 2)
      set.StopOpening = true;
  };
  set.OpenUrlList({"x", "y", "z", "w"});
  EXPECT_EQ(host.layout(), QStringList({"a", "x", "y"}));
  EXPECT_FALSE(set.StopOpening);
}

TEST(TabSet, OpenUrlReusesOnlyABlankCurrentTab) {
  TovOptions o = options(true, false);
  FakeHost host;
  host.open({"a", "about:blank"}, 1);
  TabSet set(host, o);
  EXPECT_EQ(set.OpenUrl("x", true, true), 1);
  EXPECT_EQ(host.layout(), QStringList({"a", "x"}));
  // Now the current tab is not blank: a new, activated tab beside it.
  EXPECT_EQ(set.OpenUrl("y", true, true), 2);
  EXPECT_EQ(host.active, 2);
  // ReuseBlank false never reuses.
  host.tabs[2].blank = true;
  EXPECT_EQ(set.OpenUrl("z", false, false), 3);
  EXPECT_EQ(host.active, 2);
  EXPECT_EQ(host.pageChangedPosts, 3);
}

TEST(TabSet, ALockedTabSendsItsAddressToANewTab) {
  TovOptions o = options(true, false);
  FakeHost host;
  host.open({"a", "b"}, 0);
  host.tabs[0].icon = TabRules::IconLocked;
  TabSet set(host, o);
  EXPECT_EQ(set.NavigatePage(0, "x"), 1);
  EXPECT_EQ(host.layout(), QStringList({"*a", "x", "b"}));
  EXPECT_EQ(host.tabs[1].caption, "Loading...");
  EXPECT_EQ(set.NavigatePage(0, ""), -1);
}

TEST(TabSet, AlwaysActiveNewPageActivatesEveryNewTab) {
  for (bool always : {false, true}) {
    TovOptions o = options(true, always);
    FakeHost host;
    host.open({"a", "b"}, 0);
    TabSet set(host, o);
    const int index = set.NewPage(0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(host.active, always ? 1 : 0);
  }
}
