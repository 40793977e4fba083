// When memory counts as short: the machine's pressure and available memory,
// and the limit and pressure of the control group the browser runs in, read
// from a made-up /proc and /sys tree.
#include "tabs/MemoryGauge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
// 1024 * 1024 fits in int; values built from it below are multiplied as qint64 where a bigger type
// is needed.
constexpr qint64 MiB = 1024 * 1024;

using Files = std::vector<std::pair<const char *, QByteArray>>;

// A pressure file with both lines present and every average zero, so no stall is reported.
const QByteArray kCalm = "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\n"
                         "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n";
// 8000000 kB is about 7812 MiB available, far above the 400 MiB limit used below.
const QByteArray kPlenty = "MemTotal: 16000000 kB\nMemAvailable: 8000000 kB\n";
// The second version's tree alone, the browser in /user/app.
const Files kUnified = {{"proc/self/cgroup", "0::/user/app\n"},
                        {"sys/fs/cgroup/cgroup.controllers", "cpu memory pids\n"}};

// base is taken by value, so the shared constants such as kUnified are never changed.
Files with(Files base, const Files &more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// Writes the number in decimal with a newline, the way the single-value group files are laid out
// in these cases.
QByteArray bytes(qint64 n) {
  return QByteArray::number(n) + '\n';
}

// An empty groupLeftMiB means the reading must carry no group headroom at all, not a zero.
struct Case {
  const char *name;
  Files files;
  bool shortOfMemory;
  std::optional<qint64> groupLeftMiB;
};

class MemoryGaugeTest : public ::testing::Test {
protected:
  // Each case gets a fresh temporary root with its parent directories created; the root is removed
  // when it goes out of scope, which happens only after Read has returned.
  MemoryGauge::Reading read(const Files &files) {
    QTemporaryDir root;
    EXPECT_TRUE(root.isValid());
    for (const auto &[path, text] : files) {
      const QString file = root.filePath(QString::fromLatin1(path));
      QDir().mkpath(QFileInfo(file).path());
      QFile out(file);
      EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path;
      out.write(text);
    }
    // Read is given the temporary root, so its /proc and /sys paths are looked up below that
    // directory.
    return MemoryGauge::Read(root.path());
  }
};
} // namespace

