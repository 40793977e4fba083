#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QtEndian>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kMagic = QByteArrayLiteral("KOVRA-HANDOVER 1\n");
const QByteArray kMagicFront = QByteArrayLiteral("KOVRA-HANDOVER 1 FRONT\n");
const QByteArray kAnswer = QByteArrayLiteral("OK\n");
constexpr quint32 kMaxArgs = 1024;
constexpr quint32 kMaxArgBytes = 64 * 1024;
// A healthy instance answers a connect at once; waiting longer only delays
// the start when the socket belongs to a hung process.
constexpr int kConnectTimeoutMs = 1000;
constexpr int kLockWaitMs = 2000;
// sun_path holds 108 bytes; stay clear of it.
constexpr int kMaxSocketPath = 100;

enum class Scan { Bad, Incomplete, Complete };

// Checks the framing of a hand-over without copying any argument, so the
// running instance can re-check its growing buffer on every chunk cheaply.
Scan scanMessage(const QByteArray &data, bool *front) {
  const qsizetype newline = data.indexOf('\n');
  if (newline < 0)
    return kMagic.startsWith(data) || kMagicFront.startsWith(data) ? Scan::Incomplete : Scan::Bad;
  const QByteArray line = data.left(newline + 1);
  if (line != kMagic && line != kMagicFront)
    return Scan::Bad;
  *front = line == kMagicFront;

  qsizetype pos = line.size();
  auto readCount = [&](quint32 *value) {
    if (data.size() - pos < 4)
      return false;
    *value = qFromBigEndian<quint32>(data.constData() + pos);
    pos += 4;
    return true;
  };
  quint32 count = 0;
  if (!readCount(&count))
    return Scan::Incomplete;
  if (count > kMaxArgs)
    return Scan::Bad;
  for (quint32 i = 0; i < count; ++i) {
    quint32 length = 0;
    if (!readCount(&length))
      return Scan::Incomplete;
    if (length > kMaxArgBytes)
      return Scan::Bad;
    if (data.size() - pos < qsizetype(length))
      return Scan::Incomplete;
    pos += length;
  }
  // One message per connection: anything after it is not ours to guess at.
  return pos == data.size() ? Scan::Complete : Scan::Bad;
}

// Only for data scanMessage() called complete.
QStringList argumentsOf(const QByteArray &data) {
  qsizetype pos = data.indexOf('\n') + 1;
  const quint32 count = qFromBigEndian<quint32>(data.constData() + pos);
  pos += 4;
  QStringList args;
  args.reserve(count);
  for (quint32 i = 0; i < count; ++i) {
    const quint32 length = qFromBigEndian<quint32>(data.constData() + pos);
    pos += 4;
    args << QString::fromUtf8(data.constData() + pos, length);
    pos += length;
  }
  return args;
}

// The running instance drops what exceeds the caps; dropping it here instead
// keeps the rest of the command line rather than losing all of it.
QStringList withinCaps(const QStringList &args) {
  QStringList kept;
  for (const QString &arg : args) {
    if (kept.size() == qsizetype(kMaxArgs)) {
      qWarning("SingleInstance: more than %u arguments, the rest is not handed over", kMaxArgs);
      break;
    }
    if (arg.toUtf8().size() > qsizetype(kMaxArgBytes)) {
      qWarning("SingleInstance: an argument over %u bytes is not handed over", kMaxArgBytes);
      continue;
    }
    kept << arg;
  }
  return kept;
}

// Without a runtime folder the socket goes to a per-user folder under the
// shared temporary folder, kept private; if someone else owns that name we
// fall back to the temporary folder itself: the socket is still user-only
// and both ends check the peer's uid.
QString privateTempFolder(const QString &base) {
  const QString folder = base + QStringLiteral("/kovra-%1").arg(geteuid());
  const QByteArray encoded = QFile::encodeName(folder);
  ::mkdir(encoded.constData(), 0700);
  struct stat st {};
  if (::lstat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return base;
  if ((st.st_mode & 077) != 0 && ::chmod(encoded.constData(), 0700) != 0)
    return base;
  return folder;
}

QString socketPath(const QString &fileName) {
  const auto fits = [&](const QString &folder) {
    return QFile::encodeName(folder + '/' + fileName).size() <= kMaxSocketPath;
  };
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir() && fits(QDir::cleanPath(runtime)))
    return QDir::cleanPath(runtime) + '/' + fileName;
  QString folder = privateTempFolder(QDir::cleanPath(QDir::tempPath()));
  if (!fits(folder))
    folder = privateTempFolder(QStringLiteral("/tmp"));
  return folder + '/' + fileName;
}

QString profileKey(const QString &profileDir) {
  const QFileInfo info(profileDir.isEmpty() ? QDir::currentPath() : profileDir);
  const QString canonical = info.canonicalFilePath();
  const QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
  return QString::fromLatin1(
      QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
}

} // namespace

SingleInstance::SingleInstance(const QString &mutexName, const QString &profileDir, QObject *parent)
    : QObject(parent) {
  // The name becomes part of a path: keep it to harmless ASCII.
  QString safeName;
  for (const QChar c : mutexName) {
    const bool plain = c.unicode() < 128 && (c.isLetterOrNumber() || c == '-' || c == '_');
    safeName += plain ? c : QChar('_');
  }
  m_serverName = socketPath(
      QStringLiteral("%1-%2-%3").arg(safeName.left(32)).arg(geteuid()).arg(profileKey(profileDir)));
}

