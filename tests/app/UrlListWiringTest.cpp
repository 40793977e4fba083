// URL lists and external tools from the real window: the File menu's "URL
// List" and the tab pop-up's, and the tools menu built from the tools folder.
#include "ModalDriver.h"
#include "WindowFixture.h"

#include "folders/TFrmAddExtTool.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {
// Receives what the window hands the desktop to open.
class OpenedUrls : public QObject {
  Q_OBJECT
public:
  // Each address handed to open(), in arrival order; the Organize test expects exactly one entry
  // here.
  QList<QUrl> urls;
public slots:
  // It has to be a slot, because QDesktopServices::setUrlHandler names it by the string "open" and
  // calls it through the meta-object system.
  void open(const QUrl &url) { urls << url; }
};

// Builds on WindowFixture, which provides env, server, window, tabs() and url(); every test starts
// from a window on a blank page.
class UrlListWiring : public WindowFixture {
protected:
  void SetUp() override {
    // Each page's title is its own path, so each tab has a small page that finishes loading
    // quickly.
    for (const char *p : {"/a", "/b", "/c"})
      server.setPage(p, QByteArray("<title>") + p + "</title>");
    // With no arguments, open() waits for zero complete pages, that is only for start-up, so the
    // blank page is waited for separately below.
    ASSERT_TRUE(open());
    // The window starts on a blank page, which the first address reuses.
    ASSERT_TRUE(WaitUntil([&] { return TabManager::IsBlankPage(tabs().CurrentView()); }));
  }
  // Lookups by object name; findChild gives nullptr when no child of that type has the name.
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
  QMenu *menu(const char *name) const { return window->findChild<QMenu *>(name); }

  // Runs `name` with the list file dialog answering `path`.
  void runWithFile(const char *name, const QString &path) {
    // Checked after trigger() returns, so the dialog must have been answered within that call; an
    // action that silently does nothing fails here.
    bool asked = false;
    WhenModal<QFileDialog>([&](QFileDialog *d) {
      asked = true;
      // Typed, as a user would: a file the dialog has not listed yet
      // cannot be selected.
      auto *edit = d->findChild<QLineEdit *>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(path);
      // Invoked by name so the dialog's own accept() runs and reads the typed name, as a click on
      // its button would.
      QMetaObject::invokeMethod(d, "accept");
    });
    QAction *a = action(name);
    ASSERT_TRUE(a) << name;
    // trigger() would run even a hidden or disabled action, so this checks that a user could
    // actually reach it in the menu.
    ASSERT_TRUE(a->isVisible() && a->isEnabled()) << name;
    a->trigger();
    EXPECT_TRUE(asked) << name;
  }
  // True once the current tab holds exactly this address and has finished loading, within
  // WaitUntil's polling.
  bool showsPage(const QString &url) {
    return WaitUntil([&] {
      TovWebBrowser *v = tabs().CurrentView();
      return v && v->LocationURL() == url && TabManager::IsPageComplete(v);
    });
  }
  // Separators become "-", so a comparison also fixes where the separators fall; texts keep their
  // & mnemonics.
  static QStringList captions(QMenu *m) {
    QStringList out;
    for (QAction *a : m->actions())
      out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
  }
  // Emitting aboutToShow runs the menu's fill without popping it up. EXPECT is used because
  // gtest's ASSERT cannot appear in a function that returns a value.
  QMenu *openTools() {
    QMenu *m = menu("pmExtTools");
    EXPECT_TRUE(m);
    if (m)
      emit m->aboutToShow();
    return m;
  }
};
} // namespace

TEST_F(UrlListWiring, TheMenusOfferTheCommands) {
  QMenu *file = menu("pmFile");
  ASSERT_TRUE(file);
  QMenu *list = menu("pmiFile_URLList");
  ASSERT_TRUE(list);
  // A submenu sits in its parent through its menuAction, so that is what the File menu must hold.
  EXPECT_TRUE(file->actions().contains(list->menuAction()));
  EXPECT_EQ(captions(list), QStringList({"&Import URL List...", "&Export URL List...", "-",
                                         "A&dd to URL List...", "&Remove From URL List..."}));
  QMenu *tab = menu("pmiTab_URLList");
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->menuAction()->isVisible());
  EXPECT_EQ(tab->menuAction()->text(), "URL List");
  EXPECT_EQ(captions(tab), QStringList({"A&dd to URL List...", "&Remove From URL List..."}));
  QMenu *tools = menu("pmTools");
  ASSERT_TRUE(tools);
  EXPECT_TRUE(tools->actions().contains(menu("pmExtTools")->menuAction()));
}

