// The options dialog's rules without a widget: the track bar steps, the
// radio tags, the close-time boxes and the checks of its two lists.
#include "options/OptionsRules.h"
#include "TestEnv.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

using namespace OptionsRules;

// The position is interval / 500, rounded half to even and held to 1..20, and a position stores
// position * 500. For example, 2250 gives 4.5, so 4 and 2000; 2251 gives 4.502, so 5 and 2500;
// 60000 gives 120, held to 20 and 10000.
TEST(OptionsRules, SlideShowTrackBarRoundsHalvesToEvenWithinOneToTwenty) {
  const struct {
    int interval, position, stored;
  } cases[] = {
      {2250, 4, 2000}, // 4.5: halves go to the even step
      {2750, 6, 3000}, // 5.5
      {2000, 4, 2000},    {2251, 5, 2500}, {60000, 20, 10000},
      {10250, 20, 10000}, {0, 1, 500},     {250, 1, 500}, // 0.5 rounds to 0, then limited to 1
      {-1000, 1, 500},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SlideShowPosition(c.interval), c.position) << c.interval;
    EXPECT_EQ(SlideShowInterval(SlideShowPosition(c.interval)), c.stored) << c.interval;
  }
}

// RadioIndex is the value's place in the tags, or -1. RadioValue turns -1 into the fallback, so
// value 3 stores 0 when the fallback is 0, but 3 when the fallback is the old value.
TEST(OptionsRules, ARadioValueOutsideItsTagsChecksNoneAndStoresTheFallback) {
  const QVector<int> tags{1, 2};
  const struct {
    int value, index, storedWithZero, storedKeeping;
  } cases[] = {{1, 0, 1, 1}, {2, 1, 2, 2}, {0, -1, 0, 0}, {3, -1, 0, 3}, {-1, -1, 0, -1}};
  for (const auto &c : cases) {
    const int index = RadioIndex(c.value, tags);
    EXPECT_EQ(index, c.index) << c.value;
    EXPECT_EQ(RadioValue(index, tags, 0), c.storedWithZero) << c.value;
    EXPECT_EQ(RadioValue(index, tags, c.value), c.storedKeeping) << c.value;
  }
}

// Box i is checked when bit i of the mode is set, so 10 checks boxes 1 and 3. While box 0 is
// checked, boxes 1 to 4 are disabled but keep their own bits, which is why mode 1 survives the
// round trip.
TEST(OptionsRules, CloseTimeBoxesFollowTheModeAndDeleteAllHistory) {
  using B = std::array<bool, 5>;
  const struct {
    int mode;
    B checked, enabled;
  } cases[] = {
      {0, {false, false, false, false, false}, {true, true, true, true, true}},
      {31, {true, true, true, true, true}, {true, false, false, false, false}},
      {1, {true, false, false, false, false}, {true, false, false, false, false}},
      {10, {false, true, false, true, false}, {true, true, true, true, true}},
  };
  for (const auto &c : cases) {
    const CloseBoxes boxes = CloseBoxesFor(c.mode);
    EXPECT_EQ(boxes.checked, c.checked) << c.mode;
    EXPECT_EQ(boxes.enabled, c.enabled) << c.mode;
    EXPECT_EQ(CloseMode(boxes), c.mode) << c.mode;
  }
  // Checking "all" sets every bit, giving 31. Unchecking it clears all five, so the earlier 10 is
  // not restored.
  const CloseBoxes all = CloseBoxesAfterAllToggled(CloseBoxesFor(10), true);
  EXPECT_EQ(CloseMode(all), 31);
  EXPECT_EQ(all.enabled, (B{true, false, false, false, false}));
  const CloseBoxes none = CloseBoxesAfterAllToggled(all, false);
  EXPECT_EQ(CloseMode(none), 0);
  EXPECT_EQ(none.enabled, (B{true, true, true, true, true}));
}

