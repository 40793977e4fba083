#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TovURLBox;

// The Open dialog: an address (or a file through Browse) to open, on a new
// tab or the current one, optionally locked. The three choices live in
// Browser.ini [FrmOpenLink]: read when the dialog is made, written when it
// closes, whichever way.
class TFrmOpenLink : public QDialog {
  Q_OBJECT
public:
  explicit TFrmOpenLink(QWidget *parent = nullptr);

  QString url() const; // the text of the address box

  QLabel *imgIcon = nullptr;
  QLabel *lblOpen = nullptr;
  QLabel *memInfo = nullptr;
  TovURLBox *ovURLBox1 = nullptr;
  QCheckBox *cbOnNewTab = nullptr;
  QCheckBox *cbNewTabForeground = nullptr;
  QCheckBox *cbLockTheTab = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnBrowse = nullptr;

  // Browse: a page or shortcut file chosen in a file dialog goes into the
  // box, a shortcut as what it points to.
  void Browse();
  // A chosen file name into the box, resolved as the command line resolves
  // shortcut files.
  void setChosenFile(const QString &path);

  // The file dialogs' filters: web pages, Internet shortcuts, everything.
  static QString fileFilter();

protected:
  void done(int result) override; // writes the three choices back
  void keyPressEvent(QKeyEvent *event) override;

private:
  void pressEnter();
};
