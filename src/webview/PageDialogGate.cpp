#include "webview/PageDialogGate.h"

bool PageDialogGate::admit(qint64 now) {
  ++m_open;
  if (m_closing)
    return false;
  // Dialogs still open count as following at once: a page cannot escape the
  // count by asking from inside the answer to another.
  const bool follows = m_open > 1 || (m_lastEnd >= 0 && now - m_lastEnd < BurstGapMs);
  m_burst = follows ? m_burst + 1 : 1;
  return m_burst <= MaxBurst;
}

void PageDialogGate::finished(qint64 now) {
  if (m_open > 0)
    --m_open;
  m_lastEnd = now;
}
