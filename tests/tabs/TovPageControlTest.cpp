// The page control with its own tab strip: the QTabWidget model behind it,
// where pages go, the colours the tabs are drawn in and what a drop yields.
#include "tabs/TovPageControl.h"
#include "TestEnv.h"
#include "Wait.h"
#include "settings/TovOptions.h"
#include "tabs/TabStripBar.h"
#include "tabs/TabStripLayout.h"

#include <QImage>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
QRect pagesRect(const TovPageControl &pgc) {
  return pgc.widget(0)->parentWidget()->geometry();
}

int textTabWidth(const TovPageControl &pgc, const QString &shown) {
  return TabStripLayout::TabWidth(pgc.strip()->fontMetrics().horizontalAdvance(shown),
                                  TabStripBar::kIconSize);
}

class TovPageControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    pgc.resize(600, 400);
    for (const char *title : {"One", "Two", "Three"})
      pgc.addTab(new QWidget, QString::fromLatin1(title));
    pgc.show();
  }
  TovPageControl pgc;
};
} // namespace

TEST_F(TovPageControlTest, StripFollowsTheQTabWidgetModel) {
  // Tab texts arrive with "&" doubled; the strip measures what it shows.
  pgc.setTabText(1, "Tom && Jerry");
  // Measured on the change itself, not when next asked.
  EXPECT_EQ(static_cast<TabStripBar *>(pgc.strip())->layout().tabWidth(1),
            textTabWidth(pgc, "Tom & Jerry"));
  EXPECT_EQ(pgc.tabRect(1).width(), textTabWidth(pgc, "Tom & Jerry"));
  EXPECT_EQ(pgc.tabRect(1).left(), pgc.tabRect(0).right() + 1);

  // Moves, inserts and removals through the QTabWidget keep each tab's
  // rectangle with its text.
  pgc.tabBar()->moveTab(1, 2);
  EXPECT_EQ(pgc.tabRect(2).width(), textTabWidth(pgc, "Tom & Jerry"));
  pgc.insertTab(0, new QWidget, "A much longer first tab");
  EXPECT_EQ(pgc.tabRect(0).width(), textTabWidth(pgc, "A much longer first tab"));
  EXPECT_EQ(pgc.tabRect(3).width(), textTabWidth(pgc, "Tom & Jerry"));
  delete pgc.widget(0);
  EXPECT_EQ(pgc.count(), 3);
  EXPECT_EQ(pgc.tabRect(0).width(), textTabWidth(pgc, "One"));
  EXPECT_EQ(pgc.tabAt(pgc.tabRect(2).center()), 2);
  EXPECT_EQ(pgc.tabAt(QPoint(590, pgc.tabRect(0).center().y())), -1); // empty strip

  // The model takes no room, yet stays shown: only then does the toolkit
  // lay its tabs out on a new text or icon and the strip repaint.
  EXPECT_EQ(pgc.tabBar()->height(), 0);
  EXPECT_TRUE(pgc.tabBar()->isVisible());

  // A left click on a tab makes it current, as on any tab bar.
  QTest::mouseClick(pgc.strip(), Qt::LeftButton, {},
                    pgc.tabRect(2).center() - pgc.stripRect().topLeft());
  EXPECT_EQ(pgc.currentIndex(), 2);
}

TEST_F(TovPageControlTest, PagesSitBesideTheStripOnItsSide) {
  const int strip = pgc.stripRect().height();
  ASSERT_GT(strip, 0);
  EXPECT_EQ(pgc.stripRect().top(), 0);
  EXPECT_EQ(pagesRect(pgc), QRect(0, strip, 600, 400 - strip));

  pgc.setTabsPosition(2);
  EXPECT_EQ(pgc.stripRect(), QRect(0, 400 - strip, 600, strip));
  EXPECT_EQ(pagesRect(pgc), QRect(0, 0, 600, 400 - strip));
  EXPECT_EQ(pgc.tabAt(pgc.tabRect(1).center()), 1);

  // Wrapped rows push the pages further; a resize unwraps them again.
  pgc.setTabsPosition(1);
  pgc.setTabsMultiLine(true);
  pgc.resize(150, 400);
  ASSERT_TRUE(WaitUntil([&] { return pgc.stripRect().height() > strip; }, 2000));
  EXPECT_EQ(pagesRect(pgc).top(), pgc.stripRect().height());
  pgc.resize(600, 400);
  ASSERT_TRUE(WaitUntil([&] { return pgc.stripRect().height() == strip; }, 2000));
  EXPECT_EQ(pagesRect(pgc).top(), strip);

  // Only the pages, as the navigation bar uses it.
  pgc.setNoTabTitle(true);
  EXPECT_FALSE(pgc.strip()->isVisible());
  EXPECT_EQ(pagesRect(pgc), QRect(0, 0, 600, 400));
  EXPECT_EQ(pgc.tabAt(QPoint(5, 5)), -1);
}

