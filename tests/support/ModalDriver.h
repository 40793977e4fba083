#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Drives a modal dialog from inside its own event loop: as soon as a dialog
// of type D is the active modal widget, `act` runs on it. A dialog still open
// a few seconds later fails the test and is rejected, so a broken dialog
// cannot hang the run.
template <class D> void WhenModal(std::function<void(D *)> act) {
  auto *poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
    if (!d || !d->isVisible())
      return;
    poll->stop();
    poll->deleteLater();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    QPointer<D> guard(d);
    act(d);
    QTimer::singleShot(3000, [guard] {
      if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the dialog did not close";
        guard->reject();
      }
    });
  });
  poll->start();
}

// Sends a key to whatever has the keyboard focus in the dialog.
inline void PressKey(QWidget *dialog, Qt::Key key) {
  QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
  QTest::keyClick(target, key);
}
