#pragma once

// The whole-program harnesses' page server: a small HTTP server on 127.0.0.1
// in a thread of its own, so serving never waits on the harness.

#include "EngineFlags.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>

// Answers one request per connection: `page(path)` gives the HTML body, or a
// null array for a 404 (the icon the engine asks for). Nothing is cached, so
// every run fetches its pages afresh.
class HarnessServer {
public:
  explicit HarnessServer(std::function<QByteArray(const QByteArray &path)> page)
      : m_page(std::move(page)) {
    m_holder.moveToThread(&m_thread);
  }
  ~HarnessServer() { stop(); }

  bool start() {
    m_thread.start();
    bool ok = false;
    QMetaObject::invokeMethod(
        &m_holder,
        [this, &ok] {
          m_server = new QTcpServer;
          QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] { acceptAll(); });
          ok = m_server->listen(QHostAddress::LocalHost, 0);
          m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return ok;
  }

  void stop() {
    if (!m_thread.isRunning())
      return;
    QMetaObject::invokeMethod(
        &m_holder,
        [this] {
          delete m_server;
          m_server = nullptr;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
  }

  quint16 port() const { return m_port; }

private:
  void acceptAll() {
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
      s->setParent(m_server);
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
  }

  void serve(QTcpSocket *s) const {
    const QByteArray request = s->property("request").toByteArray() + s->readAll();
    if (!request.contains("\r\n\r\n")) {
      s->setProperty("request", request);
      return;
    }
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    QByteArray body = m_page(first.value(1));
    QByteArray status = "200 OK", type = "text/html; charset=utf-8";
    if (body.isNull()) {
      body = "not here\n";
      status = "404 Not Found";
      type = "text/plain";
    }
    s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type +
             "\r\nContent-Length: " + QByteArray::number(body.size()) +
             "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
  }

  std::function<QByteArray(const QByteArray &)> m_page;
  QThread m_thread;
  QObject m_holder;
  QTcpServer *m_server = nullptr;
  quint16 m_port = 0;
};
