// The File menu's page commands in the real window: where they sit, when
// they are enabled, printing, the preview and the page's properties.
#include "PageFileFixture.h"

#include "app/TFrmPageProperties.h"
#include "system/TovSecurity.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

namespace {
using PagePrintWiring = PageFileFixture;

// Runs `check` on the dialog of type D that opens next, every 20 ms until
// it returns true; then the dialog is rejected. Never blocks inside the
// dialog, which may itself be waiting for the engine.
template <class D> void PollModal(std::function<bool(D *)> check) {
  // The timer has no parent; it stops and deletes itself once the check has passed, and until then
  // it keeps firing.
  auto *poll = new QTimer;
  // Checks the modal dialog on every tick instead of once at opening, because the preview, for
  // example, fills its pages some time after it first shows.
  QObject::connect(poll, &QTimer::timeout, [poll, check] {
    auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
    // No dialog yet, or the check has not passed: wait for the next tick.
    if (!d || !d->isVisible() || !check(d))
      return;
    // The timer stops before the reject so the rejected dialog is never checked again. The reject
    // closes the dialog and lets the trigger that opened it return.
    poll->stop();
    poll->deleteLater();
    d->reject();
  });
  poll->start(20);
}
} // namespace

// Each command's object name, caption and shortcut, listed in the order they must appear in the
// File menu.
TEST_F(PagePrintWiring, TheFileMenuHoldsThePageCommands) {
  const struct {
    const char *name;
    QString caption;
    QKeySequence key;
  } items[] = {
      {"actFile_SaveAs", "Save &As...", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"actFile_QuickSave", "&Quick Save(Html Only)", QKeySequence(Qt::Key_F7)},
      {"actFile_SetQuickSavePath", "Select Quick Save Path...", {}},
      {"actFile_SaveAll", "Save All Pages(Html Only)...", {}},
      {"actFile_PageSetup", "Page Set&up...", {}},
      {"actFile_Print", "&Print...", {}},
      {"actFile_PrintPreview", "Print Pre&view...", {}},
      {"actFile_Properties", "P&roperties", {}},
      {"actFile_Offline", "&Work Offline", {}},
      {"actFile_Close", "&Close", {}},
  };
  auto *file = window->findChild<QMenu *>("pmFile");
  ASSERT_NE(file, nullptr);
  const QList<QAction *> order = file->actions();
  // It starts at -1 so the first item may sit at index 0. A missing action has index -1 and so
  // fails the check: for example, with SaveAs found at 0, a missing QuickSave gives -1, which is
  // not greater than 0.
  int last = -1;
  for (const auto &item : items) {
    QAction *a = action(item.name);
    ASSERT_NE(a, nullptr) << item.name;
    EXPECT_EQ(a->text(), item.caption) << item.name;
    EXPECT_EQ(a->shortcut(), item.key) << item.name;
    const int at = int(order.indexOf(a));
    EXPECT_GT(at, last) << item.name << " is in the menu, in order";
    last = at;
  }
}

TEST_F(PagePrintWiring, CommandsThatNeedADocumentFollowTheActivePage) {
  // Passing false loads the page into the active tab, so that tab has a document.
  open("/doc", "<title>Doc</title>", false);
  auto *file = window->findChild<QMenu *>("pmFile");
  const char *needDocument[] = {"actFile_SaveAs", "actFile_QuickSave",    "actFile_PageSetup",
                                "actFile_Print",  "actFile_PrintPreview", "actFile_Properties"};
  // Enabled states are read while the menu is shown, which is when they follow the active page.
  const auto openMenu = [&] {
    file->popup(window->mapToGlobal(QPoint(10, 30)));
    EXPECT_TRUE(WaitUntil([&] { return file->isVisible(); }));
  };
  openMenu();
  for (const char *name : needDocument)
    EXPECT_TRUE(action(name)->isEnabled()) << name;
  file->hide();

  // The page process dies; the other tab, of another site, keeps its page.
  server.setPage("/other", "<title>Other</title>");
  // The new tab uses another site, so its page gets its own process, and killing that process
  // leaves the first tab's page alive.
  TovWebBrowser *dead = openUrl(server.remoteUrl("/other").toString());
  crash(dead);
  openMenu();
  for (const char *name : needDocument)
    EXPECT_FALSE(action(name)->isEnabled()) << name;
  // These two need no document in the active tab.
  EXPECT_TRUE(action("actFile_SetQuickSavePath")->isEnabled());
  EXPECT_TRUE(action("actFile_SaveAll")->isEnabled()) << "another tab has a page";
  file->hide();
  // Once the menu is hidden, QuickSave becomes enabled again so that its shortcut still fires.
  EXPECT_TRUE(WaitUntil([&] { return action("actFile_QuickSave")->isEnabled(); }))
      << "keys act again once the menu is closed";
}

