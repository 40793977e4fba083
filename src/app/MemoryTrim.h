#pragma once

#include <QObject>
#include <QTimer>

class TabManager;

// Gives the heap's free pages back to the system once tabs have closed. The
// C library keeps what a closed page's objects freed for later allocations;
// after a few hundred tabs that is tens of megabytes the program holds but
// no longer uses. Trimming waits until closing has been quiet for a moment,
// so closing many tabs at once costs one trim.
class MemoryTrim : public QObject {
  Q_OBJECT
public:
  explicit MemoryTrim(TabManager &tabs, QObject *parent = nullptr);

  static constexpr int QuietMs = 3000;
  int trims() const { return m_trims; }

private:
  void trim();

  QTimer m_quiet;
  int m_trims = 0;
};
