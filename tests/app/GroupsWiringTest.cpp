// Groups through the real window: the Groups menu in the menu bar, saving
// all pages as a group, opening a group from the menu, and Add to Group from
// the tab pop-up menu.
#include "ModalDriver.h"
#include "WindowFixture.h"

#include "app/FavoritesController.h"
#include "app/TFrmOrganizeGroups.h"
#include "folders/GroupFile.h"
#include "folders/TSHMenuItem.h"
#include "folders/TovFolderMonitor.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

namespace {
// Gives the tests the Groups menu as the menu bar fills it, file-dialog answers, and lookups of
// the menu's items.
class GroupsWiring : public WindowFixture {
protected:
  QMenu *groupsMenu() const { return window->findChild<QMenu *>("pmGroups"); }
  // Opens the Groups menu's contents as the menu bar does.
  QList<QAction *> showGroupsMenu() const {
    // The signal is emitted directly, with no pop-up shown, so the menu builds its contents as it
    // would before showing. Every helper below goes through this, so each lookup emits it again.
    emit groupsMenu()->aboutToShow();
    return groupsMenu()->actions();
  }
  QAction *groupItem(const QString &caption) const {
    // Only TSHMenuItem entries count, so a command whose caption matches a group name is never
    // returned. The result is nullptr when no group of that caption is listed.
    for (QAction *a : showGroupsMenu())
      if (qobject_cast<TSHMenuItem *>(a) && a->text() == caption)
        return a;
    return nullptr;
  }
  // The next file dialog picks `path` and accepts.
  static void pickFile(const QString &path) {
    // Only the next modal file dialog gets this answer, so each trigger that opens a dialog needs
    // its own call first. The check also requires GroupsFolder() to end with a slash.
    WhenModal<QFileDialog>([path](QFileDialog *d) {
      EXPECT_EQ(d->directory().absolutePath() + "/", GroupFile::GroupsFolder());
      // Typed, as the user would: selecting an existing file waits for the
      // folder's listing.
      auto *name = d->findChild<QLineEdit *>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      // The name is typed into the dialog's name field instead of selecting a file, so an existing
      // file is picked without waiting for the folder listing.
      name->setText(path);
      static_cast<QDialog *>(d)->accept();
    });
  }
  QAction *menuAction(const char *name) const {
    for (QAction *a : showGroupsMenu())
      if (a->objectName() == QLatin1String(name))
        return a;
    return nullptr;
  }
};
} // namespace

// Checks that the Groups menu comes right after Favorites in the menu bar, and that its four
// commands, in order and enabled, are followed by a separator.
TEST_F(GroupsWiring, GroupsMenuFollowsFavoritesWithTheCommandsOnTop) {
  ASSERT_TRUE(open());
  QStringList bar;
  for (QAction *a : window->menuBar()->actions())
    bar << a->objectName();
  const int favorites = bar.indexOf("MainMenuBtn_Favorites");
  ASSERT_GE(favorites, 0);
  // value() returns an empty string past the end, so a missing neighbour fails the comparison
  // instead of reading out of range.
  EXPECT_EQ(bar.value(favorites + 1), "actGroups_Root");
  EXPECT_EQ(groupsMenu()->title(), "&Groups");

  const QList<QAction *> items = showGroupsMenu();
  ASSERT_GE(items.size(), 5);
  const struct {
    const char *name, *caption;
  } head[] = {{"actGroups_AddCurToGroups", "&Add to Group..."},
              {"actGroups_AddAllToGroups", "A&dd All Pages to Group..."},
              {"actGroups_SaveAllAsGroup", "&Save All Pages As Group..."},
              {"actGroups_OrganizeGroups", "&Organize Groups..."}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i]->objectName(), head[i].name);
    EXPECT_EQ(items[i]->text(), head[i].caption);
    EXPECT_TRUE(items[i]->isVisible() && items[i]->isEnabled()) << head[i].name;
  }
  EXPECT_TRUE(items[4]->isSeparator());
}

