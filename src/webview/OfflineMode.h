#pragma once

#include <QObject>
#include <QString>

class QUrl;
class QWebEngineProfile;

// The one app-wide "work offline" switch. While it is on, the profile's
// request interceptor refuses every request that would leave the machine
// (http, https, ws, wss, ftp to any host but this computer's own), so pages
// fail to load instead of reaching out. Servers on this computer (127.0.0.0/8,
// ::1, localhost) and local files need no network and stay available: working
// offline is about the connection, not about the machine itself.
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
  // The system's report comes through plug-ins that take a while to load the
  // first time: they start loading now, on a thread of their own, and the
  // first setOfflineByConnection waits for them.
  static void prepareConnectionCheck();

  static bool isNetworkScheme(const QString &scheme);
  // This computer's own addresses: 127.0.0.0/8, ::1 (also written as an
  // IPv4-mapped address), "localhost" and names under ".localhost", which
  // resolve to this computer by definition.
  static bool isLoopbackHost(const QString &host);
  // Whether loading `url` needs a connection: a network scheme to a host
  // that is not this computer.
  static bool needsNetwork(const QUrl &url);
  // Whether the switch refuses `url` now.
  static bool refuses(const QUrl &url) { return isOffline() && needsNetwork(url); }

  // Puts the refusing interceptor on the profile. Called once, by the profile
  // set-up.
  static void installOn(QWebEngineProfile *profile);

signals:
  void offlineChanged(bool offline);

private:
  OfflineMode() = default;
};
