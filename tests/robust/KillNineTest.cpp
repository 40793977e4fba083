// The real program killed with SIGKILL at random moments of heavy use: pages
// that keep navigating (history visits, the recovery file), a download under
// way, and the saves of a closing window (settings, the last-visited group,
// the history's last batch) cut short. After every kill each file of ours in
// the profile is whole, the history passes SQLite's own check and never
// starts over, and the next start offers the tabs back.
//
// The rounds are random but seeded; the seed is printed, and
// KOVRA_KILL_SEED=<seed> replays a failing run.
#include "KillFixture.h"
#include "ProcessTree.h"
#include "ProfileChecks.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "app/TFrmMain.h"
#include "chrome/NoticeArea.h"
#include "chrome/NoticeBar.h"
#include "platform/SingleInstance.h"
#include "settings/AppPaths.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

// Keeps navigating to the next number: every step is a visit for the
// history and a new address for the recovery file.
const QByteArray kWalkPage =
    "<html><head><title>walk</title><script>"
    "const n = Number(new URLSearchParams(location.search).get('n') || 0);"
    "document.title = 'walk ' + n;"
    "setTimeout(() => { location.href = location.pathname + '?n=' + (n + 1) +"
    " '&t=' + Date.now(); }, 150);"
    "</script></head><body>walking</body></html>";
constexpr int kDownloadBytes = 4 << 20;

class KillNineTest : public KillFixture {
protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.setPage("/walk", kWalkPage);
    server.setPage("/still", "<html><head><title>still</title></head><body>x</body></html>");
    TestHttpServer::Response file;
    for (int i = 0; i < kDownloadBytes; ++i)
      file.body += char('a' + i % 23);
    file.contentType = "application/octet-stream";
    file.extraHeaders = "Content-Disposition: attachment; filename=\"big.bin\"\r\n";
    file.stallAfter = kDownloadBytes / 3;
    download = file.body;
    server.setResponse("/big.bin", file);
    downloads = env.path("downloads");
    QDir().mkpath(downloads);
    TestEnv::writeFile(ini(), "[Option]\nStartUpMode=4\n");
    TestEnv::answerLanguageQuestion(ini());
  }

  QString ini() const { return env.home() + "Browser.ini"; }
  QString url(const QString &path) { return server.url(path).toString(); }

  std::unique_ptr<QProcess> launch() {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("XDG_DOWNLOAD_DIR", downloads);
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    startProgram(*p, "/src/kovra-browser");
    return p;
  }

  // What a later start would send, without starting one.
  bool handOver(const QStringList &args) {
    const QString name = SingleInstance("Orvia-OneInstance", env.home()).serverName();
    QLocalSocket socket;
    if (!WaitUntil(
            [&] {
              socket.connectToServer(name);
              return socket.waitForConnected(200);
            },
            30000))
      return false;
    socket.write(SingleInstance::encodeMessage(args));
    // The answer comes once the window is built and its event loop runs.
    return WaitUntil([&] { return socket.bytesAvailable() >= 3 || socket.waitForReadyRead(50); },
                     10000 * kSlowdown) &&
           socket.readAll() == "OK\n";
  }

  static void killTree(QProcess &p) {
    killProcesses(processTree(int(p.processId())));
    WaitUntil([&] { return p.state() == QProcess::NotRunning; }, 20000);
  }

  // Every file of ours whole; the history never moved aside or shrunk.
  void checkProfile(const QString &when) {
    SCOPED_TRACE(when.toStdString());
    QStringList leftovers;
    const QStringList files = ProfileChecks::profileFiles(env.home(), &leftovers);
    for (const QString &rel : files) {
      const QString path = env.home() + rel;
      QString wrong;
      if (rel.contains(QLatin1String(".corrupt")))
        wrong = QStringLiteral("the history was found damaged");
      else if (rel == QLatin1String("Browser.ini"))
        wrong = ProfileChecks::checkSettings(path, settingsKeys);
      else if (rel.startsWith(QLatin1String("Recovery")) && rel.endsWith(QLatin1String(".ini")))
        wrong = ProfileChecks::checkRecovery(path);
      else if (rel.endsWith(QLatin1String(".ini")))
        wrong = ProfileChecks::checkIni(path);
      else if (rel.startsWith(QLatin1String("Groups/")))
        wrong = ProfileChecks::checkGroup(path);
      EXPECT_TRUE(wrong.isEmpty()) << rel.toStdString() << ": " << wrong.toStdString();
    }
    const qint64 urls = expectHistoryKept(false);
    // The finished name holds the whole download or does not exist.
    const QString done = downloads + "/big.bin";
    if (QFileInfo::exists(done)) {
      EXPECT_TRUE(ProfileChecks::readAll(done) == download) << "big.bin is not the whole file";
    }
    std::printf("  history %lld addresses, recovery file %lld tabs\n", urls,
                qint64(RecoveryFile::read(env.home() + "Recovery.ini").urls.size()));
    if (!leftovers.isEmpty())
      std::printf("  left by a killed save: %s\n", qPrintable(leftovers.join(' ')));
  }

  TestHttpServer server;
  QByteArray download;
  QString downloads;
};

} // namespace

