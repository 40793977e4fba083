/*
 * Keeps the app-wide offline flag in an atomic. While the flag is set, an interceptor on the
 * profile blocks requests that need a network. prepareConnectionCheck loads the
 * network-information plug-in libraries on a thread of their own, and setOfflineByConnection joins
 * that thread before reading the system's reachability. Scheme and host tests decide which
 * addresses count as needing the network.
 */
#include "webview/OfflineMode.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QLibrary>
#include <QLibraryInfo>
#include <QNetworkInformation>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include <atomic>
#include <thread>

namespace {
// Relaxed loads are enough: the flag is the only data read through it.
std::atomic<bool> g_offline{false};

// Loads the connection plug-ins' libraries. The toolkit's own loading later
// finds them in memory; the libraries stay loaded, as a plug-in does.
struct PluginWarmUp {
  std::thread thread;
  ~PluginWarmUp() { finish(); }
  // Does nothing while a thread is still unjoined; once finish has joined it, a later call would
  // start loading again.
  void start() {
    if (thread.joinable())
      return;
    const QString folder =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/networkinformation");
    thread = std::thread([folder] {
      // Only "*.so" files are preloaded; libraries with other suffixes are left to the toolkit's
      // own loading.
      const QStringList files = QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files);
      for (const QString &f : files) {
        QLibrary library(folder + QLatin1Char('/') + f);
        // The hint keeps the library loaded when this QLibrary object is destroyed at the end of
        // the loop.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        library.load();
      }
    });
  }
  void finish() {
    if (thread.joinable())
      thread.join();
  }
};

// A static whose destructor joins the thread at exit; destroying a std::thread that is still
// joinable would terminate the process.
PluginWarmUp &warmUp() {
  static PluginWarmUp w;
  return w;
}

class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo &info) override {
    // Blocking cancels the request before it leaves the engine.
    if (OfflineMode::refuses(info.requestUrl()))
      info.block(true);
  }
};
} // namespace

OfflineMode *OfflineMode::instance() {
  static OfflineMode *s = [] {
    auto *m = new OfflineMode;
    if (qApp)
      m->setParent(qApp);
    return m;
  }();
  return s;
}

bool OfflineMode::isOffline() {
  return g_offline.load(std::memory_order_relaxed);
}

void OfflineMode::setOffline(bool offline) {
  // exchange returns the previous value, so the signal fires only on a real change; calling
  // setOffline(true) twice emits once.
  if (g_offline.exchange(offline) != offline)
    emit instance()->offlineChanged(offline);
}

void OfflineMode::prepareConnectionCheck() {
  // With a backend already loaded, there is nothing to warm up.
  if (!QNetworkInformation::instance())
    warmUp().start();
}

void OfflineMode::setOfflineByConnection() {
  warmUp().finish();
  // Loading the backend is cheap after the first time; without one (no
  // network manager on the system) the state is unknown and we stay online.
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    setOffline(false);
    return;
  }
  // Only Disconnected counts as offline; Unknown, Local, Site and Online all leave the browser
  // online.
  const auto r = QNetworkInformation::instance()->reachability();
  setOffline(r == QNetworkInformation::Reachability::Disconnected);
}

bool OfflineMode::isNetworkScheme(const QString &scheme) {
  static const char *const kNet[] = {"http", "https", "ws", "wss", "ftp"};
  for (const char *s : kNet)
    if (scheme.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool OfflineMode::isLoopbackHost(const QString &host) {
  QString h = host.toLower();
  // A trailing dot ("localhost.") and the brackets of an address ("[::1]") are removed before
  // comparing.
  if (h.endsWith(QLatin1Char('.')))
    h.chop(1);
  if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
    h = h.mid(1, h.size() - 2);
  if (h == QLatin1String("localhost") || h.endsWith(QLatin1String(".localhost")))
    return true;
  QHostAddress address;
  if (!address.setAddress(h))
    return false;
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  if (mapped)
    return (v4 >> 24) == 127;
  return address.isLoopback();
}

bool OfflineMode::needsNetwork(const QUrl &url) {
  return isNetworkScheme(url.scheme()) && !isLoopbackHost(url.host());
}

void OfflineMode::installOn(QWebEngineProfile *profile) {
  // Replaces any interceptor already set on the profile; the profile owns the new one as its
  // parent.
  profile->setUrlRequestInterceptor(new OfflineInterceptor(profile));
}
