// The window's commands show the pictures of the bundled set, drawn sharp at
// the screen's scale, whatever the desktop's icon theme.
#include "WindowFixture.h"
#include "chrome/ActionIcons.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QPixmap>

namespace {

// Drawn, not blank, and with as many device pixels as the scale asks.
bool drawnAt(const QIcon &icon, int size, qreal scale) {
  const QPixmap p = icon.pixmap(QSize(size, size), scale);
  if (p.isNull() || p.width() != qRound(size * scale))
    return false;
  const QImage image = p.toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0)
        return true;
  return false;
}

class ActionIconsWiring : public WindowFixture {};

TEST_F(ActionIconsWiring, EveryNamedCommandShowsItsPictureAtOneAndTwoTimesScale) {
  ASSERT_TRUE(open());
  QStringList missing;
  for (const ActionIcons::Entry &e : ActionIcons::table()) {
    const QString name = QString::fromLatin1(e.object);
    QIcon shown;
    if (auto *a = window->findChild<QAction *>(name))
      shown = a->icon();
    else if (auto *b = window->findChild<QAbstractButton *>(name))
      shown = b->icon();
    else {
      missing << name + " (not in the window)";
      continue;
    }
    if (!drawnAt(shown, 16, 1.0) || !drawnAt(shown, 16, 2.0))
      missing << name;
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}

TEST_F(ActionIconsWiring, TheToolBarButtonsShowThePictures) {
  ASSERT_TRUE(open());
  auto *back = window->findChild<QAction *>("actView_GoTo_Back");
  ASSERT_TRUE(back);
  const QImage expected = ActionIcons::icon("go-previous").pixmap(16, 16).toImage();
  EXPECT_EQ(back->icon().pixmap(16, 16).toImage(), expected);
  EXPECT_TRUE(ActionIcons::icon("no-such-picture").isNull());
}

} // namespace
