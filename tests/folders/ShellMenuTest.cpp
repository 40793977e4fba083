// The folder menus over real folders: fixed items, captions, order, the
// open-all item, lazy sub-menus and the hooks that drop or mark items.
#include "TestEnv.h"
#include "folders/FileSystemFolder.h"
#include "folders/InternetShortcut.h"
#include "folders/TCustomShellMenu.h"
#include "folders/TFavMenu.h"
#include "folders/TGroupsMenu.h"
#include "folders/TSHMenuItem.h"
#include "folders/TShellPopupMenu.h"
#include "settings/AppPaths.h"

#include <QDir>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <gtest/gtest.h>

namespace {
// ASSERT_TRUE in a void helper returns only from the helper; the calling test records the failure
// and goes on.
void link(const QString &path, const QString &url = "http://x.test/") {
  ASSERT_TRUE(InternetShortcut::Write(path, url));
}

// The visible captions of a menu level, "-" for separators, "!" before a
// disabled item.
QStringList captions(const QMenu *menu) {
  // Hidden actions are skipped; an unopened sub-menu holds only an invisible placeholder, so its
  // captions come out empty.
  QStringList out;
  for (const QAction *a : menu->actions()) {
    if (!a->isVisible())
      continue;
    out << (a->isSeparator() ? QStringLiteral("-") : (a->isEnabled() ? "" : "!") + a->text());
  }
  return out;
}

// Compares the full action text, with any "&&", and gives null both when nothing matches and when
// the match is not a TSHMenuItem.
TSHMenuItem *itemCalled(const QMenu *menu, const QString &text) {
  for (QAction *a : menu->actions())
    if (a->text() == text)
      return qobject_cast<TSHMenuItem *>(a);
  return nullptr;
}

// Emitting aboutToShow directly makes the menus fill as if opened, without showing anything on
// screen.
void open(QMenu *menu) {
  emit menu->aboutToShow();
}

struct Favorites {
  // env is the first member, so it is constructed before this body calls InitAppPaths and
  // FavoritesFolder, and destroyed after the menus.
  Favorites() {
    InitAppPaths(QString());
    // cleanPath makes root + "/name" compare equal to the paths stored in the items.
    root = QDir::cleanPath(InternetShortcut::FavoritesFolder());
    QDir().mkpath(root);
  }
  TestEnv env;
  QString root;
  TShellPopupMenu popup;
  TFavMenu menu;
};
} // namespace

TEST(ShellMenu, EmptyFavoritesShowTheCommandsAndTheDisabledEmptyItem) {
  Favorites f;
  f.menu.setPopupMenu(&f.popup);
  open(&f.popup);
  // With no favorites the fixed commands come first, then a separator, then the disabled "( Empty
  // )" item.
  EXPECT_EQ(captions(&f.popup),
            QStringList({"&Add to Favorites...", "&Organize Favorites...", "-", "!( Empty )"}));
  QSignalSpy add(&f.menu, &TFavMenu::addFavorite);
  // Action 0 is "&Add to Favorites...", and triggering it emits addFavorite once.
  f.popup.actions().at(0)->trigger();
  EXPECT_EQ(add.count(), 1);
}

TEST(ShellMenu, FoldersComeFirstThenNamesWithoutCaseAndOpenAllNeedsAFile) {
  Favorites f;
  QDir(f.root).mkpath("beta");
  QDir(f.root).mkpath("Alpha");
  f.menu.setPopupMenu(&f.popup);
  open(&f.popup);
  // Only folders: nothing to open all of.
  EXPECT_EQ(captions(&f.popup).mid(3), QStringList({"!Open All Links", "-", "Alpha", "beta"}));

  link(f.root + "/b page.url");
  link(f.root + "/A page.url");
  TestEnv::writeFile(f.root + "/notes.txt", "x");
  TestEnv::writeFile(f.root + "/.hidden.url", "x");
  // BulidOnceOnPop makes the next opening rebuild from disk, so the files written after the first
  // opening are picked up.
  f.menu.BulidOnceOnPop = true;
  open(&f.popup);
  // Folders come before files, names sort without case ("A page" before "b page"), ".url" is
  // dropped, other files keep their extension, and dot-files are left out.
  EXPECT_EQ(captions(&f.popup).mid(3),
            QStringList({"Open All Links", "-", "Alpha", "beta", "A page", "b page", "notes.txt"}));
  // Shortcuts carry their address; the path keeps its case.
  const TSHMenuItem *a = itemCalled(&f.popup, "A page");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Item.Kind, skFile);
  EXPECT_EQ(a->Item.Path, f.root + "/A page.url");
  // infoTip holds the address read from the shortcut file.
  EXPECT_EQ(a->Item.Info.infoTip, "http://x.test/");
}

