#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Before the application object of a logic benchmark: the profile, config and
// data folders point into `home` (a temporary folder the benchmark owns), so
// nothing of the user's is read or written, and without a display the
// offscreen platform is used.
inline void UseBenchProfile(const QTemporaryDir &home) {
  for (const char *var : {"KOVRA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    qputenv(var, home.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
