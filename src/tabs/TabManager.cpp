/*
 * Keeps m_pages, one TWBList per tab of the QTabWidget at the same index, and serves as the
 * TabHost that TabSet drives: TabSet decides which tabs to create, fill and activate, and the
 * private overrides here carry that out on the strip and its engine views. appendTab builds each
 * page's widgets and wires its view's signals. Those handlers update the tab's icon, caption and
 * back/forward state, and re-emit to the window only for the active view. A change of active tab
 * is coalesced into one RefreshActivePage per event-loop pass.
 */
#include "tabs/TabManager.h"

#include "i18n/Messages.h"
#include "settings/TovOptions.h"
#include "tabs/PageTakedown.h"
#include "tabs/TabIcons.h"
#include "tabs/TabRules.h"
#include "tabs/TovPageControl.h"
#include "webview/PageHostOptions.h"
#include "webview/TovWebBrowser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TabManager::TabManager(QTabWidget *pageControl, TovOptions &options, QObject *parent,
                       CloseQuestion ask)
    : QObject(parent), askClose(std::move(ask)), m_pgc(pageControl), m_options(options),
      m_set(*this, options), m_takedown(new PageTakedown(this)) {
  // The strip moves tabs (by our call or a drag); the page list follows in
  // the same step.
  connect(m_pgc->tabBar(), &QTabBar::tabMoved, this,
          [this](int from, int to) { m_pages.move(from, to); });
  // Switching tabs first wakes a page left waiting, then schedules one refresh of everything the
  // window shows about the active page.
  connect(m_pgc, &QTabWidget::currentChanged, this, [this] {
    wakeCurrent();
    postPageChanged();
  });
}

TabManager::~TabManager() {
  // Records still listed are deleted here; takeDown deletes the ones it removes.
  qDeleteAll(m_pages);
}

// --- TabHost -------------------------------------------------------------

int TabManager::tabCount() const {
  return m_pgc->count();
}
int TabManager::activeIndex() const {
  return m_pgc->currentIndex();
}

void TabManager::setActiveIndex(int index) {
  if (index >= 0 && index < m_pgc->count())
    m_pgc->setCurrentIndex(index);
}

int TabManager::appendTab() {
  // The tab sheet holds a sunken one-pixel panel with no outer margin, and the panel holds the
  // browser view inside a one-pixel inset.
  auto *page = new TWBList;
  page->TabSheet = new QWidget;
  auto *sheetLayout = new QVBoxLayout(page->TabSheet);
  sheetLayout->setContentsMargins(0, 0, 0, 0);
  page->Panel = new QFrame(page->TabSheet);
  page->Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  page->Panel->setLineWidth(1);
  sheetLayout->addWidget(page->Panel);
  auto *panelLayout = new QVBoxLayout(page->Panel);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  page->WebView = new TovWebBrowser(page->Panel);
  page->WebView->setTabSheet(page->TabSheet);
  page->WebView->hostOptions().SetupAsTabView();
  panelLayout->addWidget(page->WebView);

  // The record goes in first so the strip's signals find it.
  m_pages.append(page);
  // The new tab starts with the idle icon and no caption; addTab appends, so the returned index is
  // the last one.
  const int index = m_pgc->addTab(page->TabSheet, TabIcons::icon(0), QString());
  wire(page);
  emit pageCreated(page->WebView);
  return index;
}

void TabManager::moveTab(int from, int to) {
  m_pgc->tabBar()->moveTab(from, to);
}

bool TabManager::isBlank(int index) const {
  return IsBlankPage(viewAt(index));
}

int TabManager::tabIcon(int index) const {
  return (index >= 0 && index < m_pages.size()) ? m_pages[index]->ImageIndex : 0;
}

