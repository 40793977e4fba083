// The window's language: View > Languages lists, checks and applies the
// files; the deferred start-up applies or forgets CurrentLanguage; a page
// may ask for the languages dialog.
#include "ModalDriver.h"
#include "WindowFixture.h"
#include "folders/ShellOpen.h"
#include "folders/TCustomShellMenu.h"
#include "i18n/LanguageFolders.h"
#include "i18n/Messages.h"
#include "i18n/TFrmLanguages.h"
#include "i18n/TovTrans.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {
class LanguageWiring : public WindowFixture {
protected:
  // Each test starts with no loaded messages, a shipped folder holding english.ini, and german.ini
  // in the user's languages folder with its own search page name.
  void SetUp() override {
    Messages::reset();
    SetShippedLanguagesDir(env.path("shipped"));
    TestEnv::writeFile(env.path("shipped/english.ini"),
                       "[Info]\nLanguage=English\n[Consts]\nCOV_OpenAllLinks=Open All Links\n"
                       "[FrmMain]\nactFile_Print=&Print...\n");
    german = LanguagesFolder() + "german.ini";
    TestEnv::writeFile(german, "[Info]\nLanguage=Deutsch\nSearchHtmlFile=deutsch.htm\n"
                               "[Consts]\nCOV_OpenAllLinks=Alle öffnen\n"
                               "[FrmMain]\nactFile_Print=&Drucken...\n");
  }
  void TearDown() override {
    // Clears the shipped folder and the active language, so later tests see neither.
    SetShippedLanguagesDir(QString());
    SetActiveLanguage(QString());
    Messages::reset();
  }

  QMenu *languages() const { return window->findChild<QMenu *>("pmiLanguages"); }
  QString printText() const { return window->findChild<QAction *>("actFile_Print")->text(); }
  // The language items after the menu has opened, and the checked one's caption.
  QStringList showMenu(QString *checked = nullptr) const {
    // Emits the signal so the menu fills itself as before showing. Separators and hidden items are
    // skipped, and `checked` is written only when an item is checked.
    emit languages()->aboutToShow();
    QStringList out;
    for (QAction *a : languages()->actions()) {
      if (a->isSeparator() || !a->isVisible())
        continue;
      out << a->text();
      if (checked && a->isChecked())
        *checked = a->text();
    }
    return out;
  }
  QAction *item(const QString &caption) const {
    // Does not emit aboutToShow, so the menu must have been shown once before, or no language item
    // is there yet.
    for (QAction *a : languages()->actions())
      if (a->text() == caption)
        return a;
    return nullptr;
  }

  QString german;
};
} // namespace

TEST_F(LanguageWiring, PickingALanguageTranslatesTheWindowAndTheMenuChecksIt) {
  ASSERT_TRUE(open());
  // In the View menu, by its own name.
  QMenu *view = window->findChild<QMenu *>("pmView");
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->actions().contains(window->findChild<QAction *>("actView_Languages")));
  QString checked;
  // English comes from the shipped folder and Deutsch from the user's folder, followed by the
  // Customize item.
  EXPECT_EQ(showMenu(&checked), QStringList({"English", "Deutsch", "&Customize..."}));
  EXPECT_EQ(checked, "English");
  // Built once: a file added later shows at the next run.
  TestEnv::writeFile(LanguagesFolder() + "later.ini", "");
  // The menu is filled once per run, so the file written after the first opening is not listed.
  EXPECT_EQ(showMenu().size(), 3);

  // The language's own search page, which the search page then shows.
  TestEnv::writeFile(LanguagesFolder() + "deutsch.htm", "<p>Suche</p>");
  item("Deutsch")->trigger();
  // CurrentLanguage stores the chosen file's full path, and the search page named in that file is
  // resolved in the languages folder.
  EXPECT_EQ(options.CurrentLanguage, german);
  EXPECT_EQ(options.CurrentSearchHtmlFile, LanguagesFolder() + "deutsch.htm");
  EXPECT_EQ(printText(), "&Drucken...");
  // The tools menu's "open all" item speaks the language too.
  auto *tools = window->findChild<TCustomShellMenu *>("shmExtTools");
  EXPECT_EQ(tools->OpenAllCaption(), QString::fromUtf8("Alle öffnen"));
  showMenu(&checked);
  EXPECT_EQ(checked, "Deutsch");
  // Dialogs made from now on speak it.
  EXPECT_EQ(ActiveLanguage(), german);

  item("English")->trigger();
  EXPECT_EQ(printText(), "&Print...");
  // Choosing English again reloads its texts, both in the window's actions and in Messages.
  EXPECT_EQ(Messages::text("COV_OpenAllLinks"), "Open All Links");

  QStringList shell;
  // The hook captures what would be opened on the desktop. Customize opens the user's languages
  // folder.
  SetShellOpenHook([&](const QString &target) { shell << target; });
  window->findChild<QAction *>("actView_Languages_Customize")->trigger();
  SetShellOpenHook(nullptr);
  EXPECT_EQ(shell, QStringList({LanguagesFolder()}));
}

