#pragma once

#include <QObject>

class QAction;
class QWidget;

// The URL list commands of the main window: the "URL List" submenu root and
// the commands on the active tab's address. Placed in the tab pop-up menu,
// hidden until reading and writing list files is built.
class UrlListCommands : public QObject {
  Q_OBJECT
public:
  // Actions are children of `window`, which may be null.
  explicit UrlListCommands(QWidget *window = nullptr);

  QAction *actFile_URLList = nullptr; // a submenu root; does nothing itself
  QAction *actFile_URLList_AddTo = nullptr;
  QAction *actFile_URLList_DelFrom = nullptr;
};
