#pragma once

#include <QList>
#include <QPair>
#include <QtGlobal>

// The transfer rate over the last few seconds: steadier to read than the
// rate between two progress reports, and it falls to zero when a transfer
// stalls, as long as samples keep coming (a timer adds them).
class SpeedMeter {
public:
  explicit SpeedMeter(qint64 windowMs = 3000) : m_window(windowMs) {}

  // `bytes` received in total at `ms` (any monotonic clock).
  void addSample(qint64 ms, qint64 bytes);
  qint64 bytesPerSecond() const;
  void reset() { m_samples.clear(); }

private:
  qint64 m_window;
  QList<QPair<qint64, qint64>> m_samples; // (ms, bytes), oldest first
};