TEST(ShellMenu, CaptionsDoubleAmpersandsAndCutLongNames) {
  const QString n45 = QString(45, 'n');
  const struct {
    QString name;
    int width;
    bool dots;
    QString caption;
  } cases[] = {
      {"Tom & Jerry", 40, true, "Tom && Jerry"},
      {n45, 40, true, QString(40, 'n') + "..."},
      {n45, 20, false, QString(20, 'n')},
      {QString(40, 'n'), 40, true, QString(40, 'n')},
      // A cut through "&&" must not leave a lone "&" before the dots.
      {QString(39, 'n') + "&x", 40, true, QString(39, 'n') + "..."},
      // Nor half of a character outside the basic plane.
      {QString(39, 'n') + QString::fromUtf8("\xF0\x9F\x98\x80") + "x", 40, true,
       QString(39, 'n') + "..."},
  };
  // The width applies after "&" is doubled: 39 "n" plus "&x" becomes 42 characters, and cutting at
  // 40 would end on a lone "&", so it goes too; the same holds for a surrogate pair, whose high
  // half is dropped; a name of exactly the width gets no dots.
  for (const auto &c : cases)
    EXPECT_EQ(TCustomShellMenu::MenuCaption(c.name, c.width, c.dots), c.caption)
        << c.name.toStdString();

  // The built menu uses the same rules: a 45-character name is cut to 40 with dots, and "R&D"
  // shows as "R&&D", so "&" is not taken as a mnemonic.
  Favorites f;
  link(f.root + "/" + n45 + ".url");
  link(f.root + "/R&D.url");
  f.menu.setPopupMenu(&f.popup);
  open(&f.popup);
  EXPECT_NE(itemCalled(&f.popup, QString(40, 'n') + "..."), nullptr);
  EXPECT_NE(itemCalled(&f.popup, "R&&D"), nullptr);
}

TEST(ShellMenu, ACancelledFileIsLeftOutButStillEnablesOpenAll) {
  Favorites f;
  link(f.root + "/drop me.url");
  QDir(f.root).mkpath("sub");
  // The hook sees each item before it is added, and setting cancel leaves that item out; "Open All
  // Links" stays enabled because the file is still in the folder.
  f.menu.OnAddMenuItem = [](TSHMenuItem *item, const ShellFolder &, bool &cancel) {
    cancel = item->Item.DisplayName == "drop me";
  };
  f.menu.setPopupMenu(&f.popup);
  open(&f.popup);
  EXPECT_EQ(captions(&f.popup).mid(3), QStringList({"Open All Links", "-", "sub"}));
}

TEST(ShellMenu, SubMenusFillOnFirstOpeningAndOpenAllTakesTheirLevel) {
  Favorites f;
  QDir(f.root).mkpath("news/deeper");
  link(f.root + "/news/b.url", "http://b.test/");
  link(f.root + "/news/a.url", "http://a.test/");
  link(f.root + "/top.url", "http://top.test/");
  f.menu.setPopupMenu(&f.popup);
  open(&f.popup);
  TSHMenuItem *news = itemCalled(&f.popup, "news");
  // Folder items have their sub-menu as soon as the parent level is built, but it is only filled
  // when opened.
  ASSERT_TRUE(news && news->subMenu());
  EXPECT_TRUE(captions(news->subMenu()).isEmpty()); // only the invisible placeholder
  open(news->subMenu());
  EXPECT_EQ(captions(news->subMenu()), QStringList({"Open All Links", "-", "deeper", "a", "b"}));
  // A second opening must not refill: 5 actions are the open-all item, the separator, "deeper",
  // "a" and "b", with the placeholder gone.
  open(news->subMenu()); // filled once: no second copy
  EXPECT_EQ(news->subMenu()->actions().size(), 5);

  QSignalSpy all(&f.menu, &TCustomShellMenu::allFilesSelected);
  news->subMenu()->actions().at(0)->trigger();
  ASSERT_EQ(all.count(), 1);
  // The second signal argument lists only the files of that level, in menu order; sub-folders are
  // left out.
  const auto items = all.at(0).at(1).value<QList<TSHItem>>();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items.at(0).Path, f.root + "/news/a.url");
  EXPECT_EQ(items.at(1).Path, f.root + "/news/b.url");

  QSignalSpy one(&f.menu, &TCustomShellMenu::fileSelected);
  itemCalled(&f.popup, "top")->trigger();
  ASSERT_EQ(one.count(), 1);
  // A single pick sends the item along with the address read from the shortcut.
  EXPECT_EQ(one.at(0).at(1).value<TSHItem>().Info.infoTip, "http://top.test/");
}

