#include "webview/DownloadManager.h"

#include "platform/DownloadNames.h"
#include "platform/SpeedMeter.h"
#include "webview/WebPage.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

struct DownloadEntry {
  DownloadRecord rec;
  QString suggestedName; // what the server called it, for a retry
  QString partialPath;
  bool overwrite = false; // the user picked an existing file to replace
  QPointer<QWebEngineDownloadRequest> request;
  quint32 engineId = 0;
  SpeedMeter meter;
  QElapsedTimer clock;
};

DownloadManager::DownloadManager(QWebEngineProfile *profile, QObject *parent)
    : QObject(parent), m_profile(profile), m_speedTimer(new QTimer(this)) {
  m_hooks.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
  connect(profile, &QWebEngineProfile::downloadRequested, this, &DownloadManager::onRequested);
  // Progress reports stop when a transfer stalls; the timer lets the shown
  // speed fall with it.
  m_speedTimer->setInterval(1000);
  connect(m_speedTimer, &QTimer::timeout, this, &DownloadManager::sampleSpeeds);
}

DownloadManager::~DownloadManager() {
  // Whatever is still running ends with the program; its partial file would
  // only be litter in the user's folder.
  for (DownloadEntry *e : std::as_const(m_entries)) {
    if (e->request && e->rec.state == DownloadState::Running) {
      e->request->disconnect(this);
      e->request->cancel();
      QFile::remove(e->partialPath);
    }
    delete e;
  }
}

QString DownloadManager::folder() const {
  if (!m_folder.isEmpty())
    return m_folder;
  const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_DOWNLOAD_DIR"));
  if (QDir::isAbsolutePath(xdg))
    return xdg;
  const QString standard = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  return standard.isEmpty() ? QDir::homePath() : standard;
}

QList<DownloadRecord> DownloadManager::records() const {
  QList<DownloadRecord> list;
  for (int id : m_order)
    list << m_entries.value(id)->rec;
  return list;
}

DownloadRecord DownloadManager::record(int id) const {
  const DownloadEntry *e = m_entries.value(id);
  return e ? e->rec : DownloadRecord{};
}

int DownloadManager::runningCount() const {
  return m_running;
}

bool DownloadManager::nameTaken(const QString &folder, const QString &name) const {
  const QString path = QDir(folder).filePath(name);
  return m_reserved.contains(path) || QFileInfo::exists(path) ||
         QFileInfo::exists(PartialFileName(path));
}

void DownloadManager::onRequested(QWebEngineDownloadRequest *request) {
  // Saving a page is asked for, and accepted, by whoever saves it.
  if (request->isSavePageDownload())
    return;

  // A transfer whose connection broke is taken up again by the engine, and
  // comes back as a new request of the same download: it carries on in its
  // entry and under its names.
  for (DownloadEntry *running : std::as_const(m_entries)) {
    if (running->rec.state == DownloadState::Running && running->engineId == request->id()) {
      request->setDownloadDirectory(QFileInfo(running->partialPath).absolutePath());
      request->setDownloadFileName(QFileInfo(running->partialPath).fileName());
      request->accept();
      track(*running, request);
      emit downloadChanged(running->rec.id);
      return;
    }
  }

  DownloadEntry *e = nullptr;
  if (m_retryPage && request->page() == m_retryPage && !m_pendingRetries.isEmpty()) {
    // The retry of this address if there is one, else the oldest pending.
    int at = 0;
    for (int i = 0; i < m_pendingRetries.size(); ++i)
      if (QUrl(m_entries.value(m_pendingRetries[i])->rec.url) == request->url()) {
        at = i;
        break;
      }
    e = m_entries.value(m_pendingRetries.takeAt(at));
  }
  const bool fresh = !e;
  if (fresh) {
    e = new DownloadEntry;
    e->rec.id = m_nextId++;
    e->suggestedName = DownloadBaseName(request->suggestedFileName());
  }
  e->rec.url = request->url().toString();

  if (!chooseTarget(request, *e)) {
    request->cancel();
    if (fresh)
      delete e;
    return;
  }
  request->setDownloadDirectory(QFileInfo(e->partialPath).absolutePath());
  request->setDownloadFileName(QFileInfo(e->partialPath).fileName());
  request->accept();
  track(*e, request);

  if (fresh) {
    m_order << e->rec.id;
    m_entries.insert(e->rec.id, e);
    emit downloadStarted(e->rec.id);
  } else {
    emit downloadChanged(e->rec.id);
  }
  updateRunning();
}

