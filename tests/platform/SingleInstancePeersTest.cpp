// Who may talk to the running instance, and what it does with talk it cannot
// use: another user's process is refused (even when the socket is left open
// to everyone), a start never hands its command line to another user's
// socket, and a hand-over of any malformed shape is dropped while the next
// good one is served.
#include "SingleInstanceFixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char kOtherUser[] = "kovra-instance-test";

struct Account {
  uid_t uid = 0;
  gid_t gid = 0;
};

// A second account for the test; made when missing, which needs root.
std::optional<Account> otherAccount() {
  if (geteuid() != 0)
    return std::nullopt;
  if (!::getpwnam(kOtherUser))
    std::system((QByteArray("useradd --system --no-create-home --shell /usr/sbin/nologin ") +
                 kOtherUser + " >/dev/null 2>&1")
                    .constData());
  const passwd *pw = ::getpwnam(kOtherUser);
  if (!pw)
    return std::nullopt;
  return Account{pw->pw_uid, pw->pw_gid};
}

// Becomes `account` in a forked child; only system calls from here on, the
// parent's threads do not exist in the child.
void becomeInChild(const std::optional<Account> &account) {
  if (account &&
      (::setgroups(0, nullptr) != 0 || ::setgid(account->gid) != 0 || ::setuid(account->uid) != 0))
    ::_exit(3);
}

int connectTo(const QByteArray &path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
  return ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0 ? fd : -1;
}

// How a peer's attempt ended, as its child process reports it.
enum Outcome { Unreachable = 10, Refused = 20, Taken = 21, ChildFailed = -1 };

// Waits for a forked child while this thread's event loop turns (the
// running instance lives on it).
int reapChild(pid_t pid) {
  int status = 0;
  bool reaped = false;
  spinUntil([&] { return reaped || (reaped = ::waitpid(pid, &status, WNOHANG) == pid); }, 10000);
  if (!reaped) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return ChildFailed;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : ChildFailed;
}

// Sends `data` to the socket at `path` from a process of `account` (this
// user when none) and reports whether the running instance took it.
int sendAs(const std::optional<Account> &account, const QString &path, const QByteArray &data) {
  const QByteArray encoded = QFile::encodeName(path);
  const pid_t pid = ::fork();
  if (pid == 0) {
    becomeInChild(account);
    const int fd = connectTo(encoded);
    if (fd < 0)
      ::_exit(errno == EACCES || errno == EPERM ? Unreachable : 11);
    for (qsizetype sent = 0; sent < data.size();) {
      const ssize_t n =
          ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
      if (n <= 0)
        ::_exit(Refused);
      sent += n;
    }
    char answer[3];
    size_t got = 0;
    pollfd p{fd, POLLIN, 0};
    while (got < sizeof(answer) && ::poll(&p, 1, 3000) > 0) {
      const ssize_t n = ::read(fd, answer + got, sizeof(answer) - got);
      if (n <= 0)
        break;
      got += size_t(n);
    }
    ::_exit(got == 3 && std::memcmp(answer, "OK\n", 3) == 0 ? Taken : Refused);
  }
  return pid > 0 ? reapChild(pid) : ChildFailed;
}

// A folder for the socket that `account` may reach (and, when `writable`,
// make its own socket in), as a runtime folder left too open would be.
struct OpenRuntimeFolder {
  explicit OpenRuntimeFolder(bool writable) : dir("/tmp/kovra-open-XXXXXX") {
    ::chmod(QFile::encodeName(dir.path()).constData(), writable ? 01777 : 0711);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
  }
  QTemporaryDir dir;
};

} // namespace

TEST(SingleInstanceOtherUser, CannotReachTheSocketAndItsMessageIsNeverDelivered) {
  const std::optional<Account> other = otherAccount();
  if (!other)
    GTEST_SKIP() << "needs root to make the account " << kOtherUser;
  for (const bool openToAll : {false, true}) {
    SCOPED_TRACE(openToAll ? "socket left open to everyone" : "socket as made");
    TestEnv env;
    std::unique_ptr<OpenRuntimeFolder> open;
    if (openToAll)
      open = std::make_unique<OpenRuntimeFolder>(false);
    SingleInstance first(kMutex, env.home());
    ASSERT_FALSE(first.InitInstance(false, true, true, {}));
    if (openToAll) {
      ASSERT_EQ(::chmod(QFile::encodeName(first.serverName()).constData(), 0777), 0);
    }
    Received received(&first);

    const QByteArray message = SingleInstance::encodeMessage({QStringLiteral("https://x.test/")});
    // As made, the socket keeps the other user out at the door; opened, the
    // running instance itself must turn the peer away unanswered.
    EXPECT_EQ(sendAs(other, first.serverName(), message), openToAll ? Refused : Unreachable);
    QTest::qWait(50);
    EXPECT_TRUE(received.events.isEmpty()) << received.events.join(' ').toStdString();

    EXPECT_EQ(sendAs(std::nullopt, first.serverName(), message), Taken);
    ASSERT_TRUE(received.waitForArgs());
    EXPECT_EQ(received.args, QList<QStringList>{{QStringLiteral("https://x.test/")}});
  }
}

