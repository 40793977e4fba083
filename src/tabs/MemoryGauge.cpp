#include "tabs/MemoryGauge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace MemoryGauge {
namespace {

// Files under /proc and /sys have no size: read them whole rather than by
// what their size says.
QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

std::optional<qint64> byteCount(const QByteArray &text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok || value < 0)
    return std::nullopt;
  return value;
}

// The value of "key value" in a memory.stat file.
std::optional<qint64> statField(const QByteArray &stat, const QByteArray &key) {
  for (const QByteArray &line : stat.split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() == 2 && words[0] == key)
      return byteCount(words[1]);
  }
  return std::nullopt;
}

// The first version's groups say "no limit" with the largest page count the
// kernel keeps, which is no real amount of memory.
constexpr qint64 kNoLimitFrom = qint64(1) << 60;

// One way the browser's group is seen: the second version's single tree, or
// the first version's memory tree, each with its own file names.
struct Tree {
  QString mount;
  QString path; // the browser's group below the mount
  bool unified = true;
};

QList<Tree> treesOf(const QString &root, const QByteArray &cgroupFile) {
  // Lines read "id:controllers:path": "0::/a/b" for the unified tree,
  // "4:memory:/a/b" (controllers may be a list) for the first version's.
  const QString sys = root + QStringLiteral("/sys/fs/cgroup");
  QList<Tree> trees;
  for (const QByteArray &line : cgroupFile.split('\n')) {
    const QList<QByteArray> parts = line.trimmed().split(':');
    if (parts.size() < 3 || !parts[2].startsWith('/'))
      continue;
    // A path may itself hold colons.
    const QString path =
        QString::fromUtf8(line.trimmed().mid(parts[0].size() + parts[1].size() + 2));
    if (parts[0] == "0" && parts[1].isEmpty()) {
      // Where both versions are mounted the unified tree sits beside the
      // others, in a folder of its own.
      const bool alone = QFile::exists(sys + QStringLiteral("/cgroup.controllers"));
      trees << Tree{alone ? sys : sys + QStringLiteral("/unified"), path, true};
    } else if (parts[1].split(',').contains("memory")) {
      trees << Tree{sys + QStringLiteral("/memory"), path, false};
    }
  }
  return trees;
}

// The browser's group and each one above it, nearest first; a group the
// mount does not show (the browser's own namespace hides what is above it)
// is passed over, down to the mount itself.
QStringList levelsOf(const Tree &tree) {
  QStringList levels;
  QString path = QDir::cleanPath(tree.path);
  while (true) {
    const QString dir = QDir::cleanPath(tree.mount + QLatin1Char('/') + path);
    if (QFileInfo(dir).isDir() && dir.startsWith(QDir::cleanPath(tree.mount)))
      levels << dir;
    if (path == QLatin1String("/") || path.isEmpty())
      break;
    path = QFileInfo(path).path();
  }
  return levels;
}

// What the limit of `dir`'s group leaves; none when it has no limit. Page
// cache the kernel would drop first counts as free, as in MemAvailable.
std::optional<qint64> leftUnder(const QString &dir, bool unified) {
  const QByteArray limitText = readFile(
      dir + (unified ? QStringLiteral("/memory.max") : QStringLiteral("/memory.limit_in_bytes")));
  const std::optional<qint64> limit = byteCount(limitText);
  if (!limit || *limit >= kNoLimitFrom)
    return std::nullopt; // "max", missing or unreadable
  const std::optional<qint64> used =
      byteCount(readFile(dir + (unified ? QStringLiteral("/memory.current")
                                        : QStringLiteral("/memory.usage_in_bytes"))));
  if (!used)
    return std::nullopt;
  const qint64 cache = statField(readFile(dir + QStringLiteral("/memory.stat")),
                                 unified ? "inactive_file" : "total_inactive_file")
                           .value_or(0);
  return std::max<qint64>(0, *limit - std::max<qint64>(0, *used - cache));
}

bool atLeast(const std::optional<double> &value, double threshold) {
  return value && *value >= threshold;
}

} // namespace

std::optional<double> PressureAvg10(const QByteArray &text, const char *kind) {
  // "some avg10=1.50 avg60=0.80 avg300=0.20 total=123"
  const QByteArray start = QByteArray(kind) + ' ';
  for (const QByteArray &line : text.split('\n')) {
    if (!line.startsWith(start))
      continue;
    for (const QByteArray &word : line.simplified().split(' ')) {
      if (!word.startsWith("avg10="))
        continue;
      bool ok = false;
      const double value = word.mid(6).toDouble(&ok);
      if (ok && value >= 0)
        return value;
    }
  }
  return std::nullopt;
}

std::optional<qint64> MachineAvailable(const QByteArray &meminfo) {
  // "MemAvailable:   23691564 kB"
  for (const QByteArray &line : meminfo.split('\n')) {
    if (!line.startsWith("MemAvailable:"))
      continue;
    const QList<QByteArray> words = line.mid(13).simplified().split(' ');
    if (words.size() != 2 || words[1] != "kB")
      return std::nullopt;
    const std::optional<qint64> kb = byteCount(words[0]);
    return kb ? std::optional<qint64>(*kb * 1024) : std::nullopt;
  }
  return std::nullopt;
}

Reading Read(const QString &root) {
  Reading r;
  const QByteArray pressure = readFile(root + QStringLiteral("/proc/pressure/memory"));
  r.someAvg10 = PressureAvg10(pressure, "some");
  r.fullAvg10 = PressureAvg10(pressure, "full");
  r.availableBytes = MachineAvailable(readFile(root + QStringLiteral("/proc/meminfo")));

  for (const Tree &tree : treesOf(root, readFile(root + QStringLiteral("/proc/self/cgroup")))) {
    bool pressureRead = false;
    for (const QString &dir : levelsOf(tree)) {
      // The nearest group's stalls include those of all in it; a group
      // further up may stall for reasons of its other members.
      if (tree.unified && !pressureRead) {
        const QByteArray text = readFile(dir + QStringLiteral("/memory.pressure"));
        if (!text.isEmpty()) {
          pressureRead = true;
          r.groupSomeAvg10 = PressureAvg10(text, "some");
          r.groupFullAvg10 = PressureAvg10(text, "full");
        }
      }
      // A limit further up may be tighter than a nearer one, its other
      // members having taken part of it.
      if (const std::optional<qint64> left = leftUnder(dir, tree.unified))
        r.groupLeftBytes = std::min(*left, r.groupLeftBytes.value_or(*left));
    }
  }
  return r;
}

bool IsShort(const Reading &r, qint64 belowBytes) {
  if (atLeast(r.someAvg10, kSomeShort) || atLeast(r.fullAvg10, kFullShort) ||
      atLeast(r.groupSomeAvg10, kSomeShort) || atLeast(r.groupFullAvg10, kFullShort))
    return true;
  std::optional<qint64> left = r.availableBytes;
  if (r.groupLeftBytes)
    left = std::min(*r.groupLeftBytes, left.value_or(*r.groupLeftBytes));
  return left && *left < belowBytes;
}

} // namespace MemoryGauge
