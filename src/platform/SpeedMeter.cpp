#include "platform/SpeedMeter.h"

void SpeedMeter::addSample(qint64 ms, qint64 bytes) {
  // A restarted transfer counts from its new start.
  if (!m_samples.isEmpty() && (bytes < m_samples.last().second || ms < m_samples.last().first))
    m_samples.clear();
  m_samples.append({ms, bytes});
  // Keep one sample at or before the window's start, so the rate spans the
  // whole window and not only the samples inside it.
  while (m_samples.size() > 2 && m_samples[1].first <= ms - m_window)
    m_samples.removeFirst();
}

qint64 SpeedMeter::bytesPerSecond() const {
  if (m_samples.size() < 2)
    return 0;
  const auto &first = m_samples.first();
  const auto &last = m_samples.last();
  const qint64 ms = last.first - first.first;
  if (ms <= 0)
    return 0;
  return (last.second - first.second) * 1000 / ms;
}