TEST(SingleInstanceOtherUser, AStartNeverHandsItsCommandLineToAnotherUsersSocket) {
  const std::optional<Account> other = otherAccount();
  if (!other)
    GTEST_SKIP() << "needs root to make the account " << kOtherUser;
  TestEnv env;
  OpenRuntimeFolder open(true);
  SingleInstance first(kMutex, env.home());
  const QByteArray path = QFile::encodeName(first.serverName());

  // The other user got there first and listens under our name; it reports
  // how many bytes anyone sent it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    becomeInChild(other);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0 || ::listen(fd, 4) != 0)
      ::_exit(99);
    ::write(ready[1], "r", 1);
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0)
      ::_exit(98);
    const int peer = ::accept(fd, nullptr, nullptr);
    ::send(peer, "OK\n", 3, MSG_NOSIGNAL); // claims to have taken whatever comes
    int received = 0;
    pollfd q{peer, POLLIN, 0};
    char buffer[4096];
    while (::poll(&q, 1, 1000) > 0) {
      const ssize_t n = ::read(peer, buffer, sizeof(buffer));
      if (n <= 0)
        break;
      received += int(n);
    }
    ::_exit(received > 90 ? 90 : received);
  }
  ::close(ready[1]);
  char r = 0;
  ASSERT_EQ(::read(ready[0], &r, 1), 1);
  ::close(ready[0]);

  EXPECT_FALSE(first.InitInstance(false, true, true, {QStringLiteral("secret-address")}));
  EXPECT_FALSE(first.handOverFailed());
  EXPECT_EQ(reapChild(pid), 0) << "the other user's socket was sent our command line";
  // This start became the running instance under the name.
  expectRunning(first, env.home());
}

TEST(SingleInstanceReceive, EveryMalformedShapeIsDroppedAndTheNextGoodMessageServed) {
  const QByteArray magic = "KOVRA-HANDOVER 1\n";
  const QByteArray valid = SingleInstance::encodeMessage({QStringLiteral("a"), QString()});
  const auto utf16 = [](const char *text) {
    const QString s = QString::fromLatin1(text);
    return QByteArray("\xFF\xFE") +
           QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
  };
  const struct {
    const char *name;
    QByteArray data;
    bool hangUp; // the peer closes at once instead of waiting for an answer
  } cases[] = {
      {"empty, hangs up", {}, true},
      {"empty, stays silent", {}, false},
      {"truncated magic", "KOVRA-HAND", true},
      {"truncated count", magic + QByteArray(2, '\0'), true},
      {"truncated length", magic + be32(1) + QByteArray(1, '\0'), true},
      {"truncated argument", magic + be32(1) + be32(10) + "abc", true},
      {"truncated, then silent", valid.left(valid.size() - 1), false},
      {"declares the most, sends none of it", magic + be32(1024) + be32(65536), false},
      {"argument over the cap", magic + be32(1) + be32(65537) + QByteArray(65537, 'x'), false},
      {"length 4 GiB", magic + be32(1) + be32(0xFFFFFFFF), false},
      {"two megabytes of garbage", QByteArray(2 << 20, '\x7f'), false},
      {"count over the cap", magic + be32(1025), false},
      {"count 2^31", magic + be32(0x80000000), false},
      {"count 4G", magic + be32(0xFFFFFFFF), false},
      {"lower-case magic", "kovra-handover 1\n" + be32(0), false},
      {"version 0", "KOVRA-HANDOVER 0\n" + be32(0), false},
      {"version 10", "KOVRA-HANDOVER 10\n" + be32(0), false},
      {"unknown flag", "KOVRA-HANDOVER 1 BACK\n" + be32(0), false},
      {"CR LF", "KOVRA-HANDOVER 1\r\n" + be32(0), false},
      {"leading blank", " " + magic + be32(0), false},
      {"NUL inside magic", QByteArray("KOVRA-HANDOVER\0 1\n", 18) + be32(0), false},
      {"magic in UTF-16", utf16("KOVRA-HANDOVER 1\n") + be32(0), false},
      {"invalid UTF-8 in magic", "KOVRA-HANDOVER \xC0\xB1\n" + be32(0), false},
      {"one byte after the end", valid + "x", false},
      {"a second message after the end", valid + valid, false},
      {"a second message, front", valid + SingleInstance::encodeMessage({}, true), false},
  };
  TestEnv env;
  SingleInstance first(kMutex, env.home());
  first.setTimeout(300);
  ASSERT_FALSE(first.InitInstance(false, true, true, {}));
  Received received(&first);
  int round = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(expectPeerDropped(first, c.data, c.hangUp));
    // The next good message from a later start is served as ever.
    ASSERT_NO_FATAL_FAILURE(
        expectHandedOver(env.home(), received, {QStringLiteral("round-%1").arg(++round)}));
  }
}

