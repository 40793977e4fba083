// The sequencing behind tab cycling, the slide show and auto refresh, and the
// Tabs menu's captions.
#include "tabs/TabCommandRules.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

using namespace TabCommandRules;

TEST(TabCommandRules, NextAndPreviousWrapAround) {
  struct {
    int active, count, next, previous;
  } cases[] = {
      {0, 3, 1, 2},                 // previous of the first is the last
      {1, 3, 2, 0},   {2, 3, 0, 1}, // next of the last is the first
      {0, 1, 0, 0},                 // a single tab stays
      {-1, 3, 0, 2},                // no active tab yet
      {5, 3, 0, 2},                 // an index past the end (tabs just closed)
      {0, 0, -1, -1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(NextIndex(c.active, c.count), c.next) << c.active << "/" << c.count;
    EXPECT_EQ(PreviousIndex(c.active, c.count), c.previous) << c.active << "/" << c.count;
  }
}

TEST(TabCommandRules, SlideShowFollowsTheModeOfEachTick) {
  const auto never = [](int) -> int {
    ADD_FAILURE() << "random source asked outside random mode";
    return 0;
  };
  // Reverse with three tabs, started on tab 1.
  QList<int> shown;
  int active = 1;
  for (int i = 0; i < 4; ++i)
    shown << (active = SlideShowIndex(Reverse, active, 3, never));
  EXPECT_EQ(shown, QList<int>({0, 2, 1, 0}));

  EXPECT_EQ(SlideShowIndex(Forward, 2, 3, never), 0);
  EXPECT_EQ(SlideShowIndex(0, 1, 3, never), 1); // unknown modes keep the tab
  EXPECT_EQ(SlideShowIndex(4, 1, 3, never), 1);
  int asked = 0;
  EXPECT_EQ(SlideShowIndex(Random, 1, 3, [&](int n) { return asked = n, 1; }), 1); // may repeat
  EXPECT_EQ(asked, 3);
}

TEST(TabCommandRules, AutoRefreshChoiceOfAnInterval) {
  EXPECT_EQ(AutoRefreshChoice(10000), 0);
  EXPECT_EQ(AutoRefreshChoice(30000), 1);
  EXPECT_EQ(AutoRefreshChoice(300000), 4);
  EXPECT_EQ(AutoRefreshChoice(20000), -1);
  EXPECT_EQ(AutoRefreshChoice(0), -1);
}

TEST(TabCommandRules, TabMenuCaptions) {
  const QString forty = QString("0123456789").repeated(4);
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
  struct {
    int number;
    QString title;
    QString expected;
  } cases[] = {
      {1, "Home", "1. Home"},
      {12, "", "12. "},
      {3, forty, "3. " + forty}, // exactly 40: whole
      {3, forty + "x", "3. " + forty + "..."},
      {2, "Tom & Jerry", "2. Tom && Jerry"},
      // The cut counts the title's own characters; a "&" at the cut is
      // doubled whole, never left single before the dots.
      {4, forty.left(39) + "&rest", "4. " + forty.left(39) + "&&..."},
      // A character of two units is kept whole or not at all.
      {5, forty.left(39) + smile + "tail", "5. " + forty.left(39) + "..."},
      {6, forty.left(38) + smile + "tail", "6. " + forty.left(38) + smile + "..."},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TabMenuCaption(c.number, c.title), c.expected) << c.title.toStdString();
}
