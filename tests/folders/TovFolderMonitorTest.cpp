/*
 * Tests the folder monitor against real temporary folders and checks the changed signal it emits:
 * a burst of changes inside the delay gives one report, sub-folders are watched until the subtree
 * is turned off, and the filter decides which kinds of change count. The fixture's start sets
 * folder, filter and delay before activating, and each test waits with WaitUntil for a report or
 * with settle to show that none comes. Other tests pin down when setters restart the watcher
 * (watchersStarted), that a missing folder leaves the monitor inactive, that a zero delay drops a
 * pending report, and that deleting the monitor does not wait for its watcher thread.
 */
#include "folders/TovFolderMonitor.h"
#include "folders/TovNotifyThread.h"

#include "Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
using M = TovFolderMonitor;

// Append mode grows an existing file, changing its size and write time, and creates a missing one,
// which counts as a new name.
void touch(const QString &path, const QByteArray &data = {}) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
  f.write(data);
}

class FolderMonitorTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString path(const QString &name) const { return dir.filePath(name); }
  // Starts `m` on the temporary folder and waits until its watcher runs.
  void start(M &m, M::TFileChangeFilters filter, unsigned delay = 0) {
    m.setFolderName(dir.path());
    m.setFilter(filter);
    m.setDelayTime(delay);
    m.setActive(true);
    // Active stays false if the watcher could not start, for example on a missing folder.
    ASSERT_TRUE(m.Active());
  }
  // No more reports come within a while (the watcher posts within
  // milliseconds of a change).
  static void settle() { WaitFor(150); }

  QTemporaryDir dir;
};

TEST_F(FolderMonitorTest, BurstWithinTheDelayGivesOneChangeAndTheNextBurstAnother) {
  M m;
  QSignalSpy spy(&m, &M::changed);
  // A 50 ms delay gathers the twenty creations into one report.
  start(m, M::fnFileName | M::fnDirName, 50);
  for (int i = 0; i < 20; ++i)
    touch(path(QStringLiteral("link%1.url").arg(i)));
  ASSERT_TRUE(WaitUntil([&] { return spy.count() >= 1; }, 5000));
  settle();
  // After settling, exactly one report has come for all twenty files.
  EXPECT_EQ(spy.count(), 1);
  for (int i = 0; i < 20; ++i)
    QFile::remove(path(QStringLiteral("link%1.url").arg(i)));
  // The removals form a second burst and give a second report.
  ASSERT_TRUE(WaitUntil([&] { return spy.count() >= 2; }, 5000));
  settle();
  EXPECT_EQ(spy.count(), 2);
}

TEST_F(FolderMonitorTest, ChangesInSubFoldersAreSeenIncludingNewOnes) {
  // The nested folder and its file exist before the monitor starts, so only the rename counts.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
  touch(path(QStringLiteral("a/b/old.url")));
  M m;
  QSignalSpy spy(&m, &M::changed);
  start(m, M::fnFileName | M::fnDirName);

  ASSERT_TRUE(
      QFile::rename(path(QStringLiteral("a/b/old.url")), path(QStringLiteral("a/b/new.url"))));
  ASSERT_TRUE(WaitUntil([&] { return spy.count() >= 1; }, 5000));

  // A folder made after the start is watched as well.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("c")));
  ASSERT_TRUE(WaitUntil([&] { return spy.count() >= 2; }, 5000));
  settle();
  const int before = spy.count();
  touch(path(QStringLiteral("c/x.url")));
  ASSERT_TRUE(WaitUntil([&] { return spy.count() > before; }, 5000));

  // Without the subtree only the folder itself counts.
  m.setMonitorSubtree(false);
  settle();
  const int flat = spy.count();
  touch(path(QStringLiteral("c/y.url")));
  settle();
  EXPECT_EQ(spy.count(), flat);
}

