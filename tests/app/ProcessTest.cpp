// The real program in separate processes: hand-over to the running instance,
// the maintenance switch, termination signals and bad settings files.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "app/TFrmMain.h"
#include "chrome/NoticeArea.h"
#include "chrome/NoticeBar.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "system/DefaultBrowser.h"
#include "tabs/RecoveryFile.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {
class ProcessTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }

  QString program() const { return TestEnv::binDir() + "/src/kovra-browser"; }
  QString url(const QString &name) { return server.url("/" + name).toString(); }
  QString ini() const { return env.home() + "Browser.ini"; }

  std::unique_ptr<QProcess> launch(const QStringList &args, bool exitOnLoad = false,
                                   bool languageChosen = true) {
    // The maintenance switch must find no settings file it did not ask for.
    if (languageChosen && args.value(0) != "/x")
      TestEnv::answerLanguageQuestion(ini());
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    if (exitOnLoad)
      e.insert("KOVRA_EXIT_ON_FIRST_LOAD", "1");
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(program(), args);
    EXPECT_TRUE(p->waitForStarted(10000))
        << program().toStdString() << " " << p->errorString().toStdString();
    return p;
  }

  // The running instance listens once its socket exists.
  bool waitUntilListening() {
    return WaitUntil(
        [&] {
          return !QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                      .entryList({"Orvia-OneInstance-*"}, QDir::System)
                      .filter(QRegularExpression("-[0-9a-f]+$"))
                      .isEmpty();
        },
        20000);
  }

  // Waits with the event loop running: the pages come from this process.
  static bool waitForExit(QProcess &p, int ms) {
    return WaitUntil([&] { return p.state() == QProcess::NotRunning; }, ms);
  }

  // Each later start hands over and ends by itself.
  void handOver(const QStringList &args, bool languageChosen = true) {
    auto p = launch(args, false, languageChosen);
    ASSERT_TRUE(waitForExit(*p, 20000)) << args.join(' ').toStdString();
    EXPECT_EQ(p->exitCode(), 0);
  }

  TestEnv env;
  TestHttpServer server;
};
} // namespace

TEST_F(ProcessTest, LaterStartsHandTheirAddressesToTheRunningInstance) {
  for (const char *n : {"one", "two", "three", "four"})
    server.setPage(QString("/%1").arg(n), "<html><head><title>t</title></head></html>");
  // The pages that are open at the end are written as LastVisited.
  TestEnv::writeFile(ini(), "[Option]\nStartUpMode=4\n");
  auto first = launch({});
  ASSERT_TRUE(waitUntilListening()) << QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                                           .entryList(QDir::AllEntries | QDir::System)
                                           .join(' ')
                                           .toStdString();
  ASSERT_TRUE(WaitUntil([&] { return TestEnv::readFile(ini()).contains("[WebProxy]"); }, 20000));
  const QByteArray iniBefore = TestEnv::readFile(ini());

  handOver({});
  handOver({url("one")});
  handOver({url("two"), url("three"), url("four")});
  ASSERT_TRUE(WaitUntil([&] { return server.hits("/four") > 0; }, 20000));
  WaitFor(500);
  // Instances that handed over wrote nothing: Browser.ini is byte for byte
  // as before and no last-visited file exists yet.
  EXPECT_EQ(TestEnv::readFile(ini()), iniBefore);
  EXPECT_FALSE(QFileInfo::exists(env.home() + "Groups/LastVisited"));

  ASSERT_GT(first->processId(), 0); // kill(0) would end the test's own group
  ::kill(pid_t(first->processId()), SIGTERM);
  ASSERT_TRUE(waitForExit(*first, 20000));
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
  const QList<QByteArray> lines = TestEnv::readFile(env.home() + "Groups/LastVisited").split('\n');
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[1].trimmed(), "1=about:blank");
  EXPECT_EQ(lines[2].trimmed(), "2=" + url("one").toUtf8());
  EXPECT_EQ(lines[3].trimmed(), "3=" + url("two").toUtf8());
  EXPECT_EQ(lines[5].trimmed(), "5=" + url("four").toUtf8());
  // The termination signal closed in order: the settings were saved.
  EXPECT_TRUE(TestEnv::readFile(ini()).contains("AppRunTimes=1"));
}

// The language question belongs to the first instance's first run: a later
// start that hands over never waits for it, even with the question open.
TEST_F(ProcessTest, ALaterStartNeverAsksTheLanguageQuestion) {
  server.setPage("/later", "<html><head><title>t</title></head></html>");
  auto first = launch({});
  ASSERT_TRUE(waitUntilListening());
  ASSERT_TRUE(WaitUntil([&] { return TestEnv::readFile(ini()).contains("[WebProxy]"); }, 20000));
  TestEnv::writeFile(ini(), TestEnv::readFile(ini()).replace("FirstRun=1", "FirstRun=0"));
  handOver({url("later")}, false);
  EXPECT_TRUE(WaitUntil([&] { return server.hits("/later") > 0; }, 20000));
  ASSERT_GT(first->processId(), 0); // kill(0) would end the test's own group
  ::kill(pid_t(first->processId()), SIGTERM);
  ASSERT_TRUE(waitForExit(*first, 20000));
}

