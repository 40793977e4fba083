#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// One page behind a gate, on 127.0.0.1: over TLS with a given certificate
// (https), and/or behind HTTP Basic sign-in. Without the right credentials it
// answers 401 with the realm; with them, the page.
class TestGateServer : public QTcpServer {
  Q_OBJECT
public:
  explicit TestGateServer(QObject *parent = nullptr) : QTcpServer(parent) {}

  // TLS with the PEM certificate and key; false when they cannot be read.
  bool useTls(const QString &certPath, const QString &keyPath);
  void requireSignIn(const QString &realm, const QString &user, const QString &password);
  void setPage(const QByteArray &html) { m_page = html; }
  bool start(); // listens on 127.0.0.1, any free port

  QUrl url(const QString &path = QStringLiteral("/")) const;
  // Requests answered with the page (the browser's icon request aside).
  int pageHits() const { return m_pageHits; }
  // The "user:password" of every Authorization header received, in order.
  QList<QByteArray> credentialsTried() const { return m_tried; }

protected:
  void incomingConnection(qintptr handle) override;

private:
  void answer(class QTcpSocket *socket, const QByteArray &request);

  bool m_tls = false;
  QByteArray m_cert;
  QByteArray m_key;
  QString m_realm;
  QByteArray m_credentials; // "user:password"; empty when no sign-in is needed
  QByteArray m_page = "<html><head><title>Inside</title></head><body>inside</body></html>";
  int m_pageHits = 0;
  QList<QByteArray> m_tried;
};
