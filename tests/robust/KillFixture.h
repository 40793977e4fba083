#pragma once

// What the kill tests share: a temporary profile, random moments that are
// seeded (the seed is printed; KOVRA_KILL_SEED=<seed> replays a failing run),
// starting one of the built programs, and the history database, which must
// pass SQLite's check after every kill and never lose addresses it had.

#include "ProfileChecks.h"
#include "TestEnv.h"

#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

class KillFixture : public ::testing::Test {
protected:
  KillFixture()
      : seed(qEnvironmentVariableIsSet("KOVRA_KILL_SEED")
                 ? unsigned(qEnvironmentVariableIntValue("KOVRA_KILL_SEED"))
                 : unsigned(QDateTime::currentMSecsSinceEpoch() % 1000000)),
        random(seed) {
    std::printf("KOVRA_KILL_SEED=%u\n", seed);
    std::fflush(stdout);
  }

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // Starts the built program at `path` (below the build folder), set up by
  // the caller beforehand (environment, output).
  void startProgram(QProcess &process, const QString &path, const QStringList &args = {}) {
    process.start(TestEnv::binDir() + path, args);
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
  }

  // History.db whole and holding at least the addresses it held at the last
  // check; its number of addresses, -1 when it is not there and need not be.
  qint64 expectHistoryKept(bool mustExist) {
    const QString history = env.home() + "History.db";
    if (!mustExist && !QFileInfo::exists(history))
      return -1;
    qint64 urls = -1;
    const QString wrong = ProfileChecks::checkHistory(history, &urls);
    EXPECT_TRUE(wrong.isEmpty()) << "History.db: " << wrong.toStdString();
    EXPECT_GE(urls, historyUrls) << "the history lost addresses it had";
    historyUrls = qMax(historyUrls, urls);
    return urls;
  }

  const unsigned seed;
  std::mt19937 random;
  TestEnv env;
  // The keys a whole settings file has.
  QSet<QString> settingsKeys;
  qint64 historyUrls = 0;
};