bool DownloadManager::chooseTarget(QWebEngineDownloadRequest *request, DownloadEntry &e) {
  // A retry stays in the folder of its first attempt.
  const QString dir = e.rec.path.isEmpty() ? folder() : QFileInfo(e.rec.path).absolutePath();
  QDir().mkpath(dir);
  const auto taken = [this](const QString &in) {
    return [this, in](const QString &name) { return nameTaken(in, name); };
  };
  QString path = QDir(dir).filePath(UniqueFileName(e.suggestedName, taken(dir)));
  e.overwrite = false;

  auto *page = qobject_cast<WebPage *>(request->page());
  if (page && page->takeSaveAsChoice() && m_hooks.askSaveAs) {
    const QString chosen = m_hooks.askSaveAs(path);
    if (chosen.isEmpty())
      return false;
    path = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    // The save dialog has asked about replacing a file already there; a
    // running download of the same name still gets a name of its own.
    const QFileInfo fi(path);
    if (m_reserved.contains(path))
      path = fi.dir().filePath(UniqueFileName(fi.fileName(), taken(fi.absolutePath())));
    else
      e.overwrite = fi.exists();
  }
  e.rec.path = path;
  e.rec.fileName = QFileInfo(path).fileName();
  e.partialPath = PartialFileName(path);
  m_reserved.insert(path);
  return true;
}

void DownloadManager::track(DownloadEntry &e, QWebEngineDownloadRequest *request) {
  e.request = request;
  e.engineId = request->id();
  e.rec.state = DownloadState::Running;
  e.rec.error.clear();
  e.rec.receivedBytes = request->receivedBytes();
  e.rec.totalBytes = request->totalBytes();
  e.rec.bytesPerSecond = 0;
  e.meter.reset();
  e.clock.start();

  const int id = e.rec.id;
  // Only this request's reports count: an earlier attempt of a retried
  // download may still say something.
  const auto mine = [this, id, request] {
    const DownloadEntry *x = m_entries.value(id);
    return x && x->request == request;
  };
  connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [=, this] {
    if (mine())
      onProgress(id);
  });
  connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this, [=, this] {
    if (mine())
      onProgress(id);
  });
  // The engine may pick another file itself when it resumes a broken-off
  // transfer; what it writes is what gets renamed or removed.
  const auto follow = [=, this] {
    if (mine())
      m_entries.value(id)->partialPath =
          QDir(request->downloadDirectory()).filePath(request->downloadFileName());
  };
  connect(request, &QWebEngineDownloadRequest::downloadFileNameChanged, this, follow);
  connect(request, &QWebEngineDownloadRequest::downloadDirectoryChanged, this, follow);
  connect(request, &QWebEngineDownloadRequest::stateChanged, this, [=, this] {
    if (mine())
      onFinished(id);
  });
  connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, [=, this] {
    if (mine())
      onFinished(id);
  });
}

void DownloadManager::onProgress(int id) {
  DownloadEntry *e = m_entries.value(id);
  e->rec.receivedBytes = e->request->receivedBytes();
  e->rec.totalBytes = e->request->totalBytes();
  e->meter.addSample(e->clock.elapsed(), e->rec.receivedBytes);
  e->rec.bytesPerSecond = e->meter.bytesPerSecond();
  emit downloadChanged(id);
}

