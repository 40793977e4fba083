// A picture made on first use: not read while it only sits on commands, read
// once for all the copies Qt makes, and drawn at the scale asked for.
#include "chrome/IconOnFirstUse.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QIcon redSquare() {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap p(size, size);
    p.fill(Qt::red);
    icon.addPixmap(p);
  }
  return icon;
}

TEST(IconOnFirstUse, MadeOnceWhenFirstDrawn) {
  int made = 0;
  const QIcon icon = IconOnFirstUse([&made] {
    ++made;
    return redSquare();
  });
  QAction a, b;
  a.setIcon(icon);
  b.setIcon(a.icon());
  EXPECT_FALSE(b.icon().isNull());
  EXPECT_EQ(made, 0);

  const QImage drawn = b.icon().pixmap(16, 16).toImage();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(drawn.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(a.icon().pixmap(QSize(16, 16), 2.0).width(), 32);
  EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
  EXPECT_EQ(made, 1);
}

} // namespace