TEST(ShellMenu, AFolderDeletedWhileItsMenuIsOpenShowsEmpty) {
  Favorites f;
  QDir(f.root).mkpath("gone/inner");
  link(f.root + "/gone/x.url");
  f.menu.setPopupMenu(&f.popup);
  open(&f.popup);
  TSHMenuItem *gone = itemCalled(&f.popup, "gone");
  ASSERT_TRUE(gone);
  // The folder disappears after the parent level was built, but before its sub-menu fills.
  ASSERT_TRUE(QDir(f.root + "/gone").removeRecursively());
  open(gone->subMenu());
  // The missing folder gives only the disabled empty item, with no open-all item or separator.
  EXPECT_EQ(captions(gone->subMenu()), QStringList({"!( Empty )"}));
  // And the whole favorites folder going leaves the commands.
  ASSERT_TRUE(QDir(f.root).removeRecursively());
  f.menu.BulidOnceOnPop = true;
  open(&f.popup);
  // With the whole root gone, the rebuilt menu keeps its commands and ends with the empty item.
  EXPECT_EQ(captions(&f.popup).last(), "!( Empty )");
}

TEST(ShellMenu, PropertyChangesAndRootChangesAskForARebuild) {
  TestEnv env;
  QDir().mkpath(env.path("g"));
  TShellPopupMenu popup;
  TGroupsMenu groups;
  QAction organize("&Organize Groups...");
  // The action belongs to the test, and the groups menu puts it first, followed by a separator.
  groups.OrganizeAct = &organize;
  groups.setPopupMenu(&popup);
  groups.SetRoot(std::make_shared<FileSystemFolder>(env.path("g")));
  // The file is written after SetRoot but before the first opening, and it still appears, because
  // filling reads the disk when the menu opens; this menu keeps the ".grp" extension.
  TestEnv::writeFile(env.path("g/Work.grp"), "");
  open(&popup);
  EXPECT_EQ(captions(&popup), QStringList({"&Organize Groups...", "-", "Work.grp"}));
  // Opening clears the rebuild flag.
  EXPECT_FALSE(groups.BulidOnceOnPop);
  groups.SetRoot(std::make_shared<FileSystemFolder>(env.path("g")));
  // Setting a root on the same path does not ask for a rebuild.
  EXPECT_FALSE(groups.BulidOnceOnPop); // the same folder
  groups.setMaxWidth(10);
  // Changing the width does ask for one.
  EXPECT_TRUE(groups.BulidOnceOnPop);
  open(&popup);
  // The action survives rebuilds: the menu never owned it.
  open(&popup);
  // organize is a stack object; a rebuild must take it out of the menu without deleting it, or
  // this would use freed memory.
  EXPECT_EQ(popup.actions().first(), &organize);
}

namespace {
// Exposes the protected initStyleOption so a test can read the palette an item would be painted
// with; selection is faked with setActiveAction.
struct OpenMenu : TShellPopupMenu {
  QPalette textOf(const QAction *a, bool selected) {
    QStyleOptionMenuItem option;
    if (selected)
      setActiveAction(const_cast<QAction *>(a));
    else
      setActiveAction(nullptr);
    initStyleOption(&option, a);
    return option.palette;
  }
};
} // namespace

TEST(ShellMenu, ItemsTheOwnerMarksAreGreyUnlessSelected) {
  Favorites f;
  link(f.root + "/online.url", "http://net.test/");
  link(f.root + "/local.url", "file:///x.htm");
  OpenMenu popup;
  // Items the hook returns true for are painted grey; here that means the http shortcuts.
  f.menu.OnDimItem = [](const TSHMenuItem *item) {
    return item->Item.Info.infoTip.startsWith("http");
  };
  f.menu.setPopupMenu(&popup);
  open(&popup);
  // The grey used for comparison is the menu's disabled WindowText colour.
  const QColor grey = popup.palette().color(QPalette::Disabled, QPalette::WindowText);
  EXPECT_EQ(popup.textOf(itemCalled(&popup, "online"), false).color(QPalette::Text), grey);
  EXPECT_NE(popup.textOf(itemCalled(&popup, "local"), false).color(QPalette::Text), grey);
  // While selected, a marked item is not grey.
  EXPECT_NE(popup.textOf(itemCalled(&popup, "online"), true).color(QPalette::Text), grey);
}
