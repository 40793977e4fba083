#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP/1.0 server on 127.0.0.1 for tests: serves fixed bodies by path
// and counts the requests each path received. Unknown paths answer 404.
class TestHttpServer : public QTcpServer {
  Q_OBJECT
public:
  struct Response {
    QByteArray body;
    QByteArray contentType = "text/html; charset=utf-8";
    int status = 200;
    QByteArray extraHeaders; // "Name: value\r\n" lines
  };

  explicit TestHttpServer(QObject *parent = nullptr);
  bool start(); // listens on 127.0.0.1, any free port

  void setPage(const QString &path, const QByteArray &html);
  void setResponse(const QString &path, const Response &r);
  QUrl url(const QString &path) const;
  int hits(const QString &path) const;

private:
  void onNewConnection();
  void answer(class QTcpSocket *s, const QByteArray &request);

  QHash<QString, Response> m_responses;
  QHash<QString, int> m_hits;
};