// Content the framing allows is delivered, always as well-formed text: what
// it means is the receiver's business, and it never sees broken UTF-16.
TEST(SingleInstanceReceive, OddArgumentBytesArriveAsWellFormedText) {
  const QByteArray oddArgs[] = {
      QByteArray("a\0b", 3),           // NUL inside
      QByteArray(16, '\0'),            // only NULs
      "\xC3",                          // sequence cut short
      "\xC0\xAF",                      // overlong "/"
      "\xED\xA0\x80",                  // a lone surrogate, encoded
      "\xF4\x90\x80\x80",              // beyond U+10FFFF
      QByteArray("\xFF\xFEh\0i\0", 6), // UTF-16 with a byte-order mark
      "https://x.test/\xE2\x80",       // valid, then cut
  };
  TestEnv env;
  SingleInstance first(kMutex, env.home());
  ASSERT_FALSE(first.InitInstance(false, true, true, {}));
  Received received(&first);
  QByteArray message = "KOVRA-HANDOVER 1\n" + be32(quint32(std::size(oddArgs)));
  for (const QByteArray &arg : oddArgs)
    message += be32(quint32(arg.size())) + arg;
  EXPECT_EQ(sendAs(std::nullopt, first.serverName(), message), Taken);
  ASSERT_TRUE(received.waitForArgs());
  const QStringList args = received.args.first();
  ASSERT_EQ(args.size(), qsizetype(std::size(oddArgs)));
  for (int i = 0; i < args.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(QStringView(args.at(i)).isValidUtf16());
    EXPECT_FALSE(args.at(i).isEmpty());
  }
  EXPECT_EQ(args.at(0), QString::fromUtf16(u"a\0b", 3));
  EXPECT_EQ(args.at(7).left(15), QStringLiteral("https://x.test/"));
}

namespace {
int openDescriptors() {
  return int(
      QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot).size());
}
} // namespace

// A flood of peers at once (silent, trickling a message too slowly, sending
// garbage) neither blocks a good hand-over nor leaves descriptors behind.
TEST(SingleInstanceReceive, ManyConnectionsAtOnceNeitherBlockNorLeak) {
  TestEnv env;
  SingleInstance first(kMutex, env.home());
  first.setTimeout(3000);
  ASSERT_FALSE(first.InitInstance(false, true, true, {}));
  Received received(&first);
  spinUntil([] { return false; }, 50);
  const int before = openDescriptors();

  const QByteArray valid = SingleInstance::encodeMessage({QStringLiteral("trickled")});
  std::vector<std::unique_ptr<QLocalSocket>> peers;
  for (int i = 0; i < 150; ++i) {
    peers.push_back(std::make_unique<QLocalSocket>());
    peers.back()->connectToServer(first.serverName());
  }
  // The running instance accepts on this thread: connect without blocking.
  ASSERT_TRUE(spinUntil(
      [&] {
        for (const auto &peer : peers)
          if (peer->state() == QLocalSocket::ConnectingState)
            return false;
        return true;
      },
      20000));
  for (size_t i = 1; i < peers.size(); i += 3)
    peers[i]->write(QByteArray(1000, char(i)));
  // One byte every 150 ms: the whole message would take longer than the
  // running instance waits for one peer.
  int trickled = 0;
  QTimer trickle;
  QObject::connect(&trickle, &QTimer::timeout, [&] {
    for (size_t i = 2; i < peers.size(); i += 3)
      if (trickled < valid.size())
        peers[i]->write(valid.mid(trickled, 1));
    ++trickled;
  });
  trickle.start(150);

  ASSERT_NO_FATAL_FAILURE(expectHandedOver(env.home(), received, {QStringLiteral("good")}));

  // Every peer is dropped by the time limit, none answered.
  EXPECT_TRUE(spinUntil(
      [&] {
        for (const auto &peer : peers)
          if (peer->state() != QLocalSocket::UnconnectedState)
            return false;
        return true;
      },
      20000));
  trickle.stop();
  for (const auto &peer : peers)
    EXPECT_TRUE(peer->readAll().isEmpty());
  EXPECT_EQ(received.args, QList<QStringList>{{QStringLiteral("good")}});
  peers.clear();
  spinUntil([] { return false; }, 100);
  EXPECT_EQ(openDescriptors(), before);
  expectRunning(first, env.home());
}
