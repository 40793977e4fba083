#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// The watcher behind a TovFolderMonitor: an inotify instance on one folder
// (and, with the subtree on, every folder below it, including folders that
// appear later) read by a thread of its own.
//
// The thread never waits for the user-interface thread: it hands a change
// over through the callback, which only posts, so a monitor that is being
// destroyed can never be blocked by its watcher, nor the other way round.
// Stopping wakes the thread through an eventfd at once; the thread then closes
// its handles and frees itself. Nobody joins it.
class TovNotifyThread : public std::enable_shared_from_this<TovNotifyThread> {
public:
  // inotify events that stand for each kind of change the monitor can ask
  // for; `flags` are TovFolderMonitor's filter bits.
  struct Masks {
    uint32_t files = 0; // events on files that count
    uint32_t dirs = 0;  // events on folders that count
    uint32_t watch() const;
  };
  static Masks MasksForFilter(unsigned flags);

  // Sets up the watches and starts the thread, which reports through
  // `callback` (see setCallback). Null when the folder cannot be watched;
  // `error` then holds the errno.
  static std::shared_ptr<TovNotifyThread> Start(const QString &folder, bool subtree,
                                                unsigned filter, std::function<void()> callback,
                                                int *error = nullptr);
  ~TovNotifyThread();

  // Called on the watcher thread after a batch of changes that count; keep it
  // short (post and return). Cleared before the thread is stopped, so a
  // stopped watcher reports nothing more.
  void setCallback(std::function<void()> callback);
  // Clears the callback and wakes the thread, which ends and frees itself.
  void stop();

  bool finished() const { return m_finished.load(); }
  int lastError() const { return m_lastError.load(); }
  // How many watcher threads are still running, for tests of shutdown.
  static int Running();

private:
  TovNotifyThread() = default;
  void run();
  bool readEvents(); // false: the watch is gone for good
  void addTree(const QString &path, bool *sawEntries);
  void notify();

  int m_inotify = -1;
  int m_wake = -1; // eventfd; stop() writes to it
  bool m_subtree = true;
  Masks m_masks;
  struct Watches;
  std::unique_ptr<Watches> m_watches; // watch descriptor -> folder path
  std::mutex m_callbackLock;
  std::function<void()> m_callback;
  std::atomic<bool> m_finished{false};
  std::atomic<int> m_lastError{0};
};