TEST_F(MemoryGaugeTest, TheTighterOfMachineAndGroupDecides) {
  // Worked headroom: 1024 − 900 = 124 MiB, under 400, so short; 900 in use with 600 of it inactive
  // page cache gives 124 + 600 = 724, not short; 600 used against 512 gives 0, not a negative; an
  // ancestor at 2048 − 1900 gives 148; with the group's own 3996 and an ancestor's 300, the
  // smaller, 300, counts; 4096 − 1024 = 3072 with calm pressure is not short; at the mount itself,
  // 1024 − 1000 = 24.
  const std::vector<Case> cases = {
      {"machine with plenty",
       {{"proc/meminfo", kPlenty}, {"proc/pressure/memory", kCalm}},
       false,
       {}},
      {"machine below the setting",
       {{"proc/meminfo", "MemAvailable: 300000 kB\n"}, {"proc/pressure/memory", kCalm}},
       true,
       {}},
      {"machine stalls, some tasks",
       {{"proc/meminfo", kPlenty},
        {"proc/pressure/memory", "some avg10=12.50 avg60=3.00 avg300=1.00 total=99\n"
                                 "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n"}},
       true,
       {}},
      {"machine stalls, all tasks",
       {{"proc/meminfo", kPlenty},
        {"proc/pressure/memory", "some avg10=4.00 avg60=0.00 avg300=0.00 total=9\n"
                                 "full avg10=6.00 avg60=0.00 avg300=0.00 total=9\n"}},
       true,
       {}},
      {"group without a limit",
       with(kUnified, {{"proc/meminfo", kPlenty},
                       {"sys/fs/cgroup/user/app/memory.max", "max\n"},
                       {"sys/fs/cgroup/user/app/memory.current", bytes(900 * MiB)},
                       {"sys/fs/cgroup/user/memory.max", "max\n"},
                       {"sys/fs/cgroup/user/memory.current", bytes(900 * MiB)}}),
       false,
       {}},
      {"group near its limit while the machine has plenty",
       with(kUnified, {{"proc/meminfo", kPlenty},
                       {"sys/fs/cgroup/user/app/memory.max", bytes(1024 * MiB)},
                       {"sys/fs/cgroup/user/app/memory.current", bytes(900 * MiB)},
                       {"sys/fs/cgroup/user/app/memory.stat", "anon 1\ninactive_file 0\n"}}),
       true, 124},
      {"group near its limit but most of it page cache",
       with(kUnified, {{"sys/fs/cgroup/user/app/memory.max", bytes(1024 * MiB)},
                       {"sys/fs/cgroup/user/app/memory.current", bytes(900 * MiB)},
                       {"sys/fs/cgroup/user/app/memory.stat",
                        "active_file 5\ninactive_file " + bytes(600 * MiB)}}),
       false, 724},
      {"group over its limit",
       with(kUnified, {{"sys/fs/cgroup/user/app/memory.max", bytes(512 * MiB)},
                       {"sys/fs/cgroup/user/app/memory.current", bytes(600 * MiB)}}),
       true, 0},
      {"limit on an ancestor only",
       with(kUnified, {{"sys/fs/cgroup/user/app/memory.max", "max\n"},
                       {"sys/fs/cgroup/user/app/memory.current", bytes(100 * MiB)},
                       {"sys/fs/cgroup/user/memory.max", bytes(2048 * MiB)},
                       {"sys/fs/cgroup/user/memory.current", bytes(1900 * MiB)}}),
       true, 148},
      {"an ancestor's limit tighter than the group's own",
       with(kUnified, {{"sys/fs/cgroup/user/app/memory.max", bytes(4096 * MiB)},
                       {"sys/fs/cgroup/user/app/memory.current", bytes(100 * MiB)},
                       {"sys/fs/cgroup/user/memory.max", bytes(2048 * MiB)},
                       {"sys/fs/cgroup/user/memory.current", bytes(1748 * MiB)}}),
       true, 300},
      {"group stalls, some tasks",
       with(kUnified, {{"proc/meminfo", kPlenty},
                       {"proc/pressure/memory", kCalm},
                       {"sys/fs/cgroup/user/app/memory.pressure",
                        "some avg10=20.00 avg60=5.00 avg300=1.00 total=5\nfull avg10=0.00 avg60=0 "
                        "avg300=0 total=0\n"}}),
       true,
       {}},
      {"group stalls, all tasks",
       with(kUnified, {{"sys/fs/cgroup/user/app/memory.pressure",
                        "some avg10=9.00 avg60=0 avg300=0 total=5\nfull avg10=7.25 avg60=0 "
                        "avg300=0 total=5\n"}}),
       true,
       {}},
      {"group calm with room under its limit",
       with(kUnified, {{"proc/meminfo", kPlenty},
                       {"sys/fs/cgroup/user/app/memory.pressure", kCalm},
                       {"sys/fs/cgroup/user/app/memory.max", bytes(4096 * MiB)},
                       {"sys/fs/cgroup/user/app/memory.current", bytes(1024 * MiB)}}),
       false, 3072},
      {"first version's memory tree with a limit",
       {{"proc/self/cgroup", "4:memory:/jobs/x\n0::/\n"},
        {"sys/fs/cgroup/memory/jobs/x/memory.limit_in_bytes", bytes(1024 * MiB)},
        {"sys/fs/cgroup/memory/jobs/x/memory.usage_in_bytes", bytes(950 * MiB)},
        {"sys/fs/cgroup/memory/jobs/x/memory.stat",
         "inactive_file 999999999\ntotal_inactive_file " + bytes(10 * MiB)},
        // The unified tree beside it holds no memory controller.
        {"sys/fs/cgroup/unified/cgroup.controllers", "hugetlb\n"}},
       true,
       84},
      {"first version's \"no limit\"",
       {{"proc/self/cgroup", "7:cpu,memory:/jobs/x\n"},
        {"sys/fs/cgroup/memory/jobs/x/memory.limit_in_bytes", "9223372036854771712\n"},
        {"sys/fs/cgroup/memory/jobs/x/memory.usage_in_bytes", bytes(950 * MiB)}},
       false,
       {}},
      {"group hidden by a namespace: the mount is the group",
       with(kUnified, {{"sys/fs/cgroup/memory.max", bytes(1024 * MiB)},
                       {"sys/fs/cgroup/memory.current", bytes(1000 * MiB)}}),
       true, 24},
      {"no files at all", {}, false, {}},
      {"garbage everywhere",
       with(kUnified, {{"proc/meminfo", "MemAvailable: lots\n"},
                       {"proc/pressure/memory", "some avg10=high\nfull\n"},
                       {"sys/fs/cgroup/user/app/memory.max", "\x01\x02 nonsense"},
                       {"sys/fs/cgroup/user/app/memory.current", "-5\n"},
                       {"sys/fs/cgroup/user/app/memory.pressure", "avg10=99\n"}}),
       false,
       {}},
      {"garbage in the group list",
       {{"proc/self/cgroup", "::\n0:x\n4:memory:relative\n\n:::/\n"}, {"proc/meminfo", kPlenty}},
       false,
       {}},
      {"a limit but no usage",
       with(kUnified, {{"sys/fs/cgroup/user/app/memory.max", bytes(MiB)}}),
       false,
       {}},
  };
  // Each case is read from its own tree, so files from one case never reach the next.
  for (const Case &c : cases) {
    const MemoryGauge::Reading r = read(c.files);
    // 400 MiB is the threshold throughout: for example, 300000 kB available is about 293 MiB,
    // below it, so that case is short even with calm pressure.
    EXPECT_EQ(MemoryGauge::IsShort(r, 400 * MiB), c.shortOfMemory) << c.name;
    // Presence is compared first, so a missing value fails the case rather than being
    // dereferenced.
    EXPECT_EQ(r.groupLeftBytes.has_value(), c.groupLeftMiB.has_value()) << c.name;
    if (r.groupLeftBytes && c.groupLeftMiB) {
      // Bytes against MiB × MiB: in the first-version tree, 1024 − 950 + 10 = 84 MiB, so the
      // total_inactive_file line counts there and the plain inactive_file line does not.
      EXPECT_EQ(*r.groupLeftBytes, *c.groupLeftMiB * MiB) << c.name;
    }
  }
}

