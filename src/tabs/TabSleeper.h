#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class TabManager;
class TovWebBrowser;
struct TovOptions;

// Puts background tabs to sleep so that many open tabs cost little: a tab
// unseen for FreezeAfterSeconds is frozen (no timers, no scripts) when the
// engine allows it, and under memory pressure the tabs unseen longest are
// discarded (their page process goes; they reload when shown), never below
// DiscardFloor tabs that stay loaded. While memory stays short the sleeper
// looks again every second rather than at its usual pace, so that tabs
// opened quickly under a tight limit are met in time. The tab manager wakes
// a tab as it is shown. While `keepAllAwake` says so (a slide show or timed reload visits
// every tab) nothing is put to sleep.
class TabSleeper : public QObject {
  Q_OBJECT
public:
  // How short memory is now: true when the kernel's pressure stall
  // information says tasks waited for memory lately, or when less than
  // DiscardBelowMB megabytes are available, on the machine or under the
  // memory limit of the browser's control group (MemoryGauge). Replaceable
  // for tests.
  using PressureProbe = std::function<bool(const TovOptions &options)>;

  TabSleeper(TabManager &tabs, const TovOptions &options, std::function<bool()> keepAllAwake,
             QObject *parent = nullptr);

  void check(); // one round; the timer runs it
  // How soon the sleeper looks again while memory is short.
  static constexpr int kShortMemoryRecheckMs = 1000;
  static bool MemoryIsShort(const TovOptions &options);
  PressureProbe memoryIsShort = &TabSleeper::MemoryIsShort;

private:
  void noteShown();
  void freezeUnseen(const QList<TovWebBrowser *> &background);
  void discardUnseen(QList<TovWebBrowser *> background);
  QList<TovWebBrowser *> backgroundTabs();
  qint64 unseenMs(TovWebBrowser *view) const;

  TabManager &m_tabs;
  const TovOptions &m_options;
  std::function<bool()> m_keepAllAwake;
  QTimer m_timer;
  QTimer m_soon; // single shot, armed while memory is short
  QElapsedTimer m_clock;
  QHash<TovWebBrowser *, qint64> m_lastShown; // m_clock's ms when last the active tab
  QPointer<TovWebBrowser> m_current;
};
