// File downloads from 127.0.0.1 into a temporary download folder.
#include "webview/DownloadManager.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "ViewInput.h"
#include "settings/AppPaths.h"
#include "webview/EngineSetup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {
QByteArray Bytes(int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i)
    b[i] = char((i * 7 + i / 251) & 0xff);
  return b;
}

struct Fixture {
  TestEnv env;
  TestHttpServer server;
  QString dir;
  std::unique_ptr<DownloadManager> manager;
  std::unique_ptr<TovWebBrowser> view;

  Fixture() {
    InitAppPaths(QString());
    server.start();
    dir = env.path("Downloads");
    manager = std::make_unique<DownloadManager>(EngineSetup::profile());
    manager->setFolder(dir);
    view = std::make_unique<TovWebBrowser>();
    view->resize(640, 480);
    view->show();
  }
  // An attachment the server calls `name`; stalled after `stallAfter` bytes
  // when that is set.
  void serve(const QString &path, const QByteArray &body, const QString &name,
             int stallAfter = -1) {
    TestHttpServer::Response r;
    r.body = body;
    r.contentType = "application/octet-stream";
    r.extraHeaders = "Content-Disposition: attachment; filename=\"" + name.toUtf8() + "\"\r\n";
    r.stallAfter = stallAfter;
    server.setResponse(path, r);
  }
  // Opens the address in the view; the id of the download it started.
  int start(const QString &path) {
    const qsizetype before = manager->records().size();
    view->Navigate(server.url(path).toString());
    if (!WaitUntil([&] { return manager->records().size() > before; }))
      return 0;
    return manager->records().last().id;
  }
  DownloadState state(int id) const { return manager->record(id).state; }
  bool ends(int id, DownloadState s) {
    return WaitUntil([&] { return state(id) == s; });
  }
  QStringList files() const { return QDir(dir).entryList(QDir::Files, QDir::Name); }
};
// The "Save link" entry of the page's own menu, once that menu is open.
QAction *linkSaveAction() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
      for (QAction *a : menu->actions())
        if (a->text().remove(QLatin1Char('&')).compare("Save link", Qt::CaseInsensitive) == 0)
          return a;
  return nullptr;
}
} // namespace

TEST(DownloadManager, FinishesWithTheServersBytesAndName) {
  Fixture f;
  QSignalSpy started(f.manager.get(), &DownloadManager::downloadStarted);
  const QByteArray body = Bytes(300 * 1024);
  f.serve("/get", body, "report.bin");
  const int id = f.start("/get");
  ASSERT_NE(id, 0);
  ASSERT_TRUE(f.ends(id, DownloadState::Completed)) << f.manager->record(id).error.toStdString();

  const DownloadRecord r = f.manager->record(id);
  EXPECT_EQ(r.fileName, "report.bin");
  EXPECT_EQ(r.path, QDir(f.dir).filePath("report.bin"));
  EXPECT_EQ(r.receivedBytes, body.size());
  EXPECT_EQ(TestEnv::readFile(r.path), body);
  EXPECT_EQ(f.files(), QStringList{"report.bin"}); // no partial file left
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(f.manager->runningCount(), 0);

  QList<QUrl> opened;
  f.manager->hooks().openUrl = [&](const QUrl &u) { opened << u; };
  f.manager->open(id);
  f.manager->openFolder(id);
  EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(r.path), QUrl::fromLocalFile(f.dir)}));
}

// Two running downloads of one name, and a file of that name already there:
// every one gets its own name, and while running only partial names exist.
TEST(DownloadManager, SameNameGetsUniqueNamesAndRunsUnderPartialNames) {
  Fixture f;
  QDir().mkpath(f.dir);
  TestEnv::writeFile(QDir(f.dir).filePath("report.bin"), "older file");
  const QByteArray a = Bytes(200 * 1024), b = Bytes(150 * 1024).toBase64();
  f.serve("/a", a, "report.bin", 64 * 1024);
  f.serve("/b", b, "report.bin", 64 * 1024);
  const int first = f.start("/a");
  const int second = f.start("/b");
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_EQ(f.manager->record(first).fileName, "report (1).bin");
  EXPECT_EQ(f.manager->record(second).fileName, "report (2).bin");
  EXPECT_EQ(f.manager->runningCount(), 2);

  // Both are being written, each under a name that is not its final one.
  const auto writing = [&](const QString &name) {
    return !f.files()
                .filter(QRegularExpression("^" + QRegularExpression::escape(name + ".part")))
                .isEmpty();
  };
  ASSERT_TRUE(WaitUntil([&] { return writing("report (1).bin") && writing("report (2).bin"); }))
      << f.files().join(", ").toStdString();
  EXPECT_FALSE(f.files().contains("report (1).bin"));
  EXPECT_FALSE(f.files().contains("report (2).bin"));

  f.server.releaseStalled();
  ASSERT_TRUE(f.ends(first, DownloadState::Completed));
  ASSERT_TRUE(f.ends(second, DownloadState::Completed));
  EXPECT_EQ(f.files(), QStringList({"report (1).bin", "report (2).bin", "report.bin"}));
  EXPECT_EQ(TestEnv::readFile(QDir(f.dir).filePath("report (1).bin")), a);
  EXPECT_EQ(TestEnv::readFile(QDir(f.dir).filePath("report (2).bin")), b);
  EXPECT_EQ(TestEnv::readFile(QDir(f.dir).filePath("report.bin")), "older file");
}

