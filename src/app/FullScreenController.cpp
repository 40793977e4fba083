#include "app/FullScreenController.h"

#include "chrome/CoolBar.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "tabs/TovPageControl.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {
const QString kStandardBand = QStringLiteral("tlbStandardBtn");
const QString kAddressBand = QStringLiteral("tlbUrlBox");
} // namespace

FullScreenController::FullScreenController(QMainWindow *window, TovOptions &options,
                                           TovPageControl *pages, TabManager &tabs, QObject *parent)
    : QObject(parent), m_window(window), m_options(options), m_pages(pages), m_tabs(tabs),
      m_statusBar(window->statusBar()) {
  actView_FullScreen = new QAction(QStringLiteral("&Full Screen"), this);
  actView_FullScreen->setObjectName(QStringLiteral("actView_FullScreen"));
  actView_FullScreen->setToolTip(QStringLiteral("Full Screen"));
  actView_FullScreen->setShortcut(Qt::Key_F11);
  actView_FullScreen->setCheckable(true);
  connect(actView_FullScreen, &QAction::toggled, this, &FullScreenController::toggle);
  // F11 must work while the menu bar is folded away.
  m_window->addAction(actView_FullScreen);

  actView_StatusBar = new QAction(QStringLiteral("Status &Bar"), this);
  actView_StatusBar->setObjectName(QStringLiteral("actView_StatusBar"));
  actView_StatusBar->setCheckable(true);
  actView_StatusBar->setChecked(!m_statusBar->isHidden());
  connect(actView_StatusBar, &QAction::triggered, this,
          [this](bool on) { m_statusBar->setVisible(on); });
  // Whoever shows or hides the status bar (the saved layout, full screen),
  // the check mark follows.
  m_statusBar->installEventFilter(this);

  // What is left of the bars while they are folded: a strip at the top edge
  // that opens them when the pointer touches it.
  m_strip = new QToolBar(m_window);
  m_strip->setObjectName(QStringLiteral("FullScreenStrip"));
  m_strip->setAccessibleName(QStringLiteral("Full Screen"));
  m_strip->setMovable(false);
  m_strip->setFloatable(false);
  m_strip->setFixedHeight(FullScreenRules::kStripHeight);
  m_strip->toggleViewAction()->setVisible(false);
  m_strip->setContextMenuPolicy(Qt::PreventContextMenu);
  m_window->addToolBar(Qt::TopToolBarArea, m_strip);
  m_strip->hide();
  m_strip->installEventFilter(this);

  // Left by other means (the options dialog, the desktop): the bars and the
  // status bar come back all the same.
  m_window->installEventFilter(this);
}

void FullScreenController::addToViewMenu(QMenu *menu) {
  menu->addAction(actView_StatusBar);
  menu->addAction(actView_FullScreen);
}

void FullScreenController::addToToolBar(QToolBar *bar) {
  auto *button = new QToolButton(bar);
  button->setObjectName(QStringLiteral("ToolBtn_FullScreen"));
  button->setDefaultAction(actView_FullScreen);
  bar->addWidget(button);
}

void FullScreenController::toggle(bool on) {
  if (on == m_on || m_switching)
    return;
  m_switching = true;
  on ? enter() : leave();
  m_switching = false;
}

void FullScreenController::enter() {
  m_on = true;
  // Overwritten at each entry: the window as the user left it last.
  m_saved.maximized = m_window->isMaximized();
  m_saved.minimized = m_window->isMinimized();
  m_saved.geometry = m_saved.maximized ? m_window->normalGeometry() : m_window->geometry();
  m_saved.statusBarVisible = !m_statusBar->isHidden();

  m_window->showFullScreen();
  m_window->raise();
  m_window->activateWindow();
  if (m_options.FullScreen_HideTabs)
    m_pages->setNoTabTitle(true);
  m_statusBar->setVisible(
      FullScreenRules::statusBarInFullScreen(m_options.FullScreen_ShowStatusBar));

  // Undone on leaving the way it was done, whatever the option says by then.
  m_saved.autoHidden = m_options.FullScreen_AutoHide;
  if (m_saved.autoHidden) {
    m_panel.clear();
    for (QWidget *bar : topBars())
      m_panel << bar;
    for (QWidget *bar : std::as_const(m_panel))
      bar->installEventFilter(this);
    fold();
  } else {
    packIntoOneRow();
  }
  m_tabs.RefreshActivePage();
}

void FullScreenController::leave() {
  m_on = false;
  m_pages->setNoTabTitle(false);
  m_statusBar->setVisible(m_saved.statusBarVisible);
  if (m_saved.autoHidden) {
    unfold();
    for (QWidget *bar : std::as_const(m_panel))
      if (bar)
        bar->removeEventFilter(this);
    m_panel.clear();
  } else {
    unpack();
  }

  if (m_saved.maximized) {
    m_window->showMaximized();
  } else {
    m_window->showNormal();
    m_window->setGeometry(m_saved.geometry);
  }
  m_window->raise();
  m_window->activateWindow();
  m_tabs.RefreshActivePage();
}