TEST_F(GroupsWiring, SaveAllAsGroupThenOpenItFromTheMenu) {
  server.setPage("/a", "<title>Alpha</title>a");
  // A title containing '=' is stored with '_' in its place (the expected key is "x_y"), because
  // '=' separates title from address in the file.
  server.setPage("/b", "<title>x=y</title>b");
  ASSERT_TRUE(open({url("/a"), url("/b")}));
  // Saving must wait until the second page has its title, or the file would hold a title not yet
  // known.
  ASSERT_TRUE(WaitUntil([&] {
    return tabs().CurrentView()->Title() == "x=y" || tabs().viewAt(1)->Title() == "x=y";
  }));
  const QStringList before = tabs().urls();
  ASSERT_EQ(before.size(), 2);

  const QString path = GroupFile::GroupsFolder() + "pair";
  pickFile(path);
  menuAction("actGroups_SaveAllAsGroup")->trigger();
  // Expected file: a [Group] header, then one "title=address" line per tab in tab order, each
  // ending in CRLF.
  QByteArray want = "[Group]\r\n";
  for (const QString &u : before)
    want += (u == url("/a") ? "Alpha=" : "x_y=") + u.toUtf8() + "\r\n";
  EXPECT_EQ(TestEnv::readFile(path), want);

  // The new file shows in the menu and opens both pages again as tabs.
  ASSERT_TRUE(WaitUntil([&] { return groupItem("pair") != nullptr; }));
  groupItem("pair")->trigger();
  // Opening the group adds its two pages as new tabs next to the old ones, so each address appears
  // twice among four tabs.
  ASSERT_TRUE(WaitUntil([&] {
    const QStringList now = tabs().urls();
    return now.size() == 4 && now.count(url("/a")) == 2 && now.count(url("/b")) == 2;
  }));
}

TEST_F(GroupsWiring, AGroupFileThatAppearsIsListedAtTheNextOpening) {
  ASSERT_TRUE(open());
  // The folder watch must be running before the file is written, or the new file could go
  // unnoticed. This waits up to 10000 ms.
  ASSERT_TRUE(WaitUntil([&] { return window->favorites().fmGroups->Active(); }, 10000));
  // This first lookup also builds the menu, so the later match shows a rebuild and not a first
  // listing.
  EXPECT_EQ(groupItem("fresh"), nullptr); // builds the menu once
  TestEnv::writeFile(GroupFile::GroupsFolder() + "fresh", "[Group]\r\n1=http://x.test/\r\n");
  EXPECT_TRUE(WaitUntil([&] { return groupItem("fresh") != nullptr; }, 10000));
}

TEST_F(GroupsWiring, AddToGroupFromTheTabMenuAppendsTheActivePage) {
  server.setPage("/t", "<title>Tab page</title>t");
  ASSERT_TRUE(open({url("/t")}));
  ASSERT_TRUE(WaitUntil([&] { return tabs().CurrentView()->Title() == "Tab page"; }));
  // The tab pop-up's Add To submenu carries the same command, found by its object name.
  auto *addTo = window->findChild<QMenu *>("pmiTab_AddTo");
  ASSERT_NE(addTo, nullptr);
  QAction *item = nullptr;
  for (QAction *a : addTo->actions())
    if (a->objectName() == "actGroups_AddCurToGroups")
      item = a;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isVisible() && item->isEnabled());

  // The group file does not exist yet. The first trigger creates it and the second appends to it,
  // so the header appears once and the page's line twice.
  const QString path = GroupFile::GroupsFolder() + "added"; // not there yet
  for (int i = 0; i < 2; ++i) {
    pickFile(path);
    item->trigger();
  }
  const QByteArray line = "Tab page=" + url("/t").toUtf8() + "\r\n";
  EXPECT_EQ(TestEnv::readFile(path), "[Group]\r\n" + line + line);
}

TEST_F(GroupsWiring, AddAllPagesAppendsEveryTabToAnExistingGroup) {
  server.setPage("/p", "<title>P</title>p");
  server.setPage("/q", "<title>Q</title>q");
  ASSERT_TRUE(open({url("/p"), url("/q")}));
  // Titles of length 1 mean both "P" and "Q" have loaded.
  ASSERT_TRUE(WaitUntil([&] {
    return tabs().viewAt(0)->Title().size() == 1 && tabs().viewAt(1)->Title().size() == 1;
  }));
  const QString path = GroupFile::GroupsFolder() + "kept";
  // The existing file uses LF endings. After the append, every line, the old one included, ends in
  // CRLF.
  TestEnv::writeFile(path, "[Group]\nold=http://o.test/\n");
  pickFile(path);
  menuAction("actGroups_AddAllToGroups")->trigger();
  QByteArray want = "[Group]\r\nold=http://o.test/\r\n";
  for (int i = 0; i < 2; ++i)
    want += tabs().viewAt(i)->Title().toUtf8() + "=" + tabs().urls().at(i).toUtf8() + "\r\n";
  EXPECT_EQ(TestEnv::readFile(path), want);
}