TEST_F(PagePrintWiring, PrintPreviewShowsThePagesOfThePage) {
  QByteArray body;
  // With 200 paragraphs the page is long enough to need more than one printed page.
  for (int i = 0; i < 200; ++i)
    body += "<p>line " + QByteArray::number(i) + "</p>";
  open("/long", "<title>Long</title><body>" + body + "</body>", false);
  int pages = 0;
  // Polls until the preview widget reports any pages, because it lays them out after opening; the
  // count read at that moment is what the test checks.
  PollModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *d) {
    auto *preview = d->findChild<QPrintPreviewWidget *>();
    pages = preview ? preview->pageCount() : 0;
    return pages > 0;
  });
  action("actFile_PrintPreview")->trigger();
  EXPECT_GT(pages, 1);
}

TEST_F(PagePrintWiring, PageSetupHoldsForTheRestOfTheRun) {
  open("/setup", "<title>Setup</title><body>words</body>", false);
  // The landscape choice is found by the object name it has inside Qt's dialog.
  WhenModal<QPageSetupDialog>([](QPageSetupDialog *d) {
    auto *landscape = d->findChild<QRadioButton *>("landscape");
    ASSERT_NE(landscape, nullptr);
    landscape->click();
    d->accept();
  });
  action("actFile_PageSetup")->trigger();
  QPageLayout::Orientation previewed = QPageLayout::Portrait;
  // The check passes at once: the printer's layout is read as soon as the preview opens.
  PollModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *d) {
    previewed = d->printer()->pageLayout().orientation();
    return true;
  });
  action("actFile_PrintPreview")->trigger();
  // The orientation chosen in Page Setup is the one the later preview uses.
  EXPECT_EQ(previewed, QPageLayout::Landscape);
}

TEST_F(PagePrintWiring, PrintPrintsThePageOnThePrinterChosen) {
  open("/print", "<title>Print</title><body>printed words</body>", false);
  const QString target = env.path("page.pdf");
  WhenModal<QPrintDialog>([target](QPrintDialog *d) {
    // No printers here: the dialog prints to a file, named in its field.
    auto *name = d->findChild<QLineEdit *>("filename");
    ASSERT_NE(name, nullptr);
    name->setText(target);
    d->accept();
  });
  action("actFile_Print")->trigger();
  // Printing finishes after the dialog closes, so the test waits until the file starts with the
  // PDF signature.
  ASSERT_TRUE(WaitUntil([&] { return TestEnv::readFile(target).startsWith("%PDF"); }));
}

TEST_F(PagePrintWiring, PropertiesShowWhatIsKnownOfThePage) {
  const QByteArray html = "<html><head><title>Props</title></head><body>some text</body></html>";
  open("/props", html, false);
  QStringList shown;
  PollModal<TFrmPageProperties>([&](TFrmPageProperties *d) {
    // Size and date show "..." until they are known, so the test keeps polling and reads nothing
    // yet.
    if (d->lblSize->text() == "..." || d->lblModified->text() == "...")
      return false;
    for (QLabel *l : {d->lblTitle, d->lblAddress, d->lblProtocol, d->lblSecurity, d->lblZone,
                      d->lblSize, d->lblModified})
      shown << l->text();
    return true;
  });
  action("actFile_Properties")->trigger();
  ASSERT_EQ(shown.size(), 7);
  EXPECT_EQ(shown[0], "Props");
  EXPECT_EQ(shown[1], server.url("/props").toString());
  EXPECT_EQ(shown[2], "HyperText Transfer Protocol");
  EXPECT_EQ(shown[3], "Not encrypted");
  EXPECT_EQ(shown[4], TovSecurity::ZoneName(TovSecurity::Intranet)) << "127.0.0.1 is this machine";
  // The size comes as "<number> bytes" and must not be zero.
  EXPECT_TRUE(shown[5].endsWith(" bytes") && shown[5] != "0 bytes") << shown[5].toStdString();
  EXPECT_NE(shown[6], "Not available");
}
