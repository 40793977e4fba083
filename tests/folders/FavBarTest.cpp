// The links bar: one button per link, the overflow menu holding exactly the
// links that do not fit, rename from a button, a dropped tab.
#include "TestEnv.h"
#include "Wait.h"
#include "folders/FolderPaths.h"
#include "folders/InternetShortcut.h"
#include "folders/TFavBar.h"
#include "folders/TLinksMenu.h"
#include "settings/AppPaths.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Per-test fixture. It initialises the app paths with an empty argument, takes the links folder
// from GetLinksPath, and sets the three captions the links menu shows, so the tests can compare
// menu texts with these strings.
struct Links {
  Links() {
    InitAppPaths(QString());
    dir = GetLinksPath();
    bar.EmptyCaption = "( Empty )";
    bar.OpenAllCaption = "Open All Links";
    bar.CustomizeCaption = "&Organize Links...";
  }
  // Each link is an Internet shortcut named after the link, with a host built from the same name.
  // An ASSERT inside this void helper ends only the helper, not the calling test.
  void add(const QString &name) {
    ASSERT_TRUE(InternetShortcut::Write(dir + "/" + name + ".url", "http://" + name + ".test/"));
  }
  // Emitting aboutToShow runs whatever the menu does just before it opens, without showing it.
  // Only visible entries that are not separators are kept, so the list matches what a user would
  // see.
  QStringList shownInOverflow() {
    emit bar.LinksPopup()->aboutToShow();
    QStringList out;
    for (QAction *a : bar.LinksPopup()->actions())
      if (a->isVisible() && !a->isSeparator())
        out << a->text();
    return out;
  }
  TestEnv env;
  QString dir;
  TFavBar bar;
};
} // namespace

// One folder and two links must give three buttons in the order checked. The folder button carries
// a menu. "&" is doubled so it is not read as a mnemonic, and the 45-character name is cut to 20
// characters.
TEST(FavBar, ButtonsFollowTheMenuWithShortCaptions) {
  Links l;
  QDir(l.dir).mkpath("Folder");
  l.add(QString(45, 'n'));
  l.add("B&Q");
  QSignalSpy built(&l.bar, &TFavBar::built);
  l.bar.Build();
  EXPECT_EQ(built.count(), 1);
  const QList<TSHToolButton *> buttons = l.bar.buttons();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_EQ(buttons.at(0)->text(), "Folder");
  EXPECT_NE(buttons.at(0)->menu(), nullptr);
  EXPECT_EQ(buttons.at(1)->text(), "B&&Q");
  EXPECT_EQ(buttons.at(2)->text(), QString(20, 'n'));

  // A click on a link button emits fileSelected with the bar as sender. The item's Path is the
  // shortcut file itself, not the address inside it.
  QSignalSpy picked(&l.bar, &TFavBar::fileSelected);
  buttons.at(1)->click();
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked.at(0).at(0).value<QObject *>(), &l.bar);
  EXPECT_EQ(picked.at(0).at(1).value<TSHItem>().Path, l.dir + "/B&Q.url");

  // The links menu is rebuilt only through the bar.
  l.add("later");
  // Adding a file and emitting aboutToShow leaves the action count unchanged. Only Build picks up
  // "later", which makes the fourth button.
  const int items = l.bar.LinksPopup()->actions().size();
  emit l.bar.LinksPopup()->aboutToShow();
  EXPECT_EQ(l.bar.LinksPopup()->actions().size(), items);
  l.bar.Build();
  EXPECT_EQ(l.bar.buttons().size(), 4);
}

// Five short links on a 2000-pixel bar all fit, so the overflow shows only the two fixed commands.
TEST(FavBar, TheOverflowMenuListsExactlyTheLinksThatDoNotFit) {
  Links l;
  for (const char *name : {"aaaa", "bbbb", "cccc", "dddd", "eeee"})
    l.add(name);
  l.bar.Build();
  l.bar.resize(2000, 30);
  l.bar.show();
  // Layout happens in the event loop after show, so the test waits for the fifth button to turn
  // visible instead of checking at once.
  ASSERT_TRUE(WaitUntil([&] { return l.bar.buttons().at(4)->isVisible(); }, 5000));
  EXPECT_EQ(l.shownInOverflow(), QStringList({"Open All Links", "&Organize Links..."}));

  // Narrow enough that the last two no longer fit.
  int width = 0;
  // The bar is sized to the first three buttons plus 30 pixels. For example, three buttons of 50
  // pixels give a bar 180 pixels wide, with no room for the fourth or fifth.
  for (int i = 0; i < 3; ++i)
    width += l.bar.buttons().at(i)->sizeHint().width();
  l.bar.resize(width + 30, 30);
  ASSERT_TRUE(WaitUntil([&] { return l.bar.buttons().at(4)->isHidden(); }, 5000));
  ASSERT_FALSE(l.bar.buttons().at(2)->isHidden());
  // The hidden links appear between Open All and Organize, in folder order.
  EXPECT_EQ(l.shownInOverflow(),
            QStringList({"Open All Links", "dddd", "eeee", "&Organize Links..."}));

  // Open-all from the overflow still opens every link of the folder.
  QSignalSpy all(&l.bar, &TFavBar::allFilesSelected);
  // Action 0 is Open All. Its signal carries all five items, including the ones still shown as
  // buttons.
  l.bar.LinksPopup()->actions().at(0)->trigger();
  ASSERT_EQ(all.count(), 1);
  EXPECT_EQ(all.at(0).at(1).value<QList<TSHItem>>().size(), 5);
}