TEST_F(GroupsWiring, OrganizeGroupsEditsRowsAndDropsUntitledOnes) {
  ASSERT_TRUE(open());
  const QString path = GroupFile::GroupsFolder() + "edit";
  TestEnv::writeFile(path, "[Group]\r\nA=http://a.test/?x=1\r\n=http://skip.test/\r\n"
                           "B=http://b.test/\r\n");
  pickFile(path);
  bool shown = false;
  WhenModal<TFrmOrganizeGroups>([&](TFrmOrganizeGroups *d) {
    shown = true;
    // The dialog's title ends with three spaces and the full path of the group file.
    EXPECT_TRUE(d->windowTitle().endsWith("   " + path));
    const QList<GroupFile::Entry> loaded = {{"A", "http://a.test/?x=1"}, {"B", "http://b.test/"}};
    EXPECT_EQ(d->rows(), loaded);
    // Delete stays disabled until a row is selected.
    EXPECT_FALSE(d->btnDel->isEnabled());
    // B one place up, then a row without a title inserted before it.
    d->lvOrgShortCut->setCurrentItem(d->lvOrgShortCut->topLevelItem(1));
    EXPECT_EQ(d->EditName->text(), "B");
    // stepUp moves the selected row B one place up, giving B, A. The insert then puts the untitled
    // row before B, which stays current.
    d->updListView->stepUp();
    d->EditName->clear();
    d->EditUrl->setText("http://untitled.test/");
    d->btnInsert->click();
    const QList<GroupFile::Entry> edited = {
        {"", "http://untitled.test/"}, {"B", "http://b.test/"}, {"A", "http://a.test/?x=1"}};
    EXPECT_EQ(d->rows(), edited);
    EXPECT_TRUE(d->modified());
    // Cancel in the changed-group question keeps the rows and the file.
    WhenModal<QMessageBox>([](QMessageBox *box) {
      EXPECT_EQ(box->windowTitle(), "Kovra Browser");
      box->button(QMessageBox::Cancel)->click();
    });
    d->sbOpenNewFile->click();
    EXPECT_EQ(d->rows(), edited);
    EXPECT_EQ(d->file(), path);
    // OK writes the rows, leaving out the untitled one, so the file ends as B then A.
    d->btnOk->click();
  });
  menuAction("actGroups_OrganizeGroups")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(TestEnv::readFile(path),
            QByteArray("[Group]\r\nB=http://b.test/\r\nA=http://a.test/?x=1\r\n"));
}

// Opening a thousand-address group must notice the window closing and stop, instead of going on to
// the end.
TEST_F(GroupsWiring, AThousandAddressGroupStopsOpeningWhenTheWindowCloses) {
  ASSERT_TRUE(open());
  QByteArray data = "[Group]\r\n";
  for (int i = 0; i < 1000; ++i)
    data += QByteArray::number(i) + "=" + url("/n" + QString::number(i)).toUtf8() + "\r\n";
  TestEnv::writeFile(GroupFile::GroupsFolder() + "big", data);
  QAction *item = nullptr;
  // `item` is assigned inside the predicate, so it holds the menu item once the folder watch has
  // listed "big".
  ASSERT_TRUE(WaitUntil([&] { return (item = groupItem("big")) != nullptr; }));
  // The close is ordinary posted work: it runs only if the opening lets the
  // window go on handling events.
  QTimer::singleShot(200, window.get(), [&] { window->close(); });
  // trigger() returns only after the opening has stopped. By then the close has run, no list
  // opening is in progress, no page is left, and the last address (/n999) was never requested,
  // even after 200 ms more.
  item->trigger();
  EXPECT_FALSE(tabs().isOpeningList());
  EXPECT_TRUE(tabs().PageList().isEmpty());
  WaitFor(200);
  EXPECT_EQ(server.hits("/n999"), 0);
}

