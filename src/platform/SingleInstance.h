#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running instance per user and profile. The running instance listens on
// a local socket named after the mutex name, the user and the profile folder,
// in the user's runtime folder and reachable by that user only; a later start
// connects, hands over its argument list and ends.
//
// Wire format of a hand-over (one message per connection):
//   "KOVRA-HANDOVER 1\n" (or "KOVRA-HANDOVER 1 FRONT\n" when the running
//   instance should also come to the front), then a 32-bit big-endian count,
//   then per argument a 32-bit big-endian byte length and that many UTF-8
//   bytes. At most 1024 arguments of at most 64 KiB each; anything else is
//   dropped unread.
// The running instance answers "OK\n" after it has taken the message.
class SingleInstance : public QObject {
  Q_OBJECT
public:
  // mutexName "Orvia-OneInstance"; profileDir the AppPath.
  SingleInstance(const QString &mutexName, const QString &profileDir, QObject *parent = nullptr);
  ~SingleInstance() override;

  // Returns HandingOver: true when another instance runs and allowMultiple is
  // false; in that case the arguments have been handed over (or the running
  // instance could not be reached within the time-out; see handOverFailed()).
  // Otherwise this process becomes a running instance and starts listening
  // (an independent instance when allowMultiple is true and one runs already).
  bool InitInstance(bool allowMultiple, bool sendCommandLine, bool bringToFront,
                    const QStringList &args);
  bool handOverFailed() const { return m_handOverFailed; }

  // Stops listening: a start after this becomes a new running instance.
  void close();

  QString serverName() const { return m_serverName; }

  // How long a hand-over waits for the answer, and how long the running
  // instance waits for a connected peer to finish its message (ms).
  void setTimeout(int ms) { m_timeoutMs = ms; }

  // For tests: encode and decode a hand-over message. decode returns false
  // for anything malformed; a prefix of a valid message gives true with
  // *complete false (or false when complete is null).
  static QByteArray encodeMessage(const QStringList &args, bool bringToFront = false);
  static bool decodeMessage(const QByteArray &data, QStringList *args, bool *complete,
                            bool *bringToFront = nullptr);

signals:
  // A later start handed over its arguments (already split, not resolved).
  void handOverReceived(const QStringList &args);
  // A later start asked us to come to the front (sent before the arguments).
  void activationRequested();

private:
  void onNewConnection();
  void readFrom(QLocalSocket *socket, QByteArray *buffer);
  bool handOver(QLocalSocket *socket, const QStringList &args, bool bringToFront);
  static bool peerIsSameUser(QLocalSocket *socket);

  QString m_serverName;
  // A child rather than an owned member, so moveToThread() carries it along.
  QLocalServer *m_server = nullptr;
  int m_timeoutMs = 5000;
  bool m_handOverFailed = false;
};