// OnRename receives the current caption and overwrites it with the answer. The colon in "new:
// name" turns into an underscore in both the file name and the caption, and the .url extension is
// kept.
TEST(FavBar, RenameKeepsTheShortcutExtensionAndStaysInItsFolder) {
  Links l;
  l.add("old");
  l.bar.Build();
  QString answer = "new: name";
  QStringList offered;
  l.bar.OnRename = [&](QObject *, QString &name) {
    offered << name;
    name = answer;
    return true;
  };
  TSHToolButton *button = l.bar.buttons().at(0);
  l.bar.renameButton(button);
  EXPECT_TRUE(QFileInfo::exists(l.dir + "/new_ name.url"));
  EXPECT_EQ(button->text(), "new_ name");
  EXPECT_EQ(button->item()->Path, l.dir + "/new_ name.url");
  // A name with a separator cannot move the link out of the folder, and an
  // existing file is never replaced.
  l.add("taken");
  // Each refused answer is followed by a check that the item's path is unchanged. The file at that
  // path must still exist after the clash with "taken".
  answer = "../escaped";
  const QString before = button->item()->Path;
  l.bar.renameButton(button);
  EXPECT_EQ(button->item()->Path, before); // ".._escaped" would be a hidden file
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(l.dir).absolutePath() + "/escaped.url"));
  answer = "taken";
  l.bar.renameButton(button);
  EXPECT_EQ(button->item()->Path, before);
  EXPECT_TRUE(QFileInfo::exists(before));
  // The dialog was first offered the old caption, without the extension.
  EXPECT_EQ(offered.first(), "old");
}

// Two drags are sent in turn: plain text, then the bar's tab type. Only the tab type's enter event
// is accepted. Exactly one tabDropped results, so the plain-text drop, sent directly, emits
// nothing.
TEST(FavBar, OnlyADraggedTabIsAccepted) {
  Links l;
  l.bar.Build();
  QSignalSpy dropped(&l.bar, &TFavBar::tabDropped);
  for (const QString &type : {QStringLiteral("text/plain"), TFavBar::TabMimeType()}) {
    QMimeData data;
    data.setData(type, "x");
    QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&l.bar, &enter);
    EXPECT_EQ(enter.isAccepted(), type == TFavBar::TabMimeType()) << type.toStdString();
    QDropEvent drop(QPointF(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&l.bar, &drop);
  }
  EXPECT_EQ(dropped.count(), 1);
}

// Inside a main window only part of four links fits in twice one button's width. The toolbar's own
// extension button, found by Qt's object name for it, must then be shown, and clicking it must
// open the links popup listing hidden links only.
TEST(FavBar, TheBarsOwnOverflowButtonShowsTheLinksMenu) {
  Links l;
  for (const char *name : {"aaaa", "bbbb", "cccc", "dddd"})
    l.add(name);
  QMainWindow window;
  window.addToolBar(&l.bar);
  window.setCentralWidget(new QWidget);
  l.bar.Build();
  window.resize(l.bar.buttons().at(0)->sizeHint().width() * 2, 200);
  window.show();
  ASSERT_TRUE(WaitUntil([&] { return l.bar.buttons().at(3)->isHidden(); }, 5000));
  auto *ext = l.bar.findChild<QToolButton *>("qt_toolbar_ext_button");
  ASSERT_TRUE(ext && ext->isVisible());
  QTest::mouseClick(ext, Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return l.bar.LinksPopup()->isVisible(); }, 5000));
  QStringList shown;
  for (QAction *a : l.bar.LinksPopup()->actions())
    if (a->isVisible() && !a->isSeparator())
      shown << a->text();
  EXPECT_TRUE(shown.contains("dddd"));
  EXPECT_FALSE(shown.contains("aaaa"));
  // The bar is taken back out of the window because the window, destroyed first, would otherwise
  // delete its child toolbar. That toolbar is also a member of the fixture, which deletes it
  // again.
  l.bar.LinksPopup()->hide();
  window.removeToolBar(&l.bar);
  l.bar.setParent(nullptr);
}

// The rename and delete dialogs run their own event loops, in which the links
// monitor may rebuild the bar: every button and item the dialog started from
// is then freed. What it needs is held by value and looked up again.
TEST(FavBar, RenameAndDeleteSurviveARebuildWhileTheirDialogIsOpen) {
  Links l;
  l.add("old");
  l.add("other");
  l.bar.Build();
  // Stands in for the links monitor: adds a file, rebuilds, then flushes deferred deletes so the
  // old buttons are really freed. The QPointer going null confirms this.
  const auto rebuildUnderTheDialog = [&] {
    QPointer<TSHToolButton> before = l.bar.buttons().at(0);
    l.add("arrived");
    l.bar.Build();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
  };
  l.bar.OnRename = [&](QObject *, QString &name) {
    rebuildUnderTheDialog();
    name = "new";
    return true;
  };
  // The button passed in is destroyed by the callback. Even so, the file must be renamed, and the
  // rebuilt bar must show the new caption, found by path through buttonFor.
  l.bar.renameButton(l.bar.buttons().at(0));
  EXPECT_FALSE(QFileInfo::exists(l.dir + "/old.url"));
  EXPECT_TRUE(QFileInfo::exists(l.dir + "/new.url"));
  // The rebuilt bar shows the new name at once.
  TSHToolButton *renamed = l.bar.buttonFor(l.dir + "/new.url");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->text(), "new");

  // The confirmation gets the caption without extension. After the rebuild the file must have
  // moved to the trash under the test environment's data folder.
  l.bar.OnConfirmDelete = [&](QObject *, const QString &name) {
    EXPECT_EQ(name, "other");
    rebuildUnderTheDialog();
    return true;
  };
  l.bar.deleteButton(l.bar.buttonFor(l.dir + "/other.url"));
  EXPECT_FALSE(QFileInfo::exists(l.dir + "/other.url"));
  EXPECT_TRUE(QFileInfo::exists(l.env.path("data/Trash/files/other.url")));
}
