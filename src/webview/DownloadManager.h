#pragma once

#include "platform/DownloadRecord.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>

class QTimer;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
struct DownloadEntry;

// The host's side of file downloads: the engine leaves every download to us.
// Each one is accepted into the download folder under a name no other file
// or running download has, written under its partial name and renamed to the
// final name only when complete; a cancelled or failed download leaves no
// file behind. Downloads belong to the profile, not to a page, so they go on
// when the tab that started them closes. The window side sees plain records.
class DownloadManager : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // The user chose where to save ("Save link as"): asked with the path we
    // would take; returns the path chosen, or "" to drop the download.
    std::function<QString(const QString &offered)> askSaveAs;
    // Opens a file or folder with the desktop's handler.
    std::function<void(const QUrl &)> openUrl;
  };

  explicit DownloadManager(QWebEngineProfile *profile, QObject *parent = nullptr);
  ~DownloadManager() override;
  Hooks &hooks() { return m_hooks; }

  // The folder new downloads go to: the one set here, else $XDG_DOWNLOAD_DIR,
  // else the desktop's download folder.
  void setFolder(const QString &folder) { m_folder = folder; }
  QString folder() const;

  QList<DownloadRecord> records() const; // oldest first
  DownloadRecord record(int id) const;   // id 0 when unknown
  int runningCount() const;

  void cancel(int id);
  // Fetches the address of a cancelled or failed download again, into a
  // fresh unique name; the same entry of the list follows it.
  void retry(int id);
  void open(int id); // a completed download's file
  void openFolder(int id);

signals:
  void downloadStarted(int id); // a new entry; the list shows itself
  void downloadChanged(int id);
  void runningCountChanged(int running);

private:
  void onRequested(QWebEngineDownloadRequest *request);
  bool chooseTarget(QWebEngineDownloadRequest *request, DownloadEntry &e);
  void track(DownloadEntry &e, QWebEngineDownloadRequest *request);
  void onProgress(int id);
  void onFinished(int id);
  void sampleSpeeds();
  bool nameTaken(const QString &folder, const QString &name) const;
  void updateRunning();

  QWebEngineProfile *m_profile;
  Hooks m_hooks;
  QString m_folder;
  QList<int> m_order;
  QHash<int, DownloadEntry *> m_entries;
  QSet<QString> m_reserved; // final paths of running downloads
  // Retries come back through this page, one request per retry, in order.
  QWebEnginePage *m_retryPage = nullptr;
  QList<int> m_pendingRetries;
  QTimer *m_speedTimer;
  int m_nextId = 1;
  int m_running = 0;
};
