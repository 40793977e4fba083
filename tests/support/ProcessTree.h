#pragma once

// What the tests and the whole-program harnesses read of a program and the
// processes below it, from /proc, and how they end them. Header only and Qt
// Core only, so the harnesses in bench/ use it without the test library.
//
// An id <= 1 is never walked or signalled: a QProcess that has ended reports
// id 0, and "below 0" would be the whole machine, kill(0) our own process
// group, kill(-1) every process we may signal.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <initializer_list>

#include <unistd.h>

inline QByteArray readProcFile(int pid, const char *name) {
  QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fields of /proc/PID/stat after the name ("pid (comm) state ppid ..."):
// the name may hold blanks and brackets, so the split starts after the last ')'.
inline QList<QByteArray> statFields(int pid) {
  const QByteArray text = readProcFile(pid, "stat");
  const qsizetype close = text.lastIndexOf(')');
  return close < 0 ? QList<QByteArray>() : text.mid(close + 2).split(' ');
}

// The process and all processes below it, parents before children.
inline QList<int> processTree(int root) {
  if (root <= 1)
    return {};
  QHash<int, QList<int>> children;
  for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isPid = false;
    const int pid = entry.toInt(&isPid);
    if (!isPid)
      continue;
    if (const QList<QByteArray> rest = statFields(pid); rest.size() > 1)
      children[rest.at(1).toInt()] << pid;
  }
  QList<int> tree{root};
  for (int i = 0; i < tree.size(); ++i)
    tree += children.value(tree.at(i));
  return tree;
}

// Signals one process; nothing for an id <= 1 (see above).
inline void signalProcess(qint64 pid, int sig) {
  if (pid > 1)
    ::kill(pid_t(pid), sig);
}

// SIGKILL to every process of a tree read before: a child the engine started
// outlives its parent's kill unless it gets its own.
inline void killProcesses(const QList<int> &tree) {
  for (int pid : tree)
    signalProcess(pid, SIGKILL);
}

// CPU time (user and system) a process has used so far, in ms.
inline double cpuMs(int pid) {
  const QList<QByteArray> rest = statFields(pid);
  // After the name: state is field 3, utime 14, stime 15.
  if (rest.size() < 13)
    return 0;
  const double ticks = double(::sysconf(_SC_CLK_TCK));
  return (rest.at(11).toDouble() + rest.at(12).toDouble()) * 1000.0 / ticks;
}

// The sum of some fields of smaps_rollup ("Pss:", ...) over the processes, in kB.
inline qint64 rollupKb(const QList<int> &pids, std::initializer_list<QByteArrayView> fields) {
  qint64 sum = 0;
  for (int pid : pids)
    for (const QByteArray &line : readProcFile(pid, "smaps_rollup").split('\n')) {
      const qsizetype colon = line.indexOf(':');
      for (QByteArrayView field : fields)
        if (colon > 0 && QByteArrayView(line).first(colon) == field)
          sum += line.mid(colon + 1).trimmed().split(' ').first().toLongLong();
    }
  return sum;
}

inline qint64 pssKb(const QList<int> &pids) {
  return rollupKb(pids, {"Pss"});
}
// Pss counts a library's pages by how many processes map them, on the whole
// machine: it drops when another program on the same engine starts. The
// anonymous share (heaps, the pages' own memory) is the processes' alone.
inline qint64 anonKb(const QList<int> &pids) {
  return rollupKb(pids, {"Pss_Anon", "Pss_Shmem"});
}
inline qint64 privateKb(const QList<int> &pids) {
  return rollupKb(pids, {"Private_Clean", "Private_Dirty"});
}

inline int threadsOf(int pid) {
  for (const QByteArray &line : readProcFile(pid, "status").split('\n'))
    if (line.startsWith("Threads:"))
      return line.mid(8).trimmed().toInt();
  return 0;
}

inline QStringList descriptorNames(int pid) {
  return QDir(QStringLiteral("/proc/%1/fd").arg(pid))
      .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

inline int descriptorsOf(int pid) {
  return int(descriptorNames(pid).size());
}

// What a process's descriptors point at, sorted, to name what a leak holds
// open. Sockets and pipes by kind: their inode numbers differ from run to run.
inline QStringList descriptorTargets(int pid) {
  static const QRegularExpression inode(QStringLiteral("\\[\\d+\\]$"));
  QStringList targets;
  for (const QString &fd : descriptorNames(pid)) {
    const QString path = QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd);
    char target[512];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target - 1);
    targets
        << QString::fromLocal8Bit(target, n > 0 ? int(n) : 0).replace(inode, QStringLiteral("[]"));
  }
  targets.sort();
  return targets;
}

inline QByteArray commandLine(int pid) {
  QByteArray line = readProcFile(pid, "cmdline");
  line.replace('\0', ' ');
  return line.trimmed();
}

// Where a process's anonymous memory lies, in kB: the C library's main heap,
// the heaps it makes for other threads (mappings of at most 64 MB that start
// on a 64 MB boundary), and every other anonymous mapping.
struct AnonMappings {
  qint64 heapKb = 0;
  qint64 threadHeapsKb = 0;
  int threadHeaps = 0;
  qint64 otherKb = 0;
};

inline AnonMappings anonMappings(int pid) {
  AnonMappings m;
  static const QRegularExpression header(
      QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) \\S+ \\S+ \\S+ \\S+\\s*(.*)$"));
  enum { None, Heap, ThreadHeap, Other } kind = None;
  for (const QByteArray &line : readProcFile(pid, "smaps").split('\n')) {
    if (const auto h = header.match(QString::fromLatin1(line)); h.hasMatch()) {
      const quint64 from = h.captured(1).toULongLong(nullptr, 16);
      const quint64 size = h.captured(2).toULongLong(nullptr, 16) - from;
      const QString name = h.captured(3);
      constexpr quint64 kThreadHeap = quint64(64) << 20;
      kind = name == QLatin1String("[heap]")                  ? Heap
             : !name.isEmpty()                                ? Other
             : from % kThreadHeap == 0 && size <= kThreadHeap ? ThreadHeap
                                                              : Other;
      m.threadHeaps += kind == ThreadHeap ? 1 : 0;
    } else if (line.startsWith("Anonymous:")) {
      const qint64 kb = line.mid(10).trimmed().split(' ').first().toLongLong();
      (kind == Heap ? m.heapKb : kind == ThreadHeap ? m.threadHeapsKb : m.otherKb) += kb;
    }
  }
  return m;
}

// One line a process: its memory, descriptors and threads, and what it is.
inline void printProcesses(const char *when, int root) {
  std::printf("processes at the %s:\n", when);
  for (int pid : processTree(root)) {
    const AnonMappings anon = anonMappings(pid);
    std::printf("  %7d pss %7.1f MB anon %7.1f MB (heap %.1f, %d thread heaps %.1f, other "
                "%.1f) %5d fds %4d threads  %s\n",
                pid, double(pssKb({pid})) / 1024.0, double(anonKb({pid})) / 1024.0,
                double(anon.heapKb) / 1024.0, anon.threadHeaps, double(anon.threadHeapsKb) / 1024.0,
                double(anon.otherKb) / 1024.0, descriptorsOf(pid), threadsOf(pid),
                commandLine(pid).left(90).constData());
  }
}
