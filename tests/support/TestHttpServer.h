#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QPointer>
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
    // When >= 0: only this many bytes of the body go out, then the
    // connection waits for releaseStalled() or abortStalled(). For transfers
    // that must still be running when the test looks at them.
    int stallAfter = -1;
  };

  explicit TestHttpServer(QObject *parent = nullptr);
  bool start(); // listens on 127.0.0.1, any free port

  void setPage(const QString &path, const QByteArray &html);
  void setResponse(const QString &path, const Response &r);
  QUrl url(const QString &path) const;
  // The same page under a name that is not this computer's, as a page on
  // the network would be (the GUI test main points "*.test" at 127.0.0.1).
  QUrl remoteUrl(const QString &path) const;
  int hits(const QString &path) const;
  int stalledCount() const { return int(m_stalled.size()); }
  void releaseStalled(); // sends the rest of every held body
  void abortStalled();   // drops every held connection mid-body

private:
  void onNewConnection();
  void answer(class QTcpSocket *s, const QByteArray &request);

  QHash<QString, Response> m_responses;
  QHash<QString, int> m_hits;
  QList<QPair<QPointer<class QTcpSocket>, QByteArray>> m_stalled; // socket, rest of the body
};