void TabManager::setTabIcon(int index, int icon) {
  // An unchanged icon returns early, so progress events that stay on the same step do not touch
  // the strip.
  if (index < 0 || index >= m_pages.size() || m_pages[index]->ImageIndex == icon)
    return;
  m_pages[index]->ImageIndex = icon;
  m_pgc->setTabIcon(index, TabIcons::icon(icon));
}

void TabManager::setTabCaption(int index, const QString &caption) {
  // Captions arrive as tab-bar text: a title's "&" is already doubled by
  // TabRules::ShortenCaption.
  if (index >= 0 && index < m_pgc->count())
    m_pgc->setTabText(index, caption);
}

void TabManager::loadUrl(int index, const QString &url) {
  if (TovWebBrowser *v = viewAt(index))
    v->Navigate(url);
}

void TabManager::loadUrlLater(int index, const QString &url) {
  if (TovWebBrowser *v = viewAt(index))
    v->NavigateLater(url);
}

void TabManager::wakeCurrent() {
  TovWebBrowser *v = CurrentView();
  if (v && v->Asleep()) {
    v->Wake();
    UpdateTabCount();
  }
}

void TabManager::postPageChanged() {
  // However many changes arrive before the event loop runs again (a tab switch plus a
  // documentCompleted, say), RefreshActivePage runs only once.
  if (m_pageChangedPosted)
    return;
  m_pageChangedPosted = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the refresh, so a change raised during the refresh posts a new pass.
    m_pageChangedPosted = false;
    RefreshActivePage();
  });
}

void TabManager::raiseChange() {
  // Uses the same posted refresh as every other change rather than refreshing at once.
  postPageChanged();
}

void TabManager::processPendingEvents() {
  // Posted messages, timers and page events go on; the user's input waits
  // until the list is open. A pass repaints the window, which costs more
  // than a tab waiting to be shown: a long list lets them through a few
  // times a second, not after every tab.
  static QElapsedTimer sinceLast;
  // The timer is static, shared by every TabManager, and starts invalid, so the first call always
  // processes. Called for each of 200 tabs within one second, it lets events through only about 25
  // times (1000 / 40).
  if (sinceLast.isValid() && sinceLast.elapsed() < 40)
    return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sinceLast.start();
}

// --- operations ----------------------------------------------------------

int TabManager::NewPage(int position) {
  return m_set.NewPage(position);
}

void TabManager::NavigatePage(TovWebBrowser *view, const QString &url) {
  if (view)
    m_set.NavigatePage(indexOf(view), url);
}

void TabManager::NavigatePageLater(TovWebBrowser *view, const QString &url) {
  const int index = indexOf(view);
  if (index < 0 || url.isEmpty())
    return;
  // The active tab is already shown, so it loads now; any other tab keeps the address until it is
  // first shown.
  if (view == CurrentView())
    view->Navigate(url);
  else
    loadUrlLater(index, url);
  // The address stands as the caption until the page's title replaces it.
  setTabCaption(index, url);
}

TovWebBrowser *TabManager::OpenUrl(const QString &url, bool activate, bool reuseBlank) {
  return viewAt(m_set.OpenUrl(url, activate, reuseBlank));
}

bool TabManager::opensLazily(ListOrigin origin) const {
  // Given falls through to false: addresses passed in now always load at once.
  switch (origin) {
  case ListOrigin::Group:
    return m_options.LazyOpenGroups;
  case ListOrigin::Restored:
    return m_options.LazyRestore;
  case ListOrigin::Given:
    break;
  }
  return false;
}

void TabManager::OpenUrlList(const QStringList &urls, ListOrigin origin) {
  auto *strip = qobject_cast<TovPageControl *>(m_pgc);
  // Only the custom strip can hold its layout; it is held while TabSet adds the tabs and released
  // once the list is done.
  if (strip)
    strip->holdStripLayout(true);
  m_set.OpenUrlList(urls, opensLazily(origin));
  if (strip)
    strip->holdStripLayout(false);
}

TovWebBrowser *TabManager::CurrentView() const {
  return viewAt(m_pgc->currentIndex());
}