TEST_F(LanguageWiring, StartUpAppliesTheLanguageOrForgetsItsSetting) {
  const struct {
    QString setting;
    QString kept;
    QString print;
  } cases[] = {
      {german, german, "&Drucken..."},
      {env.path("shipped/english.ini"), "", "&Print..."},
      {LanguagesFolder() + "gone.ini", "", "&Print..."},
  };
  for (const auto &c : cases) {
    // Messages are reset before each opening, so texts loaded for the window before don't carry
    // over.
    Messages::reset();
    options.CurrentLanguage = c.setting;
    ASSERT_TRUE(open());
    EXPECT_EQ(options.CurrentLanguage, c.kept) << c.setting.toStdString();
    EXPECT_EQ(printText(), c.print) << c.setting.toStdString();
    QString checked;
    showMenu(&checked);
    EXPECT_EQ(checked, c.kept.isEmpty() ? "English" : "Deutsch");
    window->closeQuietly();
    // Destroys the window, so the next case builds a new one and runs the start-up again.
    window.reset();
  }
}

TEST_F(LanguageWiring, APageAsksForTheLanguagesDialogAndItsChoiceApplies) {
  // The page's script asks the window, through window.external, for the languages dialog.
  server.setPage("/ask", "<html><body><script>"
                         "window.external.ShowBrowserUI('LanguageDialog', null);"
                         "</script></body></html>");
  bool shown = false;
  WhenModal<TFrmLanguages>([&](TFrmLanguages *d) {
    shown = true;
    for (int i = 0; i < d->lvLanguages->topLevelItemCount(); ++i)
      d->lvLanguages->topLevelItem(i)->setSelected(d->lvLanguages->topLevelItem(i)->text(0) ==
                                                   "Deutsch");
    d->btnOk->click();
  });
  ASSERT_TRUE(open({url("/ask")}));
  ASSERT_TRUE(WaitUntil([&] { return shown && options.CurrentLanguage == german; }));
  EXPECT_EQ(printText(), "&Drucken...");
}

// Dialogs made after a pick speak the language: the window's own commands
// open them.
TEST_F(LanguageWiring, DialogsOpenedAfterAPickTranslateThemselves) {
  // Replaces german.ini with texts for the dialogs. In memInfo, %s is filled with the program's
  // name, as the expected text shows.
  TestEnv::writeFile(german, "[Info]\nLanguage=Deutsch\n"
                             "[Consts]\nCOV_BtnOk=Gut\nCOV_BtnCancel=Abbrechen\n"
                             "[FrmOptions]\nFrmOptions=Einstellungen\ntvNode_Startup=Start\n"
                             "[FrmOpenLink]\nFrmOpenLink=Öffnen\nmemInfo=%s öffnet die Adresse.\n");
  ASSERT_TRUE(open());
  // Shows the menu first, so item() can find Deutsch.
  showMenu();
  item("Deutsch")->trigger();
  const struct {
    const char *action;
    QString title;
    QString ok;
  } cases[] = {
      {"actOptions_MyOptions", "Einstellungen", "Gut"},
      {"actFile_OpenLink", QString::fromUtf8("Öffnen"), "Gut"},
  };
  for (const auto &c : cases) {
    QString title, ok, extra;
    // Catches whichever modal dialog the action opens, reads its title, its OK button and one more
    // text, then rejects it.
    WhenModal<QDialog>([&](QDialog *d) {
      title = d->windowTitle();
      ok = d->findChild<QPushButton *>("btnOk")->text();
      // The options dialog has a tvSelect tree whose first node is checked. The open-link dialog
      // has a memInfo label instead.
      if (auto *tree = d->findChild<QTreeWidget *>("tvSelect"))
        extra = tree->topLevelItem(0)->text(0);
      if (auto *memo = d->findChild<QLabel *>("memInfo"))
        extra = memo->text();
      d->reject();
    });
    window->findChild<QAction *>(c.action)->trigger();
    // The dialog may open after trigger() returns, so the title is waited for instead of read at
    // once.
    EXPECT_TRUE(WaitUntil([&] { return !title.isEmpty(); })) << c.action;
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(extra, QString(c.action == QLatin1String("actFile_OpenLink")
                                 ? "Kovra Browser öffnet die Adresse."
                                 : "Start"));
  }
}
