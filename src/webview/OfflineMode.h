#pragma once

#include <QObject>
#include <QString>

class QWebEngineProfile;

// The one app-wide "work offline" switch. While it is on, the profile's
// request interceptor refuses every request that would go to the network
// (http, https, ws, wss, ftp), so pages fail to load instead of reaching out.
// Other request policies ask isOffline() and leave the refusal to this one.
class OfflineMode : public QObject {
  Q_OBJECT
public:
  static OfflineMode *instance();

  // Safe from any thread: the engine may ask while it is loading.
  static bool isOffline();
  // Emits offlineChanged when the state changes.
  static void setOffline(bool offline);
  // Auto offline: offline when the system reports no connection, online
  // otherwise (also when the system cannot tell).
  static void setOfflineByConnection();

  static bool isNetworkScheme(const QString &scheme);

  // Puts the refusing interceptor on the profile. Called once, by the profile
  // set-up.
  static void installOn(QWebEngineProfile *profile);

signals:
  void offlineChanged(bool offline);

private:
  OfflineMode() = default;
};
