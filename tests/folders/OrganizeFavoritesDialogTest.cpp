// The organize dialog's file operations, and the dialog driving them.
#include "folders/OrganizeFavoritesDialog.h"
#include "TestEnv.h"
#include "folders/InternetShortcut.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTreeView>
#include <gtest/gtest.h>

using D = OrganizeFavoritesDialog;

// The steps form one chain on the same folder: later calls use the paths that earlier ones made or
// refused, so reordering them changes which cases are really tested.
TEST(OrganizeFavorites, FileOperationsNeverReplaceOrEscape) {
  TestEnv env;
  const QString root = env.path("fav");
  TestEnv::writeFile(root + "/a.url", "[InternetShortcut]\nURL=http://a/");
  TestEnv::writeFile(root + "/b.url", "[InternetShortcut]\nURL=http://b/");

  // CreateFolder returns the path it made; when "New Folder" is taken it numbers the next one with
  // a space, as in "New Folder (2)".
  EXPECT_EQ(D::CreateFolder(root), root + "/New Folder");
  EXPECT_EQ(D::CreateFolder(root), root + "/New Folder (2)");

  // Shortcuts are renamed by title: ":" becomes "_" and ".url" is added back, so "A: b" lands at
  // "A_ b.url".
  EXPECT_EQ(D::RenameItem(root + "/a.url", "A: b"), root + "/A_ b.url");
  // An empty string means refused: b.url is not replaced, and A_ b.url keeps its name for the move
  // below.
  EXPECT_EQ(D::RenameItem(root + "/A_ b.url", "b"), ""); // b.url exists
  // Each "/" becomes "_", so the new name stays in the same folder; the dots stay as plain
  // characters.
  EXPECT_EQ(D::RenameItem(root + "/b.url", "x/../up"), root + "/x_.._up.url");
  // A name starting with a dot is refused, so x_.._up.url is still there for the delete at the
  // end.
  EXPECT_EQ(D::RenameItem(root + "/x_.._up.url", ".hidden"), "");
  // Folders are renamed without an extension.
  EXPECT_EQ(D::RenameItem(root + "/New Folder (2)", "Work"), root + "/Work");
  // A name of only spaces is refused, so "Work" is still there for the moves.
  EXPECT_EQ(D::RenameItem(root + "/Work", "   "), "");

  // MoveItem returns the item's new path inside the target folder.
  EXPECT_EQ(D::MoveItem(root + "/A_ b.url", root + "/Work"), root + "/Work/A_ b.url");
  EXPECT_EQ(D::MoveItem(root + "/Work", root + "/Work"), "");
  QDir(root).mkpath("Work/inner");
  // Moving a folder into its own descendant is refused, just like moving it into itself.
  EXPECT_EQ(D::MoveItem(root + "/Work", root + "/Work/inner"), "");
  // The folder moves whole, with the A_ b.url moved into it above.
  EXPECT_EQ(D::MoveItem(root + "/Work", root + "/New Folder"), root + "/New Folder/Work");

  EXPECT_TRUE(D::DeleteItem(root + "/x_.._up.url"));
  EXPECT_FALSE(QFileInfo::exists(root + "/x_.._up.url"));
  // A path that does not exist gives false.
  EXPECT_FALSE(D::DeleteItem(root + "/nothing.url"));
}

TEST(OrganizeFavorites, TheDialogShowsShortcutsWithoutExtensionAndAsksBeforeDeleting) {
  TestEnv env;
  const QString root = env.path("fav");
  TestEnv::writeFile(root + "/page.url", "[InternetShortcut]\nURL=http://a/");
  D dlg(root);
  QFileSystemModel *model = dlg.model();
  const QModelIndex page = model->index(root + "/page.url");
  ASSERT_TRUE(page.isValid());
  // The model shows shortcuts by title, with ".url" hidden.
  EXPECT_EQ(model->data(page, Qt::DisplayRole).toString(), "page");

  // The dialog's commands act on the tree's current index.
  dlg.tree()->setCurrentIndex(page);
  // The hook gets the name as it is shown, without ".url"; answering false must leave the file
  // alone.
  dlg.confirmDelete = [](QWidget *, const QString &name) {
    EXPECT_EQ(name, "page");
    return false;
  };
  dlg.deleteSelected();
  EXPECT_TRUE(QFileInfo::exists(root + "/page.url"));

  // askName edits the name in place and returns true to go ahead; the rename adds ".url" back.
  dlg.askName = [](QWidget *, QString &name) {
    name = "renamed";
    return true;
  };
  dlg.renameSelected();
  EXPECT_TRUE(QFileInfo::exists(root + "/renamed.url"));
}

