// Saving pages from the File menu of the real window: Quick Save (F7) and
// its folder, Save All Pages, and Save As through the engine.
#include "PageFileFixture.h"

#include "chrome/TovStatusBar.h"
#include "i18n/Messages.h"
#include "webview/DownloadManager.h"

#include <QLineEdit>

namespace {
// Drives the real window's saving commands through its key and its actions. It checks the files
// that land on disk, the messages shown and the folders remembered in the options. Each save is
// awaited through the controller's pagesSaved signal, or through the text caught by readMessage
// when nothing is saved. Folder dialogs are answered beforehand by chooseFolder, and the Save As
// dialog by WhenModal.
class PageSaveWiring : public PageFileFixture {
protected:
  // F7 on the window, as the user presses it; the save has ended when the
  // controller says so.
  void quickSave() {
    // The spy is made before the key is sent, so a signal emitted while the key is still being
    // handled is not missed.
    QSignalSpy saved(commands, &PageFileCommands::pagesSaved);
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_TRUE(WaitUntil([&] { return !saved.isEmpty(); }));
  }
};
} // namespace

TEST_F(PageSaveWiring, QuickSaveNamesTheFileAfterTheTitle) {
  const QString folder = env.path("quick");
  QDir().mkpath(folder);
  options.QuickSavePath = folder;
  // The entities in the fourth title decode to < and >, which gives the same forbidden characters
  // as the name tests. The 10000-character title gives a name made of its first 200 characters.
  // The second "Title" finds Title.htm already written and gets Title(1).htm.
  const struct {
    QByteArray title;
    QString file;
  } cases[] = {
      {"http://a/b??c", "a_b_c.htm"},
      {"Title", "Title.htm"},
      {"Title", "Title(1).htm"},
      {"\"*/:&lt;&gt;?\\|", "untitled.htm"},
      {QByteArray(10000, 'x'), QString(200, 'x') + ".htm"},
  };
  int n = 0;
  for (const auto &c : cases) {
    // A body unique to each case shows which page a file holds.
    const QByteArray body = "page" + QByteArray::number(++n);
    open("/p" + QString::number(n), "<title>" + c.title + "</title><body>" + body + "</body>",
         n > 1);
    quickSave();
    const QString path = folder + "/" + c.file;
    ASSERT_TRUE(QFile::exists(path))
        << c.file.toStdString() << " in " << files(folder).join(' ').toStdString();
    EXPECT_TRUE(TestEnv::readFile(path).contains(body));
  }
  // Five files means no case overwrote another.
  EXPECT_EQ(files(folder).size(), 5);
}

TEST_F(PageSaveWiring, QuickSaveReportsTheFileWhenAsked) {
  const QString folder = env.path("quick");
  QDir().mkpath(folder);
  options.QuickSavePath = folder;
  options.ConfirmAfterQuickSave = true;
  open("/r", "<title>Report</title>", false);
  QString text;
  readMessage(text);
  quickSave();
  // With ConfirmAfterQuickSave set, the message names the full path of the file written.
  EXPECT_EQ(text, Messages::text("COV_QuickSaveMsg") + "\n" + folder + "/Report.htm");
}

TEST_F(PageSaveWiring, QuickSaveFallsBackToTheDocumentsFolderAndKeepsIt) {
  const QString documents = env.path("home/Documents");
  QDir().mkpath(documents);
  for (const QString &start : {QString(), env.path("vanished")}) {
    options.QuickSavePath = start;
    open("/d", "<title>Doc</title>", false);
    quickSave();
    EXPECT_EQ(options.QuickSavePath, documents);
  }
  // The second round finds Doc.htm there and writes Doc(1).htm; the expected list is in name
  // order, where '(' comes before '.'.
  EXPECT_EQ(files(documents), QStringList({"Doc(1).htm", "Doc.htm"}));
}

TEST_F(PageSaveWiring, QuickSaveWithNoFolderAtAllSaysSoAndWritesNothing) {
  options.QuickSavePath = env.path("vanished"); // and no documents folder either
  open("/d", "<title>Doc</title>", false);
  QString text;
  readMessage(text);
  QTest::keyClick(window.get(), Qt::Key_F7);
  ASSERT_TRUE(WaitUntil([&] { return !text.isEmpty(); }));
  EXPECT_EQ(text, Messages::text("COV_QuickSavePathError"));
  // The folder that could not be found is not created either.
  EXPECT_FALSE(QFileInfo::exists(env.path("vanished")));
}

TEST_F(PageSaveWiring, SelectQuickSavePathTakesTheChosenFolder) {
  const QString folder = env.path("chosen");
  QDir().mkpath(folder);
  chooseFolder(folder);
  action("actFile_SetQuickSavePath")->trigger();
  EXPECT_EQ(QDir(options.QuickSavePath), QDir(folder));
}