// Either %s or %S is accepted; a lone "%" or an empty template is not.
TEST(OptionsRules, ProxyTemplatesNeedTheMarkerInAnyCase) {
  const struct {
    const char *url;
    bool accepted;
  } cases[] = {{"http://t.example/?u=%s", true},
               {"http://t.example/?u=%S", true},
               {"http://t.example/?u=", false},
               {"%", false},
               {"", false}};
  for (const auto &c : cases)
    EXPECT_EQ(ProxyTemplateAccepted(c.url), c.accepted) << c.url;
}

// Whole patterns are compared ignoring case, so "pop.html" is not a duplicate of "pop.htm".
TEST(OptionsRules, PopupPatternsAreDuplicatesWithoutRegardToCase) {
  const QStringList list{"http://*popup", "http://*/pop.htm"};
  EXPECT_TRUE(PopupPatternDuplicate(list, "HTTP://*POPUP"));
  EXPECT_TRUE(PopupPatternDuplicate(list, "http://*/pop.htm"));
  EXPECT_FALSE(PopupPatternDuplicate(list, "http://*/pop.html"));
}

// One leading "#" means unchecked and is stripped once, so "##x" shows "#x" unchecked. Writing the
// row back restores the entry exactly.
TEST(OptionsRules, AHashMarksAnUncheckedPopupRowBothWays) {
  const struct {
    const char *entry, *text;
    bool checked;
  } cases[] = {{"#http://*/pop.htm", "http://*/pop.htm", false},
               {"http://*/pop.htm", "http://*/pop.htm", true},
               {"##x", "#x", false}};
  for (const auto &c : cases) {
    const PopupRow row = PopupRowFor(c.entry);
    EXPECT_EQ(row.text, c.text);
    EXPECT_EQ(row.checked, c.checked);
    EXPECT_EQ(PopupEntryFor(row), c.entry);
  }
}

// Pages() and OptionPageNames() agree on all 15 ids, in the same order.
TEST(OptionsRules, EveryNodeHasItsIdentifierInTreeOrder) {
  const QStringList names = OptionPageNames();
  ASSERT_EQ(names.size(), 15);
  for (size_t i = 0; i < Pages().size(); ++i)
    EXPECT_EQ(names[int(i)], Pages()[i].id);
  EXPECT_EQ(names[13], "tvNode_URLBlock");
  EXPECT_EQ(names[14], "tvNode_MouseNavigation");
}

// Without a [CustomColors] section the built-in colours come back. With it, values are read as
// hex, ColorA is index 0 and ColorO index 14, and each missing key keeps its default.
TEST(OptionsRules, CustomColorsComeFromTheFileOnlyWhenItHasTheSection) {
  IniFile ini;
  EXPECT_EQ(ReadCustomColors(ini), DefaultCustomColors());
  ini.parse("[CustomColors]\nColorA=123456\nColorO=1FFFFFF\n");
  const auto read = ReadCustomColors(ini);
  EXPECT_EQ(read[0], 0x123456u);
  EXPECT_EQ(read[14], 0x1FFFFFFu);
  EXPECT_EQ(read[1], 0xFFCBBDu); // a missing key keeps its built-in colour

  // Writing replaces the whole section: the stale key goes and 16 colour keys remain, each
  // upper-case hex of at least six digits.
  IniFile out;
  out.parse("[CustomColors]\nStale=1\n");
  WriteCustomColors(out, DefaultCustomColors());
  EXPECT_EQ(out.keys("CustomColors").size(), 16);
  EXPECT_EQ(out.readString("CustomColors", "ColorA", {}), "EB8876");
  EXPECT_EQ(out.readString("CustomColors", "ColorD", {}), "800000");
  EXPECT_EQ(out.readString("CustomColors", "ColorH", {}), "0000FF");
  EXPECT_EQ(out.readString("CustomColors", "ColorO", {}), "1FFFFFF");
}