TEST_F(ProcessTest, MaintenanceSwitchGivesUpTheDefaultBrowserAndOpensNothing) {
  const QString list = qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list";
  TestEnv::writeFile(list, "[Default Applications]\nx-scheme-handler/http=kovra-browser.desktop\n"
                           "x-scheme-handler/https=kovra-browser.desktop\n"
                           "text/plain=editor.desktop\n");
  auto p = launch({"/x"});
  ASSERT_TRUE(waitForExit(*p, 10000));
  EXPECT_EQ(p->exitCode(), 0);
  EXPECT_EQ(TestEnv::readFile(list), "[Default Applications]\ntext/plain=editor.desktop\n");
  EXPECT_FALSE(QFileInfo::exists(ini())); // no window, no settings written
}

TEST_F(ProcessTest, MaintenanceSwitchUndoesWhatRegisteringWrote) {
  const QString list = DefaultBrowser::MimeAppsListPath();
  TestEnv::writeFile(list, "[Default Applications]\nx-scheme-handler/http=other.desktop\n");
  ASSERT_TRUE(DefaultBrowser::RegisterAsDefaultBrowser(program()));
  ASSERT_TRUE(DefaultBrowser::IsDefaultBrowser());
  auto p = launch({"/x"});
  ASSERT_TRUE(waitForExit(*p, 10000));
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
  EXPECT_EQ(TestEnv::readFile(list),
            "[Default Applications]\nx-scheme-handler/http=other.desktop\n");
}

TEST_F(ProcessTest, UnreadableSettingsFilesStillStartTheBrowser) {
  server.setPage("/page", "<html><head><title>ok</title></head></html>");
  QByteArray garbage;
  for (int i = 0; i < 4096; ++i)
    garbage += char((i * 131 + 7) % 256);
  const QByteArray files[] = {
      garbage,
      "[Option]\nTabsMaxWidth=" + QByteArray(1 << 20, '9') + "\nStartUpMode\n=\n[\n",
      "[Option]\nStartUpMode\nCreateBeside\nAllowMultInst\n",
  };
  for (const QByteArray &content : files) {
    TestEnv::writeFile(ini(), content);
    auto p = launch({url("page")}, true);
    ASSERT_TRUE(waitForExit(*p, 30000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(p->readAllStandardOutput().contains("KOVRA-LOADED"));
  }
}

TEST_F(ProcessTest, KilledBrowserOffersExactlyItsOpenTabsAtTheNextStartAndACleanExitEndsIt) {
  for (const char *n : {"a", "b", "c"})
    server.setPage(QString("/%1").arg(n),
                   QByteArray("<html><head><title>") + n + "</title></head></html>");
  const QString recovery = env.home() + "Recovery.ini";
  auto first = launch({url("a"), url("b"), url("c")});
  ASSERT_TRUE(WaitUntil(
      [&] {
        const QStringList urls = RecoveryFile::read(recovery).urls;
        return urls.contains(url("a")) && urls.contains(url("b")) && urls.contains(url("c"));
      },
      30000))
      << TestEnv::readFile(recovery).toStdString();
  const QByteArray written = TestEnv::readFile(recovery);
  const TRecoveredSession open = RecoveryFile::read(recovery);
  // The addresses of the command line took the start page's blank tab.
  EXPECT_EQ(open.urls, (QStringList{url("a"), url("b"), url("c")}));

  ASSERT_GT(first->processId(), 0); // kill(0) would end the test's own group
  ::kill(pid_t(first->processId()), SIGKILL);
  ASSERT_TRUE(waitForExit(*first, 20000));
  EXPECT_EQ(TestEnv::readFile(recovery), written);

  // The next start, in this process so its window can be looked at.
  InitAppPaths(QString());
  TovOptions options;
  LoadSettings(options, IniFile(IniPath()));
  options.ConfirmCloseApp = false;
  TFrmMain window(options, nullptr, {});
  window.show();
  ASSERT_TRUE(WaitUntil([&] { return window.startupDone(); }, 10000));
  TovWebBrowser *current = window.tabs().CurrentView();
  ASSERT_TRUE(current);
  // Above the pages, not inside the tab that happens to be shown.
  EXPECT_FALSE(current->findChild<NoticeBar *>("RecoveryNotice"));
  NoticeBar *bar = window.notices()->findChild<NoticeBar *>("RecoveryNotice");
  ASSERT_TRUE(bar);
  EXPECT_EQ(
      bar->text(),
      QString("The last session ended unexpectedly. Restore its %1 tabs?").arg(open.urls.size()));
  bar->findChild<QPushButton *>("btnRestore")->click();
  ASSERT_TRUE(WaitUntil([&] { return window.tabs().urls() == open.urls; }))
      << window.tabs().urls().join(' ').toStdString();
  EXPECT_EQ(window.tabs().pageControl()->currentIndex(), open.active);

  window.closeQuietly();
  EXPECT_FALSE(QFileInfo::exists(recovery));
}