SingleInstance::~SingleInstance() {
  close();
}

bool SingleInstance::InitInstance(bool allowMultiple, bool sendCommandLine, bool bringToFront,
                                  const QStringList &args) {
  m_handOverFailed = false;
  if (m_server)
    return false;

  // Two starts at once (a file manager opening several files) must not both
  // find the name free: the second's listen would replace the first's socket.
  QLockFile lock(m_serverName + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockWaitMs))
    qWarning("SingleInstance: start-up lock busy, going on without it");

  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(m_serverName);
  const bool connected = socket->waitForConnected(kConnectTimeoutMs);
  // A connect that times out means a process holds the name but does not
  // accept: taking the name over would split the user's instances.
  const bool present = connected ? peerIsSameUser(socket.get())
                                 : socket->error() == QLocalSocket::SocketTimeoutError;
  if (present) {
    lock.unlock();
    // An independent instance keeps out of the name; a later start therefore
    // always reaches the first instance, never this one.
    if (allowMultiple)
      return false;
    if (!connected || !handOver(socket.get(), sendCommandLine ? args : QStringList(), bringToFront))
      m_handOverFailed = true;
    return true;
  }
  socket.reset();

  // Nobody answers: whatever is left at the path came from a crashed instance.
  QLocalServer::removeServer(m_serverName);
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
  if (!m_server->listen(m_serverName)) {
    // Later starts will then open their own windows; that beats not starting.
    qWarning("SingleInstance: cannot listen on %s: %s", qPrintable(m_serverName),
             qPrintable(m_server->errorString()));
    delete m_server;
    m_server = nullptr;
  }
  return false;
}

bool SingleInstance::handOver(QLocalSocket *socket, const QStringList &args, bool bringToFront) {
  const QDeadlineTimer deadline(m_timeoutMs);
  const auto remaining = [&] { return int(qMax<qint64>(0, deadline.remainingTime())); };
  socket->write(encodeMessage(withinCaps(args), bringToFront));
  while (socket->bytesToWrite() > 0 && !deadline.hasExpired())
    if (!socket->waitForBytesWritten(remaining()))
      break;

  QByteArray answer;
  while (answer.size() < kAnswer.size() && !deadline.hasExpired()) {
    if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(remaining()))
      break;
    answer += socket->read(kAnswer.size() - answer.size());
  }
  socket->abort();
  if (answer != kAnswer) {
    qWarning("SingleInstance: the running instance did not take the hand-over");
    return false;
  }
  return true;
}

void SingleInstance::close() {
  if (!m_server)
    return;
  // Closing also removes the socket file; pending peers go with the server.
  m_server->close();
  delete m_server;
  m_server = nullptr;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket *socket = m_server->nextPendingConnection()) {
    if (!peerIsSameUser(socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that connects and stalls must not hold a buffer forever.
    QTimer::singleShot(m_timeoutMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this,
            [this, socket, buffer] { readFrom(socket, buffer.get()); });
  }
}

void SingleInstance::readFrom(QLocalSocket *socket, QByteArray *buffer) {
  buffer->append(socket->readAll());
  bool front = false;
  switch (scanMessage(*buffer, &front)) {
  case Scan::Incomplete:
    return;
  case Scan::Bad:
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    return;
  case Scan::Complete:
    break;
  }
  const QStringList args = argumentsOf(*buffer);
  socket->disconnect(this);
  socket->write(kAnswer);
  socket->flush();
  socket->disconnectFromServer();
  // Receivers may open windows or spin event loops; doing that from inside
  // the socket's readyRead would re-enter the socket.
  QMetaObject::invokeMethod(
      this,
      [this, args, front] {
        if (front)
          emit activationRequested();
        emit handOverReceived(args);
      },
      Qt::QueuedConnection);
}

bool SingleInstance::peerIsSameUser(QLocalSocket *socket) {
  struct ucred cred {};
  socklen_t length = sizeof(cred);
  const int fd = int(socket->socketDescriptor());
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
      length != sizeof(cred))
    return false;
  return cred.uid == geteuid();
}

QByteArray SingleInstance::encodeMessage(const QStringList &args, bool bringToFront) {
  QByteArray data = bringToFront ? kMagicFront : kMagic;
  auto appendCount = [&data](quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    data.append(bytes, 4);
  };
  appendCount(quint32(args.size()));
  for (const QString &arg : args) {
    const QByteArray utf8 = arg.toUtf8();
    appendCount(quint32(utf8.size()));
    data += utf8;
  }
  return data;
}

bool SingleInstance::decodeMessage(const QByteArray &data, QStringList *args, bool *complete,
                                   bool *bringToFront) {
  bool front = false;
  const Scan scan = scanMessage(data, &front);
  if (complete)
    *complete = scan == Scan::Complete;
  if (scan == Scan::Bad || (scan == Scan::Incomplete && !complete))
    return false;
  if (scan == Scan::Complete) {
    if (args)
      *args = argumentsOf(data);
    if (bringToFront)
      *bringToFront = front;
  }
  return true;
}
