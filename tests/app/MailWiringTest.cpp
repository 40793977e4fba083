// The page handed to the desktop's programs: mail through xdg-email, a link
// on the desktop, HTML editors from the desktop's applications.
#include "WindowFixture.h"
#include "platform/DesktopEntry.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QToolButton>

namespace {

class MailWiring : public WindowFixture {
protected:
  void SetUp() override {
    // Stand-ins for the desktop's programs: each writes its arguments, one
    // a line, where the test reads them.
    bin = env.path("bin");
    QDir().mkpath(bin);
    // Both names get the same script, so each records its arguments in its own .args file next to
    // it.
    for (const char *name : {"xdg-email", "fake-editor"})
      script(name);
    savedPath = qgetenv("PATH");
    // bin goes first, so these names are found before any installed program of the same name.
    qputenv("PATH", (bin + ":" + savedPath).toLocal8Bit());
    savedDataDirs = qgetenv("XDG_DATA_DIRS");
    // With the system's folders out of the search, only the .desktop files these tests write can
    // show up in the editor lists.
    qputenv("XDG_DATA_DIRS", env.path("no-system-data").toLocal8Bit());
    // The desktop-shortcut test expects its files in env's Desktop folder, which this line names
    // as the desktop.
    TestEnv::writeFile(env.path("config/user-dirs.dirs"),
                       "XDG_DESKTOP_DIR=\"" + env.path("Desktop").toUtf8() + "\"\n");
    // The title's &amp; decodes to "Q&A", which the tests expect back as the mail subject and in
    // file names.
    server.setPage("/qa", "<title>Q&amp;A</title><p>questions answered</p>");
    ASSERT_TRUE(open({url("/qa")}, 1));
  }
  void TearDown() override {
    qputenv("PATH", savedPath);
    qputenv("XDG_DATA_DIRS", savedDataDirs);
  }

  void script(const char *name) {
    const QString path = bin + "/" + name;
    // The arguments go to a .tmp file first and are then moved, so .args appears only once it is
    // complete and argsOf never reads half of it.
    TestEnv::writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + path.toUtf8() +
                                 ".args.tmp\"\nmv \"" + path.toUtf8() + ".args.tmp\" \"" +
                                 path.toUtf8() + ".args\"\n");
    // Without the owner's execute bit the shell could not start the script through PATH.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
  }
  // The arguments the program was last started with.
  QStringList argsOf(const char *name) {
    const QString file = bin + "/" + name + ".args";
    // On a timeout the returned list makes the comparison fail with a readable value.
    if (!WaitUntil([&] { return QFile::exists(file); }, 10000))
      return {"not started"};
    QStringList args = QString::fromUtf8(TestEnv::readFile(file)).split('\n');
    // The output ends in a newline, so "a\nb\n" splits into "a", "b", "" and the empty last entry
    // is dropped.
    args.removeLast();
    // Removed so that the next call waits for the next start instead of reading these arguments
    // again.
    QFile::remove(file);
    return args;
  }
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }

  QString bin;
  QByteArray savedPath, savedDataDirs;
};

TEST_F(MailWiring, ALinkOrThePageGoesToTheDesktopsMailTool) {
  action("actTools_MailNews_EmailLink")->trigger();
  EXPECT_EQ(argsOf("xdg-email"), QStringList({"--subject", "Q&A", "--body", url("/qa")}));

  action("actFile_Send_PageByMail")->trigger();
  const QStringList args = argsOf("xdg-email");
  ASSERT_EQ(args.size(), 2);
  EXPECT_EQ(args[0], "--attach");
  // The page goes as an .mht attachment named after its title; its content must be in the file.
  EXPECT_TRUE(args[1].endsWith("/Q&A.mht")) << args[1].toStdString();
  EXPECT_TRUE(TestEnv::readFile(args[1]).contains("questions answered"));

  // A page on disk goes as it is.
  const QString file = env.path("local.html");
  TestEnv::writeFile(file, "<title>local</title>");
  TovWebBrowser *v = tabs().CurrentView();
  tabs().NavigatePage(v, QUrl::fromLocalFile(file).toString());
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "local" && !v->Busy(); }));
  action("actFile_Send_PageByMail")->trigger();
  EXPECT_EQ(argsOf("xdg-email"), QStringList({"--attach", file}));
}

