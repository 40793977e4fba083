#include "webview/InputRouter.h"

#include "settings/TovOptions.h"
#include "webview/TovWebBrowser.h"
#include "webview/TovWebBrowserState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

using namespace InputCode;

namespace {
bool isInside(const QWidget *w, const QWidget *container) {
  return w && container && (w == container || container->isAncestorOf(w));
}

struct KeyRow {
  Qt::KeyboardModifiers modifiers;
  std::initializer_list<int> keys;
};

const KeyRow kMainWindowKeys[] = {
    {Qt::ShiftModifier | Qt::ControlModifier, {Qt::Key_Tab, Qt::Key_H, Qt::Key_N, Qt::Key_W}},
    {Qt::ControlModifier,
     {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_B, Qt::Key_D, Qt::Key_E, Qt::Key_H, Qt::Key_I,
      Qt::Key_K, Qt::Key_L, Qt::Key_N, Qt::Key_O, Qt::Key_R, Qt::Key_S, Qt::Key_W, Qt::Key_F4,
      Qt::Key_F12}},
    {Qt::ShiftModifier, {Qt::Key_Escape, Qt::Key_F5}},
    {Qt::AltModifier, {Qt::Key_Home, Qt::Key_Z}},
    {Qt::NoModifier,
     {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8,
      Qt::Key_F11, Qt::Key_F12}},
};
} // namespace

InputRouter::InputRouter(QWidget *mainWindow, const TovOptions &options, Hooks hooks,
                         QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow), m_options(options), m_hooks(std::move(hooks)) {}

bool InputRouter::IsMainWindowKey(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers mods = modifiers & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  // Shift+Tab arrives as its own key; the table speaks of Tab with Shift.
  if (key == Qt::Key_Backtab)
    key = Qt::Key_Tab;
  for (const KeyRow &row : kMainWindowKeys)
    if (row.modifiers == mods)
      return std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end();
  return false;
}

quint32 InputRouter::MouseMessage(QEvent::Type type, Qt::MouseButton button) {
  if (type == QEvent::MouseMove)
    return WM_MOUSEMOVE;
  if (type == QEvent::Wheel)
    return WM_MOUSEWHEEL;
  int base;
  switch (button) {
  case Qt::LeftButton:
    base = WM_LBUTTONDOWN;
    break;
  case Qt::RightButton:
    base = WM_RBUTTONDOWN;
    break;
  case Qt::MiddleButton:
    base = WM_MBUTTONDOWN;
    break;
  default:
    return 0;
  }
  switch (type) {
  case QEvent::MouseButtonPress:
    return base;
  case QEvent::MouseButtonRelease:
    return base + 1;
  case QEvent::MouseButtonDblClick:
    return base + 2;
  default:
    return 0;
  }
}

quint32 InputRouter::NavigationKey(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
  case Qt::Key_Backspace:
    return VK_BACK;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return VK_TAB;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return VK_RETURN;
  default:
    break;
  }
  if (modifiers & Qt::KeypadModifier)
    return 0;
  switch (key) {
  case Qt::Key_PageUp:
    return VK_PRIOR;
  case Qt::Key_PageDown:
    return VK_NEXT;
  case Qt::Key_Left:
    return VK_LEFT;
  case Qt::Key_Up:
    return VK_UP;
  case Qt::Key_Right:
    return VK_RIGHT;
  case Qt::Key_Down:
    return VK_DOWN;
  default:
    return 0;
  }
}

bool InputRouter::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::ShortcutOverride:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
    break;
  default:
    return false;
  }
  // Window objects pass the same input on to their widgets; only the widget
  // delivery counts, so nothing is seen twice.
  if (!watched->isWidgetType())
    return false;
  TovWebBrowser *view = m_hooks.currentView ? m_hooks.currentView() : nullptr;
  if (!view)
    return false;
  auto *receiver = static_cast<QWidget *>(watched);
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ||
      event->type() == QEvent::KeyRelease)
    return handleKey(receiver, static_cast<QKeyEvent *>(event), view);
  return handlePointer(receiver, static_cast<QSinglePointEvent *>(event), view);
}

