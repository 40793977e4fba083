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

TEST(OrganizeFavorites, FileOperationsNeverReplaceOrEscape) {
  TestEnv env;
  const QString root = env.path("fav");
  TestEnv::writeFile(root + "/a.url", "[InternetShortcut]\nURL=http://a/");
  TestEnv::writeFile(root + "/b.url", "[InternetShortcut]\nURL=http://b/");

  EXPECT_EQ(D::CreateFolder(root), root + "/New Folder");
  EXPECT_EQ(D::CreateFolder(root), root + "/New Folder (2)");

  EXPECT_EQ(D::RenameItem(root + "/a.url", "A: b"), root + "/A_ b.url");
  EXPECT_EQ(D::RenameItem(root + "/A_ b.url", "b"), ""); // b.url exists
  EXPECT_EQ(D::RenameItem(root + "/b.url", "x/../up"), root + "/x_.._up.url");
  EXPECT_EQ(D::RenameItem(root + "/x_.._up.url", ".hidden"), "");
  EXPECT_EQ(D::RenameItem(root + "/New Folder (2)", "Work"), root + "/Work");
  EXPECT_EQ(D::RenameItem(root + "/Work", "   "), "");

  EXPECT_EQ(D::MoveItem(root + "/A_ b.url", root + "/Work"), root + "/Work/A_ b.url");
  EXPECT_EQ(D::MoveItem(root + "/Work", root + "/Work"), "");
  QDir(root).mkpath("Work/inner");
  EXPECT_EQ(D::MoveItem(root + "/Work", root + "/Work/inner"), "");
  EXPECT_EQ(D::MoveItem(root + "/Work", root + "/New Folder"), root + "/New Folder/Work");

  EXPECT_TRUE(D::DeleteItem(root + "/x_.._up.url"));
  EXPECT_FALSE(QFileInfo::exists(root + "/x_.._up.url"));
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
  EXPECT_EQ(model->data(page, Qt::DisplayRole).toString(), "page");

  dlg.tree()->setCurrentIndex(page);
  dlg.confirmDelete = [](QWidget *, const QString &name) {
    EXPECT_EQ(name, "page");
    return false;
  };
  dlg.deleteSelected();
  EXPECT_TRUE(QFileInfo::exists(root + "/page.url"));

  dlg.askName = [](QWidget *, QString &name) {
    name = "renamed";
    return true;
  };
  dlg.renameSelected();
  EXPECT_TRUE(QFileInfo::exists(root + "/renamed.url"));
}
