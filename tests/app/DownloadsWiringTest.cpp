// The main window's share of downloads: the list comes up when a download
// starts, the status bar counts running downloads, and closing the tab that
// started one does not stop it.
#include "ModalDriver.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "app/TFrmMain.h"
#include "chrome/DownloadsWindow.h"
#include "chrome/TovStatusBar.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/DownloadManager.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// The desktop's download folder, pointed into the test's own folder.
struct DownloadDir {
  // The prior value and whether the variable was set at all are captured before the constructor
  // overwrites it.
  QByteArray saved = qgetenv("XDG_DOWNLOAD_DIR");
  bool had = qEnvironmentVariableIsSet("XDG_DOWNLOAD_DIR");
  explicit DownloadDir(const QString &path) { qputenv("XDG_DOWNLOAD_DIR", path.toLocal8Bit()); }
  // Restores the saved value, or unsets the variable if it was not set before, so later tests see
  // the environment as it was.
  ~DownloadDir() { had ? qputenv("XDG_DOWNLOAD_DIR", saved) : qunsetenv("XDG_DOWNLOAD_DIR"); }
};
} // namespace

TEST(DownloadsWiring, ListComesUpStatusBarCountsAndClosingTheTabDoesNotStopIt) {
  TestEnv env;
  InitAppPaths(QString());
  const QString dir = env.path("Downloads");
  DownloadDir downloadDir(dir);
  TestHttpServer server;
  ASSERT_TRUE(server.start());
  server.setPage("/one", "<title>one</title>");
  server.setPage("/two", "<title>two</title>");
  // A 300 KiB body, large enough that the download cannot finish within the stall point below.
  QByteArray body(300 * 1024, 'k');
  TestHttpServer::Response file;
  file.body = body;
  file.contentType = "application/octet-stream";
  file.extraHeaders = "Content-Disposition: attachment; filename=\"notes.txt\"\r\n";
  // The test relies on this response pausing after its first 64 KiB until releaseStalled. That
  // pause keeps the download running while the window is closed and the tab is shut.
  file.stallAfter = 64 * 1024;
  server.setResponse("/file", file);

  TovOptions options;
  LoadSettings(options, IniFile());
  // Two pages are opened; the download starts in the second tab, which is the one closed later.
  TFrmMain window(options, nullptr, {server.url("/one").toString(), server.url("/two").toString()});
  ASSERT_TRUE(ShowActive(window));
  TabManager &tabs = window.tabs();
  ASSERT_TRUE(WaitUntil([&] {
    return window.startupDone() && tabs.PageList().size() == 2 &&
           TabManager::IsPageComplete(tabs.viewAt(0)) && TabManager::IsPageComplete(tabs.viewAt(1));
  }));
  DownloadsWindow *list = window.downloadsWindow();
  EXPECT_FALSE(list->isVisible());

  tabs.viewAt(1)->Navigate(server.url("/file").toString());
  // Waiting on the running count, not on the list, because the list is expected to open on its own
  // when the download begins.
  ASSERT_TRUE(WaitUntil([&] { return window.downloads().runningCount() == 1; }));
  EXPECT_TRUE(list->isVisible());
  ASSERT_EQ(list->list()->topLevelItemCount(), 1);
  EXPECT_EQ(list->list()->topLevelItem(0)->text(DownloadsWindow::ColName), "notes.txt");
  EXPECT_EQ(window.statusBar1()->noteText(), "Downloads: 1");

  // Exiting would cancel it: the close asks, and No keeps the window.
  options.ConfirmCloseApp = false;
  WhenModal<QMessageBox>([](QMessageBox *box) {
    EXPECT_EQ(box->text(), "Downloads still running: 1. Exiting cancels them. Exit anyway?");
    box->button(QMessageBox::No)->click();
  });
  // Answering No must leave the window up and the download still counted.
  window.close();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.downloads().runningCount(), 1);

  // Tab 1 is the one whose navigation started the download.
  tabs.ClosePage(1);
  ASSERT_TRUE(WaitUntil([&] { return tabs.PageList().size() == 1; }));
  WaitFor(200); // the closed page's teardown reaches the engine
  server.releaseStalled();
  // The record's id is taken once, so the later wait follows this download even if the record list
  // changes.
  const int id = window.downloads().records().value(0).id;
  ASSERT_TRUE(
      WaitUntil([&] { return window.downloads().record(id).state == DownloadState::Completed; }));
  EXPECT_EQ(TestEnv::readFile(QDir(dir).filePath("notes.txt")), body);
  EXPECT_EQ(list->list()->topLevelItem(0)->text(DownloadsWindow::ColState), "Completed");
  // The note clears once no download is running.
  EXPECT_EQ(window.statusBar1()->noteText(), "");

  // Tools > Downloads brings the list back.
  list->hide();
  auto *tools = window.findChild<QMenu *>("pmTools");
  ASSERT_NE(tools, nullptr);
  auto *action = window.findChild<QAction *>("actTools_Downloads");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(tools->actions().contains(action));
  EXPECT_EQ(action->text(), "&Downloads");
  action->trigger();
  EXPECT_TRUE(list->isVisible());
  // Closes without asking, so no modal box blocks the test's end.
  window.closeQuietly();
}
