#include "tabs/TabStripController.h"

#include "chrome/HintWindow.h"
#include "chrome/TovStatusBar.h"
#include "i18n/Messages.h"
#include "platform/CommandLine.h"
#include "settings/TovOptions.h"
#include "tabs/PageEventHandlers.h"
#include "tabs/TabColors.h"
#include "tabs/TabManager.h"
#include "tabs/TabScrollButtons.h"
#include "tabs/TovPageControl.h"
#include "webview/TovWebBrowser.h"

#include <QGuiApplication>
#include <QTabBar>

TabStripController::TabStripController(TovPageControl *pgc, TabManager &tabs, TovOptions &options,
                                       TovStatusBar *statusBar, QObject *parent)
    : QObject(parent), m_pgc(pgc), m_tabs(tabs), m_options(options), m_statusBar(statusBar),
      m_upDown(new TabScrollButtons), m_hint(new HintWindow(pgc)) {
  m_hint->hide();
  m_upDown->hide();
  m_pgc->setLeadingWidget(m_upDown);
  connect(m_upDown, &TabScrollButtons::changingEx, this, &TabStripController::updPgcWBChangingEx);

  connect(m_pgc, &TovPageControl::OnMouseDown, this, &TabStripController::pgcWebBrowserMouseDown);
  connect(m_pgc, &TovPageControl::OnMouseUp, this, &TabStripController::pgcWebBrowserMouseUp);
  connect(m_pgc, &TovPageControl::OnMouseMove, this, &TabStripController::pgcWebBrowserMouseMove);
  connect(m_pgc, &TovPageControl::OnDblClick, this, &TabStripController::pgcWebBrowserDblClick);
  connect(m_pgc, &TovPageControl::OnDragDrop, this, &TabStripController::pgcWebBrowserDragDrop);
  connect(m_pgc, &TovPageControl::OnDropFiles, this, &TabStripController::pgcWebBrowserDropFiles);
  connect(m_pgc, &TovPageControl::OnMouseLeave, this, [this] {
    m_hintTimer.stop();
    m_lastHintTab = -1;
    m_hint->hide();
  });
  connect(m_pgc, &TovPageControl::stripChanged, this, &TabStripController::UpdateScrollButtons);
  connect(&m_tabs, &TabManager::activePageRefreshed, this,
          &TabStripController::UpdateScrollButtons);

  m_hintTimer.setSingleShot(true);
  // A coarse timer may fire a few percent early; the delay is a promise.
  m_hintTimer.setTimerType(Qt::PreciseTimer);
  connect(&m_hintTimer, &QTimer::timeout, this, [this] { ApplicationEvents1ShowHint(m_hintPos); });

  if (m_statusBar) {
    connect(m_statusBar, &TovStatusBar::firstTabRequested, this,
            &TabStripController::sbFirstTabClick);
    connect(m_statusBar, &TovStatusBar::lastTabRequested, this,
            &TabStripController::sbLastTabClick);
  }
}

void TabStripController::ApplyLayout() {
  // Tabs at the left or right are not offered; they stay at the top.
  m_pgc->setTabsMultiLine(m_options.TabsMultiLine);
  m_pgc->setTabsPosition(m_options.TabsPosition);
  ApplyColors();
  UpdateScrollButtons();
}

void TabStripController::ApplyColors() {
  m_pgc->setTabColors(TabColors::FromOptions(m_options, m_pgc->palette()));
}

void TabStripController::activate(int index) {
  if (index >= 0 && index < m_pgc->count() && index != m_pgc->currentIndex())
    m_pgc->setCurrentIndex(index); // the change event follows the page control
}

void TabStripController::closeTab(int index) {
  if (index >= 0 && index < m_pgc->count())
    m_tabs.RequestClosePage(index, m_options.ConfirmCloseLock);
}

void TabStripController::pgcWebBrowserMouseDown(Qt::MouseButton button,
                                                Qt::KeyboardModifiers modifiers,
                                                const QPoint &pos) {
  m_hint->hide(); // a click answers the hint
  const int tab = m_pgc->tabAt(pos);
  if (button == Qt::RightButton && tab >= 0) {
    if (m_options.TabsCtrlRightClose && (modifiers & Qt::ControlModifier))
      closeTab(tab);
    else
      activate(tab); // so the pop-up menu acts on the clicked tab
  } else if (button == Qt::MiddleButton && m_options.TabsMBTNClose) {
    closeTab(tab);
  }
  // The left button: the strip has activated the tab, a drag may follow.
}

