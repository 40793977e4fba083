#pragma once

#include <QFileDialog>
#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TabManager;

// The URL list commands of the main window: open a list of addresses as
// tabs, save the addresses of all tabs as a list, and add the active tab's
// address to a list or take it out again.
class UrlListCommands : public QObject {
  Q_OBJECT
public:
  // Actions and the submenu are children of `window`.
  UrlListCommands(TabManager &tabs, QWidget *window);

  QAction *actFile_URLList = nullptr; // the submenu's own item; does nothing itself
  QAction *actFile_URLList_Import = nullptr;
  QAction *actFile_URLList_Export = nullptr;
  QAction *actFile_URLList_AddTo = nullptr;
  QAction *actFile_URLList_DelFrom = nullptr;

  // The File menu's "URL List": Import, Export, a separator, Add, Remove.
  QMenu *fileMenu() const { return m_fileMenu; }

  void Import();
  void Export();
  void AddTo();
  void DelFrom();

private:
  // The chosen file, or "" when the dialog was cancelled.
  QString chooseFile(const QAction *action, QFileDialog::AcceptMode mode,
                     QFileDialog::FileMode fileMode);
  void reportWriteError(const QString &path);

  TabManager &m_tabs;
  QWidget *m_window;
  QMenu *m_fileMenu = nullptr;
};
