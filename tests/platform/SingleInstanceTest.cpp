/*
 * Exercises SingleInstance at two levels: the static encodeMessage/decodeMessage codec on plain
 * byte arrays, and live instances talking over the local socket. In the live tests the running
 * instance lives on the test thread, and later starts run through startLater on a thread of their
 * own while spinUntil turns the event loop, so the running instance can answer. Received records
 * what the running instance emits, in order, and expectRunning ends many tests by proving that a
 * later start still reaches it. Each socket test builds its own TestEnv and takes the profile
 * folder from it.
 */
#include "platform/SingleInstance.h"
#include "SingleInstanceFixture.h"
#include "support/TestEnv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

TEST(SingleInstanceMessage, RoundTripsArgumentsExactly) {
  const QList<QStringList> cases = {
      {},
      {QString()},
      {QStringLiteral("https://example.test/?q=a b")},
      {QStringLiteral("ünïcødé 日本語 🚀"), QStringLiteral("-new-tab")},
      {QStringLiteral("line1\nline2"), QStringLiteral("\r\n"), QString(), QStringLiteral("\n")},
      {QStringLiteral("KOVRA-HANDOVER 1\n"), QString(64 * 1024, QChar('x'))},
  };
  for (const QStringList &args : cases) {
    for (const bool front : {false, true}) {
      // The trace is cut to 60 characters because one case carries a 64 KiB argument.
      SCOPED_TRACE(args.join('|').left(60).toStdString() + (front ? " front" : ""));
      // Both outputs are seeded with wrong values, "stale" and the opposite of front, so the test
      // proves decodeMessage overwrites them rather than leaving them as they were.
      QStringList decoded{QStringLiteral("stale")};
      bool complete = false, decodedFront = !front;
      ASSERT_TRUE(SingleInstance::decodeMessage(SingleInstance::encodeMessage(args, front),
                                                &decoded, &complete, &decodedFront));
      EXPECT_TRUE(complete);
      EXPECT_EQ(decoded, args);
      EXPECT_EQ(decodedFront, front);
    }
  }
}

TEST(SingleInstanceMessage, WireLayoutIsBigEndianUtf8) {
  // Worked layout: a count of be32(2), then "é" as its two UTF-8 bytes C3 A9 behind a length of
  // be32(2), then "ab" behind another be32(2).
  EXPECT_EQ(SingleInstance::encodeMessage({QStringLiteral("é"), QStringLiteral("ab")}),
            "KOVRA-HANDOVER 1\n" + be32(2) + be32(2) + "\xC3\xA9" + be32(2) + "ab");
  // The front flag changes only the header line; an empty list still carries an explicit zero
  // count.
  EXPECT_EQ(SingleInstance::encodeMessage({}, true), "KOVRA-HANDOVER 1 FRONT\n" + be32(0));
}

TEST(SingleInstanceMessage, EveryPrefixIsIncompleteNotMalformed) {
  for (const bool front : {false, true}) {
    const QByteArray message = SingleInstance::encodeMessage(
        {QStringLiteral("a"), QString(), QStringLiteral("日本")}, front);
    // n runs from 0 to size-1: every proper prefix, the empty one included, but never the whole
    // message.
    for (qsizetype n = 0; n < message.size(); ++n) {
      SCOPED_TRACE(n);
      QStringList args{QStringLiteral("untouched")};
      bool complete = true;
      // With a completeness pointer a prefix is accepted, complete stays false and args is left
      // untouched.
      EXPECT_TRUE(SingleInstance::decodeMessage(message.left(n), &args, &complete));
      EXPECT_FALSE(complete);
      EXPECT_EQ(args, QStringList{QStringLiteral("untouched")});
      // Without a way to report "not yet", a prefix is simply not a message.
      EXPECT_FALSE(SingleInstance::decodeMessage(message.left(n), &args, nullptr));
    }
  }
}

TEST(SingleInstanceMessage, CapsAreInclusive) {
  const QByteArray magic = "KOVRA-HANDOVER 1\n";
  // 1024 zero-length arguments: exactly the count cap. RejectsMalformedData shows that 1025 is
  // refused.
  QByteArray maxCount = magic + be32(1024);
  for (int i = 0; i < 1024; ++i)
    maxCount += be32(0);
  // One argument of exactly 65536 bytes is at the length cap; 65537 is refused elsewhere.
  const QByteArray maxLength = magic + be32(1) + be32(64 * 1024) + QByteArray(64 * 1024, 'x');
  for (const QByteArray &data : {maxCount, maxLength}) {
    QStringList args;
    bool complete = false;
    EXPECT_TRUE(SingleInstance::decodeMessage(data, &args, &complete));
    EXPECT_TRUE(complete);
  }
}

