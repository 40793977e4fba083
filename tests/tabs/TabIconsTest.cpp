// The tab pictures are drawn for a high-density screen too, not stretched
// from the 1:1 drawing.
#include "tabs/TabIcons.h"

#include <QPixmap>
#include <gtest/gtest.h>

TEST(TabIcons, EveryStateIsDrawnAtOneAndTwoTimesScale) {
  for (int i = 0; i < TabIcons::Count; ++i) {
    const QIcon icon = TabIcons::icon(i);
    const QPixmap one = icon.pixmap(QSize(16, 16), 1.0);
    const QPixmap two = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(one.size(), QSize(16, 16)) << i;
    EXPECT_EQ(two.size(), QSize(32, 32)) << i;
    EXPECT_EQ(two.devicePixelRatio(), 2.0) << i;
    // Drawn at 32 pixels: not the 16-pixel picture scaled up.
    EXPECT_NE(two.toImage(), one.scaled(32, 32).toImage()) << i;
  }
}
