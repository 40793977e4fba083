#pragma once

// Driving a real page with the mouse and keyboard as the user would: events go
// to the widget the engine reads input from.
#include "Wait.h"
#include "webview/TovWebBrowser.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// The widget that receives the page's input: the end of the focus-proxy chain,
// which the engine sets up once the page has a renderer.
inline QWidget *PageInputWidget(TovWebBrowser &view) {
  QWidget *w = &view;
  while (w->focusProxy())
    w = w->focusProxy();
  return w;
}

inline bool LoadAndWait(TovWebBrowser &view, const QString &url) {
  view.Navigate(url);
  return WaitUntil([&] {
    return view.DocumentComplete() && !view.Busy() && view.LocationURL() == url &&
           PageInputWidget(view) != &view && !PageInputWidget(view)->inherits("QWebEngineView");
  });
}

inline void MouseTo(QWidget *w, QPoint p, Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

inline void Click(QWidget *w, Qt::MouseButton button, QPoint p) {
  QTest::mousePress(w, button, Qt::NoModifier, p);
  QTest::mouseRelease(w, button, Qt::NoModifier, p);
}

// The page takes input only once its first frame is up, which no signal
// tells; click until the click has shown its effect.
inline bool ClickUntil(QWidget *w, QPoint p, const std::function<bool()> &done) {
  for (int i = 0; i < 40; ++i) {
    Click(w, Qt::LeftButton, p);
    if (WaitUntil(done, 250))
      return true;
  }
  return false;
}

// A shown, active window holding the view, as the main window would.
inline bool ShowActive(QWidget &window) {
  window.resize(800, 600);
  window.show();
  window.activateWindow();
  return WaitUntil([&] { return QApplication::activeWindow() == &window; });
}
