// The rules of full screen that need no window: when the opened bars fold
// back, and the order of the bands packed into one row.
#include "chrome/FullScreenRules.h"

#include <gtest/gtest.h>

TEST(FullScreenRules, BarsFoldUnlessThePointerIsStrictlyInsideThePanel) {
  const QRect panel(0, 0, 800, 60); // right 799, bottom 59
  const struct {
    QPoint pointer;
    bool folds;
  } cases[] = {
      {{400, 30}, false}, {{1, 1}, false},    {{798, 58}, false}, // inside
      {{0, 30}, true},    {{400, 0}, true},   {{799, 30}, true},  // on the edges
      {{400, 59}, true},  {{400, 300}, true}, {{-5, 30}, true},   // outside
  };
  for (const auto &c : cases)
    EXPECT_EQ(FullScreenRules::foldsOnLeave(panel, c.pointer), c.folds)
        << c.pointer.x() << "," << c.pointer.y();
  EXPECT_TRUE(FullScreenRules::foldsOnLeave(QRect(), QPoint(0, 0)));
}

TEST(FullScreenRules, OneRowPutsStandardThenAddressThenTheRestInOrder) {
  const struct {
    QStringList bands;
    QStringList row;
  } cases[] = {
      {{"tlbMainMenu", "tlbStandardBtn", "tlbLinks", "tlbUrlBox"},
       {"tlbStandardBtn", "tlbUrlBox", "tlbMainMenu", "tlbLinks"}},
      {{"tlbUrlBox", "tlbStandardBtn"}, {"tlbStandardBtn", "tlbUrlBox"}},
      {{"tlbLinks", "tlbUrlBox"}, {"tlbUrlBox", "tlbLinks"}}, // standard band hidden
      {{}, {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FullScreenRules::packedOrder(c.bands, "tlbStandardBtn", "tlbUrlBox"), c.row)
        << c.bands.join(",").toStdString();
}
