#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTimer;
class TovNotifyThread;

// Watches one folder (and by default the folders below it) and reports on the
// user-interface thread that something in it changed. With a DelayTime, a
// burst of changes gives one report when the delay after its first change
// ends.
class TovFolderMonitor : public QObject {
  Q_OBJECT
public:
  // The kinds of change that count (TFileChangeFilter); the values are the
  // ones the filter has always been stored with.
  enum TFileChangeFilter : unsigned {
    fnFileName = 0x1,
    fnDirName = 0x2,
    fnAttributes = 0x4,
    fnSize = 0x8,
    fnLastWrite = 0x10,
    fnLastAccess = 0x20,
    fnCreation = 0x40,
    fnSecurity = 0x100,
  };
  Q_DECLARE_FLAGS(TFileChangeFilters, TFileChangeFilter)

  explicit TovFolderMonitor(QObject *parent = nullptr);
  // Cancels a running delay and lets the watcher go without waiting for it.
  ~TovFolderMonitor() override;

  // Whether a watcher runs. Setting true on a folder that does not exist, or
  // cannot be watched, leaves it false.
  bool Active() const { return m_thread != nullptr; }
  void setActive(bool active);

  unsigned DelayTime() const { return m_delayTime; }
  // While a delay runs, a new non-zero value restarts it with that interval
  // and zero cancels it: the pending change is then not reported.
  void setDelayTime(unsigned ms);

  TFileChangeFilters Filter() const { return m_filter; }
  void setFilter(TFileChangeFilters filter);

  // Stored without a trailing '/'; the comparison is case-sensitive.
  QString FolderName() const { return m_folderName; }
  void setFolderName(const QString &folder);

  bool MonitorSubtree() const { return m_subtree; }
  void setMonitorSubtree(bool subtree);

  // The errno of the last watcher that could not be set up; 0 when none.
  int lastError() const { return m_lastError; }
  // A change waits for the delay to end.
  bool changePending() const { return m_delay != nullptr; }
  // How many watchers this monitor has started so far: a restart shows here.
  quint64 watchersStarted() const { return m_generation; }

signals:
  // Something changed (OnChange).
  void changed();

private:
  bool restart(bool active);
  void stopWatcher();
  void onNotified(quint64 generation);
  void cancelDelay();

  std::shared_ptr<TovNotifyThread> m_thread;
  quint64 m_generation = 0; // tells a stale watcher's late report apart
  QTimer *m_delay = nullptr;
  unsigned m_delayTime = 0;
  TFileChangeFilters m_filter = TFileChangeFilters(fnFileName | fnDirName | fnSize | fnLastWrite);
  QString m_folderName;
  bool m_subtree = true;
  int m_lastError = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TovFolderMonitor::TFileChangeFilters)