// Tabs added while the strip is held come out, once released, measured and
// placed as if each had been placed on its own: rows, scroll arrows, pages.
TEST(TovPageControlHeld, ReleasedStripMatchesOneBuiltTabByTab) {
  for (const bool multiLine : {false, true}) {
    TovPageControl held, plain;
    for (TovPageControl *p : {&held, &plain}) {
      p->resize(300, 400);
      p->setTabsMultiLine(multiLine);
      p->addTab(new QWidget, "First");
      p->show();
    }
    held.holdStripLayout(true);
    for (int i = 0; i < 20; ++i)
      for (TovPageControl *p : {&held, &plain})
        p->setTabText(p->addTab(new QWidget, QString()), QStringLiteral("Tab number %1").arg(i));
    held.holdStripLayout(false);
    EXPECT_GT(plain.stripRect().height(), 0);
    EXPECT_EQ(held.stripRect(), plain.stripRect()) << multiLine;
    EXPECT_EQ(pagesRect(held), pagesRect(plain)) << multiLine;
    EXPECT_EQ(held.stripOverflows(), plain.stripOverflows()) << multiLine;
    for (int i = 0; i < held.count(); ++i)
      EXPECT_EQ(held.tabRect(i), plain.tabRect(i)) << multiLine << " tab " << i;
    EXPECT_EQ(held.tabRect(1).width(), textTabWidth(held, "Tab number 0")) << multiLine;
  }
}

TEST_F(TovPageControlTest, TabsUseTheColourSettingsUnlessWinDefColor) {
  TovOptions o;
  o.ActiveTabColor = 0x0000FF;   // red, as 0x00BBGGRR
  o.InactiveTabColor = 0x00FF00; // green
  o.ActiveFontColor = clWindowText;
  o.InactiveFontColor = clWindowText;
  // Right of the text, inside the frame: only the fill shows there.
  const auto fillAt = [&](int index) {
    const QImage image = pgc.strip()->grab().toImage();
    const QRect r = pgc.tabRect(index).translated(-pgc.stripRect().topLeft());
    return QColor(image.pixel(r.right() - 3, r.center().y()));
  };
  ASSERT_EQ(pgc.currentIndex(), 0);

  o.WinDefColor = false;
  pgc.setTabColors(TabColors::FromOptions(o, pgc.palette()));
  EXPECT_EQ(fillAt(0), QColor(255, 0, 0));
  EXPECT_EQ(fillAt(1), QColor(0, 255, 0));

  o.WinDefColor = true;
  pgc.setTabColors(TabColors::FromOptions(o, pgc.palette()));
  EXPECT_EQ(fillAt(0), pgc.palette().color(QPalette::Window));
  EXPECT_EQ(fillAt(1), pgc.palette().color(QPalette::Button));
}

TEST(TabColors, SettingColoursAndSystemColours) {
  const QPalette pal;
  EXPECT_EQ(TabColors::ToQColor(16763837, pal), QColor(0xBD, 0xCB, 0xFF)); // 0xFFCBBD as BGR
  EXPECT_EQ(TabColors::ToQColor(clWindowText, pal), pal.color(QPalette::WindowText));
  EXPECT_EQ(TabColors::ToQColor(TColor(0x8000000F), pal), pal.color(QPalette::Button));
}

TEST(TovPageControlDrop, OnlyLocalPathsThatFitAreDropped) {
  const QString fits = "/" + QString(TovPageControl::kMaxDropPath - 1, 'a');
  const QString tooLong = fits + "b";
  struct {
    QList<QUrl> urls;
    QStringList expected;
  } cases[] = {
      {{QUrl::fromLocalFile("/tmp/one.url"), QUrl::fromLocalFile("/tmp/two.lnk")},
       {"/tmp/one.url", "/tmp/two.lnk"}},
      {{QUrl::fromLocalFile(fits)}, {fits}},
      // A cut path names another file: it is left out, never shortened.
      {{QUrl::fromLocalFile(tooLong), QUrl::fromLocalFile("/tmp/x")}, {"/tmp/x"}},
      {{QUrl("http://example.com/a.url")}, {}},
      {{}, {}},
  };
  for (const auto &c : cases) {
    QMimeData data;
    data.setUrls(c.urls);
    EXPECT_EQ(TovPageControl::DroppedFilePaths(&data), c.expected);
  }
  EXPECT_TRUE(TovPageControl::DroppedFilePaths(nullptr).isEmpty());
}
