/*
 * Serves one fixed page on the loopback address, optionally over TLS and optionally behind HTTP
 * Basic sign-in. Each accepted connection gets its own socket and heap buffer. When a full header
 * block has arrived, answer() records any Basic credentials, replies with a 401 carrying the realm
 * or a 200 with the page, and closes. useTls, requireSignIn and setPage must run before requests
 * arrive, and url() reports a real port only after start() has bound one.
 */
#include "TestGateServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace {
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

bool TestGateServer::useTls(const QString &certPath, const QString &keyPath) {
  m_cert = readAll(certPath);
  m_key = readAll(keyPath);
  // TLS is on only when both files yielded bytes and the Qt build supports SSL. Otherwise
  // connections stay plain and url() says http.
  m_tls = !m_cert.isEmpty() && !m_key.isEmpty() && QSslSocket::supportsSsl();
  return m_tls;
}

void TestGateServer::requireSignIn(const QString &realm, const QString &user,
                                   const QString &password) {
  m_realm = realm;
  m_credentials = (user + QLatin1Char(':') + password).toUtf8();
}

bool TestGateServer::start() {
  // Port 0 lets the system choose a free port, which serverPort() then reports.
  return listen(QHostAddress::LocalHost, 0);
}

QUrl TestGateServer::url(const QString &path) const {
  return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                  .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                  .arg(serverPort())
                  .arg(path));
}

void TestGateServer::incomingConnection(qintptr handle) {
  QTcpSocket *socket;
  if (m_tls) {
    auto *ssl = new QSslSocket(this);
    ssl->setSocketDescriptor(handle);
    ssl->setLocalCertificate(QSslCertificate(m_cert, QSsl::Pem));
    ssl->setPrivateKey(QSslKey(m_key, QSsl::Rsa, QSsl::Pem));
    // The browser drops the connection once it refuses the certificate.
    connect(ssl, &QSslSocket::sslErrors, ssl, [ssl] { ssl->ignoreSslErrors(); });
    ssl->startServerEncryption();
    socket = ssl;
  } else {
    socket = new QTcpSocket(this);
    socket->setSocketDescriptor(handle);
  }
  // Partial reads collect here until the blank line that ends the headers. The buffer is freed on
  // disconnect, which every answer triggers by closing.
  auto *buffer = new QByteArray;
  connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
    buffer->append(socket->readAll());
    if (buffer->contains("\r\n\r\n")) {
      answer(socket, *buffer);
      buffer->clear();
    }
  });
  connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
    delete buffer;
    socket->deleteLater();
  });
}

void TestGateServer::answer(QTcpSocket *socket, const QByteArray &request) {
  // The browser's own icon request is neither the page nor a sign-in.
  if (request.startsWith("GET /favicon.ico ")) {
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
    return;
  }
  QByteArray given;
  for (const QByteArray &line : request.split('\n')) {
    const QByteArray l = line.trimmed();
    // Header names are matched without regard to case by lowercasing the trimmed line. The base64
    // after the prefix decodes to the raw "user:password" bytes.
    if (l.toLower().startsWith("authorization: basic "))
      given = QByteArray::fromBase64(l.mid(int(qstrlen("authorization: basic "))));
  }
  if (!given.isEmpty())
    m_tried << given;
  QByteArray head;
  QByteArray body;
  // With no sign-in configured, every request gets the page. Otherwise only an exact byte match
  // gets it, so a missing header or a wrong password both give 401.
  if (!m_credentials.isEmpty() && given != m_credentials) {
    body = "<html><head><title>Refused</title></head><body>refused</body></html>";
    head = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"" + m_realm.toUtf8() +
           "\"\r\n";
  } else {
    ++m_pageHits;
    body = m_page;
    head = "HTTP/1.1 200 OK\r\n";
  }
  head += "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
  socket->write(head + body);
  socket->disconnectFromHost();
}
