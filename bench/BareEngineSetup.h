#pragma once

// The engine set-up of the bare programs, kept identical to what the browser
// does, so that a harness compares only what comes after it. Links the engine
// only, never the browser's code.

#include "EngineFlags.h"

#include <QCoreApplication>
#include <QString>
#include <QWebEngineProfile>

#include <unistd.h>

// Before the application object exists.
inline void PrepareBareProcess() {
  if (::geteuid() == 0)
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("--disable-background-networking"))
    flags += " " + kEngineFlags;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

// The browser's persistent named profile, with its storage and cache under
// `folder` (ending in '/').
inline QWebEngineProfile *MakeBareProfile(const QString &folder, QObject *parent) {
  auto *profile = new QWebEngineProfile(QStringLiteral("kovra"), parent);
  profile->setPersistentStoragePath(folder + QStringLiteral("Storage"));
  profile->setCachePath(folder + QStringLiteral("Cache"));
  profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
  return profile;
}