TWBList *TabManager::CurrentPage() const {
  const int i = m_pgc->currentIndex();
  return (i >= 0 && i < m_pages.size()) ? m_pages[i] : nullptr;
}

int TabManager::indexOf(const TovWebBrowser *view) const {
  for (int i = 0; i < m_pages.size(); ++i)
    if (m_pages[i]->WebView == view)
      return i;
  return -1;
}

TovWebBrowser *TabManager::viewAt(int index) const {
  return (index >= 0 && index < m_pages.size()) ? m_pages[index]->WebView : nullptr;
}

bool TabManager::IsPageComplete(const TovWebBrowser *view) {
  return view && !view->Busy() && view->DocumentComplete();
}

bool TabManager::IsBlankPage(const TovWebBrowser *view) {
  // about:blank matches in any letter case, and a page with frames does not count as blank even at
  // that address.
  return IsPageComplete(view) &&
         view->LocationURL().compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0 &&
         view->FrameCount() == 0;
}

bool TabManager::isLocked(int index) const {
  // The lock lives in the icon index: a tab is locked exactly while its icon is IconLocked.
  return tabIcon(index) == TabRules::IconLocked;
}

void TabManager::setLocked(int index, bool locked) {
  if (index < 0 || index >= m_pages.size())
    return;
  if (locked) {
    setTabIcon(index, TabRules::IconLocked);
  } else if (isLocked(index)) {
    // Resetting to idle first lets UpdatePageIcon, which skips locked tabs, recompute the icon. If
    // the result is idle, setTabIcon returns early, so the strip would keep the padlock; the next
    // line sets the strip icon directly.
    m_pages[index]->ImageIndex = TabRules::IconIdle;
    UpdatePageIcon(m_pages[index]->WebView);
    m_pgc->setTabIcon(index, TabIcons::icon(m_pages[index]->ImageIndex));
  }
}

void TabManager::UpdatePageIcon(TovWebBrowser *view) {
  const int index = indexOf(view);
  if (index < 0 || isLocked(index))
    return;
  // Progress, completeness and the previous icon give the base icon; the checks below override it,
  // the gone process first.
  int icon = TabRules::IconForProgress(view->progress(), IsPageComplete(view), tabIcon(index));
  // Whatever the progress says, a page whose process is gone and one the
  // engine could not load are not loaded.
  if (view->ProcessGone())
    icon = TabRules::IconUnavailable;
  else if (view->LoadFailed() && IsPageComplete(view))
    icon = TabRules::IconFailed;
  else if (IsBlankPage(view))
    icon = TabRules::IconIdle;
  setTabIcon(index, icon);
}

void TabManager::UpdateTabCount() {
  if (TovWebBrowser *v = CurrentView())
    emit progressTextChanged(QString::number(v->progress()) + QLatin1Char('%'));
  int asleep = 0;
  // The suffix is added only when at least one page sleeps: 3 tabs with 1 asleep give the count
  // text, then KOV_TabsAsleep filled with 1.
  for (const TWBList *page : m_pages)
    asleep += page->WebView && page->WebView->Asleep() ? 1 : 0;
  QString text = Messages::text("COV_PagCountText") + QString::number(m_pgc->count());
  if (asleep > 0)
    text += Messages::text("KOV_TabsAsleep").arg(asleep);
  emit tabCountTextChanged(text);
}

void TabManager::RefreshActivePage() {
  TWBList *page = CurrentPage();
  if (!page)
    return;
  wakeCurrent();
  emit backForwardChanged(page->CanGoBack, page->CanGoForward);
  UpdateTabCount();
  TovWebBrowser *v = page->WebView;
  emit captionChanged(QStringLiteral("Kovra Browser - [") + v->Title() + QLatin1Char(']'));
  emit currentLocationChanged(v->LocationURL());
  // The throbber runs unless progress is 100 and the view is idle.
  emit throbberChanged(!(v->progress() == 100 && !v->Busy()));
  emit activePageRefreshed(v);
}

