#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// Our add-to-favorites dialog: a name (proposed from the page title) and a
// folder under the favorites folder. Accepting writes an Internet shortcut
// there. Tests construct it, fill the fields and call accept().
class AddFavoriteDialog : public QDialog {
  Q_OBJECT
public:
  AddFavoriteDialog(const QString &url, const QString &title, QWidget *parent = nullptr);

  QLineEdit *nameEdit() const { return m_name; }
  QComboBox *folderBox() const { return m_folder; }
  // The file written by the last accept(); empty until then.
  QString savedPath() const { return m_savedPath; }

  void accept() override;

  // Shows the dialog for a page, modally, with `owner` as parent. Nothing for
  // an empty URL; an empty title proposes a blank name. True when a favorite
  // was written.
  static bool AddFavorite(QWidget *owner, const QString &url, const QString &title);

private:
  void fillFolders();

  QString m_url;
  QLineEdit *m_name;
  QComboBox *m_folder;
  QString m_savedPath;
};
