/*
 * Wires a DownloadManager on the engine's profile to a DownloadsWindow list and to the status bar.
 * Manager signals keep the list's rows and the running count current. The list's requests go back
 * to the manager by id, and the Tools > Downloads action shows the list. Because the window is the
 * parent, this object lives as long as the window does.
 */
#include "app/DownloadsController.h"

#include "chrome/DownloadsWindow.h"
#include "chrome/TovStatusBar.h"
#include "platform/DownloadTexts.h"
#include "webview/DownloadManager.h"
#include "webview/EngineSetup.h"

#include <QAction>
#include <QFileDialog>

DownloadsController::DownloadsController(QWidget *window, TovStatusBar *statusBar)
    : QObject(window), m_window(window), m_statusBar(statusBar) {
  m_manager = new DownloadManager(EngineSetup::profile(), window);
  m_list = new DownloadsWindow(window);
  // The manager asks through this hook for a file name and gets back whatever the dialog returns,
  // an empty string when it is cancelled.
  m_manager->hooks().askSaveAs = [this](const QString &offered) {
    return QFileDialog::getSaveFileName(m_window, QStringLiteral("Save As"), offered);
  };

  // Each lambda's context object is the list or the status bar, so the connection ends when that
  // widget goes.
  connect(m_manager, &DownloadManager::downloadStarted, m_list, [this](int id) { bringUp(id); });
  connect(m_manager, &DownloadManager::downloadChanged, m_list, [this](int id) { showRecord(id); });
  connect(m_manager, &DownloadManager::runningCountChanged, m_statusBar,
          [this](int running) { m_statusBar->setNoteText(DownloadTexts::activeCount(running)); });
  connect(m_list, &DownloadsWindow::cancelRequested, m_manager, &DownloadManager::cancel);
  connect(m_list, &DownloadsWindow::retryRequested, m_manager, &DownloadManager::retry);
  connect(m_list, &DownloadsWindow::openRequested, m_manager, &DownloadManager::open);
  connect(m_list, &DownloadsWindow::openFolderRequested, m_manager, &DownloadManager::openFolder);

  actTools_Downloads = new QAction(QStringLiteral("&Downloads"), window);
  actTools_Downloads->setObjectName(QStringLiteral("actTools_Downloads"));
  connect(actTools_Downloads, &QAction::triggered, m_list, [this] {
    m_list->show();
    m_list->raise();
    m_list->activateWindow();
  });
}

// The list is given the manager's whole current record for the id, not only what changed.
void DownloadsController::showRecord(int id) {
  m_list->showDownload(m_manager->record(id));
}

void DownloadsController::bringUp(int id) {
  // Without taking the keyboard from the page.
  showRecord(id);
  // The record is handed to the list first, then its row is selected by the same id.
  m_list->select(id);
  m_list->show();
  m_list->raise();
}