QStringList TabManager::urls() const {
  QStringList out;
  // Every record made by appendTab has a view, so WebView is read without a check.
  for (const TWBList *p : m_pages)
    out << p->WebView->LocationURL();
  return out;
}

// --- page events ----------------------------------------------------------

void TabManager::wire(TWBList *page) {
  TovWebBrowser *v = page->WebView;
  // Each handler captures the view, not an index, because tabs move; the index is looked up again
  // with indexOf, and events from a view no longer listed are dropped.
  connect(v, &TovWebBrowser::titleChanged, this, [this, v](const QString &t) { onTitle(v, t); });
  connect(v, &TovWebBrowser::progressChanged, this, [this, v] { onProgress(v); });
  connect(v, &TovWebBrowser::documentCompleted, this, [this, v] {
    UpdatePageIcon(v);
    if (v == CurrentView())
      postPageChanged();
  });
  // The engine may report the failure after the load's end.
  connect(v, &TovWebBrowser::navigateError, this, [this, v] { UpdatePageIcon(v); });
  connect(v, &TovWebBrowser::sleepChanged, this, &TabManager::UpdateTabCount);
  connect(v, &TovWebBrowser::commandStateChanged, this,
          [this, v](int c, bool e) { onCommandState(v, c, e); });
  connect(v, &TovWebBrowser::locationChanged, this, [this, v](const QString &url) {
    if (v == CurrentView())
      emit currentLocationChanged(url);
  });
  connect(v, &TovWebBrowser::statusTextChanged, this, [this, v](const QString &text) {
    if (v == CurrentView())
      emit statusTextChanged(text);
  });
  connect(v, &TovWebBrowser::busyChanged, this, [this, v](bool busy) {
    if (v == CurrentView())
      emit throbberChanged(busy || v->progress() != 100);
  });
  // A page that closes its own window closes its tab, after the engine's
  // event has returned.
  connect(v, &TovWebBrowser::windowClosing, this,
          [this, v] { PostClosePage(v->TabSheet(), ClosedByPage); });
  // The user closed the tab and the page let it go: as above, after the
  // engine's event, and not counted.
  connect(v, &TovWebBrowser::closeApproved, this,
          [this, v] { PostClosePage(v->TabSheet(), ClosedByPage); });
  // New windows are the popup filter's (PopupFilter): it refuses them, or
  // opens them beside their page. Nobody taking a request refuses it.
}

void TabManager::onTitle(TovWebBrowser *v, const QString &title) {
  const int index = indexOf(v);
  if (index < 0)
    return;
  // An empty title keeps the old caption, but the tooltip is still set, to empty.
  if (!title.isEmpty())
    setTabCaption(index, TabRules::ShortenCaption(title, m_options.TabsMaxWidth));
  m_pgc->setTabToolTip(index, title);
  if (v == CurrentView())
    emit captionChanged(QStringLiteral("Kovra Browser - [") + title + QLatin1Char(']'));
}

void TabManager::onProgress(TovWebBrowser *v) {
  UpdatePageIcon(v);
  if (v == CurrentView())
    emit progressTextChanged(QString::number(v->progress()) + QLatin1Char('%'));
}

void TabManager::onCommandState(TovWebBrowser *v, int command, bool enabled) {
  const int index = indexOf(v);
  if (index < 0)
    return;
  // Other command ids store nothing, yet the active view still re-emits its current pair.
  if (command == TovWebBrowser::CSC_NAVIGATEBACK)
    m_pages[index]->CanGoBack = enabled;
  else if (command == TovWebBrowser::CSC_NAVIGATEFORWARD)
    m_pages[index]->CanGoForward = enabled;
  if (v == CurrentView())
    emit backForwardChanged(m_pages[index]->CanGoBack, m_pages[index]->CanGoForward);
}
