#pragma once

// What the whole-program harnesses read of a program and the engine
// processes below it, from /proc; the private folders and environment a
// run starts with, and its end.

#include "EngineFlags.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include <unistd.h>

// The process and all processes below it; none for a process that has
// ended (id 0: "below 0" would be the whole machine, kill(0) our own group).
inline QList<int> processTree(int root) {
  if (root <= 0)
    return {};
  QHash<int, QList<int>> children;
  for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool isPid = false;
    const int pid = entry.toInt(&isPid);
    if (!isPid)
      continue;
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
      continue;
    const QByteArray text = stat.readAll();
    // "pid (comm) state ppid ...": the name may hold blanks, so read after ')'.
    const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (rest.size() > 1)
      children[rest.at(1).toInt()] << pid;
  }
  QList<int> tree{root};
  for (int i = 0; i < tree.size(); ++i)
    tree += children.value(tree.at(i));
  return tree;
}

// CPU time (user and system) a process has used so far, in ms.
inline double cpuMs(int pid) {
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return 0;
  const QByteArray text = stat.readAll();
  // After the name: state is field 3, utime 14, stime 15.
  const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
  if (rest.size() < 13)
    return 0;
  const double ticks = double(::sysconf(_SC_CLK_TCK));
  return (rest.at(11).toDouble() + rest.at(12).toDouble()) * 1000.0 / ticks;
}

// Summed Pss of the processes, in kB.
inline qint64 pssKb(const QList<int> &pids) {
  qint64 sum = 0;
  for (int pid : pids) {
    QFile f(QString("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
      continue;
    for (const QByteArray &line : f.readAll().split('\n'))
      if (line.startsWith("Pss:"))
        sum += line.mid(4).trimmed().split(' ').first().toLongLong();
  }
  return sum;
}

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
  if (const qint64 pid = proc.processId(); pid > 0) // 0 once it has ended
    ::kill(pid_t(pid), SIGTERM);
  if (!proc.waitForFinished(30000))
    proc.kill();
  proc.waitForFinished(5000);
  for (int pid : tree)
    ::kill(pid_t(pid), SIGKILL);
}
