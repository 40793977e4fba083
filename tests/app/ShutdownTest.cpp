// Closing the main window: the question, the order of the close sequence and
// a close that lands in the middle of opening a list of pages.
#include "app/Shutdown.h"
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "app/AskBox.h"
#include "app/MainWindowLayout.h"
#include "app/TFrmMain.h"
#include "platform/SingleInstance.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// Counts (and rejects) every close question that shows up while it lives.
class QuestionCounter {
public:
  // Polls every 10 ms for an active modal AskBoxDialog and counts and rejects each one it finds.
  // The timer fires only while an event loop runs, so a question that shows up inside a modal exec
  // or a wait is caught there.
  QuestionCounter() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      if (auto *d = qobject_cast<AskBoxDialog *>(QApplication::activeModalWidget())) {
        ++count;
        d->reject();
      }
    });
    m_poll.start(10);
  }
  int count = 0;

private:
  // A member of the counter, so the polling stops as soon as the counter leaves scope.
  QTimer m_poll;
};

class ShutdownTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *name : {"a", "b", "c"})
      server.setPage(QString("/%1").arg(name),
                     QByteArray("<html><head><title>") + name + "</title></head></html>");
    LoadSettings(options, IniFile()); // the defaults: ConfirmCloseApp on
  }

  QString url(const QString &name) { return server.url("/" + name).toString(); }

  // The spy is made right after the window, before any close can happen, so it counts every closed
  // signal of that window. The wait gives the deferred start-up up to 10 s.
  void start(const QStringList &args, SingleInstance *instance = nullptr) {
    window = std::make_unique<TFrmMain>(options, instance, args);
    closed = std::make_unique<QSignalSpy>(window.get(), &TFrmMain::closed);
    ASSERT_TRUE(WaitUntil([&] { return window->startupDone(); }, 10000));
  }
  QAction *actFile_Close() const {
    return window->findChild<QAction *>(QStringLiteral("actFile_Close"));
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
  std::unique_ptr<QSignalSpy> closed;
};
} // namespace

