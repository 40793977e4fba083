// Which tab is active after a close, which tabs a close-all takes, and the
// undo list of closed pages: plain rules, no page process.
#include "tabs/CloseRules.h"
#include "tabs/UndoList.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {
// A strip as text, one letter per tab: 'o' unlocked, 'l' locked, upper case
// for the active tab ("oLo": three tabs, the locked middle one active).
struct Strip {
  QList<bool> locked;
  int active = -1;
};

Strip parse(const QString &layout) {
  Strip s;
  for (int i = 0; i < layout.size(); ++i) {
    s.locked << (layout[i].toLower() == QLatin1Char('l'));
    if (layout[i].isUpper())
      s.active = i;
  }
  return s;
}

// The strip after the tabs marked in `closed` are gone, `active` counted
// among the rest.
QString remaining(const QString &layout, const QList<bool> &closed, int active) {
  QString out;
  for (int i = 0; i < layout.size(); ++i)
    if (!closed[i])
      out += layout[i].toLower();
  if (active >= 0 && active < out.size())
    out[active] = out[active].toUpper();
  return out;
}

QList<bool> only(int count, int index) {
  QList<bool> closed(count, false);
  closed[index] = true;
  return closed;
}
} // namespace

TEST(CloseRules, ActiveTabAfterClosingOne) {
  struct Case {
    const char *layout;
    int index;
    bool activatePrevious;
    const char *expected;
  } cases[] = {
      {"oOo", 1, false, "oO"}, // the right neighbour takes over
      {"oOo", 1, true, "Oo"},  // Activate Previous Tab: the left one
      {"ooO", 2, false, "oO"}, // the last tab hands over to its left neighbour
      {"Ooo", 0, true, "Oo"},  // the first tab has no left neighbour
      {"oOo", 0, false, "Oo"}, // another tab closing leaves the active one active
      {"oOo", 2, true, "oO"},  //
      {"lLl", 1, false, "lL"}, // locks play no part once the tab closes
      {"O", 0, false, ""},     // nothing remains
  };
  for (const Case &c : cases) {
    const Strip s = parse(c.layout);
    const int active =
        CloseRules::ActiveAfterClose(s.locked.size(), c.index, s.active, c.activatePrevious);
    EXPECT_EQ(remaining(c.layout, only(s.locked.size(), c.index), active), c.expected)
        << c.layout << " closing " << c.index << (c.activatePrevious ? " previous" : "");
  }
}

TEST(CloseRules, CloseAllVariantsAndTheTabActiveAfterwards) {
  using Mode = CloseRules::CloseAll;
  struct Case {
    const char *layout;
    Mode mode;
    const char *expected;
  } cases[] = {
      {"oOlo", Mode::All, ""},
      {"oOlo", Mode::ExceptLocked, "L"},
      {"lOlo", Mode::ExceptLocked, "lL"}, // right of the leftmost closed tab
      {"lloO", Mode::ExceptLocked, "Ll"}, // none right of it: the first one
      {"lLl", Mode::ExceptLocked, "lLl"}, // nothing closes, nothing changes
      {"lOl", Mode::KeepCurrent, "O"},    // locked tabs close too
      {"oLo", Mode::KeepCurrent, "L"},    // a locked current tab stays
  };
  for (const Case &c : cases) {
    const Strip s = parse(c.layout);
    const QList<bool> closed = CloseRules::TabsToClose(s.locked, s.active, c.mode);
    const int active = CloseRules::ActiveAfterCloseAll(closed, s.active);
    EXPECT_EQ(remaining(c.layout, closed, active), c.expected)
        << c.layout << " mode " << int(c.mode);
  }
}

TEST(UndoList, NewestComesBackFirstAndBlankPagesAreNotKept) {
  UndoList list;
  EXPECT_TRUE(list.Add("A", "http://a/"));
  EXPECT_FALSE(list.Add("blank", "about:blank"));
  EXPECT_FALSE(list.Add("blank", "ABOUT:BLANK"));
  EXPECT_FALSE(list.Add("nothing", ""));
  EXPECT_TRUE(list.Add("", "http://b/")); // no title: the address stands in
  EXPECT_TRUE(list.Add("C", "http://c/"));
  EXPECT_EQ(list.entries().at(1).Title, "http://b/");

  QStringList order;
  while (const auto entry = list.TakeNewest())
    order << entry->URL;
  EXPECT_EQ(order, QStringList({"http://c/", "http://b/", "http://a/"}));
  EXPECT_FALSE(list.TakeNewest().has_value());

  list.Add("A", "http://a/");
  list.Add("B", "http://b/");
  EXPECT_EQ(list.TakeAllNewestFirst(), QStringList({"http://b/", "http://a/"}));
  EXPECT_TRUE(list.isEmpty());
}

TEST(UndoList, DuplicatesStayAndTheOlderGoesFirst) {
  UndoList list;
  list.Add("first visit", "http://x/");
  list.Add("Y", "http://y/");
  list.Add("second visit", "http://x/");
  ASSERT_EQ(list.size(), 3);
  EXPECT_TRUE(list.RemoveFirst("http://x/"));
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list.entries().at(0).URL, "http://y/");
  EXPECT_EQ(list.entries().at(1).Title, "second visit");
  EXPECT_FALSE(list.RemoveFirst("http://z/"));
}

TEST(UndoList, MenuCaptions) {
  const QString forty(40, QLatin1Char('t'));
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
  struct Case {
    int n;
    QString title, url, expected;
  } cases[] = {
      {1, "Title", "http://a/", "1.   Title"},
      {2, "", "http://a/", "2.   http://a/"},
      {3, "Fish & Chips", "u", "3.   Fish && Chips"},
      {4, forty, "u", "4.   " + forty},
      {5, forty + "x", "u", "5. " + forty + "..."},
      {6, QString(39, 't') + emoji, "u", "6. " + QString(39, 't') + "..."},
      {7, QString(39, 't') + "&b", "u", "7. " + QString(39, 't') + "..."}, // no half "&&"
      {8, QString(38, 't') + "&b", "u", "8. " + QString(38, 't') + "&&..."},
  };
  for (const Case &c : cases)
    EXPECT_EQ(UndoList::Caption(c.n, TUndoList{c.title, c.url}), c.expected) << c.n;
}
