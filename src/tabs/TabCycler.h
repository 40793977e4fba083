#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QTimer;
class QWidget;
class TabManager;
struct TovOptions;

// The commands that act on the set of tabs rather than on one page: previous
// and next tab, the slide show, timed reloading of every page, Refresh All,
// Refresh Unavailable Pages and Stop All. Holds the actions and both timers;
// the window puts the actions into its View menu. Actions and the submenu are
// children of `window` (where the language files find them by name); it may
// be null.
class TabCycler : public QObject {
  Q_OBJECT
public:
  TabCycler(TabManager &tabs, const TovOptions &options, QWidget *window = nullptr);
  ~TabCycler() override;

  QAction *actView_PreviousTab = nullptr;
  QAction *actView_PreviousTab2 = nullptr; // Shift+Ctrl+Tab, in no menu
  QAction *actView_NextTab = nullptr;
  QAction *actView_NextTab2 = nullptr; // Ctrl+Tab, in no menu
  QAction *actOther_SlideShow = nullptr;
  QAction *actView_RefreshAll = nullptr;
  QAction *actView_RefreshUnavailablePages = nullptr;
  QAction *actView_StopAll = nullptr;
  QAction *actView_AutoRefresh = nullptr; // the submenu's own action
  QAction *actView_AutoRefresh_Disable = nullptr;
  QAction *actView_AutoRefresh_10S = nullptr;
  QAction *actView_AutoRefresh_30S = nullptr;
  QAction *actView_AutoRefresh_1M = nullptr;
  QAction *actView_AutoRefresh_2M = nullptr;
  QAction *actView_AutoRefresh_5M = nullptr;

  QTimer *tmrSlideShow = nullptr;
  QTimer *tmrAutoRefresh = nullptr;
  QMenu *autoRefreshMenu() const { return m_autoRefreshMenu; }

  // The View menu's share: Stop All, Refresh All, Refresh Unavailable Pages,
  // Auto Refresh, and Previous and Next Tab at the end. The two hidden
  // shortcuts and the slide show go to `window` so their keys work.
  void addToViewMenu(QMenu *view, QWidget *window);

  // The random slide show's source: a number in [0, n). Tests replace it.
  std::function<int(int n)> random;

  // Makes the tab at `index` active and raises the strip's change event,
  // also when that tab already was the active one.
  static void ActivateTab(TabManager &tabs, int index);

  void PreviousTab();
  void NextTab();
  void SlideShow(); // starts or stops the show
  void tmrSlideShowTimer();
  void SetAutoRefresh(int ms);
  void DisableAutoRefresh();
  // Marks the current choice; runs as the submenu opens.
  void UpdateAutoRefreshMarks();
  // The slide show or the timed reload runs: every tab is its target.
  bool visitsEveryTab() const;
  void RefreshAll();
  void RefreshUnavailablePages();
  void StopAll();

signals:
  // Stop All leaves the throbber running exactly while the active page is
  // still busy.
  void throbberChanged(bool running);

private:
  QAction *make(const char *name, const QString &caption, const QKeySequence &key);

  TabManager &m_tabs;
  const TovOptions &m_options;
  QWidget *m_window;
  QPointer<QMenu> m_autoRefreshMenu;
  QAction *m_intervalItems[5] = {};
};