void DownloadManager::onFinished(int id) {
  DownloadEntry *e = m_entries.value(id);
  QWebEngineDownloadRequest *request = e->request;
  const auto state = request->state();
  if (e->rec.state != DownloadState::Running ||
      state == QWebEngineDownloadRequest::DownloadRequested ||
      state == QWebEngineDownloadRequest::DownloadInProgress)
    return;
  e->rec.receivedBytes = request->receivedBytes();
  e->rec.totalBytes = request->totalBytes();
  e->rec.bytesPerSecond = 0;
  switch (state) {
  case QWebEngineDownloadRequest::DownloadCompleted: {
    // The final name was ours when we reserved it; a file that turned up
    // under it since is someone else's and keeps its name, unless the user
    // chose to replace it.
    if (QFileInfo::exists(e->rec.path)) {
      if (e->overwrite) {
        QFile::remove(e->rec.path);
      } else {
        m_reserved.remove(e->rec.path);
        const QFileInfo fi(e->rec.path);
        const QString dir = fi.absolutePath();
        e->rec.path = QDir(dir).filePath(UniqueFileName(
            fi.fileName(), [this, dir](const QString &n) { return nameTaken(dir, n); }));
        e->rec.fileName = QFileInfo(e->rec.path).fileName();
      }
    }
    if (QFile::rename(e->partialPath, e->rec.path)) {
      e->rec.state = DownloadState::Completed;
    } else {
      // Every byte is in the partial file: it stays for the user to rescue.
      e->rec.state = DownloadState::Failed;
      e->rec.error = QStringLiteral("The file could not be renamed to its final name");
    }
    break;
  }
  case QWebEngineDownloadRequest::DownloadCancelled:
    QFile::remove(e->partialPath);
    e->rec.state = DownloadState::Cancelled;
    break;
  default:
    // An interrupted download could be resumed later, so the engine keeps
    // what it has; we offer a retry instead, and cancelling makes the engine
    // drop its own copy too.
    e->rec.state = DownloadState::Failed;
    e->rec.error = request->interruptReasonString();
    e->request = nullptr;
    request->cancel();
    QFile::remove(e->partialPath);
    break;
  }
  m_reserved.remove(e->rec.path);
  e->request = nullptr;
  emit downloadChanged(id);
  updateRunning();
}

void DownloadManager::sampleSpeeds() {
  for (int id : std::as_const(m_order)) {
    DownloadEntry *e = m_entries.value(id);
    if (e->rec.state != DownloadState::Running)
      continue;
    e->meter.addSample(e->clock.elapsed(), e->rec.receivedBytes);
    const qint64 speed = e->meter.bytesPerSecond();
    if (speed != e->rec.bytesPerSecond) {
      e->rec.bytesPerSecond = speed;
      emit downloadChanged(id);
    }
  }
}

void DownloadManager::updateRunning() {
  int running = 0;
  for (const DownloadEntry *e : std::as_const(m_entries))
    running += e->rec.state == DownloadState::Running;
  if (running > 0 && !m_speedTimer->isActive())
    m_speedTimer->start();
  else if (running == 0)
    m_speedTimer->stop();
  if (running != m_running) {
    m_running = running;
    emit runningCountChanged(running);
  }
}

void DownloadManager::cancel(int id) {
  DownloadEntry *e = m_entries.value(id);
  if (e && e->request && e->rec.state == DownloadState::Running)
    e->request->cancel();
}

void DownloadManager::retry(int id) {
  DownloadEntry *e = m_entries.value(id);
  if (!e || e->rec.state == DownloadState::Running || e->rec.state == DownloadState::Completed ||
      m_pendingRetries.contains(id))
    return;
  // The page that started it may be long gone: a hidden page of the same
  // profile asks again, with the same cookies.
  if (!m_retryPage)
    m_retryPage = new QWebEnginePage(m_profile, this);
  m_pendingRetries << id;
  m_retryPage->download(QUrl(e->rec.url), e->suggestedName);
}

void DownloadManager::open(int id) {
  const DownloadEntry *e = m_entries.value(id);
  if (e && e->rec.state == DownloadState::Completed && m_hooks.openUrl)
    m_hooks.openUrl(QUrl::fromLocalFile(e->rec.path));
}

void DownloadManager::openFolder(int id) {
  const DownloadEntry *e = m_entries.value(id);
  if (e && m_hooks.openUrl)
    m_hooks.openUrl(QUrl::fromLocalFile(QFileInfo(e->rec.path).absolutePath()));
}