TEST_F(PageSaveWiring, SaveAllWritesEveryPageWithADocumentInTabOrder) {
  open("/one", "<title>Same</title><body>first tab</body>", false);
  open("/two", "<title>Same</title><body>second tab</body>");
  // A page of another site, in a page process of its own, that dies.
  server.setPage("/gone", "<title>Gone</title>");
  // This tab's page process dies, so Save All skips it and the count stays at 3.
  crash(openUrl(server.remoteUrl("/gone").toString()));
  // A page that never finishes loading: what the engine has of it is saved.
  TestHttpServer::Response stalled;
  stalled.body = "<html><head><title>Slow</title></head><body>arriving" + QByteArray(4096, ' ');
  stalled.stallAfter = 80;
  server.setResponse("/slow", stalled);
  window->tabs().OpenUrl(server.url("/slow").toString(), true, false);
  // The save starts only once the server holds the slow request, so that page is still loading
  // while it is saved.
  ASSERT_TRUE(WaitUntil([&] { return server.stalledCount() == 1; }));

  const QString folder = env.path("all");
  QDir().mkpath(folder);
  QSignalSpy saved(commands, &PageFileCommands::pagesSaved);
  // What the status bar says as the save ends: a page still loading may put
  // its own text there right after.
  QString statusAtEnd;
  // Read as the signal is emitted, with the window as context, before the loading page can put its
  // own text there.
  QObject::connect(commands, &PageFileCommands::pagesSaved, window.get(),
                   [&] { statusAtEnd = window->statusBar1()->panelText(TovStatusBar::PanelText); });
  chooseFolder(folder);
  action("actFile_SaveAll")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !saved.isEmpty(); }));
  // pagesSaved carries the number of pages written: the two Same tabs and the slow page.
  EXPECT_EQ(saved.first().at(0).toInt(), 3);
  EXPECT_EQ(files(folder).size(), 3) << files(folder).join(' ').toStdString();
  EXPECT_TRUE(TestEnv::readFile(folder + "/Same.htm").contains("first tab"));
  // Tab order decides the numbering: the first tab gets the plain name.
  EXPECT_TRUE(TestEnv::readFile(folder + "/Same(1).htm").contains("second tab"));
  EXPECT_FALSE(files(folder).join(' ').contains("Gone"));
  EXPECT_EQ(statusAtEnd, QString("Saved 3 pages to %1").arg(folder));
  EXPECT_EQ(QDir(options.LastSaveAllPath), QDir(folder));
  // Lets the stalled response end before the test does.
  server.releaseStalled();
}

TEST_F(PageSaveWiring, SaveAllIntoAFolderGoneMeanwhileSaysSoAndWritesNothing) {
  open("/a", "<title>A</title>", false);
  open("/b", "<title>B</title>");
  // Chosen, then gone before the pages are written. (A read-only folder
  // fails the same way, but not for root, who runs these tests.)
  const QString folder = env.path("vanishing");
  QDir().mkpath(folder);
  QString text;
  chooseFolder(folder);
  action("actFile_SaveAll")->trigger();
  // Removed after the trigger returns, so the pages, written later, meet a missing folder.
  QDir(folder).removeRecursively();
  readMessage(text);
  ASSERT_TRUE(WaitUntil([&] { return !text.isEmpty(); }));
  EXPECT_TRUE(text.startsWith(QString("2 pages could not be saved to %1.").arg(folder)))
      << text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(folder)) << "nothing made it again";
  // The status bar still reports the save, with zero pages.
  EXPECT_EQ(window->statusBar1()->panelText(TovStatusBar::PanelText),
            QString("Saved 0 pages to %1").arg(folder));
}

TEST_F(PageSaveWiring, SaveAsWritesTheChosenFormatOutsideTheDownloadList) {
  open("/page", "<title>Keep</title><body><p>kept text</p></body>", false);
  const struct {
    QString filter;
    QString file;
    QByteArray mark;
  } cases[] = {
      {"Web Page, complete (*.htm *.html)", "complete.htm", "kept text"},
      {"Web Archive, single file (*.mht)", "archive.mht", "MIME-Version"},
      {"Web Page, HTML only (*.htm *.html)", "only.htm", "kept text"},
  };
  for (const auto &c : cases) {
    const QString path = env.path(c.file);
    QSignalSpy saved(commands, &PageFileCommands::pagesSaved);
    WhenModal<QFileDialog>([&](QFileDialog *d) {
      // The dialog proposes the page title as the name; the full path typed in and the filter
      // selected decide the file and its format.
      EXPECT_EQ(d->selectedFiles().value(0).section('/', -1), "Keep.htm");
      d->selectNameFilter(c.filter);
      auto *name = d->findChild<QLineEdit *>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(path);
      QMetaObject::invokeMethod(d, "accept");
    });
    action("actFile_SaveAs")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !saved.isEmpty(); })) << c.file.toStdString();
    // The archive is recognised by its MIME-Version header, and the HTML files by the page's text.
    EXPECT_TRUE(TestEnv::readFile(path).contains(c.mark))
        << c.file.toStdString() << " " << QDir(env.path("")).entryList().join(' ').toStdString();
  }
  // Save As writes the file directly and adds no entry to the download manager's list.
  EXPECT_TRUE(window->downloads().records().isEmpty());
}
