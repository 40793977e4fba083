#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class TabManager;

// Gives the heap's free pages back to the system once tabs have closed. The
// C library keeps what a closed page's objects freed for later allocations;
// after a few hundred tabs that is tens of megabytes the program holds but
// no longer uses. Trimming waits until closing has been quiet for a moment,
// so closing many tabs at once costs one trim.
//
// Some of what a closed page holds in this process is freed later than its
// view (as the page's renderer process ends, which after a burst of closes
// takes seconds), and pages opened soon after use the trimmed memory again.
// So after a trim the heap's free space is watched for a while: once it has
// grown by RetrimBytes above its lowest point since and stopped growing, the
// heap is trimmed again.
class MemoryTrim : public QObject {
  Q_OBJECT
public:
  explicit MemoryTrim(TabManager &tabs, QObject *parent = nullptr);

  static constexpr int QuietMs = 3000;
  static constexpr int WatchTickMs = 1000;
  // Watching ends when the free space has not grown for this long.
  static constexpr int WatchMs = 30000;
  static constexpr qint64 RetrimBytes = 8 << 20;

  int trims() const { return m_trims; }
  bool watching() const { return m_watch.isActive(); }
  // Bytes the heap holds free (what a trim may give back), 0 where unknown.
  static qint64 freeHeapBytes();
  // Whether the C library's own allocator serves malloc in this process.
  // Another one put in its place (linked in or preloaded) gives freed pages
  // back by itself, and the C library's trim would walk an arena nothing
  // uses; then closing tabs trims nothing.
  static bool cLibraryAllocates();

private:
  void trim();
  void watchTick();

  QTimer m_quiet;
  QTimer m_watch;
  QElapsedTimer m_sinceGrowth;
  qint64 m_freeLow = 0;
  qint64 m_freeLastTick = 0;
  int m_trims = 0;
};
