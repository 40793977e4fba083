#pragma once

#include <QDialog>

#include <functional>

class QFileSystemModel;
class QPushButton;
class QTreeView;

// Our organize-favorites dialog: the favorites folder as a tree (shortcuts
// without their extension), with New Folder, Rename, Move to... and Delete.
// Items can also be dragged onto a folder.
class OrganizeFavoritesDialog : public QDialog {
  Q_OBJECT
public:
  explicit OrganizeFavoritesDialog(const QString &folder, QWidget *parent = nullptr);

  QString root() const { return m_root; }
  QTreeView *tree() const { return m_tree; }
  QFileSystemModel *model() const { return m_model; }

  // Questions the dialog asks; tests answer them.
  std::function<bool(QWidget *owner, QString &name)> askName;
  std::function<bool(QWidget *owner, const QStringList &folders, QString &chosen)> askFolder;
  std::function<bool(QWidget *owner, const QString &name)> confirmDelete;
  // Asked when the item could not go to the trash: true deletes it for good.
  std::function<bool(QWidget *owner, const QString &name)> confirmDeleteForGood;

  // The file operations, usable alone. Each returns the new path, or empty
  // when nothing was done; none replaces an existing file.
  // A folder "New Folder" ("New Folder (2)", ...) in `parent`.
  static QString CreateFolder(const QString &parent);
  // `name` is made a safe file name; a shortcut keeps its hidden extension.
  static QString RenameItem(const QString &path, const QString &name);
  // Into `folder`; never into the item itself or below it.
  static QString MoveItem(const QString &path, const QString &folder);
  // To the trash; false when it cannot go there, and the item stays.
  static bool DeleteItem(const QString &path);
  // Gone for good, a folder with all it holds; only after the user agreed.
  static bool DeleteForGood(const QString &path);

  void newFolder();
  void renameSelected();
  void moveSelected();
  void deleteSelected();

private:
  QString selectedPath() const;
  QString targetFolder() const; // the selected folder, a file's folder, or the root
  void select(const QString &path);

  QString m_root;
  QFileSystemModel *m_model;
  QTreeView *m_tree;
};