QList<QWidget *> FullScreenController::topBars() const {
  QList<QWidget *> bars;
  if (QWidget *menu = m_window->menuWidget(); menu && !menu->isHidden())
    bars << menu;
  for (QToolBar *bar : m_window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
    if (bar != m_strip && !bar->isHidden() && !bar->isFloating() &&
        m_window->toolBarArea(bar) == Qt::TopToolBarArea)
      bars << bar;
  }
  return bars;
}

QRect FullScreenController::panelOnScreen() const {
  // The panel spans the window's width, from the top of its highest bar to
  // the bottom of its lowest.
  QRect panel;
  for (const QPointer<QWidget> &bar : m_panel)
    if (bar && bar->isVisible())
      panel |= bar->geometry();
  if (panel.isNull())
    return {};
  return QRect(m_window->mapToGlobal(QPoint(0, panel.top())),
               QSize(m_window->width(), panel.height()));
}

void FullScreenController::fold() {
  QList<QWidget *> bars;
  for (QWidget *bar : std::as_const(m_panel))
    if (bar)
      bars << bar;
  keepShortcuts(bars);
  for (QWidget *bar : bars)
    bar->hide();
  m_strip->show();
  m_folded = true;
}

void FullScreenController::unfold() {
  if (!m_folded)
    return;
  m_folded = false;
  m_strip->hide();
  for (const QPointer<QWidget> &bar : std::as_const(m_panel))
    if (bar)
      bar->show();
  dropKeptShortcuts();
}

void FullScreenController::foldUnlessPointerInside() {
  if (!m_on || !m_saved.autoHidden || m_folded)
    return;
  // A menu dropped from a bar is still in use: ask again once it closes.
  if (QApplication::activePopupWidget()) {
    QTimer::singleShot(200, this, &FullScreenController::foldUnlessPointerInside);
    return;
  }
  if (FullScreenRules::foldsOnLeave(panelOnScreen(), QCursor::pos()))
    fold();
}

void FullScreenController::keepShortcuts(const QList<QWidget *> &bars) {
  // A hidden bar's actions lose their keys; the window holds them meanwhile.
  QList<QAction *> pending;
  for (QWidget *bar : bars) {
    pending << bar->actions();
    for (const QToolButton *button : bar->findChildren<QToolButton *>())
      if (button->defaultAction())
        pending << button->defaultAction();
  }
  const QList<QAction *> own = m_window->actions();
  while (!pending.isEmpty()) {
    QAction *a = pending.takeLast();
    if (QMenu *menu = a->menu())
      pending << menu->actions();
    if (!a->shortcut().isEmpty() && !own.contains(a) && !m_keptShortcuts.contains(a)) {
      m_window->addAction(a);
      m_keptShortcuts << a;
    }
  }
}

void FullScreenController::dropKeptShortcuts() {
  for (QAction *a : std::as_const(m_keptShortcuts))
    m_window->removeAction(a);
  m_keptShortcuts.clear();
}

void FullScreenController::packIntoOneRow() {
  auto *coolBar = m_window->findChild<CoolBar *>(QStringLiteral("CoolBar1"));
  if (!coolBar)
    return;
  m_savedBands = coolBar->bandLayout();
  // Top to bottom, left to right: the order the user sees.
  QStringList names;
  for (const ToolBarLayout::Band &band : std::as_const(m_savedBands))
    if (band.visible)
      names << band.name;
  const QStringList order = FullScreenRules::packedOrder(names, kStandardBand, kAddressBand);
  ToolBarLayout::Bands packed;
  for (const QString &name : order)
    for (ToolBarLayout::Band band : std::as_const(m_savedBands))
      if (band.name == name) {
        band.brk = false;
        packed << band;
      }
  for (const ToolBarLayout::Band &band : std::as_const(m_savedBands))
    if (!band.visible)
      packed << band;
  coolBar->applyBandLayout(packed);
}

void FullScreenController::unpack() {
  if (auto *coolBar = m_window->findChild<CoolBar *>(QStringLiteral("CoolBar1")))
    coolBar->applyBandLayout(m_savedBands);
}

bool FullScreenController::eventFilter(QObject *watched, QEvent *event) {
  // Only the few events below matter; the window's own (children coming
  // and going while it is taken down) pass untouched.
  switch (event->type()) {
  case QEvent::ShowToParent:
  case QEvent::HideToParent:
    if (watched == m_statusBar)
      actView_StatusBar->setChecked(event->type() == QEvent::ShowToParent);
    break;
  case QEvent::WindowStateChange:
    // The desktop reports states late, and may report a passing one on
    // the way: only a window that stays out of full screen has left it.
    if (watched == m_window && m_on && !m_switching && !m_window->isFullScreen())
      QTimer::singleShot(100, this, [this] {
        if (m_on && !m_window->isFullScreen())
          actView_FullScreen->setChecked(false);
      });
    break;
  case QEvent::Enter:
    if (watched == m_strip && m_folded)
      unfold();
    break;
  case QEvent::Leave:
    if (watched != m_strip && m_on && m_saved.autoHidden)
      QTimer::singleShot(0, this, &FullScreenController::foldUnlessPointerInside);
    break;
  default:
    break;
  }
  return false;
}