TEST_F(ShutdownTest, CloseQuestionDecidesAndDontAskSwitchesItOffWhateverTheAnswer) {
  struct Case {
    const char *name;
    bool tickDontAsk;
    bool yes;
    bool closes;
    bool confirmAfter;
  } cases[] = {
      {"YesCloses", false, true, true, true},
      {"NoKeepsTheWindow", false, false, false, true},
      {"NoWithDontAskKeepsTheWindowAndNeverAsksAgain", true, false, false, false},
      {"YesWithDontAsk", true, true, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Set again on each pass because the two "don't ask" cases switch it off in the shared
    // options.
    options.ConfirmCloseApp = true;
    start({});
    window->show();
    WhenModal<AskBoxDialog>([&](AskBoxDialog *d) {
      EXPECT_EQ(d->windowTitle(), "Kovra Browser");
      EXPECT_EQ(d->messageBox()->toPlainText(),
                "Are you sure you want to close all tabs and exit?");
      EXPECT_EQ(d->checkBox()->text(), "Don't ask me again");
      EXPECT_FALSE(d->checkBox()->isChecked());
      EXPECT_FALSE(d->messageBox()->font().bold());
      EXPECT_TRUE(d->yesButton()->hasFocus());
      if (c.tickDontAsk)
        d->checkBox()->setChecked(true);
      (c.yes ? d->yesButton() : d->noButton())->click();
    });
    // The dialog is answered inside the trigger, so by the next line the close has either happened
    // or been refused.
    actFile_Close()->trigger();
    EXPECT_EQ(closed->size(), c.closes ? 1 : 0);
    EXPECT_EQ(window->isVisible(), !c.closes);
    EXPECT_EQ(options.ConfirmCloseApp, c.confirmAfter);
    // Only the No-with-"don't ask" case gets here: the window is still open and the question is
    // off.
    if (!c.closes && !c.confirmAfter) {
      // Switched off: the next close goes through without a question.
      QuestionCounter questions;
      actFile_Close()->trigger();
      EXPECT_EQ(questions.count, 0);
      EXPECT_EQ(closed->size(), 1);
      // The switch went to Browser.ini with the settings.
      EXPECT_EQ(IniFile(IniPath()).readString("Option", "ConfirmCloseApp", ""), "0");
    }
    // Destroys the window between cases; the next start makes a new window and a new spy.
    window.reset();
  }
}

// A Shutdown built straight on an empty TabManager: CloseQuery agrees at once, asks nothing and
// leaves ConfirmCloseApp as it was.
TEST_F(ShutdownTest, NoQuestionWithoutTabs) {
  QMainWindow w;
  QTabWidget pgc;
  TabManager tabs(&pgc, options);
  MainWindowLayout layout(&w);
  Shutdown shutdown(tabs, options, layout, nullptr, &w);
  QuestionCounter questions;
  EXPECT_TRUE(shutdown.CloseQuery());
  EXPECT_EQ(questions.count, 0);
  EXPECT_TRUE(options.ConfirmCloseApp);
}

TEST_F(ShutdownTest, SequenceRunsInOrderAndWritesLastVisitedForThreeTabs) {
  options.ConfirmCloseApp = false;
  options.StartUpMode = 4;
  // Checked later as the mode the clearOnExit hook receives.
  options.Close_ClearHistory_Mode = 3;
  SingleInstance instance("Orvia-OneInstance", AppPath());
  // The test needs this call to return false before the window starts; listening() below then
  // shows the instance's server accepting connections.
  ASSERT_FALSE(instance.InitInstance(false, true, true, {}));
  start({url("a"), url("b"), url("c")}, &instance);
  // The hit on /c shows that the third page was really requested, not just given a tab.
  ASSERT_TRUE(WaitUntil([&] { return window->tabs().urls().size() == 3 && server.hits("/c"); }));
  window->show();
  const QString lastVisited = AppPath() + "Groups/LastVisited";
  // A probe socket that reports whether the instance's local server accepts a connection within 1
  // s.
  const auto listening = [&] {
    QLocalSocket probe;
    probe.connectToServer(instance.serverName());
    return probe.waitForConnected(1000);
  };
  ASSERT_TRUE(listening());

  // What each step finds shows the steps before it.
  QStringList steps;
  // The layout step writes a PopupFilterList entry into the ini it is handed. The clear step later
  // reads that entry back from Browser.ini, which proves the layout was saved before the clear
  // ran, and that LastVisited was written between the two steps.
  window->layout().hooks().savePopupFilterList = [&](IniFile &ini) {
    steps << "layout";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(listening()); // a start from now on is a new running instance
    EXPECT_EQ(window->tabs().PageList().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(lastVisited));
    ini.writeString("PopupFilterList", "0", "*ads*");
  };
  window->shutdown().hooks().clearOnExit = [&](int mode) {
    steps << "clear";
    EXPECT_EQ(mode, 3);
    EXPECT_TRUE(QFileInfo::exists(lastVisited));
    EXPECT_EQ(IniFile(IniPath()).readString("PopupFilterList", "0", ""), "*ads*");
    EXPECT_EQ(window->tabs().PageList().size(), 3);
  };
  actFile_Close()->trigger();
  EXPECT_EQ(steps, QStringList({"layout", "clear"}));
  EXPECT_EQ(closed->size(), 1);
  EXPECT_TRUE(window->tabs().PageList().isEmpty());
  // Entries are numbered from 1 in tab order, with CRLF line ends.
  EXPECT_EQ(TestEnv::readFile(lastVisited), "[Group]\r\n1=" + url("a").toUtf8() +
                                                "\r\n2=" + url("b").toUtf8() +
                                                "\r\n3=" + url("c").toUtf8() + "\r\n");
  const IniFile ini(IniPath());
  EXPECT_EQ(ini.readString("Location", "WindowState", ""), "wsMaximized");
  EXPECT_EQ(ini.readInt64("Option", "AppRunTimes"), 1);

  // Closing again, or the window going away, runs nothing twice.
  window->close();
  window.reset();
  EXPECT_EQ(steps.size(), 2);
}

TEST_F(ShutdownTest, CloseWhileAListOpensStopsTheListAndTakesItsPagesDown) {
  options.ConfirmCloseApp = false;
  QStringList list;
  for (int i = 0; i < 12; ++i) {
    server.setPage(QString("/p%1").arg(i), "<html><body>p</body></html>");
    list << url(QString("p%1").arg(i));
  }
  start({});
  // The list lets posted work run between its tabs; the close is such work.
  QTimer::singleShot(0, window.get(), [&] { window->close(); });
  // Returns only after the posted close has run inside it, so the checks that follow see the
  // window already closed.
  window->tabs().OpenUrlList(list);
  EXPECT_EQ(closed->size(), 1);
  EXPECT_TRUE(window->tabs().PageList().isEmpty());
  EXPECT_FALSE(window->tabs().isOpeningList());
  // Gives any late request for the twelfth page time to arrive before checking that it never came.
  WaitFor(200);
  EXPECT_EQ(server.hits("/p11"), 0);
}