TEST_F(FolderMonitorTest, FilterDecidesWhichChangesCount) {
  struct Case {
    const char *name;
    M::TFileChangeFilters filter;
    std::function<void(const QString &root)> act;
    bool counts;
  };
  // Appending to the existing f.txt changes its size and write time but no names.
  const auto write = [](const QString &root) { touch(root + "/f.txt", "more"); };
  const auto mkdir = [](const QString &root) { QDir(root).mkdir("d2"); };
  const auto create = [](const QString &root) { touch(root + "/new.txt"); };
  const auto chmod = [](const QString &root) {
    QFile::setPermissions(root + "/f.txt", QFile::ReadOwner);
  };
  const Case cases[] = {
      {"write, names only", M::fnFileName | M::fnDirName, write, false},
      {"write, last write", M::fnLastWrite, write, true},
      {"write, size", M::fnSize, write, true},
      {"new folder, file names only", M::fnFileName, mkdir, false},
      {"new folder, folder names", M::fnDirName, mkdir, true},
      {"new file, folder names only", M::fnDirName, create, false},
      {"new file, file names", M::fnFileName, create, true},
      {"permissions, names only", M::fnFileName, chmod, false},
      {"permissions, attributes", M::fnAttributes, chmod, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder and monitor, so reports from an earlier case cannot reach this
    // spy.
    QTemporaryDir root;
    // f.txt exists before the monitor starts, so its creation is never counted.
    touch(root.filePath("f.txt"), "x");
    M m;
    QSignalSpy spy(&m, &M::changed);
    m.setFolderName(root.path());
    m.setFilter(c.filter);
    m.setActive(true);
    ASSERT_TRUE(m.Active());
    c.act(root.path());
    // Positive cases wait for the first report; negative cases can only wait out settle and expect
    // none.
    if (c.counts) {
      EXPECT_TRUE(WaitUntil([&] { return spy.count() > 0; }, 5000));
    } else {
      settle();
      EXPECT_EQ(spy.count(), 0);
    }
  }
}

TEST_F(FolderMonitorTest, SettersRestartOnlyOnARealChange) {
  M m;
  start(m, M::fnFileName);
  // watchersStarted counts how many times the watcher has started; the setters below must not
  // raise it.
  const quint64 started = m.watchersStarted();

  // Trailing slashes name the same folder, so no restart happens and the name is stored without
  // them.
  m.setFolderName(dir.path() + "/");
  m.setFolderName(dir.path() + "//");
  m.setFilter(M::fnFileName);
  m.setMonitorSubtree(true);
  m.setActive(true);
  EXPECT_EQ(m.FolderName(), dir.path());
  EXPECT_EQ(m.watchersStarted(), started);

  // A different filter restarts the watcher exactly once, and the monitor stays active.
  m.setFilter(M::fnFileName | M::fnLastWrite);
  EXPECT_EQ(m.watchersStarted(), started + 1);
  EXPECT_TRUE(m.Active());

  // An inactive monitor takes new values without starting.
  m.setActive(false);
  // While inactive, the new folder is stored but nothing starts.
  m.setFolderName(dir.path() + "/elsewhere");
  EXPECT_FALSE(m.Active());
  EXPECT_EQ(m.watchersStarted(), started + 1);
}

TEST_F(FolderMonitorTest, MissingFolderLeavesItInactive) {
  M m;
  m.setFolderName(path("missing"));
  m.setActive(true);
  EXPECT_FALSE(m.Active());
  // Moving an active monitor to a missing folder stops it too.
  m.setFolderName(dir.path());
  m.setActive(true);
  ASSERT_TRUE(m.Active());
  // Moving an active monitor to a missing folder turns it off.
  m.setFolderName(path("missing"));
  EXPECT_FALSE(m.Active());
}

TEST_F(FolderMonitorTest, DelayTimeZeroCancelsThePendingChange) {
  M m;
  QSignalSpy spy(&m, &M::changed);
  start(m, M::fnFileName, 1000);
  touch(path("a.url"));
  // The wait is shorter than the 1000 ms delay, so the change is caught while it is still pending.
  ASSERT_TRUE(WaitUntil([&] { return m.changePending(); }, 900));
  // Dropping the delay to zero cancels the pending report: nothing arrives even after the old
  // delay has passed.
  m.setDelayTime(0);
  EXPECT_FALSE(m.changePending());
  WaitFor(1200);
  EXPECT_EQ(spy.count(), 0);
  // From now on every change is reported at once.
  touch(path("b.url"));
  EXPECT_TRUE(WaitUntil([&] { return spy.count() > 0; }, 5000));
}

TEST_F(FolderMonitorTest, DestroyWhileTheWatcherWaitsReturnsAtOnce) {
  // Watcher threads are counted before the test, so threads left over from earlier tests do not
  // matter.
  const int before = TovNotifyThread::Running();
  {
    auto *m = new M;
    start(*m, M::fnFileName, 50);
    touch(path("a.url")); // a report may be on its way to the monitor
    QElapsedTimer clock;
    clock.start();
    delete m;
    // Deletion must not wait out the 50 ms delay or block on the watcher thread; kSlowdown widens
    // the limit on slow machines.
    EXPECT_LT(clock.elapsed(), 50 * kSlowdown);
  }
  // The watcher noticed and ended by itself; the queued report went nowhere.
  EXPECT_TRUE(WaitUntil([&] { return TovNotifyThread::Running() == before; }, 5000));
  // Any report already queued arrives here with no monitor to receive it; the test passes only if
  // that does no harm.
  settle();
}

} // namespace
