#pragma once

#include "tabs/RecoveryFile.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QLockFile;
class TabManager;

// Keeps the open tabs (addresses, order, active, locked) in the profile's
// recovery file while the browser runs, and removes the file at a clean exit.
// A file found at start therefore means the last run crashed or was killed:
// its tabs are offered back.
//
// Only one process per profile keeps the file: the one holding the lock
// beside it. A second instance of the same profile keeps nothing and offers
// nothing. A lock left by a killed process is stale and taken over.
class SessionRecovery : public QObject {
  Q_OBJECT
public:
  // `folder` is the profile folder, with a trailing '/'.
  SessionRecovery(TabManager &tabs, const QString &folder, QObject *parent = nullptr);
  ~SessionRecovery() override;

  // Takes the file over and starts keeping it. Returns false when another
  // process keeps it. What the file held before is offered().
  bool Start();
  bool owner() const { return m_owner; }
  // The tabs of a run that did not end cleanly; empty when there is nothing
  // to restore (or after Restore / Dismiss).
  const TRecoveredSession &offered() const { return m_offered; }
  // Opens the offered tabs after the open ones (in the one blank tab when
  // that is all there is), with their locks, and activates the tab that was
  // active. The offer is gone afterwards.
  void Restore();
  void Dismiss();
  // The clean exit: stops keeping the file and removes it. An offer not
  // answered yet stays for the next start.
  void EndCleanly();

  // The tabs as they are now.
  TRecoveredSession current() const;
  QString filePath() const { return m_path; }

  // Changes are looked for this often; a change is on disk within one
  // interval plus the write.
  static constexpr int IntervalMs = 500;

signals:
  void written(); // the file now holds current()

private:
  void writeIfChanged();

  TabManager &m_tabs;
  QString m_path;
  QString m_offerPath; // the offer until it is answered
  std::unique_ptr<QLockFile> m_lock;
  bool m_owner = false;
  TRecoveredSession m_offered;
  TRecoveredSession m_written;
  bool m_everWritten = false;
  QTimer m_timer;
};
