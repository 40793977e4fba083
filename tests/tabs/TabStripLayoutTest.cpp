// Row layout, hit testing and scrolling of the tab strip, without a display.
#include "tabs/TabStripLayout.h"

#include <gtest/gtest.h>

namespace {
constexpr int kRow = 20;

// Text widths of 65 make tabs of 100 (icon 16 and the fixed padding).
TabStripLayout strip(int tabs, int width, bool multiLine, int textWidth = 65) {
  TabStripLayout l;
  l.setIconWidth(16);
  l.setRowHeight(kRow);
  l.setArrowsWidth(32);
  l.setTextWidths(QList<int>(tabs, textWidth));
  l.setStripWidth(width);
  l.setMultiLine(multiLine);
  l.setActive(0);
  return l;
}
} // namespace

TEST(TabStripLayout, TabWidthIsTextPlusIconPlusRoomForTheActiveShift) {
  EXPECT_EQ(TabStripLayout::TabWidth(65, 16), 100);
  EXPECT_EQ(TabStripLayout::TabWidth(0, 16), 35);
  EXPECT_EQ(TabStripLayout::TabWidth(-5, 16), 35); // never narrower than an empty tab
}

TEST(TabStripLayout, SingleRowHitTestingAndScrollLimits) {
  TabStripLayout l = strip(3, 250, false); // 300 wide in 250: overflows
  ASSERT_TRUE(l.overflows());
  EXPECT_EQ(l.rowCount(), 1);
  EXPECT_EQ(l.arrowsRect(), QRect(218, 0, 32, kRow));
  EXPECT_EQ(l.maxFirstVisible(), 1); // tabs 1 and 2 (200) fit in the 218 left

  struct {
    int first, leading;
    QPoint at;
    int expected;
  } hits[] = {
      {0, 0, {50, 5}, 0},   {0, 0, {150, 5}, 1},  {0, 0, {210, 5}, 2},  // cut by the arrows
      {0, 0, {230, 5}, -1},                                             // over the arrows
      {0, 0, {50, 25}, -1},                                             // below the row
      {1, 0, {50, 5}, 1},   {1, 0, {150, 5}, 2},  {0, 32, {10, 5}, -1}, // over the buttons
      {0, 32, {40, 5}, 0},  {0, 32, {140, 5}, 1},
  };
  for (const auto &h : hits) {
    l.setLeadingWidth(h.leading);
    l.setFirstVisible(h.first);
    EXPECT_EQ(l.indexAt(h.at), h.expected)
        << "first " << h.first << " leading " << h.leading << " at " << h.at.x() << "," << h.at.y();
  }

  l.setLeadingWidth(0);
  l.setFirstVisible(0);
  EXPECT_TRUE(l.scrollBy(1));
  EXPECT_TRUE(l.tabRect(0).isNull()); // scrolled out
  EXPECT_EQ(l.tabRect(1), QRect(0, 0, 100, kRow));
  EXPECT_FALSE(l.scrollBy(5)); // already at the limit
  EXPECT_EQ(l.firstVisible(), 1);
  l.ensureVisible(0);
  EXPECT_EQ(l.firstVisible(), 0);
  l.ensureVisible(2);
  EXPECT_EQ(l.firstVisible(), 1);

  // Wider strip: no overflow, the earlier scroll position is dropped.
  l.setStripWidth(400);
  EXPECT_FALSE(l.overflows());
  EXPECT_EQ(l.firstVisible(), 0);
  EXPECT_TRUE(l.arrowsRect().isEmpty());
  EXPECT_EQ(l.indexAt({350, 5}), -1); // the empty part of the strip
}

TEST(TabStripLayout, LimitsFollowTheScrollButtonsWidth) {
  TabStripLayout l = strip(3, 250, false);
  l.setLeadingWidth(32); // 250 - 32 - 32 leaves 186: only the last tab fits whole
  EXPECT_EQ(l.maxFirstVisible(), 2);
  EXPECT_EQ(l.tabRect(1), QRect(132, 0, 100, kRow)); // cut by the arrows at 218
  l.ensureVisible(1);
  EXPECT_EQ(l.firstVisible(), 1);
  EXPECT_EQ(l.tabRect(1), QRect(32, 0, 100, kRow));
}