namespace {
// Drags `from` onto `onto` as the desktop delivers a drag within one window:
// the list's own drag data, entering, moving over the target and dropping
// there. (The headless test platform runs no drag loop of its own.)
void dragRow(QTreeWidget *list, QTreeWidgetItem *from, QTreeWidgetItem *onto) {
  // The source row is made current first, as a press would make it before a drag.
  list->setCurrentItem(from);
  QWidget *port = list->viewport();
  // The model's own drag data for the source row, owned here and freed when the function returns.
  std::unique_ptr<QMimeData> data(list->model()->mimeData({list->indexFromItem(from, 0)}));
  ASSERT_TRUE(data);
  const QPointF end = list->visualItemRect(onto).center();
  // Only a move is offered, the action used for reordering rows inside the list.
  const Qt::DropActions actions = Qt::MoveAction;
  QDragEnterEvent enter(end.toPoint(), actions, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(port, &enter);
  QDragMoveEvent move(end.toPoint(), actions, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(port, &move);
  // The drop is sent only after the move over the target row was accepted, as a real drag would
  // require.
  ASSERT_TRUE(move.isAccepted()) << "dropping over a row is allowed";
  QDropEvent drop(end, actions, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(port, &drop);
}
} // namespace

TEST_F(GroupsWiring, OrganizeGroupsDragsRowsGreysOfflineOnesAndOpensOnDoubleClick) {
  server.setPage("/open", "<title>Opened</title>o");
  ASSERT_TRUE(open());
  const QString path = GroupFile::GroupsFolder() + "drag";
  // A file address is reachable offline too, so it must not be greyed out.
  const QString local = "file://" + path; // a file is there offline too
  TestEnv::writeFile(path, ("[Group]\r\nA=" + server.remoteUrl("/open").toString() +
                            "\r\nB=http://b.test/\r\nC=" + local + "\r\n")
                               .toUtf8());
  // Offline mode is switched on before the dialog opens, so the dialog greys the rows it loads.
  window->findChild<QAction *>("actFile_Offline")->trigger();
  pickFile(path);
  WhenModal<TFrmOrganizeGroups>([&](TFrmOrganizeGroups *d) {
    QTreeWidget *list = d->lvOrgShortCut;
    // Pages out of reach while offline are grey; the local file is not.
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(list->topLevelItem(row)->data(0, Qt::ForegroundRole).isValid(), row < 2) << row;

    // C dropped onto A takes A's place and stays selected.
    dragRow(list, list->topLevelItem(2), list->topLevelItem(0));
    EXPECT_EQ(d->rows().value(0).title, "C");
    EXPECT_EQ(d->rows().value(1).title, "A");
    EXPECT_EQ(list->currentItem()->text(0), "C");
    EXPECT_TRUE(d->modified());
    // Rows from elsewhere are refused.
    QMimeData foreign;
    foreign.setText("http://elsewhere.test/");
    const QPoint over = list->visualItemRect(list->topLevelItem(0)).center();
    QDragMoveEvent move(over, Qt::CopyAction | Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_FALSE(move.isAccepted());

    // Back online, a click and then a double-click on row 1 (A after the drag) opens A's page in
    // the window, checked after the dialog has closed.
    window->findChild<QAction *>("actFile_Offline")->trigger(); // back online
    const QPoint row = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    // Esc closes without saving.
    QTest::keyClick(d, Qt::Key_Escape);
  });
  menuAction("actGroups_OrganizeGroups")->trigger();
  EXPECT_TRUE(TestEnv::readFile(path).startsWith("[Group]\r\nA="));
  ASSERT_TRUE(
      WaitUntil([&] { return tabs().urls().contains(server.remoteUrl("/open").toString()); }));
}

// Enter closes the dialog and saves, but not while one of the edit fields has the focus.
TEST_F(GroupsWiring, OrganizeGroupsEnterSavesUnlessAnEditHasTheFocus) {
  ASSERT_TRUE(open());
  const QString path = GroupFile::GroupsFolder() + "keys";
  TestEnv::writeFile(path, "[Group]\r\nA=http://a.test/\r\nB=http://b.test/\r\n");
  pickFile(path);
  WhenModal<TFrmOrganizeGroups>([&](TFrmOrganizeGroups *d) {
    d->lvOrgShortCut->setCurrentItem(d->lvOrgShortCut->topLevelItem(0));
    // Removes row A. After Enter on the list, the saved file holds only B.
    d->btnDel->click();
    d->EditName->setFocus();
    QTest::keyClick(d->EditName, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible()) << "Enter in an edit is the edit's";
    d->lvOrgShortCut->setFocus();
    QTest::keyClick(d->lvOrgShortCut, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
  });
  menuAction("actGroups_OrganizeGroups")->trigger();
  EXPECT_EQ(TestEnv::readFile(path), QByteArray("[Group]\r\nB=http://b.test/\r\n"));
}
