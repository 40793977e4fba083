/*
 * Builds the commands that step through tabs, run the slide show, refresh or stop every tab and
 * set the auto refresh interval. Two timers hold the running state: tmrSlideShow moves the active
 * tab at each tick, and tmrAutoRefresh reloads all tabs. visitsEveryTab reports whether either one
 * is running. The auto refresh checkmarks are never stored; they are recomputed from the timer
 * when the submenu opens and after each change. Actions belong to the window when there is one,
 * and to this object otherwise.
 */
#include "tabs/TabCycler.h"

#include "settings/TovOptions.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/TabCommandRules.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QMenu>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTimer>

using namespace TabCommandRules;

TabCycler::TabCycler(TabManager &tabs, const TovOptions &options, QWidget *window)
    : QObject(window), m_tabs(tabs), m_options(options), m_window(window) {
  // bounded(n) returns [0, n), as SlideShowIndex expects; SlideShowIndex returns before calling it
  // when there are no tabs, so n is never 0.
  random = [](int n) { return int(QRandomGenerator::global()->bounded(n)); };

  actView_PreviousTab =
      make("actView_PreviousTab", QStringLiteral("&Previous Tab"), QKeySequence(Qt::Key_F2));
  actView_PreviousTab2 =
      make("actView_PreviousTab2", QString(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Tab));
  actView_NextTab = make("actView_NextTab", QStringLiteral("N&ext Tab"), QKeySequence(Qt::Key_F3));
  actView_NextTab2 = make("actView_NextTab2", QString(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
  connect(actView_PreviousTab, &QAction::triggered, this, &TabCycler::PreviousTab);
  // The second shortcut triggers the main action, so both keys go through the one slot and through
  // anything else connected to the main action.
  connect(actView_PreviousTab2, &QAction::triggered, actView_PreviousTab, &QAction::trigger);
  connect(actView_NextTab, &QAction::triggered, this, &TabCycler::NextTab);
  connect(actView_NextTab2, &QAction::triggered, actView_NextTab, &QAction::trigger);

  actOther_SlideShow =
      make("actOther_SlideShow", QString(), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  connect(actOther_SlideShow, &QAction::triggered, this, &TabCycler::SlideShow);
  tmrSlideShow = new QTimer(this);
  tmrSlideShow->setObjectName(QStringLiteral("tmrSlideShow"));
  connect(tmrSlideShow, &QTimer::timeout, this, &TabCycler::tmrSlideShowTimer);

  actView_RefreshAll = make("actView_RefreshAll", QStringLiteral("Re&fresh All"),
                            QKeySequence(Qt::SHIFT | Qt::Key_F5));
  actView_RefreshUnavailablePages =
      make("actView_RefreshUnavailablePages", QStringLiteral("Refresh &Unavailable Pages"), {});
  actView_StopAll = make("actView_StopAll", QStringLiteral("&Stop All"),
                         QKeySequence(Qt::SHIFT | Qt::Key_Escape));
  connect(actView_RefreshAll, &QAction::triggered, this, &TabCycler::RefreshAll);
  connect(actView_RefreshUnavailablePages, &QAction::triggered, this,
          &TabCycler::RefreshUnavailablePages);
  connect(actView_StopAll, &QAction::triggered, this, &TabCycler::StopAll);

  m_autoRefreshMenu = new QMenu(QStringLiteral("&Auto Refresh"), m_window);
  m_autoRefreshMenu->setObjectName(QStringLiteral("pmiView_AutoRefresh"));
  actView_AutoRefresh = m_autoRefreshMenu->menuAction();
  actView_AutoRefresh->setObjectName(QStringLiteral("actView_AutoRefresh"));
  // The marks are rebuilt from the timer every time the menu opens, so they cannot drift from it.
  connect(m_autoRefreshMenu, &QMenu::aboutToShow, this, &TabCycler::UpdateAutoRefreshMarks);
  actView_AutoRefresh_Disable =
      make("actView_AutoRefresh_Disable", QStringLiteral("&Disable Auto Refresh"), {});
  actView_AutoRefresh_Disable->setCheckable(true);
  connect(actView_AutoRefresh_Disable, &QAction::triggered, this, &TabCycler::DisableAutoRefresh);
  m_autoRefreshMenu->addAction(actView_AutoRefresh_Disable);
  m_autoRefreshMenu->addSeparator();
  // Row i pairs with kAutoRefreshIntervals[i], so the rows must stay in the same order as that
  // array.
  const struct {
    const char *name;
    const char *caption;
    QAction **field;
  } intervals[kAutoRefreshChoices] = {
      {"actView_AutoRefresh_10S", "10 Seconds", &actView_AutoRefresh_10S},
      {"actView_AutoRefresh_30S", "30 Seconds", &actView_AutoRefresh_30S},
      {"actView_AutoRefresh_1M", "1 Minute", &actView_AutoRefresh_1M},
      {"actView_AutoRefresh_2M", "2 Minutes", &actView_AutoRefresh_2M},
      {"actView_AutoRefresh_5M", "5 Minutes", &actView_AutoRefresh_5M},
  };
  for (int i = 0; i < kAutoRefreshChoices; ++i) {
    QAction *a = make(intervals[i].name, QString::fromLatin1(intervals[i].caption), {});
    a->setCheckable(true);
    const int ms = kAutoRefreshIntervals[i];
    // Each item captures its own interval in milliseconds.
    connect(a, &QAction::triggered, this, [this, ms] { SetAutoRefresh(ms); });
    m_autoRefreshMenu->addAction(a);
    *intervals[i].field = a;
    m_intervalItems[i] = a;
  }
  // One timer for the whole window; it reloads every tab.
  tmrAutoRefresh = new QTimer(this);
  tmrAutoRefresh->setObjectName(QStringLiteral("tmrAutoRefresh"));
  connect(tmrAutoRefresh, &QTimer::timeout, this, &TabCycler::RefreshAll);
}

// With a window, the window owns the submenu and deletes it.
TabCycler::~TabCycler() {
  // Without a window the submenu is ours.
  if (!m_window)
    delete m_autoRefreshMenu;
}

QAction *TabCycler::make(const char *name, const QString &caption, const QKeySequence &key) {
  // The shortcut is always set, so an empty key leaves the action without a shortcut.
  auto *a = new QAction(caption, m_window ? static_cast<QObject *>(m_window) : this);
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(key);
  return a;
}

void TabCycler::addToViewMenu(QMenu *view, QWidget *window) {
  view->addAction(actView_StopAll);
  view->addAction(actView_RefreshAll);
  view->addAction(actView_RefreshUnavailablePages);
  view->addMenu(m_autoRefreshMenu);
  view->addSeparator();
  view->addAction(actView_PreviousTab);
  view->addAction(actView_NextTab);
  // Added to the window rather than to a menu, so these shortcuts work while shown in no menu.
  if (window)
    window->addActions({actView_PreviousTab2, actView_NextTab2, actOther_SlideShow});
}

void TabCycler::ActivateTab(TabManager &tabs, int index) {
  QTabWidget *pgc = tabs.pageControl();
  // An out-of-range index, including -1 from an empty strip, is ignored.
  if (index < 0 || index >= pgc->count())
    return;
  if (index != pgc->currentIndex()) {
    // The strip raises its change event itself.
    pgc->setCurrentIndex(index);
    return;
  }
  // Nothing moved, but what follows the active tab (address box, focus,
  // window caption) is brought up to date all the same.
  emit pgc->currentChanged(index);
}

void TabCycler::PreviousTab() {
  const QTabWidget *pgc = m_tabs.pageControl();
  // Example: with three tabs and tab 0 active, PreviousIndex gives 2, the last tab.
  ActivateTab(m_tabs, PreviousIndex(pgc->currentIndex(), pgc->count()));
}

void TabCycler::NextTab() {
  const QTabWidget *pgc = m_tabs.pageControl();
  ActivateTab(m_tabs, NextIndex(pgc->currentIndex(), pgc->count()));
}

void TabCycler::SlideShow() {
  // The interval may have changed in the options since the last show.
  tmrSlideShow->setInterval(m_options.SlideShowInterval);
  if (tmrSlideShow->isActive())
    tmrSlideShow->stop();
  else
    tmrSlideShow->start();
}

void TabCycler::tmrSlideShowTimer() {
  const QTabWidget *pgc = m_tabs.pageControl();
  // The mode is read at every tick: a change in the options applies to the
  // running show.
  ActivateTab(m_tabs,
              SlideShowIndex(m_options.SlideShowMode, pgc->currentIndex(), pgc->count(), random));
}

bool TabCycler::visitsEveryTab() const {
  return tmrSlideShow->isActive() || tmrAutoRefresh->isActive();
}

void TabCycler::SetAutoRefresh(int ms) {
  // setInterval on a running QTimer restarts it, so choosing an interval always starts a fresh
  // countdown.
  tmrAutoRefresh->setInterval(ms);
  if (!tmrAutoRefresh->isActive())
    tmrAutoRefresh->start();
  // Triggering a checkable item toggles its own mark; clicking the checked choice would clear it,
  // so the marks are recomputed from the timer.
  UpdateAutoRefreshMarks();
}

void TabCycler::DisableAutoRefresh() {
  tmrAutoRefresh->stop();
  UpdateAutoRefreshMarks();
}

void TabCycler::UpdateAutoRefreshMarks() {
  const bool on = tmrAutoRefresh->isActive();
  actView_AutoRefresh_Disable->setChecked(!on);
  // An interval that is not among the choices gives -1, and then no item is checked.
  const int choice = on ? AutoRefreshChoice(tmrAutoRefresh->interval()) : -1;
  for (int i = 0; i < kAutoRefreshChoices; ++i)
    m_intervalItems[i]->setChecked(i == choice);
}

void TabCycler::RefreshAll() {
  // From the last tab to the first; the list is read afresh at every step,
  // since a page's reload may run script that closes its own tab.
  for (int i = m_tabs.PageList().size() - 1; i >= 0; --i)
    if (TovWebBrowser *v = m_tabs.viewAt(i))
      v->Refresh();
}

void TabCycler::RefreshUnavailablePages() {
  // The size is read again at each step, since refreshing a tab may change the list.
  for (int i = m_tabs.PageList().size() - 1; i >= 0; --i)
    if (i < m_tabs.PageList().size() && PageEventHandlers::IsPageUnavailable(m_tabs.PageList()[i]))
      m_tabs.viewAt(i)->Refresh();
}

void TabCycler::StopAll() {
  for (int i = m_tabs.PageList().size() - 1; i >= 0; --i)
    if (TovWebBrowser *v = m_tabs.viewAt(i))
      v->Stop();
  // After stopping everything, the throbber is set from the current view's Busy state instead of
  // being assumed idle.
  if (TovWebBrowser *v = m_tabs.CurrentView())
    emit throbberChanged(v->Busy());
}
