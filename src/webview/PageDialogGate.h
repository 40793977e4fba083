#pragma once

#include <QtGlobal>

// Decides whether a page may show its next script dialog (alert, confirm,
// prompt or the "leave this page?" question). A page that opens dialogs one
// right after the other would keep the user clicking for ever: after
// MaxBurst dialogs that each followed the previous one within BurstGapMs,
// the rest of the run is answered without asking until the page pauses for
// BurstGapMs. A page whose tab is closing shows nothing at all.
//
// Times are milliseconds of any steady clock; plain logic, so it can be
// tested without a page.
class PageDialogGate {
public:
  static constexpr int MaxBurst = 5;
  static constexpr qint64 BurstGapMs = 1000;

  // A dialog is asked for at `now`: true when it may be shown. Whatever the
  // answer, `finished` follows once it is over.
  bool admit(qint64 now);
  // The dialog asked for last is over (answered, or refused at once).
  void finished(qint64 now);
  // The page's tab is closing: no more dialogs.
  void setClosing() { m_closing = true; }
  bool closing() const { return m_closing; }
  // A dialog is open right now.
  bool open() const { return m_open > 0; }

private:
  bool m_closing = false;
  int m_burst = 0;
  int m_open = 0;
  qint64 m_lastEnd = -1; // when the previous dialog was over; -1 before the first
};