TEST(DownloadManager, CancelledLeavesNoFileAndRetryFetchesAgain) {
  Fixture f;
  const QByteArray body = Bytes(1024 * 1024);
  f.serve("/big", body, "big.bin", 64 * 1024);
  const int id = f.start("/big");
  ASSERT_NE(id, 0);
  ASSERT_TRUE(WaitUntil([&] { return f.manager->record(id).receivedBytes > 0; }));

  f.manager->cancel(id);
  ASSERT_TRUE(f.ends(id, DownloadState::Cancelled));
  EXPECT_TRUE(WaitUntil([&] { return f.files().isEmpty(); })) << f.files().join(", ").toStdString();
  EXPECT_EQ(f.manager->runningCount(), 0);

  // The same entry follows the second attempt, which fetches it all again.
  f.serve("/big", body, "big.bin");
  f.manager->retry(id);
  ASSERT_TRUE(f.ends(id, DownloadState::Completed)) << f.manager->record(id).error.toStdString();
  EXPECT_EQ(f.manager->records().size(), 1);
  EXPECT_EQ(f.server.hits("/big"), 2);
  EXPECT_EQ(f.files(), QStringList{"big.bin"});
  EXPECT_EQ(TestEnv::readFile(QDir(f.dir).filePath("big.bin")), body);
}

// The engine resumes a transfer whose connection broke on its own, and may
// write it to another file then; the finished download still gets its name.
TEST(DownloadManager, BrokenOffTransferResumedByTheEngineKeepsItsName) {
  Fixture f;
  const QByteArray body = Bytes(512 * 1024);
  f.serve("/cut", body, "cut.bin", 64 * 1024);
  const int id = f.start("/cut");
  ASSERT_NE(id, 0);
  ASSERT_TRUE(WaitUntil([&] { return f.manager->record(id).receivedBytes > 0; }));

  f.server.abortStalled();
  ASSERT_TRUE(
      WaitUntil([&] { return f.server.hits("/cut") == 2 && f.server.stalledCount() == 1; }));
  f.server.releaseStalled();
  ASSERT_TRUE(f.ends(id, DownloadState::Completed)) << f.manager->record(id).error.toStdString();
  EXPECT_EQ(f.manager->records().size(), 1);
  EXPECT_EQ(f.manager->runningCount(), 0);
  EXPECT_EQ(f.files(), QStringList{"cut.bin"});
  EXPECT_EQ(TestEnv::readFile(QDir(f.dir).filePath("cut.bin")), body);
}

TEST(DownloadManager, GoesOnAfterItsPageIsGone) {
  Fixture f;
  const QByteArray body = Bytes(256 * 1024);
  f.serve("/keep", body, "keep.bin", 32 * 1024);
  const int id = f.start("/keep");
  ASSERT_NE(id, 0);
  ASSERT_TRUE(WaitUntil([&] { return f.manager->record(id).receivedBytes > 0; }));

  f.view.reset();
  WaitFor(200); // let the page's teardown reach the engine
  f.server.releaseStalled();
  ASSERT_TRUE(f.ends(id, DownloadState::Completed)) << f.manager->record(id).error.toStdString();
  EXPECT_EQ(TestEnv::readFile(QDir(f.dir).filePath("keep.bin")), body);
}

// "Save link as" from the page's own menu asks where to save; refusing drops
// the download without a trace.
TEST(DownloadManager, SaveLinkAsAsksWhereToSave) {
  Fixture f;
  const QByteArray body = Bytes(10 * 1024);
  f.serve("/file", body, "file.bin");
  f.server.setPage("/links", "<html><body style='margin:0'><a href='/file' style='display:block;"
                             "width:400px;height:300px'>file</a></body></html>");
  ASSERT_TRUE(LoadAndWait(*f.view, f.server.url("/links").toString()));
  // The engine's own menu for the link, as the user gets it.
  QWidget *input = PageInputWidget(*f.view);
  QAction *saveLink = nullptr;
  for (int i = 0; i < 40 && !saveLink; ++i) {
    Click(input, Qt::RightButton, QPoint(50, 50));
    WaitUntil([&] { return saveLink = linkSaveAction(); }, 250);
  }
  ASSERT_NE(saveLink, nullptr);
  QStringList offered;
  QString answer = f.env.path("Elsewhere/mine.bin");
  QDir().mkpath(f.env.path("Elsewhere"));
  f.manager->hooks().askSaveAs = [&](const QString &path) {
    offered << path;
    return answer;
  };
  saveLink->trigger();
  ASSERT_TRUE(WaitUntil([&] { return f.manager->records().size() == 1; }));
  EXPECT_EQ(offered, QStringList{QDir(f.dir).filePath("file.bin")});
  const int id = f.manager->records().first().id;
  ASSERT_TRUE(f.ends(id, DownloadState::Completed));
  EXPECT_EQ(TestEnv::readFile(answer), body);

  // Refused: nothing is listed and nothing is written.
  answer.clear();
  saveLink->trigger();
  ASSERT_TRUE(WaitUntil([&] { return offered.size() == 2; }));
  WaitFor(300);
  EXPECT_EQ(f.manager->records().size(), 1);
  EXPECT_TRUE(f.files().isEmpty());

  // A plain download from the same page does not ask.
  const int plain = f.start("/file");
  ASSERT_TRUE(f.ends(plain, DownloadState::Completed));
  EXPECT_EQ(offered.size(), 2);
  EXPECT_EQ(f.files(), QStringList{"file.bin"});
}
