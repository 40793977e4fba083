#include "folders/TovFolderMonitor.h"

#include "folders/TovNotifyThread.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

TovFolderMonitor::TovFolderMonitor(QObject *parent) : QObject(parent) {}

TovFolderMonitor::~TovFolderMonitor() {
  cancelDelay();
  stopWatcher();
}

void TovFolderMonitor::setActive(bool active) {
  if (active != Active())
    restart(active);
}

void TovFolderMonitor::setDelayTime(unsigned ms) {
  m_delayTime = ms;
  if (!m_delay)
    return;
  if (ms == 0)
    cancelDelay();
  else
    m_delay->start(int(ms));
}

void TovFolderMonitor::setFilter(TFileChangeFilters filter) {
  if (filter == m_filter)
    return;
  const TFileChangeFilters old = m_filter;
  const bool wasActive = Active();
  m_filter = filter;
  if (!restart(wasActive)) {
    // Keep watching the way we did rather than not at all.
    m_filter = old;
    if (wasActive) {
      const int firstError = m_lastError;
      restart(true);
      m_lastError = firstError;
    }
  }
}

void TovFolderMonitor::setFolderName(const QString &folder) {
  QString name = folder;
  while (name.size() > 1 && name.endsWith(u'/'))
    name.chop(1);
  if (name == m_folderName)
    return;
  m_folderName = name;
  restart(Active());
}

void TovFolderMonitor::setMonitorSubtree(bool subtree) {
  if (subtree == m_subtree)
    return;
  m_subtree = subtree;
  restart(Active());
}

bool TovFolderMonitor::restart(bool active) {
  stopWatcher();
  if (!active)
    return true;
  if (m_folderName.isEmpty() || !QFileInfo(m_folderName).isDir())
    return false;
  // The callback runs on the watcher thread, under the lock that stopWatcher
  // takes before this monitor can go; posting to a live object is safe, and
  // Qt drops what is still queued for it when it is destroyed. A report of a
  // replaced watcher finds a newer generation and is dropped too.
  const quint64 generation = m_generation + 1;
  int error = 0;
  m_thread = TovNotifyThread::Start(
      m_folderName, m_subtree, unsigned(m_filter),
      [this, generation] {
        QMetaObject::invokeMethod(
            this, [this, generation] { onNotified(generation); }, Qt::QueuedConnection);
      },
      &error);
  if (!m_thread) {
    m_lastError = error;
    return false;
  }
  m_generation = generation;
  return true;
}

void TovFolderMonitor::stopWatcher() {
  if (!m_thread)
    return;
  m_thread->stop();
  m_thread.reset();
}

void TovFolderMonitor::onNotified(quint64 generation) {
  if (!m_thread || generation != m_generation)
    return;
  if (m_delayTime == 0) {
    emit changed();
    return;
  }
  if (m_delay)
    return; // absorbed: the running delay reports the whole burst
  m_delay = new QTimer(this);
  m_delay->setSingleShot(true);
  connect(m_delay, &QTimer::timeout, this, [this] {
    cancelDelay();
    emit changed();
  });
  m_delay->start(int(m_delayTime));
}

void TovFolderMonitor::cancelDelay() {
  if (!m_delay)
    return;
  m_delay->stop();
  m_delay->deleteLater();
  m_delay = nullptr;
}
