#pragma once

// The private folders and environment a whole-program harness starts the
// program with, and its end; what it reads of the program and the engine
// processes below it comes from ProcessTree.h.

#include "EngineFlags.h"
#include "ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

// Makes a run's private home, config, runtime and cache folders under
// `root` and returns the environment that points the program at them:
// headless, the engine's flags as the browser sets them, the sandbox left to
// the program.
inline QProcessEnvironment runEnvironment(const QString &root) {
  for (const char *d : {"/home", "/config", "/runtime", "/cache"})
    QDir().mkpath(root + d);
  // A runtime folder must be the user's own and private.
  QFile::setPermissions(root + "/runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KOVRA_HOME", root + "/home");
  env.insert("XDG_CONFIG_HOME", root + "/config");
  env.insert("XDG_RUNTIME_DIR", root + "/runtime");
  env.insert("XDG_CACHE_HOME", root + "/cache");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QTWEBENGINE_CHROMIUM_FLAGS", QString::fromLatin1(kEngineFlags));
  env.remove("QTWEBENGINE_DISABLE_SANDBOX");
  return env;
}

// Ends the program (asked first, then killed) and whatever engine processes
// of `tree` outlived it.
inline void endProcessTree(QProcess &proc, const QList<int> &tree) {
  signalProcess(proc.processId(), SIGTERM);
  if (!proc.waitForFinished(30000))
    proc.kill();
  proc.waitForFinished(5000);
  killProcesses(tree);
}
