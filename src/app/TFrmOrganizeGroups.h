#pragma once

#include "folders/GroupFile.h"

#include <QDialog>

#include <functional>

class QAbstractSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class GroupRowList;

// Edits one group file as a list of title and address rows: insert, update,
// delete, move up and down (or drag), and switch to another group file.
class TFrmOrganizeGroups : public QDialog {
  Q_OBJECT
public:
  // `openUrl` opens an address as a tab (double click on a row);
  // `chooseFile` picks another existing group file, empty when the user
  // cancels.
  TFrmOrganizeGroups(std::function<void(const QString &url)> openUrl,
                     std::function<QString()> chooseFile, QWidget *parent = nullptr);

  void setFile(const QString &path);
  QString file() const { return m_file; }
  bool modified() const { return m_modified; }
  QList<GroupFile::Entry> rows() const;

  void Load();
  void Save();

  QTreeWidget *lvOrgShortCut = nullptr;
  QLineEdit *EditName = nullptr;
  QLineEdit *EditUrl = nullptr;
  QLabel *lblTitle = nullptr;
  QLabel *lblURL = nullptr;
  QPushButton *btnInsert = nullptr;
  QPushButton *btnDel = nullptr;
  QPushButton *btnUpdate = nullptr;
  // Arrows only: up moves the selected row up, down moves it down.
  QAbstractSpinBox *updListView = nullptr;
  QToolButton *sbOpenNewFile = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;

  void btnInsertClick();
  void btnUpdateClick();
  void btnDelClick();
  // -1 one place up, +1 one place down.
  void moveSelected(int delta);
  void sbOpenNewFileClick();

protected:
  void keyPressEvent(QKeyEvent *e) override;

private:
  std::function<void(const QString &url)> m_openUrl;
  std::function<QString()> m_chooseFile;
  QTreeWidgetItem *newRow(const QString &title, const QString &url) const;
  void selectionChanged();
  void rowMoved(int from, int to);

  QString m_file;
  QString m_caption;
  bool m_modified = false;
};
