// The offer to restore a crashed run's tabs, in the real window: above the
// pages, through tab closes, and kept by a clean exit that left it open.
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "Wait.h"
#include "app/TFrmMain.h"
#include "chrome/NoticeArea.h"
#include "chrome/NoticeBar.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/RecoveryFile.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
class RecoveryOfferTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitAppPaths(QString());
    ASSERT_TRUE(server.start());
    for (const char *n : {"a", "b", "c"})
      server.setPage(QString("/%1").arg(n),
                     QByteArray("<html><head><title>") + n + "</title></head></html>");
    LoadSettings(options, IniFile(IniPath()));
    options.ConfirmCloseApp = false;
  }
  void TearDown() override {
    if (window)
      window->closeQuietly();
  }
  QString url(const char *n) const { return server.url(QString("/") + n).toString(); }
  QString offerFile() const { return env.home() + "Recovery-offer.ini"; }

  // A start after `crashed` was left behind, with `args` on the command line.
  NoticeBar *startAfterCrash(const QStringList &args) {
    window = std::make_unique<TFrmMain>(options, nullptr, args);
    window->show();
    if (!WaitUntil([&] {
          return window->startupDone() && window->tabs().PageList().size() == args.size();
        }))
      return nullptr;
    return window->notices()->findChild<NoticeBar *>("RecoveryNotice");
  }

  TestEnv env;
  TestHttpServer server;
  TovOptions options;
  std::unique_ptr<TFrmMain> window;
};
} // namespace

TEST_F(RecoveryOfferTest, TheOfferOutlivesTheTabsItWasShownWithAndAWholeCleanRun) {
  const TRecoveredSession crashed{{url("a"), url("b")}, {false, true}, 1};
  ASSERT_TRUE(RecoveryFile::write(env.home() + "Recovery.ini", crashed));

  QPointer<NoticeBar> bar = startAfterCrash({url("c"), url("c")});
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->text(), "The last session ended unexpectedly. Restore its 2 tabs?");
  EXPECT_TRUE(bar->isVisible());
  // Above the page control, not inside a tab.
  EXPECT_FALSE(window->tabs().pageControl()->isAncestorOf(bar));
  EXPECT_LT(bar->mapTo(window.get(), QPoint(0, 0)).y(),
            window->tabs().pageControl()->mapTo(window.get(), QPoint(0, 0)).y());

  // Every tab closed under it, the last one replaced by a blank tab.
  auto *close = window->findChild<QAction *>("actFile_CloseCurPage");
  close->trigger();
  close->trigger();
  ASSERT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(window->tabs().CurrentView()); }));
  WaitFor(50);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isVisible());

  // A clean exit is no answer: the next start offers the same tabs.
  window->closeQuietly();
  window.reset();
  EXPECT_TRUE(QFileInfo::exists(offerFile()));
  EXPECT_FALSE(QFileInfo::exists(env.home() + "Recovery.ini"));
  bar = startAfterCrash({url("c")});
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->text(), "The last session ended unexpectedly. Restore its 2 tabs?");

  bar->findChild<QPushButton *>("btnRestore")->click();
  // After the tab that is open, with its lock and the active tab it had.
  ASSERT_TRUE(WaitUntil([&] {
    return window->tabs().urls() == QStringList({url("c"), url("a"), url("b")});
  })) << window->tabs().urls().join(' ').toStdString();
  EXPECT_TRUE(window->tabs().isLocked(2));
  EXPECT_EQ(window->tabs().pageControl()->currentIndex(), 2);
  EXPECT_TRUE(WaitUntil([&] { return bar.isNull(); }));
  EXPECT_FALSE(QFileInfo::exists(offerFile()));
  // Answered: the next clean exit leaves nothing to offer.
  window->closeQuietly();
  window.reset();
  EXPECT_FALSE(QFileInfo::exists(offerFile()));
}
