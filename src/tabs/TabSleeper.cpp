#include "tabs/TabSleeper.h"

#include "settings/TovOptions.h"
#include "tabs/MemoryGauge.h"
#include "tabs/TWBList.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QTabWidget>

#include <algorithm>

TabSleeper::TabSleeper(TabManager &tabs, const TovOptions &options,
                       std::function<bool()> keepAllAwake, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_options(options), m_keepAllAwake(std::move(keepAllAwake)) {
  m_clock.start();
  connect(m_tabs.pageControl(), &QTabWidget::currentChanged, this, &TabSleeper::noteShown);
  connect(&m_timer, &QTimer::timeout, this, &TabSleeper::check);
  // Often enough to keep to the setting within a quarter of it.
  const int seconds = std::max(1, m_options.FreezeAfterSeconds);
  m_timer.setInterval(std::clamp(seconds * 250, 250, 15'000));
  m_timer.start();
  // Short memory does not wait for the next round: tabs opened quickly under
  // a tight limit would outrun a handful of discards every quarter minute.
  m_soon.setSingleShot(true);
  m_soon.setInterval(kShortMemoryRecheckMs);
  connect(&m_soon, &QTimer::timeout, this, [this] {
    if (!m_keepAllAwake || !m_keepAllAwake())
      discardUnseen(backgroundTabs());
  });
}

void TabSleeper::noteShown() {
  // The tab that was active until now was seen until now.
  if (m_current)
    m_lastShown[m_current] = m_clock.elapsed();
  m_current = m_tabs.CurrentView();
}

qint64 TabSleeper::unseenMs(TovWebBrowser *view) const {
  // A tab never shown has been unseen since it was made, or since the
  // sleeper started, whichever came later.
  return m_clock.elapsed() - m_lastShown.value(view, 0);
}

QList<TovWebBrowser *> TabSleeper::backgroundTabs() {
  TovWebBrowser *current = m_tabs.CurrentView();
  QList<TovWebBrowser *> background;
  for (const TWBList *page : m_tabs.PageList())
    if (page->WebView && page->WebView != current)
      background << page->WebView;
  // Forget the tabs that are gone.
  for (auto it = m_lastShown.begin(); it != m_lastShown.end();)
    it = background.contains(it.key()) ? std::next(it) : m_lastShown.erase(it);
  return background;
}

void TabSleeper::check() {
  if (m_keepAllAwake && m_keepAllAwake())
    return;
  const QList<TovWebBrowser *> background = backgroundTabs();
  freezeUnseen(background);
  discardUnseen(background);
}

void TabSleeper::freezeUnseen(const QList<TovWebBrowser *> &background) {
  if (!m_options.FreezeBackgroundTabs)
    return;
  const qint64 after = qint64(m_options.FreezeAfterSeconds) * 1000;
  for (TovWebBrowser *view : background)
    if (unseenMs(view) >= after && view->MayFreeze())
      view->Freeze();
}

void TabSleeper::discardUnseen(QList<TovWebBrowser *> background) {
  if (!m_options.DiscardBackgroundTabs || !memoryIsShort || !memoryIsShort(m_options)) {
    m_soon.stop(); // memory is fine again: back to the usual pace
    return;
  }
  // Still short after this round's discards have taken effect? Look again
  // soon, until it is not.
  m_soon.start();
  // The tabs unseen longest go first, a few per round, while memory stays
  // short; DiscardFloor tabs always keep their pages. A tab asked to go in
  // the last round but not gone yet (the engine answers about its fields
  // first) comes first again, so it is not counted twice.
  std::stable_sort(
      background.begin(), background.end(),
      [this](TovWebBrowser *a, TovWebBrowser *b) { return unseenMs(a) > unseenMs(b); });
  int loaded = 1; // the active tab
  for (TovWebBrowser *view : background)
    loaded += view->Asleep() && !view->Frozen() ? 0 : 1;
  int discarded = 0;
  for (TovWebBrowser *view : background) {
    if (loaded <= std::max(1, m_options.DiscardFloor) || discarded >= 5)
      break;
    if (!view->MayDiscard())
      continue;
    view->Discard();
    ++discarded;
    --loaded;
  }
}

bool TabSleeper::MemoryIsShort(const TovOptions &options) {
  // The machine may have plenty while the group the browser runs in is near
  // its limit: the tighter of the two decides.
  return MemoryGauge::IsShort(MemoryGauge::Read(QStringLiteral("/")),
                              qint64(options.DiscardBelowMB) * 1024 * 1024);
}