TEST_F(MailWiring, EachShortcutOnTheDesktopGetsANameOfItsOwn) {
  action("actFile_Send_DeskShortCut")->trigger();
  // The second shortcut gets "(1)"; with name order "Q&A(1).desktop" comes first because '(' sorts
  // before '.'.
  action("actFile_Send_DeskShortCut")->trigger();
  const QString desktop = env.path("Desktop/");
  EXPECT_EQ(QDir(desktop).entryList(QDir::Files, QDir::Name),
            QStringList({"Q&A(1).desktop", "Q&A.desktop"}));
  EXPECT_EQ(DesktopEntryTarget(desktop + "Q&A(1).desktop"), url("/qa"));
  EXPECT_TRUE(TestEnv::readFile(desktop + "Q&A.desktop").contains("Type=Link\n"));
}

TEST_F(MailWiring, TheEditButtonUsesTheDefaultEditorOrShowsTheSource) {
  auto *button = window->findChild<QToolButton *>("ToolBtn_EditHtml");
  ASSERT_NE(button, nullptr);
  const auto hint = [&] {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    return action("actOther_EditHtml")->toolTip();
  };
  // No editor: the page's source, and the hint says so.
  EXPECT_EQ(hint(), action("actView_ViewSource")->text().remove('&'));
  action("actOther_EditHtml")->trigger();
  // The source opens as a second tab, closed again so the next part starts from the page alone.
  ASSERT_TRUE(WaitUntil([&] { return tabs().PageList().size() == 2; }));
  tabs().ClosePage(1);

  // %f in the command becomes a file holding the page, so args[1] must contain its text.
  TestEnv::writeFile(SystemIniPath(), "[Default HTML Editor]\nDescription=Fake Editor\n"
                                      "Command=fake-editor --edit %f\n");
  EXPECT_EQ(hint(), "Edit with Fake Editor");
  tabs().pageControl()->setCurrentIndex(0);
  action("actOther_EditHtml")->trigger();
  const QStringList args = argsOf("fake-editor");
  ASSERT_EQ(args.size(), 2);
  EXPECT_EQ(args[0], "--edit");
  EXPECT_TRUE(TestEnv::readFile(args[1]).contains("questions answered"));
}

// Only "Fake Editor" may be listed: "Web" is a browser by its categories, and "Gone" points at no
// program.
TEST_F(MailWiring, TheEditorMenuOffersTheDesktopsHtmlEditorsButNoBrowsers) {
  const QByteArray exec = (bin + "/fake-editor").toUtf8();
  TestEnv::writeFile(env.path("data/applications/fake.desktop"),
                     "[Desktop Entry]\nType=Application\nName=Fake Editor\nExec=" + exec +
                         " %U\nMimeType=text/plain;text/html;\n");
  TestEnv::writeFile(env.path("data/applications/web.desktop"),
                     "[Desktop Entry]\nType=Application\nName=Web\nExec=" + exec +
                         " %U\nMimeType=text/html;\nCategories=Network;WebBrowser;\n");
  TestEnv::writeFile(env.path("data/applications/gone.desktop"),
                     "[Desktop Entry]\nType=Application\nName=Gone\nExec=/no/such/editor %f\n"
                     "MimeType=text/html;\n");
  auto *menu = window->findChild<QMenu *>("pmHtmlEditor");
  // Emitting aboutToShow fills the menu without showing it.
  emit menu->aboutToShow();
  QStringList items;
  for (const QAction *a : menu->actions())
    items << a->text();
  ASSERT_EQ(items, QStringList{"Edit with Fake Editor"});
  menu->actions().first()->trigger();
  const QStringList args = argsOf("fake-editor");
  // The %U entry is started with the page's file as its only argument.
  ASSERT_EQ(args.size(), 1);
  EXPECT_TRUE(TestEnv::readFile(args[0]).contains("questions answered"));
}

} // namespace
