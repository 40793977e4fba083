#pragma once

#include "webview/RecordedInput.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QSinglePointEvent;
class QWidget;
class TovWebBrowser;
struct TovOptions;

// Installed on the application, it sees every input event before its
// receiver and, for the active tab's view only:
//  - keeps the main window's shortcut keys (see IsMainWindowKey) away from
//    whatever widget of the main window has the focus, the page included, so
//    the window's actions get them (Ctrl+W in a page's text field closes the
//    tab); other keys, Ctrl+C/V/A/F/P among them, stay where they are;
//  - goes back and forward on the mouse's side buttons, wherever in the
//    application they are released;
//  - with NewTab_MButton, lets the engine open a middle-clicked link as a new
//    tab and marks the click as the user's; with FullScreen_MouseMBTN, a middle
//    click that opens no link toggles full screen;
//  - records the last two mouse-button events and navigation keys inside the
//    view (Recorded); a mouse move clears them.
class InputRouter : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    std::function<TovWebBrowser *()> currentView; // the active tab's view or null
    std::function<void()> toggleFullScreen;
  };
  InputRouter(QWidget *mainWindow, const TovOptions &options, Hooks hooks,
              QObject *parent = nullptr);

  bool eventFilter(QObject *watched, QEvent *event) override;

  // The keys the main window takes: exactly these modifiers (keypad and
  // group-switch states aside) with one of the keys of their row.
  static bool IsMainWindowKey(int key, Qt::KeyboardModifiers modifiers);
  // The message number of a mouse event; 0 for buttons that have none.
  static quint32 MouseMessage(QEvent::Type type, Qt::MouseButton button);
  // The virtual-key number of a navigation key; 0 for other keys. The keypad's
  // cursor keys do not count, as they move nothing in a page.
  static quint32 NavigationKey(int key, Qt::KeyboardModifiers modifiers);

  // The user's recent input inside `view`. Record overwrites it, as the
  // router does when it marks a middle click as the user's own.
  static RecordedInput Recorded(const TovWebBrowser &view);
  static void Record(TovWebBrowser &view, const RecordedInput &input);

private:
  bool handleKey(QWidget *receiver, QKeyEvent *event, TovWebBrowser *view);
  bool handlePointer(QWidget *receiver, QSinglePointEvent *event, TovWebBrowser *view);
  bool handleMiddleButton(QSinglePointEvent *event, TovWebBrowser *view);
  bool isPropagatedCopy(QWidget *receiver, const QSinglePointEvent *event);

  QPointer<QWidget> m_mainWindow;
  const TovOptions &m_options;
  Hooks m_hooks;

  // The last pointer event seen, to tell a fresh event from the copy Qt hands
  // to the parents of a widget that ignored it.
  QPointer<QWidget> m_lastTarget;
  QEvent::Type m_lastType = QEvent::None;
  Qt::MouseButton m_lastButton = Qt::NoButton;
  quint64 m_lastStamp = 0;
};
