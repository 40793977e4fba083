#include "webview/EngineSetup.h"

#include "settings/AppPaths.h"
#include "webview/CharsetScheme.h"
#include "webview/InternalPages.h"
#include "webview/NotificationPresenter.h"
#include "webview/OfflineMode.h"
#include "webview/PrivacyMonitor.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <cstdio>
#include <unistd.h>

namespace {
bool g_sandboxDisabled = false;
}

void EngineSetup::prepareProcess() {
  if (::geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    g_sandboxDisabled = true;
    std::fputs("kovra-browser: running as root, the page sandbox is turned off\n", stderr);
  }
  // The engine shares GL contexts with the widgets; it has to be said before
  // the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Quiet start: no background calls home, no component updates.
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("--disable-background-networking"))
    flags += " --disable-background-networking --disable-component-update";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
  InternalPages::registerScheme();
  CharsetScheme::registerScheme();
}

bool EngineSetup::sandboxDisabled() {
  return g_sandboxDisabled;
}

QWebEngineProfile *EngineSetup::profile() {
  static QWebEngineProfile *s_profile = [] {
    auto *p = new QWebEngineProfile(QStringLiteral("kovra"), qApp);
    const QString base = AppPath() + QStringLiteral("WebProfile/");
    p->setPersistentStoragePath(base + QStringLiteral("Storage"));
    p->setCachePath(base + QStringLiteral("Cache"));
    p->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    p->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    // Sharing the screen is off in the engine unless turned on; a page still
    // gets it only after the user allows it (the permission question).
    p->settings()->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
    OfflineMode::installOn(p);
    InternalPages::installOn(p);
    CharsetScheme::installOn(p);
    NotificationPresenter::installOn(p);
    PrivacyMonitor::installOn(p);
    return p;
  }();
  return s_profile;
}

QString EngineSetup::cachePath() {
  return profile()->cachePath();
}

QString EngineSetup::engineVersion() {
  return QString::fromLatin1(qWebEngineChromiumVersion());
}