namespace {
// Deletes the selected item through the dialog and says which questions were
// asked: "trash" (the first) and "for good" (only when the trash failed).
struct DeleteRun {
  QStringList asked;
};
// Both hooks capture run by reference; they live in dlg, which is destroyed before this function
// returns run.
DeleteRun deleteThroughDialog(const QString &root, const QString &item, bool forGood) {
  DeleteRun run;
  D dlg(root);
  const QModelIndex index = dlg.model()->index(item);
  EXPECT_TRUE(index.isValid());
  dlg.tree()->setCurrentIndex(index);
  // Always says yes to the trash question; whether the second question comes depends only on the
  // trash failing.
  dlg.confirmDelete = [&](QWidget *, const QString &) {
    run.asked << "trash";
    return true;
  };
  dlg.confirmDeleteForGood = [&](QWidget *, const QString &name) {
    run.asked << "for good: " + name;
    return forGood;
  };
  dlg.deleteSelected();
  return run;
}
} // namespace

TEST(OrganizeFavorites, DeleteMovesToTheTrashAndAsksAgainBeforeDeletingForGood) {
  struct Case {
    const char *item;
    bool trashWorks;
    bool forGood; // the answer to the second question
    QStringList asked;
    bool stays;      // still in the favorites
    bool inTheTrash; // in Trash/files with its .trashinfo
  } cases[] = {
      {"page.url", true, true, {"trash"}, false, true},
      {"Folder", true, true, {"trash"}, false, true},
      {"page.url", false, false, {"trash", "for good: page"}, true, false},
      {"Folder", false, false, {"trash", "for good: Folder"}, true, false},
      {"page.url", false, true, {"trash", "for good: page"}, false, false},
      {"Folder", false, true, {"trash", "for good: Folder"}, false, false},
  };
  // Each case gets a fresh TestEnv, so the trash and the favorites start empty every time.
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.trashWorks ? " trash" : " no trash") +
                 (c.forGood ? " yes" : " no"));
    TestEnv env;
    const QString trash = env.path("data/Trash");
    // A plain file where the Trash folder should be makes moving to the trash fail, which forces
    // the question about deleting for good.
    if (!c.trashWorks)
      TestEnv::writeFile(trash, "not a folder");
    const QString root = env.path("fav");
    TestEnv::writeFile(root + "/page.url", "[InternetShortcut]\nURL=http://a/");
    TestEnv::writeFile(root + "/Folder/inner.url", "[InternetShortcut]\nURL=http://b/");
    const QString item = root + "/" + c.item;

    const DeleteRun run = deleteThroughDialog(root, item, c.forGood);
    EXPECT_EQ(run.asked, c.asked);
    EXPECT_EQ(QFileInfo::exists(item), c.stays);
    // A folder that is kept must keep what is inside it too.
    if (c.stays && QString(c.item) == "Folder") {
      EXPECT_TRUE(QFileInfo::exists(item + "/inner.url"));
    }
    // A trashed item is checked in both places the freedesktop trash layout uses: files/<name> and
    // info/<name>.trashinfo.
    EXPECT_EQ(QFileInfo::exists(trash + "/files/" + c.item), c.inTheTrash);
    EXPECT_EQ(QFileInfo::exists(trash + "/info/" + c.item + ".trashinfo"), c.inTheTrash);
  }
}