// The result is the avg10 figure from the line whose kind is asked for.
TEST(MemoryGauge, PressureLinesAreReadByKind) {
  const QByteArray both = "some avg10=1.50 avg60=0.80 avg300=0.20 total=123\n"
                          "full avg10=0.25 avg60=0.10 avg300=0.00 total=45\n";
  EXPECT_EQ(MemoryGauge::PressureAvg10(both, "some"), 1.5);
  EXPECT_EQ(MemoryGauge::PressureAvg10(both, "full"), 0.25);
  // Kernels before per-group "full" lines give "some" alone.
  EXPECT_EQ(MemoryGauge::PressureAvg10("some avg10=3.00 avg60=0 avg300=0 total=1\n", "full"),
            std::nullopt);
  // The first word must match the kind whole; "somewhat" does not count as "some".
  EXPECT_EQ(MemoryGauge::PressureAvg10("somewhat avg10=50.00\n", "some"), std::nullopt);
  // A negative average is refused rather than returned.
  EXPECT_EQ(MemoryGauge::PressureAvg10("some avg10=-1 avg60=0\n", "some"), std::nullopt);
  EXPECT_EQ(MemoryGauge::PressureAvg10("", "some"), std::nullopt);
}

// Reads the real root of the running machine and checks only that some memory is reported
// available.
TEST(MemoryGauge, ThisMachineCanBeRead) {
  // Every Linux the browser runs on has /proc/meminfo.
  const MemoryGauge::Reading r = MemoryGauge::Read(QStringLiteral("/"));
  ASSERT_TRUE(r.availableBytes.has_value());
  EXPECT_GT(*r.availableBytes, 0);
}