void TabStripController::pgcWebBrowserMouseUp(Qt::MouseButton button,
                                              Qt::KeyboardModifiers modifiers, const QPoint &pos) {
  if (button != Qt::RightButton)
    return;
  if (m_options.TabsCtrlRightClose && (modifiers & Qt::ControlModifier))
    return;
  emit tabMenuRequested(m_pgc->mapToGlobal(pos));
}

void TabStripController::pgcWebBrowserDblClick() {
  if (m_options.TabsDblClose)
    closeTab(m_pgc->currentIndex());
}

void TabStripController::pgcWebBrowserMouseMove(const QPoint &pos) {
  const int tab = m_pgc->tabAt(pos);
  if (m_options.TabsShowHint && tab != m_lastHintTab) {
    m_lastHintTab = tab;
    m_hintPos = pos;
    m_hint->hide();
    // The application's delay, as for every other hint.
    if (tab >= 0)
      m_hintTimer.start(HintWindow::wakeUpDelay());
    else
      m_hintTimer.stop();
  }
  if (tab >= 0 && m_statusBar) {
    const TovWebBrowser *view = m_tabs.viewAt(tab);
    m_statusBar->setStatusText(
        Messages::text("COV_PageNumber").replace(QLatin1String("%s"), QString::number(tab + 1)) +
        QStringLiteral("---") + (view ? view->Title() : QString()));
  }
}

void TabStripController::pgcWebBrowserDragDrop(const QPoint &pos) {
  const int to = m_pgc->tabAt(pos);
  const int from = m_pgc->currentIndex();
  if (to < 0 || from < 0 || to == from)
    return;
  // The tab bar's move carries the sheet, and the tab manager moves the
  // page record in the same step; the moved tab stays the current one.
  m_pgc->tabBar()->moveTab(from, to);
  m_tabs.RefreshActivePage();
}

void TabStripController::pgcWebBrowserDropFiles(const QStringList &paths) {
  // A drop with the right button held asks the user what to do; we offer
  // no such menu, so it does nothing.
  if (QGuiApplication::mouseButtons() & Qt::RightButton)
    return;
  QStringList resolved = paths;
  ResolveShortcutFiles(resolved);
  resolved.removeAll(QString()); // a shortcut that pointed nowhere
  if (resolved.size() == 1)
    m_tabs.OpenUrl(resolved.first(), true, true);
  else if (resolved.size() > 1)
    m_tabs.OpenUrlList(resolved);
}

QString TabStripController::hintText(int index) const {
  const TovWebBrowser *view = m_tabs.viewAt(index);
  if (!view)
    return QString();
  const QString text = view->Title() + QLatin1Char('\n') + PageEventHandlers::DisplayAddress(view);
  return text == QLatin1String("\n") ? QString() : text;
}

QPoint TabStripController::hintPosition(int index, int hintHeight) const {
  const QRect r = m_pgc->tabRect(index);
  // 35 above leaves a two-line hint 2 pixels clear of the tab; a taller one
  // (a larger font) goes up as far as it must.
  return QPoint(r.left(), m_options.TabsHintPosition == 2 ? r.bottom() + 1 + 2
                                                          : r.top() - qMax(35, hintHeight + 2));
}

bool TabStripController::ApplicationEvents1ShowHint(const QPoint &pos) {
  if (!m_options.TabsShowHint || m_pgc->NoTabTitle())
    return false;
  const int tab = m_pgc->tabAt(pos);
  const QString text = hintText(tab);
  if (tab < 0 || text.isEmpty()) {
    m_hint->hide();
    return false;
  }
  const int height = m_hint->sizeFor(text).height();
  m_hint->showAt(m_pgc->mapToGlobal(hintPosition(tab, height)), text);
  return true;
}

void TabStripController::updPgcWBChangingEx(int direction) {
  // The limits come from the active tab, whatever the strip shows.
  const int active = m_pgc->currentIndex();
  if (active < 0)
    return;
  const bool canMove = direction < 0 ? active > 0 : active < m_pgc->count() - 1;
  if (!canMove)
    return;
  if (m_options.TabsScrollMode == 2)
    m_pgc->scrollTabs(direction < 0 ? -1 : 1);
  else
    activate(active + (direction < 0 ? -1 : 1));
}

void TabStripController::sbFirstTabClick() {
  if (m_pgc->count() > 0)
    activate(0);
}

void TabStripController::sbLastTabClick() {
  activate(m_pgc->count() - 1);
}

void TabStripController::UpdateScrollButtons() {
  const bool show = m_options.TabsShowUDBtn && !m_pgc->NoTabTitle() && m_pgc->stripOverflows();
  if (m_upDown->isHidden() == show)
    m_upDown->setVisible(show);
}
