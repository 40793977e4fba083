// Start-up pages by mode, and the default-browser question, in one process
// against real pages.
#include "app/Startup.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "app/AskBox.h"
#include "app/TFrmMain.h"
#include "platform/DesktopEntry.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "system/DefaultBrowser.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class StartupTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *name : {"a", "b", "c", "home"})
      server.setPage(QString("/%1").arg(name),
                     QByteArray("<html><head><title>") + name + "</title></head></html>");
    LoadSettings(options, IniFile()); // the defaults
  }

  QString url(const char *name) { return server.url(QString("/%1").arg(name)).toString(); }

  // Runs the window's deferred start-up and waits until every tab has loaded.
  QStringList start(const QStringList &args) {
    window = std::make_unique<TFrmMain>(options, nullptr, args);
    EXPECT_TRUE(WaitUntil([&] { return window->startupDone(); }, 10000));
    EXPECT_TRUE(WaitUntil(
        [&] {
          for (const TWBList *p : window->tabs().PageList())
            if (!TabManager::IsPageComplete(p->WebView))
              return false;
          return true;
        },
        20000));
    QStringList out;
    for (const TWBList *p : window->tabs().PageList()) {
      const QUrl u(p->WebView->LocationURL());
      out << (u.scheme() == "http" ? u.path() : u.toString());
    }
    return out;
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
};
} // namespace

TEST_F(StartupTest, BlankModeWithoutArgumentsGivesOneBlankTab) {
  EXPECT_EQ(start({}), QStringList({"about:blank"}));
  EXPECT_EQ(options.AppRunTimes, 1);
  // The main window's load wrote the default lists into the fresh file.
  EXPECT_EQ(IniFile(IniPath()).keys("WebProxy").size(), 22);
}

TEST_F(StartupTest, HomeModeAddsAHomeTabBesideTheCommandLinePages) {
  TestEnv::writeFile(SystemIniPath(), "[Main]\nStart Page=" + url("home").toUtf8() + "\n");
  options.StartUpMode = 2;
  // The home tab is placed like any new tab: beside the active one.
  EXPECT_EQ(start({url("a"), url("b")}), QStringList({"/a", "/home", "/b"}));
}

TEST_F(StartupTest, GroupModeOpensTheGroupWithoutBlankEntries) {
  const QString group = env.path("mygroup");
  TestEnv::writeFile(group, "[Group]\r\nBlank=about:blank\r\nA=  " + url("a").toUtf8() +
                                "  \r\nno entry line\r\n*B=*" + url("b").toUtf8() + "\r\n");
  options.StartUpMode = 3;
  options.StartUpGroup = group;
  EXPECT_EQ(start({}), QStringList({"/a", "/b"}));
  EXPECT_TRUE(window->tabs().isLocked(1));
}

TEST_F(StartupTest, MissingGroupFilesGiveOneBlankTab) {
  for (int mode : {3, 4}) {
    options.StartUpMode = mode;
    options.StartUpGroup = env.path("no-such-group");
    EXPECT_EQ(start({}), QStringList({"about:blank"})) << mode;
  }
}

TEST_F(StartupTest, LastVisitedIsWrittenAtCloseAndOpenedAtTheNextStart) {
  options.StartUpMode = 4;
  options.ConfirmCloseApp = false; // the close question has tests of its own
  EXPECT_EQ(start({url("a"), url("b"), url("c")}), QStringList({"/a", "/b", "/c"}));
  window->close();
  const QByteArray saved = TestEnv::readFile(AppPath() + "Groups/LastVisited");
  EXPECT_EQ(saved, "[Group]\r\n1=" + url("a").toUtf8() + "\r\n2=" + url("b").toUtf8() +
                       "\r\n3=" + url("c").toUtf8() + "\r\n");
  EXPECT_EQ(IniFile(IniPath()).readInt64("Option", "AppRunTimes"), 1);
  EXPECT_EQ(start({}), QStringList({"/a", "/b", "/c"}));
}

TEST(DefaultBrowserQuestion, AskedByModeAndRunCount) {
  struct Case {
    int mode;
    qint64 runsBefore;
    bool isDefault;
    bool yes, alwaysCheck;
    bool asked;
    int modeAfter;
    bool registered;
  } cases[] = {
      {0, 0, false, false, true, true, 0, false},   // mode 0 asks at every start
      {0, 0, true, false, true, false, 0, false},   // never when we are the default
      {1, 29, false, true, true, false, 1, false},  // the 30th start: not yet
      {1, 30, false, false, true, true, 1, false},  // the 31st start asks
      {1, 30, false, false, false, true, 2, false}, // box cleared, No: never again
      {1, 30, false, true, false, true, 0, true},   // Yes always gives 0 and registers
      {2, 100, false, true, true, false, 2, false}, // mode 2 never asks
  };
  QTabWidget pgc;
  TovOptions o;
  TabManager tabs(&pgc, o);
  for (const Case &c : cases) {
    o.AskDefaultBrowserMode = c.mode;
    o.AppRunTimes = c.runsBefore;
    Startup s(tabs, o, nullptr);
    bool asked = false, registered = false;
    s.isDefaultBrowser = [&] { return c.isDefault; };
    s.askDefaultBrowser = [&] {
      asked = true;
      return Startup::Answer{c.yes, c.alwaysCheck};
    };
    s.registerAsDefaultBrowser = [&] { registered = true; };
    s.CheckDefaultBrowser();
    EXPECT_EQ(o.AppRunTimes, c.runsBefore + 1);
    EXPECT_EQ(asked, c.asked) << c.mode << " " << c.runsBefore;
    EXPECT_EQ(o.AskDefaultBrowserMode, c.modeAfter) << c.mode << " " << c.runsBefore;
    EXPECT_EQ(registered, c.registered);
  }
}

// Counts the default-browser questions the window asks and answers each one.
class QuestionAnswerer {
public:
  explicit QuestionAnswerer(bool yes) {
    QObject::connect(&m_poll, &QTimer::timeout, [this, yes] {
      auto *box = qobject_cast<AskBoxDialog *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible())
        return;
      ++asked;
      (yes ? box->yesButton() : box->noButton())->click();
    });
    m_poll.start(10);
  }
  int asked = 0;

private:
  QTimer m_poll;
};

TEST_F(StartupTest, YesMakesUsTheDesktopsDefaultBrowserAndTheQuestionStops) {
  options.AskDefaultBrowserMode = 0; // ask at every start
  ASSERT_FALSE(DefaultBrowser::IsDefaultBrowser());
  {
    QuestionAnswerer answer(true);
    start({});
    EXPECT_EQ(answer.asked, 1);
  }
  EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser());
  EXPECT_EQ(options.AskDefaultBrowserMode, 0);
  // The desktop starts this very program for the web's addresses and files.
  EXPECT_EQ(DesktopEntryTarget(DefaultBrowser::DesktopEntryPath()),
            QCoreApplication::applicationFilePath());
  const QByteArray list = TestEnv::readFile(DefaultBrowser::MimeAppsListPath());
  EXPECT_TRUE(list.contains("text/html=kovra-browser.desktop")) << list.toStdString();

  // Being the default, the next start does not ask.
  window.reset();
  {
    QuestionAnswerer answer(false);
    start({});
    EXPECT_EQ(answer.asked, 0);
  }
  EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser());
}