TEST(SingleInstanceMessage, RejectsMalformedData) {
  const QByteArray magic = "KOVRA-HANDOVER 1\n";
  const struct {
    const char *name;
    QByteArray data;
  } cases[] = {
      {"other protocol", "GET / HTTP/1.1\r\n\r\n"},
      {"other version", "KOVRA-HANDOVER 2\n" + be32(0)},
      {"wrong start, no newline yet", "KOVRA-X"},
      {"magic without newline then more", "KOVRA-HANDOVER 1 " + be32(0)},
      {"count over cap", magic + be32(1025)},
      {"huge count", magic + be32(0xFFFFFFFF)},
      {"length over cap", magic + be32(1) + be32(64 * 1024 + 1)},
      {"trailing bytes", magic + be32(1) + be32(1) + "ab"},
      {"second message", SingleInstance::encodeMessage({}) + SingleInstance::encodeMessage({})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList args;
    bool complete = true;
    // complete is seeded true, so this proves a malformed message also reports itself as not
    // complete.
    EXPECT_FALSE(SingleInstance::decodeMessage(c.data, &args, &complete));
    EXPECT_FALSE(complete);
  }
}

TEST(SingleInstanceMessage, InvalidUtf8IsTakenLossily) {
  QStringList args;
  bool complete = false;
  // Three bytes 'a', 0xFF, 'b': the stray 0xFF is decoded as U+FFFD instead of rejecting the
  // message.
  const QByteArray message = "KOVRA-HANDOVER 1\n" + be32(1) + be32(3) + "a\xFF\x62";
  ASSERT_TRUE(SingleInstance::decodeMessage(message, &args, &complete));
  ASSERT_TRUE(complete);
  EXPECT_EQ(args, QStringList{QStringLiteral("a\uFFFDb")});
}

TEST(SingleInstanceName, SeparatesProfilesAndLivesInRuntimeFolder) {
  TestEnv env;
  // The name must sit directly in XDG_RUNTIME_DIR and contain both the mutex name and the
  // effective uid.
  const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  const QString name = SingleInstance(kMutex, env.home()).serverName();
  EXPECT_TRUE(name.startsWith(runtime + '/')) << name.toStdString();
  EXPECT_TRUE(name.contains(kMutex));
  EXPECT_TRUE(name.contains(QString::number(geteuid())));

  // One folder spelled differently is one profile.
  for (const QString &same : {env.home() + ".", env.home() + "../profile", env.home() + "//"})
    EXPECT_EQ(SingleInstance(kMutex, same).serverName(), name) << same.toStdString();
  // Different folders, the root folder included, give different names.
  for (const QString &other : {env.path("other"), env.path("profile2"), QStringLiteral("/")})
    EXPECT_NE(SingleInstance(kMutex, other).serverName(), name) << other.toStdString();
  // Changing only the mutex name also gives a different socket name for the same profile.
  EXPECT_NE(SingleInstance(QStringLiteral("Other-Mutex"), env.home()).serverName(), name);
}

TEST(SingleInstanceName, WithoutRuntimeFolderUsesPrivateTempFolder) {
  TestEnv env;
  // Puts TMPDIR back when the test leaves, even after a failed assertion. A null saved value means
  // TMPDIR was unset before, so it is unset again.
  struct RestoreTmp {
    QByteArray saved = qgetenv("TMPDIR");
    ~RestoreTmp() { saved.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", saved); }
  } restoreTmp;
  const QString tmp = env.path("tmp");
  const QString folder = tmp + QStringLiteral("/kovra-%1").arg(geteuid());
  QDir().mkpath(folder);
  ::chmod(QFile::encodeName(folder).constData(), 0777); // left open by someone: tightened
  // With no runtime folder, the name falls back to TMPDIR/kovra-<euid>.
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(tmp));

  SingleInstance first(kMutex, env.home());
  EXPECT_EQ(QFileInfo(first.serverName()).absolutePath(), folder);
  struct stat st {};
  // The mode is checked right after construction, before InitInstance is called.
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(first.InitInstance(false, true, true, {}));
  ASSERT_EQ(::stat(QFile::encodeName(first.serverName()).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // The socket itself must have no group or other permission bits.
  EXPECT_EQ(st.st_mode & 077, 0u);
  expectRunning(first, env.home());
}

TEST(SingleInstanceName, SeparateProfilesRunSideBySide) {
  TestEnv env;
  // Different profiles give different names, so both instances become first (InitInstance returns
  // false) and both sockets exist.
  SingleInstance a(kMutex, env.path("one")), b(kMutex, env.path("two"));
  EXPECT_FALSE(a.InitInstance(false, true, true, {}));
  EXPECT_FALSE(b.InitInstance(false, true, true, {}));
  EXPECT_TRUE(QFile::exists(a.serverName()));
  EXPECT_TRUE(QFile::exists(b.serverName()));
}

TEST(SingleInstanceHandOver, RunningInstanceReceivesArgumentsInOrder) {
  const struct {
    QStringList args;
    bool sendCommandLine;
    bool bringToFront;
    QStringList expected;
  } cases[] = {
      {{}, true, false, {}},
      {{QStringLiteral("https://a.test/")}, true, true, {QStringLiteral("https://a.test/")}},
      {{QStringLiteral("-new-window"), QStringLiteral("über file.html"), QStringLiteral("x\ny")},
       true,
       false,
       {QStringLiteral("-new-window"), QStringLiteral("über file.html"), QStringLiteral("x\ny")}},
      {{QStringLiteral("https://a.test/")}, false, true, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    TestEnv env;
    SingleInstance first(kMutex, env.home());
    // The first start's own arguments are not delivered to anyone; Received is attached only after
    // this call.
    ASSERT_FALSE(first.InitInstance(false, true, true, {QStringLiteral("ignored")}));
    EXPECT_FALSE(first.handOverFailed());
    Received received(&first);

    const Start later = startLater(env.home(), false, c.sendCommandLine, c.bringToFront, c.args);
    EXPECT_TRUE(later.handingOver);
    EXPECT_FALSE(later.failed);
    ASSERT_TRUE(received.waitForArgs());
    // A short extra wait, so that a second signal arriving late would still show up in the checks.
    QTest::qWait(20); // nothing else may follow
    EXPECT_EQ(received.args, QList<QStringList>{c.expected});
    // When bringToFront is set, the activation must arrive before the arguments. With
    // sendCommandLine false, an empty argument list is still delivered.
    const QStringList events =
        c.bringToFront ? QStringList{"activate", "args"} : QStringList{"args"};
    EXPECT_EQ(received.events, events);
  }
}

TEST(SingleInstanceHandOver, LargestCommandLineArrivesWhole) {
  TestEnv env;
  SingleInstance first(kMutex, env.home());
  ASSERT_FALSE(first.InitInstance(false, true, true, {}));
  Received received(&first);
  // Far more than one socket buffer: the running instance sees it in pieces.
  QStringList args;
  // 65536 + 1023 × 4096 = 4,255,744 characters: the first argument is at the length cap and the
  // count is at 1024.
  for (int i = 0; i < 1024; ++i)
    args << QString(i == 0 ? 64 * 1024 : 4 * 1024, QChar('a' + i % 26));
  // The program's own patience: four megabytes take a while on a busy
  // machine or an instrumented build.
  const Start later = startLater(env.home(), false, true, false, args, 5000);
  EXPECT_TRUE(later.handingOver);
  EXPECT_FALSE(later.failed);
  ASSERT_TRUE(received.waitForArgs());
  // EXPECT_TRUE on == keeps a failure from printing megabytes of text.
  EXPECT_TRUE(received.args.value(0) == args);
}

TEST(SingleInstanceHandOver, AllowMultipleStaysIndependent) {
  TestEnv env;
  SingleInstance first(kMutex, env.home());
  ASSERT_FALSE(first.InitInstance(false, true, true, {}));
  Received received(&first);

  // With allowMultiple set, the later start reports no hand-over and sends nothing to the running
  // instance.
  const Start independent = startLater(env.home(), true, true, true, {QStringLiteral("x")});
  EXPECT_FALSE(independent.handingOver);
  EXPECT_FALSE(independent.failed);
  QTest::qWait(50);
  EXPECT_TRUE(received.events.isEmpty());
  // The independent instance has ended without taking or removing the name.
  expectRunning(first, env.home());
}

TEST(SingleInstanceHandOver, UnansweredHandOverFailsButStillHandsOver) {
  TestEnv env;
  // A throwaway instance supplies the name; a plain QLocalServer then listens under it and never
  // writes an answer.
  const QString name = SingleInstance(kMutex, env.home()).serverName();
  const struct {
    const char *name;
    bool hangUp;
  } cases[] = {{"silent", false}, {"hangs up", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(name));
    QObject::connect(&mute, &QLocalServer::newConnection, [&] {
      QLocalSocket *peer = mute.nextPendingConnection();
      if (c.hangUp)
        peer->disconnectFromServer();
    });
    // The 300 ms timeout ends the wait quickly. handingOver stays true because a listener was
    // found, while failed records that no answer came.
    const Start later = startLater(env.home(), false, true, true, {QStringLiteral("x")}, 300);
    EXPECT_TRUE(later.handingOver);
    EXPECT_TRUE(later.failed);
  }
}

TEST(SingleInstanceStart, LeftoverSocketPathDoesNotBlock) {
  for (const bool deadSocket : {true, false}) {
    SCOPED_TRACE(deadSocket ? "dead socket" : "plain file");
    TestEnv env;
    SingleInstance first(kMutex, env.home());
    const QByteArray path = QFile::encodeName(first.serverName());
    if (deadSocket) {
      // What a crashed instance leaves: a bound socket nobody accepts on.
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      // qstrncpy cuts the path to fit sun_path and keeps it NUL-terminated.
      qstrncpy(addr.sun_path, path.constData(), sizeof(addr.sun_path));
      ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
      ::close(fd);
    } else {
      TestEnv::writeFile(first.serverName(), "junk");
    }
    ASSERT_TRUE(QFile::exists(first.serverName()));
    EXPECT_FALSE(first.InitInstance(false, true, true, {}));
    expectRunning(first, env.home());
  }
}

TEST(SingleInstanceStart, CloseLetsALaterStartRun) {
  TestEnv env;
  {
    SingleInstance first(kMutex, env.home());
    ASSERT_FALSE(first.InitInstance(false, true, true, {}));
    ASSERT_TRUE(QFile::exists(first.serverName()));
    // close() must remove the socket file, not only stop listening.
    first.close();
    EXPECT_FALSE(QFile::exists(first.serverName()));

    SingleInstance second(kMutex, env.home());
    EXPECT_FALSE(second.InitInstance(false, true, true, {}));
    EXPECT_FALSE(second.handOverFailed());
    expectRunning(second, env.home());
  } // destroying the running instance closes it as well
  // The third start proves that destroying second also freed the name.
  SingleInstance third(kMutex, env.home());
  EXPECT_FALSE(third.InitInstance(false, true, true, {}));
  EXPECT_TRUE(QFile::exists(third.serverName()));
}

TEST(SingleInstanceReceive, MalformedOrStalledPeersAreDroppedSilently) {
  const QByteArray valid = SingleInstance::encodeMessage({QStringLiteral("a")}, true);
  const struct {
    const char *name;
    QByteArray data;
  } cases[] = {
      {"garbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
      {"count over cap", "KOVRA-HANDOVER 1\n" + be32(5000)},
      {"length over cap", "KOVRA-HANDOVER 1\n" + be32(1) + be32(1 << 20)},
      {"trailing bytes", valid + "more"},
      {"stalls half-way", valid.left(valid.size() - 1)},
      {"sends nothing", QByteArray()},
  };
  TestEnv env;
  SingleInstance first(kMutex, env.home());
  // The 200 ms timeout drops stalled peers well within the 2000 ms that expectPeerDropped waits.
  first.setTimeout(200);
  ASSERT_FALSE(first.InitInstance(false, true, true, {}));
  Received received(&first);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // No case hangs up, so each peer must be dropped by the running instance itself, without an
    // answer.
    ASSERT_NO_FATAL_FAILURE(expectPeerDropped(first, c.data, false, 2000));
  }
  QTest::qWait(20);
  // No malformed peer may produce an activation or a hand-over signal.
  EXPECT_TRUE(received.events.isEmpty());
  // None of that disturbed the running instance.
  expectRunning(first, env.home());
}
