// The writers of every file the browser keeps, killed with SIGKILL in the
// middle of their work: a storm program saves all of them in a loop, one
// numbered generation after another, and is killed at random moments. Each
// file must then hold one whole generation, never older than the last one
// seen; the history must pass SQLite's check and never lose addresses.
//
// Random but seeded; the seed is printed, KOVRA_KILL_SEED=<seed> replays.
#include "KillFixture.h"
#include "ProfileChecks.h"
#include "StormFiles.h"
#include "TestEnv.h"
#include "Wait.h"
#include "folders/GroupFile.h"
#include "folders/InternetShortcut.h"
#include "folders/UrlListFile.h"
#include "settings/TovOptions.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The generation all `urls` belong to when they are exactly url(g, 1..n)
// with n == count(g); -1 otherwise.
qint64 wholeGeneration(const QStringList &urls, int (*count)(qint64)) {
  if (urls.isEmpty())
    return -1;
  const qint64 g = urls.first().section('/', 3, 3).toLongLong();
  if (urls.size() != count(g))
    return -1;
  for (int i = 0; i < urls.size(); ++i)
    if (urls[i] != StormFiles::url(g, i + 1))
      return -1;
  return g;
}

QStringList groupUrls(const QString &path) {
  QStringList urls;
  const QStringList lines = GroupFile::ReadLines(path);
  for (int i = 1; i < lines.size(); ++i)
    urls << lines[i].section('=', 1);
  return urls;
}

class WriteStormTest : public KillFixture {
protected:
  // One file: whole (by its own check) and of one generation no older than
  // the last seen.
  void expectWhole(const char *name, const QString &wrong, qint64 g) {
    EXPECT_TRUE(wrong.isEmpty()) << name << ": " << wrong.toStdString();
    EXPECT_GE(g, 0) << name << " is not one whole generation";
    EXPECT_GE(g, last[name]) << name << " went back to an older generation";
    last[name] = qMax(last[name], g);
  }

  void checkProfile() {
    const QString home = env.home();
    if (!QFileInfo::exists(home + "Storm.txt"))
      return; // killed before its first generation was through
    IniFile settings(home + "Browser.ini");
    const qint64 g = settings.readInt64("Storm", "Generation");
    expectWhole(
        "Browser.ini", ProfileChecks::checkSettings(home + "Browser.ini", settingsKeys),
        settings.readInteger("Option", "TabsMaxWidth", -1) == StormFiles::tabsMaxWidth(g) ? g : -1);

    const QString storm = home + "Groups/Storm";
    const QStringList stormUrls = groupUrls(storm);
    qint64 groupGeneration = wholeGeneration(stormUrls, StormFiles::groupCount);
    const QString title = QStringLiteral("g%1-").arg(groupGeneration);
    for (const QString &line : GroupFile::ReadLines(storm).mid(1))
      if (!line.startsWith(title))
        groupGeneration = -1;
    expectWhole("Groups/Storm", ProfileChecks::checkGroup(storm), groupGeneration);

    const QString last = home + "Groups/LastVisited";
    expectWhole("Groups/LastVisited", ProfileChecks::checkGroup(last),
                wholeGeneration(groupUrls(last), StormFiles::lastVisitedCount));

    const QString recovery = home + "Recovery.ini";
    const TRecoveredSession session = RecoveryFile::read(recovery);
    expectWhole("Recovery.ini", ProfileChecks::checkRecovery(recovery),
                wholeGeneration(session.urls, StormFiles::recoveryCount));

    const QString favorite = home + "Favorites/Storm.url";
    const QString favoriteUrl = InternetShortcut::ReadUrl(favorite);
    const qint64 fg = favoriteUrl.section('/', 3, 3).toLongLong();
    expectWhole("Favorites/Storm.url",
                ProfileChecks::readAll(favorite).endsWith('\n') ? QString() : "last line cut off",
                favoriteUrl == StormFiles::url(fg, 0) ? fg : -1);

    const QString list = home + "Storm.txt";
    expectWhole("Storm.txt",
                ProfileChecks::readAll(list).endsWith("\r\n") ? QString() : "last line cut off",
                wholeGeneration(UrlListFile::Read(list), StormFiles::urlListCount));

    expectHistoryKept(true);
    EXPECT_TRUE(QDir(home).entryList({"*.corrupt*"}).isEmpty()) << "the history was found damaged";
  }

  QHash<QString, qint64> last;
};

} // namespace

TEST_F(WriteStormTest, EveryFileIsOneWholeGenerationAfterAnyKill) {
  // The keys every whole settings file has.
  IniFile reference;
  SaveSettings(TovOptions(), reference);
  reference.writeInt64("Storm", "Generation", 1);
  settingsKeys = ProfileChecks::iniKeys(reference);

  constexpr int kRounds = 40;
  QStringList leftovers;
  for (int round = 1; round <= kRounds && !HasFailure(); ++round) {
    const int runMs = between(5, 250);
    SCOPED_TRACE(QString("round %1 of seed %2, killed after %3 ms")
                     .arg(round)
                     .arg(seed)
                     .arg(runMs)
                     .toStdString());
    QProcess storm;
    storm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_NO_FATAL_FAILURE(startProgram(storm, "/tests/kovra-test-write-storm"));
    ASSERT_TRUE(WaitUntil([&] { return storm.canReadLine(); }, 20000));
    WaitFor(runMs);
    storm.kill();
    ASSERT_TRUE(storm.waitForFinished(10000));
    checkProfile();
    ProfileChecks::profileFiles(env.home(), &leftovers);
  }
  // The kills must have landed in the middle of real work.
  EXPECT_GT(last["Browser.ini"], kRounds) << "the storm hardly wrote anything";
  leftovers.removeDuplicates();
  std::printf("generations written: %lld; temporary files left by killed saves: %s\n",
              last["Browser.ini"], qPrintable(leftovers.join(' ')));
}
