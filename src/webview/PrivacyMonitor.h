#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QWebEngineProfile;

// Watches the profile's cookie traffic for third-party cookies: a page whose
// site is the first party of such a cookie, set or refused, is "privacy
// impacted". The engine asks from its network thread; the news reaches the
// pages on the UI thread.
class PrivacyMonitor : public QObject {
  Q_OBJECT
public:
  static PrivacyMonitor *instance();
  static void installOn(QWebEngineProfile *profile);

  // Refuse third-party cookies (they still mark the page). Off by default:
  // the engine's own default is to accept them.
  static void setBlockThirdParty(bool block);
  static bool blockThirdParty();

  // True when a page at `pageUrl` is the first party `firstParty` names. The
  // engine gives the first party as its site ("http://example.com/"), so a
  // page on any host under that domain belongs to it.
  static bool belongsTo(const QUrl &pageUrl, const QUrl &firstParty);

  // One site's use of cookies under another's page, as the privacy report
  // lists it: each origin once per answer.
  struct Record {
    QUrl firstParty;
    QUrl origin;
    bool refused = false;
  };
  // What pages at `pageUrl`'s site have met in this run, oldest first.
  QList<Record> recordsFor(const QUrl &pageUrl) const;
  void clearRecords() { m_records.clear(); }

signals:
  void thirdPartyCookie(const QUrl &firstParty, const QUrl &origin, bool refused);

private:
  PrivacyMonitor() = default;
  void record(const QUrl &firstParty, const QUrl &origin, bool refused);

  QList<Record> m_records;
};