TEST_F(UrlListWiring, ImportOpensOneTabPerLine) {
  const QString path = env.path("three.txt");
  // Three line-ending styles (CRLF, LF and a lone CR) must each end one address, giving three
  // addresses.
  TestEnv::writeFile(path, (url("/a") + "\r\n" + url("/b") + "\n" + url("/c") + "\r").toUtf8());
  runWithFile("actFile_URLList_Import", path);
  // Three tabs and not four: the blank start tab takes the first address.
  ASSERT_TRUE(WaitUntil([&] { return tabs().PageList().size() == 3; }))
      << tabs().urls().join(' ').toStdString();
  // The first address went into the blank tab the window started with.
  EXPECT_TRUE(WaitUntil([&] {
    return tabs().urls() == QStringList({url("/a"), url("/b"), url("/c")});
  })) << tabs().urls().join(' ').toStdString();
}

// Three tabs: a loaded, a new tab that never navigates, and b; only the two with addresses may
// reach the file.
TEST_F(UrlListWiring, ExportLeavesOutATabWithoutAddress) {
  tabs().OpenUrl(url("/a"), true, true);
  ASSERT_TRUE(showsPage(url("/a")));
  tabs().NewPage(0); // a tab that never loaded anything
  tabs().OpenUrl(url("/b"), false, false);
  ASSERT_TRUE(WaitUntil([&] { return tabs().urls().contains(url("/b")); }));
  ASSERT_EQ(tabs().PageList().size(), 3);
  const QString path = env.path("out.txt");
  runWithFile("actFile_URLList_Export", path);
  const QByteArray written = TestEnv::readFile(path);
  // Exactly two CRLF pairs, together with the check for an empty line below, means one line per
  // addressed tab and nothing for the blank one.
  EXPECT_EQ(written.count("\r\n"), 2) << written.toStdString();
  EXPECT_TRUE(written.contains((url("/a") + "\r\n").toUtf8()));
  EXPECT_TRUE(written.contains((url("/b") + "\r\n").toUtf8()));
  EXPECT_FALSE(written.contains("\r\n\r\n"));
}

TEST_F(UrlListWiring, AddingTwiceKeepsOneLine) {
  tabs().OpenUrl(url("/a"), true, true);
  ASSERT_TRUE(showsPage(url("/a")));
  // The first add creates the file; the second finds the address already there and leaves the file
  // as it was.
  const QString path = env.path("new.txt"); // need not exist
  runWithFile("actFile_URLList_AddTo", path);
  runWithFile("actFile_URLList_AddTo", path);
  EXPECT_EQ(TestEnv::readFile(path), (url("/a") + "\r\n").toUtf8());
}

// The list has LF endings and holds b in upper case; removal still matches it, and the file is
// rewritten with CRLF endings.
TEST_F(UrlListWiring, RemovingIgnoresLetterCase) {
  tabs().OpenUrl(url("/b"), true, true);
  ASSERT_TRUE(showsPage(url("/b")));
  const QString path = env.path("list.txt");
  const QString upper = url("/b").toUpper();
  TestEnv::writeFile(path, (url("/a") + "\n" + upper + "\n" + url("/c") + "\n").toUtf8());
  runWithFile("actFile_URLList_DelFrom", path);
  EXPECT_EQ(TestEnv::readFile(path), (url("/a") + "\r\n" + url("/c") + "\r\n").toUtf8());
}