bool InputRouter::handleKey(QWidget *receiver, QKeyEvent *event, TovWebBrowser *view) {
  if (m_mainWindow && receiver != m_mainWindow && receiver->window() == m_mainWindow &&
      QGuiApplication::mouseButtons() == Qt::NoButton &&
      IsMainWindowKey(event->key(), event->modifiers())) {
    if (event->type() == QEvent::ShortcutOverride) {
      // Not claimed by the focused widget: the window's shortcuts come next.
      event->ignore();
      return true;
    }
    // No action of the window took the key: it still never reaches the
    // widget, as the window is now its receiver.
    QCoreApplication::sendEvent(m_mainWindow, event);
    return true;
  }
  // Only the delivery to the focused widget counts: the view hands keys the
  // page left alone to its parent, and those would be counted again.
  if (event->type() != QEvent::ShortcutOverride && receiver == QApplication::focusWidget() &&
      isInside(receiver, view)) {
    if (event->type() == QEvent::KeyPress)
      view->d->userActivated = true;
    if (const quint32 vk = NavigationKey(event->key(), event->modifiers())) {
      RecordedInput &in = view->d->input;
      in.prevKey = in.lastKey;
      in.lastKey = vk;
    }
  }
  return false;
}

bool InputRouter::handlePointer(QWidget *receiver, QSinglePointEvent *event, TovWebBrowser *view) {
  const QEvent::Type type = event->type();
  const Qt::MouseButton button = event->button();
  if (type == QEvent::MouseButtonRelease &&
      (button == Qt::BackButton || button == Qt::ForwardButton)) {
    if (button == Qt::BackButton)
      view->GoBack();
    else
      view->GoForward();
    event->accept();
    return true;
  }
  if (!isInside(receiver, view) || isPropagatedCopy(receiver, event))
    return false;
  if (type == QEvent::MouseButtonPress)
    view->d->userActivated = true;
  if (button == Qt::MiddleButton && type != QEvent::MouseMove && type != QEvent::Wheel &&
      (m_options.NewTab_MButton || m_options.FullScreen_MouseMBTN))
    return handleMiddleButton(event, view);
  if (const quint32 message = MouseMessage(type, button)) {
    view->d->input.prevMouse = view->d->input.lastMouse;
    view->d->input.lastMouse = message;
  }
  // Once the pointer moves on, nothing that follows counts as the user's
  // click or key any more.
  if (type == QEvent::MouseMove)
    view->d->input = {};
  return false;
}

bool InputRouter::handleMiddleButton(QSinglePointEvent *event, TovWebBrowser *view) {
  const bool newTab = m_options.NewTab_MButton;
  if (event->type() == QEvent::MouseButtonRelease) {
    // The engine opens a middle-clicked link as a background tab by itself;
    // what is left is to mark the click as the user's for the popup filter.
    if (newTab)
      Record(*view, {WM_LBUTTONDOWN, WM_LBUTTONUP, view->d->input.prevKey, view->d->input.lastKey});
    const bool opensLink = newTab && !view->HoveredLink().isEmpty();
    if (m_options.FullScreen_MouseMBTN && !opensLink && m_hooks.toggleFullScreen)
      QMetaObject::invokeMethod(this, m_hooks.toggleFullScreen, Qt::QueuedConnection);
  }
  if (newTab)
    return false;
  // Full screen alone: the click is ours, the page does not see it.
  event->accept();
  return true;
}

bool InputRouter::isPropagatedCopy(QWidget *receiver, const QSinglePointEvent *event) {
  const auto stamp = event->timestamp();
  if (m_lastTarget && m_lastTarget != receiver && receiver->isAncestorOf(m_lastTarget) &&
      event->type() == m_lastType && event->button() == m_lastButton && stamp == m_lastStamp)
    return true;
  m_lastTarget = receiver;
  m_lastType = event->type();
  m_lastButton = event->button();
  m_lastStamp = stamp;
  return false;
}

RecordedInput InputRouter::Recorded(const TovWebBrowser &view) {
  return view.d->input;
}

void InputRouter::Record(TovWebBrowser &view, const RecordedInput &input) {
  view.d->input = input;
}
