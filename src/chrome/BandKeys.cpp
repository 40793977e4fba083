/*
 * Adds keyboard navigation of the cool bar's visible tool bars: F10 switches a mode in which the
 * arrow keys move focus between buttons and bands. enter records the focused widget and installs
 * an application-wide event filter. eventFilter acts only on events for the current button. leave
 * removes the filter and can give focus back. stops is recomputed on every key press, so bands or
 * buttons that appear, vanish or move are picked up at once.
 */
#include "chrome/BandKeys.h"

#include "chrome/CoolBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {
// The menu a button drops down when pressed as a whole, if any.
QMenu *instantMenu(QAbstractButton *button) {
  auto *tool = qobject_cast<QToolButton *>(button);
  if (!tool)
    return nullptr;
  QMenu *menu = tool->menu();
  if (!menu && tool->defaultAction())
    menu = tool->defaultAction()->menu();
  // A menu under any other popup mode is left to Alt+Down, so Enter on such a button clicks it.
  return menu && tool->popupMode() == QToolButton::InstantPopup ? menu : nullptr;
}

QMenu *anyMenu(QAbstractButton *button) {
  auto *tool = qobject_cast<QToolButton *>(button);
  if (!tool)
    return nullptr;
  // The button's own menu is preferred over its default action's menu.
  if (tool->menu())
    return tool->menu();
  return tool->defaultAction() ? tool->defaultAction()->menu() : nullptr;
}

void dropMenu(QAbstractButton *button) {
  // From the event loop: the menu runs a loop of its own.
  if (auto *tool = qobject_cast<QToolButton *>(button))
    QMetaObject::invokeMethod(tool, &QToolButton::showMenu, Qt::QueuedConnection);
}
} // namespace

BandKeys::BandKeys(CoolBar *coolBar, QWidget *window)
    : QObject(coolBar), m_coolBar(coolBar), m_window(window) {
  // The shortcut is parented to the window with window context, so F10 works from any widget in
  // that window.
  m_shortcut = new QShortcut(QKeySequence(Qt::Key_F10), window);
  m_shortcut->setObjectName(QStringLiteral("scBandKeys"));
  m_shortcut->setContext(Qt::WindowShortcut);
  connect(m_shortcut, &QShortcut::activated, this, [this] {
    // A second F10 leaves the mode and restores the earlier focus.
    if (isActive())
      leave(true);
    else
      enter();
  });
}

// Bands are ordered top to bottom, then left to right, and buttons by x. Only visible, enabled,
// direct child buttons count, and empty bands are dropped. Every inner list therefore has at least
// one button, which the wrap-around arithmetic in eventFilter relies on.
QList<QList<QAbstractButton *>> BandKeys::stops() const {
  QList<QToolBar *> bands;
  for (QToolBar *bar : m_coolBar->bars())
    if (m_coolBar->isBandVisible(bar->objectName()) && bar->isVisible())
      bands << bar;
  std::sort(bands.begin(), bands.end(), [](QToolBar *a, QToolBar *b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  QList<QList<QAbstractButton *>> out;
  for (QToolBar *bar : std::as_const(bands)) {
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *b :
         bar->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
      if (b->isVisible() && b->isEnabled())
        buttons << b;
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
    if (!buttons.isEmpty())
      out << buttons;
  }
  return out;
}

void BandKeys::enter() {
  const QList<QList<QAbstractButton *>> all = stops();
  // With no usable button the mode is not entered, and no filter is installed.
  if (all.isEmpty())
    return;
  // Recorded before focus moves, so leave can return focus here.
  m_before = QApplication::focusWidget();
  qApp->installEventFilter(this);
  focusStop(all.first().first());
}

void BandKeys::focusStop(QAbstractButton *button) {
  m_current = button;
  button->setFocus(Qt::ShortcutFocusReason);
}

void BandKeys::leave(bool restoreFocus) {
  qApp->removeEventFilter(this);
  // The QPointer copy turns null if the button was deleted in the meantime, so the repaint is
  // skipped.
  QPointer<QAbstractButton> was = m_current;
  m_current = nullptr;
  if (was)
    was->update();
  if (!restoreFocus)
    return;
  // Falls back to the window when the earlier widget is gone or hidden.
  if (m_before && m_before->isVisible())
    m_before->setFocus(Qt::ShortcutFocusReason);
  else
    m_window->setFocus(Qt::ShortcutFocusReason);
}

void BandKeys::press(QAbstractButton *button) {
  if (instantMenu(button))
    dropMenu(button);
  else
    button->click();
}

bool BandKeys::eventFilter(QObject *watched, QEvent *event) {
  // The filter sees every object's events; without a current button the mode ends, without moving
  // focus.
  if (!m_current) {
    leave(false);
    return false;
  }
  if (watched != m_current)
    return false;
  if (event->type() == QEvent::FocusOut) {
    // A menu dropped from the button, or another window for a while, gives
    // the focus back to it afterwards.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
        !QApplication::activePopupWidget() && QApplication::focusWidget() != m_current)
      leave(false);
    return false;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // The keys of the bands come before the window's shortcuts.
    auto *key = static_cast<QKeyEvent *>(event);
    // Accepting the override makes Qt deliver these keys to the button as key presses instead of
    // firing matching shortcuts.
    if (key->modifiers() == Qt::NoModifier)
      switch (key->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
      case Qt::Key_Escape:
        event->accept();
        return true;
      default:
        break;
      }
    return false;
  }
  if (event->type() == QEvent::KeyRelease) {
    const int k = static_cast<QKeyEvent *>(event)->key();
    // Releases of the activating keys are swallowed, so the button does not click again on release
    // after the press was handled.
    return k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  auto *key = static_cast<QKeyEvent *>(event);
  // Keypad arrows carry KeypadModifier; masking it lets them act like the main arrow keys.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  // Alt+Down drops the menu of a button that has one beside its own click.
  if (mods == Qt::AltModifier && key->key() == Qt::Key_Down && anyMenu(m_current)) {
    dropMenu(m_current);
    return true;
  }
  if (mods != Qt::NoModifier)
    return false;
  const QList<QList<QAbstractButton *>> all = stops();
  // The position is looked up afresh in the current stops; if the button is no longer one of them,
  // the mode ends.
  int band = -1;
  int at = -1;
  for (int i = 0; i < all.size() && band < 0; ++i)
    if ((at = int(all[i].indexOf(m_current))) >= 0)
      band = i;
  if (band < 0) {
    leave(true);
    return true;
  }
  const QList<QAbstractButton *> &row = all[band];
  switch (key->key()) {
  case Qt::Key_Left:
    // Adding row.size() before the modulo keeps the index non-negative. From position 0 in a row
    // of 4, (0+3)%4 = 3 gives the last button, so movement wraps around.
    focusStop(row[(at + row.size() - 1) % row.size()]);
    return true;
  case Qt::Key_Right:
    focusStop(row[(at + 1) % row.size()]);
    return true;
  case Qt::Key_Down:
    // Down and Up land on the first button of the next or previous band, wrapping at the ends.
    focusStop(all[(band + 1) % all.size()].first());
    return true;
  case Qt::Key_Up:
    focusStop(all[(band + all.size() - 1) % all.size()].first());
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    press(m_current);
    return true;
  case Qt::Key_Escape:
    leave(true);
    return true;
  case Qt::Key_Tab:
  // Tab ends the mode without restoring focus, and the key is passed on, so the normal tab order
  // continues from the button.
  case Qt::Key_Backtab:
    leave(false);
    return false;
  default:
    return false;
  }
}