TEST(TabStripLayout, RowsWrapAndTheActiveRowTouchesThePages) {
  // Five tabs of 100 in 250: rows {0,1} {2,3} {4}.
  TabStripLayout l = strip(5, 250, true);
  EXPECT_FALSE(l.overflows());
  EXPECT_EQ(l.rowCount(), 3);
  EXPECT_EQ(l.height(), 3 * kRow);
  EXPECT_EQ(l.rowOf(3), 1);

  struct {
    TabStripLayout::Side side;
    int active;
    int displayRow[3]; // where wrapped rows 0, 1, 2 show
  } cases[] = {
      {TabStripLayout::Top, 0, {2, 0, 1}},    {TabStripLayout::Top, 3, {1, 2, 0}},
      {TabStripLayout::Top, 4, {0, 1, 2}},    {TabStripLayout::Bottom, 0, {0, 1, 2}},
      {TabStripLayout::Bottom, 4, {1, 2, 0}}, {TabStripLayout::Top, -1, {0, 1, 2}},
  };
  for (const auto &c : cases) {
    l.setSide(c.side);
    l.setActive(c.active);
    for (int row = 0; row < 3; ++row) {
      const int firstTab = row * 2;
      EXPECT_EQ(l.displayRowOf(firstTab), c.displayRow[row])
          << "side " << c.side << " active " << c.active << " row " << row;
      // Hit testing finds the tab where it is drawn.
      EXPECT_EQ(l.indexAt(l.tabRect(firstTab).center()), firstTab);
    }
  }
  l.setSide(TabStripLayout::Top);
  l.setActive(0);
  EXPECT_EQ(l.tabRect(1), QRect(100, 2 * kRow, 100, kRow));
  EXPECT_EQ(l.indexAt({150, kRow + 5}), -1); // right of the last tab, in its row
  EXPECT_EQ(l.indexAt({100, 3 * kRow}), -1); // below the strip

  // Removing tabs takes rows away; a moved tab takes its width along.
  l.removeTab(4);
  EXPECT_EQ(l.rowCount(), 2);
  l.setTextWidth(3, 265); // 300 wide: row of its own
  EXPECT_EQ(l.rowCount(), 3);
  l.moveTab(3, 0);
  EXPECT_EQ(l.tabWidth(0), 300);
  EXPECT_EQ(l.rowOf(1), 1);
}

TEST(TabStripLayout, EdgeCases) {
  TabStripLayout empty = strip(0, 250, true);
  EXPECT_EQ(empty.rowCount(), 1); // the strip keeps its height without tabs
  EXPECT_EQ(empty.indexAt({5, 5}), -1);
  EXPECT_FALSE(empty.overflows());
  EXPECT_TRUE(empty.tabRect(0).isNull());

  // A tab wider than the strip still gets a row, alone.
  TabStripLayout wide = strip(2, 250, true, 400);
  EXPECT_EQ(wide.rowCount(), 2);
  EXPECT_EQ(wide.tabRect(0).width(), 435);

  // One tab wider than a single row: it can be scrolled to, never past.
  TabStripLayout one = strip(2, 250, false, 400);
  EXPECT_EQ(one.maxFirstVisible(), 1);
  one.ensureVisible(1);
  EXPECT_EQ(one.firstVisible(), 1);
  EXPECT_EQ(one.indexAt({5, 5}), 1);

  // Out of range never crashes.
  TabStripLayout l = strip(3, 250, false);
  l.moveTab(0, 7);
  l.removeTab(-1);
  l.setTextWidth(9, 10);
  l.ensureVisible(9);
  EXPECT_EQ(l.count(), 3);
  EXPECT_EQ(l.rowOf(9), -1);
}
