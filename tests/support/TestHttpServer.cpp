/*
 * Answers HTTP requests on the loopback address from a table of canned responses keyed by path.
 * Connections are picked up on newConnection and buffered until the headers end. They are then
 * answered by path with the query string stripped, and unknown paths get a 404 page. A response
 * with stallAfter sends part of its body and parks the socket in m_stalled until releaseStalled or
 * abortStalled empties the list.
 */
#include "TestHttpServer.h"

#include <QTcpSocket>

#include <utility>

TestHttpServer::TestHttpServer(QObject *parent) : QTcpServer(parent) {
  connect(this, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

bool TestHttpServer::start() {
  return listen(QHostAddress::LocalHost, 0);
}

void TestHttpServer::setPage(const QString &path, const QByteArray &html) {
  Response r;
  r.body = html;
  m_responses.insert(path, r);
}

void TestHttpServer::setResponse(const QString &path, const Response &r) {
  m_responses.insert(path, r);
}

QUrl TestHttpServer::url(const QString &path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

QUrl TestHttpServer::remoteUrl(const QString &path) const {
  return QUrl(QStringLiteral("http://remote.test:%1%2").arg(serverPort()).arg(path));
}

int TestHttpServer::hits(const QString &path) const {
  return m_hits.value(path);
}

void TestHttpServer::onNewConnection() {
  while (QTcpSocket *s = nextPendingConnection()) {
    auto *buffer = new QByteArray;
    connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
      buffer->append(s->readAll());
      if (buffer->contains("\r\n\r\n")) {
        answer(s, *buffer);
        buffer->clear();
      }
    });
    connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
      delete buffer;
      s->deleteLater();
    });
  }
}

void TestHttpServer::answer(QTcpSocket *s, const QByteArray &request) {
  // The path is the second space-separated word of the request line. For "GET /a?x=1 HTTP/1.1"
  // that is "/a?x=1", which is counted and looked up as "/a".
  const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
  QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QStringLiteral("/");
  const int q = path.indexOf(QLatin1Char('?'));
  const QString bare = q >= 0 ? path.left(q) : path;
  m_hits[bare] += 1;

  Response r;
  if (m_responses.contains(bare)) {
    r = m_responses.value(bare);
  } else {
    r.status = 404;
    r.body = "<html><head><title>Not found</title></head><body>404</body></html>";
  }
  QByteArray head = "HTTP/1.0 " + QByteArray::number(r.status) + " X\r\n";
  head += "Content-Type: " + r.contentType + "\r\n";
  head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
  head += "Connection: close\r\n";
  head += r.extraHeaders;
  head += "\r\n";
  // A stallAfter of 0 sends the headers alone. A value at or beyond the body size sends everything
  // at once, as if unset.
  if (r.stallAfter >= 0 && r.stallAfter < r.body.size()) {
    s->write(head + r.body.left(r.stallAfter));
    m_stalled.append({s, r.body.mid(r.stallAfter)});
    return;
  }
  s->write(head + r.body);
  s->disconnectFromHost();
}

void TestHttpServer::releaseStalled() {
  // Swapping the list out leaves stalledCount at zero afterwards. Sockets destroyed in the
  // meantime appear as null QPointers and are skipped.
  for (const auto &[s, rest] : std::exchange(m_stalled, {}))
    if (s) {
      s->write(rest);
      s->disconnectFromHost();
    }
}

void TestHttpServer::abortStalled() {
  for (const auto &held : std::exchange(m_stalled, {}))
    if (held.first)
      held.first->abort();
}
