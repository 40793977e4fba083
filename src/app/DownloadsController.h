#pragma once

#include <QObject>

class QAction;
class QWidget;
class DownloadManager;
class DownloadsWindow;
class TovStatusBar;

// File downloads of the window: the manager that runs them, the list window
// that shows them (Tools > Downloads) and the count of running downloads in
// the status bar. A new download brings the list up.
class DownloadsController : public QObject {
  Q_OBJECT
public:
  // `window` parents the list and the Save As dialog and holds the action,
  // where the language files find it by name.
  DownloadsController(QWidget *window, TovStatusBar *statusBar);

  DownloadManager &manager() const { return *m_manager; }
  DownloadsWindow *list() const { return m_list; }

  QAction *actTools_Downloads = nullptr; // shows the list

private:
  void showRecord(int id);
  void bringUp(int id);

  QWidget *m_window;
  TovStatusBar *m_statusBar;
  DownloadManager *m_manager = nullptr;
  DownloadsWindow *m_list = nullptr;
};