TEST_F(KillNineTest, EveryFileIsWholeAndTheNextStartOffersTheTabsBack) {
  // A clean exit first: the keys a whole settings file has.
  {
    auto first = launch();
    ASSERT_TRUE(handOver({url("/still")}));
    signalProcess(first->processId(), SIGTERM);
    ASSERT_TRUE(WaitUntil([&] { return first->state() == QProcess::NotRunning; }, 30000));
    settingsKeys = ProfileChecks::iniKeys(IniFile(ini()));
    ASSERT_TRUE(settingsKeys.contains("Option/StartUpMode"));
    checkProfile("after a clean exit");
  }

  constexpr int kRounds = 6;
  for (int round = 1; round <= kRounds; ++round) {
    // Killed while running, while closing (the saves of the exit), or just
    // as the download finishes and is renamed into place.
    const int how = round == kRounds ? 0 : between(0, 2);
    const char *const names[] = {"while running", "while closing", "as the download ends"};
    const QString when = QStringLiteral("round %1, killed %2").arg(round).arg(names[how]);
    std::printf("%s\n", qPrintable(when));
    std::fflush(stdout);

    auto browser = launch();
    ASSERT_TRUE(handOver({url("/walk?n=0"), url("/still"), url("/walk?n=1000")}));
    ASSERT_TRUE(handOver({url("/big.bin")}));
    ASSERT_TRUE(WaitUntil([&] { return !QDir(downloads).isEmpty(); }, 20000))
        << "the download did not start";
    WaitFor(between(1000, 4000));
    if (how == 0) {
      if (round == kRounds) { // tabs for the next start to offer
        ASSERT_TRUE(WaitUntil(
            [&] { return RecoveryFile::read(env.home() + "Recovery.ini").urls.size() >= 3; },
            20000));
      }
      killTree(*browser);
    } else if (how == 1) {
      signalProcess(browser->processId(), SIGTERM);
      WaitFor(between(0, 400));
      killTree(*browser);
    } else {
      server.releaseStalled();
      WaitFor(between(0, 300));
      killTree(*browser);
    }
    server.abortStalled();
    checkProfile(when);
    if (HasFailure())
      return;
  }

  // The next start, in this process so its window can be looked at.
  const TRecoveredSession offered = RecoveryFile::read(env.home() + "Recovery-offer.ini");
  const TRecoveredSession crashed = RecoveryFile::read(env.home() + "Recovery.ini");
  const qsizetype expected = offered.urls.size() + crashed.urls.size();
  ASSERT_GE(crashed.urls.size(), 3);
  InitAppPaths(QString());
  TovOptions options;
  LoadSettings(options, IniFile(IniPath()));
  options.ConfirmCloseApp = false;
  options.StartUpMode = 0;
  TFrmMain window(options, nullptr, {});
  window.show();
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone(); }, 20000));
  NoticeBar *bar = window.notices()->findChild<NoticeBar *>("RecoveryNotice");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->text(),
            QString("The last session ended unexpectedly. Restore its %1 tabs?").arg(expected));
  bar->findChild<QPushButton *>("btnRestore")->click();
  EXPECT_TRUE(WaitUntil([&] { return window.tabs().urls().size() == expected; }, 20000))
      << window.tabs().urls().join(' ').toStdString();
  window.closeQuietly();
}