TEST_F(UrlListWiring, AToolAddedByTheDialogShowsAtTheNextOpening) {
  QMenu *tools = openTools();
  ASSERT_TRUE(tools);
  // A long list of tools scrolls within the screen.
  EXPECT_EQ(tools->maximumHeight(), window->screen()->geometry().height() - 70);
  // Before any tool exists, the part after the separator holds only the placeholder item.
  EXPECT_EQ(captions(tools),
            QStringList({"Add External Tools...", "Organize Tools...", "-", "( Empty )"}));

  bool asked = false;
  WhenModal<TFrmAddExtTool>([&](TFrmAddExtTool *d) {
    asked = true;
    d->edtName->setText("My Editor");
    // A command path that cannot exist, so running the tool later must fail with a message.
    d->edtCommand->setText("/no/such/editor-xyz --new");
    QMetaObject::invokeMethod(d, "accept");
  });
  // The menu's own first item, as the user picks it.
  tools->actions().constFirst()->trigger();
  ASSERT_TRUE(asked);
  // The dialog stores the tool as a .desktop file named after the tool, in ExtTools under the home
  // folder.
  EXPECT_TRUE(QFile::exists(env.home() + "ExtTools/My Editor.desktop"));

  // Opening again re-reads the folder, which replaces the placeholder with the new tool's caption.
  openTools();
  const QStringList shown = captions(tools);
  EXPECT_EQ(shown, QStringList({"Add External Tools...", "Organize Tools...", "-", "My Editor"}))
      << shown.join('|').toStdString();

  // Its program does not exist: the user is told why, in the window's box.
  QString text;
  WhenModal<QMessageBox>([&](QMessageBox *box) {
    EXPECT_EQ(box->windowTitle(), "Kovra Browser");
    text = box->text();
    box->accept();
  });
  // The tool is the last item, after the two fixed commands and the separator.
  tools->actions().last()->trigger();
  // Polled, since the message text stays empty until the box handler has run.
  EXPECT_TRUE(WaitUntil([&] { return !text.isEmpty(); }));
  EXPECT_TRUE(text.contains("/no/such/editor-xyz")) << text.toStdString();
}

// The tool button drops down the same tools menu, and a plain click opens the add dialog.
TEST_F(UrlListWiring, TheToolButtonAddsAndDropsDownTheTools) {
  auto *button = window->findChild<QToolButton *>("ToolBtn_ExtTools");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->menu(), menu("pmExtTools"));
  EXPECT_EQ(button->toolTip(), "Add External Tools...");
  bool asked = false;
  WhenModal<TFrmAddExtTool>([&](TFrmAddExtTool *d) {
    asked = true;
    // Ok starts disabled with both fields empty and becomes enabled once a name and a command are
    // filled in.
    EXPECT_FALSE(d->buttons->button(QDialogButtonBox::Ok)->isEnabled());
    d->edtName->setText("Site");
    // A web address as command is stored as a URL= entry rather than a program to run.
    d->edtCommand->setText("https://example.com/");
    EXPECT_TRUE(d->buttons->button(QDialogButtonBox::Ok)->isEnabled());
    d->buttons->button(QDialogButtonBox::Ok)->click();
  });
  button->click();
  ASSERT_TRUE(asked);
  EXPECT_EQ(captions(openTools()).last(), "Site");
  EXPECT_TRUE(
      TestEnv::readFile(env.home() + "ExtTools/Site.desktop").contains("URL=https://example.com/"));
}

TEST_F(UrlListWiring, AFileCopiedIntoTheToolsFolderShowsWithoutRestart) {
  // The folder is asserted to exist only after this first opening of the menu.
  openTools();
  const QString folder = env.home() + "ExtTools";
  ASSERT_TRUE(QDir(folder).exists());
  // The file has no Name= entry, so the caption "Calc" comes from the file name without its
  // .desktop suffix.
  TestEnv::writeFile(folder + "/Calc.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
  QMenu *tools = openTools();
  EXPECT_EQ(captions(tools).last(), "Calc");
}

TEST_F(UrlListWiring, OrganizeOpensTheToolsFolder) {
  OpenedUrls opened;
  // Every file: URL now goes to opened.open instead of the desktop's file manager.
  QDesktopServices::setUrlHandler("file", &opened, "open");
  QMenu *tools = openTools();
  ASSERT_TRUE(tools);
  // Index 1 is "Organize Tools...", after "Add External Tools...".
  tools->actions().at(1)->trigger();
  // Unset before any ASSERT can return early, so the handler never outlives the local receiver.
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(opened.urls.size(), 1);
  EXPECT_EQ(opened.urls.first(), QUrl::fromLocalFile(env.home() + "ExtTools"));
}

#include "UrlListWiringTest.moc"
