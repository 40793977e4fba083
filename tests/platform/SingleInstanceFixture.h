#pragma once

// What the single-instance tests share: the later start on a thread of its
// own, the running instance's signals in order, an event loop that turns
// until a condition holds, and a peer that sends raw bytes.

#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
// One test file per executable includes this: internal linkage is enough.

const QString kMutex = QStringLiteral("Orvia-OneInstance");

QByteArray be32(quint32 value) {
  char bytes[4];
  qToBigEndian(value, bytes);
  return QByteArray(bytes, 4);
}

// Turns the event loop until pred holds; unlike QTest::qWaitFor it does not
// sleep between rounds, so a peer streaming many chunks is served at full speed.
template <typename Pred> bool spinUntil(Pred pred, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (pred() || deadline.hasExpired())
      loop.quit();
  });
  poll.start(1);
  if (!pred())
    loop.exec();
  return pred();
}

struct Start {
  bool handingOver = false;
  bool failed = false;
};

// A later start, run on its own thread: the running instance lives on this
// thread and can only answer while its event loop turns.
Start startLater(const QString &profile, bool allowMultiple, bool sendCommandLine,
                 bool bringToFront, const QStringList &args, int timeoutMs = 1500) {
  Start result;
  std::atomic<bool> done{false};
  std::thread thread([&] {
    SingleInstance later(kMutex, profile);
    later.setTimeout(timeoutMs);
    result.handingOver = later.InitInstance(allowMultiple, sendCommandLine, bringToFront, args);
    result.failed = later.handOverFailed();
    done = true;
  });
  const bool finished = spinUntil([&] { return done.load(); }, timeoutMs + 5000);
  thread.join();
  EXPECT_TRUE(finished);
  return result;
}

// Records the running instance's signals in the order they arrive.
struct Received {
  explicit Received(SingleInstance *instance) {
    QObject::connect(instance, &SingleInstance::activationRequested,
                     [this] { events << QStringLiteral("activate"); });
    QObject::connect(instance, &SingleInstance::handOverReceived, [this](const QStringList &a) {
      events << QStringLiteral("args");
      args << a;
    });
  }
  bool waitForArgs(int count = 1) {
    return spinUntil([&] { return args.size() >= count; }, 2000);
  }
  QStringList events;
  QList<QStringList> args;
};

// A later start of `profile` hands `args` over and the running instance,
// heard through `received`, gets them next.
void expectHandedOver(const QString &profile, Received &received, const QStringList &args) {
  const qsizetype before = received.args.size();
  const Start later = startLater(profile, false, true, false, args);
  EXPECT_TRUE(later.handingOver);
  EXPECT_FALSE(later.failed);
  ASSERT_TRUE(received.waitForArgs(int(before) + 1));
  EXPECT_EQ(received.args.last(), args);
  EXPECT_EQ(received.args.size(), before + 1);
}

void expectRunning(SingleInstance &first, const QString &profile) {
  Received received(&first);
  expectHandedOver(profile, received, {QStringLiteral("--probe")});
}

// A peer that writes `data` to the running instance and then either hangs up
// or waits to be dropped; it is never answered.
void expectPeerDropped(SingleInstance &first, const QByteArray &data, bool hangUp = false,
                       int dropWithinMs = 3000) {
  QLocalSocket peer;
  peer.connectToServer(first.serverName());
  ASSERT_TRUE(peer.waitForConnected(1000));
  QSignalSpy closed(&peer, &QLocalSocket::disconnected);
  peer.write(data);
  if (hangUp) {
    peer.flush();
    peer.disconnectFromServer();
    QTest::qWait(30);
    return;
  }
  ASSERT_TRUE(closed.wait(dropWithinMs));
  EXPECT_TRUE(peer.readAll().isEmpty());
}

} // namespace
