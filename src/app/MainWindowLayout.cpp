#include "app/MainWindowLayout.h"

#include "app/WindowPlacement.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "webview/UserAgentToken.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

namespace {
// The window's actions whose checked states the layout keeps.
constexpr const char *kNoScriptMsg = "actOptions_NoScriptMsg";
constexpr const char *kDisableStatusBarTextEffect = "actOptions_DisableStatusBarTextEffect";
constexpr const char *kActivatePreviousTab = "actOptions_ActivatePreviousTab";
constexpr const char *kUseCurDLOption = "actOptions_Down_UseCurDLOption";
} // namespace

MainWindowLayout::MainWindowLayout(QMainWindow *window, Hooks hooks, QObject *parent)
    : QObject(parent), m_window(window), m_hooks(std::move(hooks)) {}

QAction *MainWindowLayout::action(const char *name) const {
  return m_window->findChild<QAction *>(QString::fromLatin1(name));
}

void MainWindowLayout::Load() {
  const IniFile ini(IniPath());
  QStatusBar *status = m_window->statusBar();
  m_layout = WindowLayout::Read(ini, !status->isHidden());

  status->setVisible(m_layout.StatusBarVisible);
  applySwitches();
  applyPlacement();
  if (m_hooks.loadToolBars)
    m_hooks.loadToolBars(ini, m_layout);
  if (m_layout.AddKovraBrowserUserAgent) {
    UserAgentToken::AddUserAgentToken(userAgentToken());
    m_tokenAdded = true;
  }
}

bool MainWindowLayout::Save(const TovOptions &options) {
  IniFile ini(IniPath());
  // Full screen is a passing state: the next start comes back as before it.
  const bool fullScreen = m_window->isFullScreen();
  if (!fullScreen) {
    collectPlacement();
    m_layout.WritePlacement(ini);
  }
  collectSwitches();
  m_layout.WriteSwitches(ini);
  if (collectNavigateBar)
    collectNavigateBar(m_layout);
  if (m_hooks.saveToolBars)
    m_hooks.saveToolBars(ini, m_layout, fullScreen);
  m_layout.WriteNavigateBar(ini);
  m_layout.WritePanels(ini);
  if (m_hooks.savePopupFilterList)
    m_hooks.savePopupFilterList(ini);
  SaveSettings(options, ini);
  // One write for all of it: a failure leaves the file of the last run.
  const bool saved = ini.save();
  if (m_tokenAdded) {
    UserAgentToken::RemoveUserAgentToken(userAgentToken());
    m_tokenAdded = false;
  }
  return saved;
}

void MainWindowLayout::applySwitches() {
  const auto apply = [this](const char *name, bool checked) {
    if (QAction *a = action(name))
      a->setChecked(checked);
  };
  apply(kNoScriptMsg, m_layout.NoScriptMsg);
  apply(kDisableStatusBarTextEffect, m_layout.DisableStatusBarTextEffect);
  apply(kActivatePreviousTab, m_layout.ActivePrevious);
  apply(kUseCurDLOption, m_layout.UseCurDLOption);
  // This one is also written as soon as the user changes it, so the choice
  // outlives a run that never closes in order.
  if (QAction *a = action(kUseCurDLOption)) {
    connect(a, &QAction::triggered, this, [](bool checked) {
      IniFile ini(IniPath());
      WindowLayout::WriteUseCurDLOption(ini, checked);
      ini.save();
    });
  }
}

void MainWindowLayout::collectSwitches() {
  // An action that does not exist (yet) leaves its key as it was read.
  const auto collect = [this](const char *name, bool &checked) {
    if (QAction *a = action(name))
      checked = a->isChecked();
  };
  collect(kUseCurDLOption, m_layout.UseCurDLOption);
  collect(kNoScriptMsg, m_layout.NoScriptMsg);
  collect(kDisableStatusBarTextEffect, m_layout.DisableStatusBarTextEffect);
  collect(kActivatePreviousTab, m_layout.ActivePrevious);
}

void MainWindowLayout::applyPlacement() {
  QVector<QRect> screens;
  const QList<QScreen *> list = QGuiApplication::screens();
  for (const QScreen *s : list)
    screens << s->geometry();
  const int primary = int(list.indexOf(QGuiApplication::primaryScreen()));
  const WindowPlacement::Result r = WindowPlacement::Place(m_layout.CenterPoint, m_layout.Maximized,
                                                           m_layout.Bounds, screens, primary);

  // move() places the frame; the size is the inside until the frame is known.
  m_window->move(r.bounds.topLeft());
  m_window->resize(r.bounds.size());
  m_outerSize = r.bounds.size();
  Qt::WindowStates state = m_window->windowState() & ~Qt::WindowMaximized;
  if (r.maximized)
    state |= Qt::WindowMaximized;
  m_window->setWindowState(state);
  m_window->installEventFilter(this);
}

void MainWindowLayout::collectPlacement() {
  const QRect frame = m_window->frameGeometry();
  // Half the outer size, measured from the inside's top-left corner.
  m_layout.CenterPoint =
      m_window->geometry().topLeft() + QPoint(WindowPlacement::HalfRounded(frame.width()),
                                              WindowPlacement::HalfRounded(frame.height()));
  m_layout.Maximized = m_window->windowState().testFlag(Qt::WindowMaximized);
  if (!m_layout.Maximized)
    m_layout.Bounds = frame;
  m_layout.StatusBarVisible = !m_window->statusBar()->isHidden();
}

bool MainWindowLayout::eventFilter(QObject *watched, QEvent *event) {
  // Once the window is on screen in its normal state and its frame is known,
  // the frame comes off the inside so the outer size is the one saved; a
  // window would otherwise grow by its frame at every start.
  if (watched != m_window)
    return false;
  switch (event->type()) {
  case QEvent::Show:
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::WindowStateChange:
    break;
  default:
    return false;
  }
  if (!m_window->isVisible() ||
      m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return false;
  const QSize frame = m_window->frameGeometry().size() - m_window->size();
  if (m_window->size() != m_outerSize) {
    // Resized by someone else meanwhile: theirs stands.
    m_window->removeEventFilter(this);
    return false;
  }
  if (frame.isNull())
    return false;
  m_window->removeEventFilter(this);
  m_window->resize(m_outerSize - frame);
  return false;
}
