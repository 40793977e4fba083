// Language files applied to forms and messages: which components a key
// reaches, which keys are used up without effect, and what a partial file
// leaves behind.
#include "i18n/TovTrans.h"
#include "TestEnv.h"
#include "i18n/LanguageFolders.h"
#include "i18n/Messages.h"
#include "settings/AppPaths.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Returns the full path of the written file, so it can be handed straight to TovTrans.
QString write(const TestEnv &env, const QString &name, const QByteArray &text) {
  const QString path = env.path(name);
  TestEnv::writeFile(path, text);
  return path;
}

// A form with one component of each kind, every text "old".
struct Form {
  QWidget w;
  QAction *action = new QAction(QStringLiteral("old"), &w);
  QMenu *menu = new QMenu(QStringLiteral("old"), &w);
  QCheckBox *check = new QCheckBox(QStringLiteral("old"), &w);
  QRadioButton *radio = new QRadioButton(QStringLiteral("old"), &w);
  QPushButton *push = new QPushButton(QStringLiteral("old"), &w);
  // QToolButton has no constructor taking text, so the constructor body sets its "old" text.
  QToolButton *tool = new QToolButton(&w);
  QGroupBox *group = new QGroupBox(QStringLiteral("old"), &w);
  QLabel *label = new QLabel(QStringLiteral("old"), group); // deeper down
  QLineEdit *edit = new QLineEdit(QStringLiteral("old"), &w);
  QWidget *panel = new QWidget(&w);
  Form() {
    w.setObjectName("FrmTest");
    w.setWindowTitle("old");
    tool->setText("old");
    const std::pair<QObject *, const char *> names[] = {
        {action, "actFile_Print"}, {menu, "pmiTools"}, {check, "cbOne"},  {radio, "rbTwo"},
        {push, "btnThree"},        {tool, "sbFour"},   {group, "gbFive"}, {label, "lblSix"},
        {edit, "edtSeven"},        {panel, "pnlEight"}};
    for (const auto &[o, n] : names)
      o->setObjectName(n);
  }
};
} // namespace

TEST(TovTrans, KeysReachTheirKindOfComponentWrittenExactlyAsTheName) {
  TestEnv env;
  Form f;
  // The section header is "[frmtest]" while the form is named "FrmTest", so section names match in
  // any case; "CBONE.Hint" differs from "cbOne" in case and leaves the check box tooltip empty.
  TovTrans(write(env, "x.ini",
                 "[frmtest]\n"
                 "FrmTest=Title\n"
                 "actFile_Print=Print it\n"
                 "actFile_Print.Hint=Prints the page\n"
                 "pmiTools=Tools\n"
                 "pmiTools.Hint=Tool menu\n"
                 "cbOne=One\nrbTwo=Two\nbtnThree=Three\nsbFour=Four\ngbFive=Five\n"
                 "lblSix=Six\n"
                 "edtSeven=changed\npnlEight=changed\n"
                 "CBONE.Hint=ignored\n"))
      .TranslateForm(&f.w);
  EXPECT_EQ(f.w.windowTitle(), "Title");
  EXPECT_EQ(f.action->text(), "Print it");
  // One .Hint key on an action sets both its tool tip and its status tip.
  EXPECT_EQ(f.action->toolTip(), "Prints the page");
  EXPECT_EQ(f.action->statusTip(), "Prints the page");
  EXPECT_EQ(f.menu->title(), "Tools");
  // On a menu the hint lands on the status tip of its menu action.
  EXPECT_EQ(f.menu->menuAction()->statusTip(), "Tool menu");
  const std::pair<QString, QString> captions[] = {
      {f.check->text(), "One"}, {f.radio->text(), "Two"},   {f.push->text(), "Three"},
      {f.tool->text(), "Four"}, {f.group->title(), "Five"}, {f.label->text(), "Six"}};
  for (const auto &[got, want] : captions)
    EXPECT_EQ(got, want);
  // An edit and a panel use their keys up and stay as they were.
  EXPECT_EQ(f.edit->text(), "old");
  // The panel's and the edit's keys are taken up without any effect; the panel gets no tooltip
  // either.
  EXPECT_TRUE(f.panel->toolTip().isEmpty());
  EXPECT_TRUE(f.check->toolTip().isEmpty());
}

TEST(TovTrans, ComponentKeysInAnotherCaseChangeNothingButSpecialKeysDo) {
  TestEnv env;
  QMainWindow window;
  window.setObjectName("FrmMain");
  auto *print = new QAction("&Print...", &window);
  print->setObjectName("actFile_Print");
  auto *first = new QToolButton(&window);
  first->setObjectName("sbFirstTab");
  first->setToolTip("First tab");
  // "ACTFILE_PRINT" and "actFile_print.hint" differ from "actFile_Print" in case and change
  // nothing, while "SBFIRSTTAB.HINT" still reaches the sbFirstTab tooltip.
  TovTrans(write(env, "x.ini",
                 "[FrmMain]\nACTFILE_PRINT=Drucken\nactFile_print.hint=Druckt\n"
                 "SBFIRSTTAB.HINT=Erster Reiter\n"))
      .Translate(&window);
  EXPECT_EQ(print->text(), "&Print...");
  EXPECT_TRUE(print->statusTip().isEmpty());
  EXPECT_EQ(first->toolTip(), "Erster Reiter");
}

TEST(TovTrans, AFileWithOnlyConstsChangesTheMessagesAndNoFormText) {
  TestEnv env;
  Messages::reset();
  Form f;
  // Consts keys match in any case, so "cov_rename" sets COV_Rename; the file has no FrmTest
  // section, so the form keeps every "old" text.
  TovTrans(write(env, "x.ini", "[Consts]\nCOV_BtnOk=Jawohl\ncov_rename=Umbenennen\n"))
      .Translate(&f.w);
  EXPECT_EQ(Messages::text("COV_BtnOk"), "Jawohl");
  EXPECT_EQ(Messages::text("COV_Rename"), "Umbenennen");
  EXPECT_EQ(f.w.windowTitle(), "old");
  EXPECT_EQ(f.action->text(), "old");
  // Resetting at the end keeps these German texts out of later tests.
  Messages::reset();
}

TEST(TovTrans, SwitchingToAPartialFileKeepsThePreviousLanguagesMessages) {
  TestEnv env;
  Messages::reset();
  TovTrans(write(env, "a.ini",
                 "[Consts]\nCOV_Rename=Umbenennen\nCOV_NewName=Neuer Name:\n"
                 "COV_QuickSaveMsg=  Gespeichert unter \r\n"))
      .LoadMessages();
  // b.ini has no COV_NewName, so the a.ini text survives: loading writes only the keys a file
  // contains.
  TovTrans(write(env, "b.ini", "[Consts]\nCOV_Rename=Renommer\n")).LoadMessages();
  EXPECT_EQ(Messages::text("COV_Rename"), "Renommer");
  EXPECT_EQ(Messages::text("COV_NewName"), "Neuer Name:");
  // Values are taken as written, blanks included; only the line end goes.
  EXPECT_EQ(Messages::text("COV_QuickSaveMsg"), "  Gespeichert unter ");
  // A missing file changes nothing.
  TovTrans(env.path("gone.ini")).LoadMessages();
  EXPECT_EQ(Messages::text("COV_Rename"), "Renommer");
  Messages::reset();
}

TEST(TovTrans, FormsSetTheirCodeTextsFromTheirSectionAndTheMessages) {
  TestEnv env;
  Messages::reset();
  // One file serves both forms: Consts for shared button texts, plus one section for each form.
  const QString file = write(env, "x.ini",
                             "[Consts]\nCOV_BtnOk=Gut\nCOV_BtnCancel=Nein\n"
                             "COV_SelectAll=Alle\n"
                             "[FrmCloseAll]\nTitleColumn=Titel\n"
                             "[FrmOpenLink]\nmemInfo=Was soll %s öffnen?\n");
  QWidget closeAll;
  closeAll.setObjectName("FrmCloseAll");
  auto *ok = new QPushButton("Ok", &closeAll);
  ok->setObjectName("btnOk");
  auto *cancel = new QPushButton("Cancel", &closeAll);
  cancel->setObjectName("btnCancel");
  auto *all = new QAction("Select &All", &closeAll);
  all->setObjectName("pmiSelectAll");
  auto *list = new QTreeWidget(&closeAll);
  list->setObjectName("lvAllPage");
  list->setHeaderLabels({"Title", "URL"});
  // btnOk, btnCancel and pmiSelectAll have no keys in FrmCloseAll, yet they take COV_BtnOk,
  // COV_BtnCancel and COV_SelectAll; TitleColumn renames header column 0 only.
  TovTrans(file).Translate(&closeAll);
  EXPECT_EQ(ok->text(), "Gut");
  EXPECT_EQ(cancel->text(), "Nein");
  EXPECT_EQ(all->text(), "Alle");
  EXPECT_EQ(list->headerItem()->text(0), "Titel");
  EXPECT_EQ(list->headerItem()->text(1), "URL");

  QWidget openLink;
  openLink.setObjectName("FrmOpenLink");
  auto *memo = new QLabel("Type the address", &openLink);
  memo->setObjectName("memInfo");
  TovTrans(file).Translate(&openLink);
  // The "%s" in the memInfo text is filled with the program's name.
  EXPECT_EQ(memo->text(), QString::fromUtf8("Was soll Kovra Browser öffnen?"));
  Messages::reset();
}

TEST(TovTrans, InfoValuesAndTheSearchPageOfALanguage) {
  TestEnv env;
  const QString folder = LanguagesFolder();
  // The user's language folder is AppPath() plus "Languages/", with a trailing slash.
  EXPECT_EQ(folder, AppPath() + "Languages/");
  const QString plain = write(env, "plain.ini", "[Info]\nLanguage= Deutsch \n");
  const QString withPage =
      write(env, "page.ini", "[info]\nsearchhtmlfile=deutsch.htm\nLanguage=Deutsch\n");
  // The Language name loses its surrounding blanks (" Deutsch " gives "Deutsch"), unlike Consts
  // texts, which keep them.
  EXPECT_EQ(TovTrans::ReadLanguageName(plain), "Deutsch");
  EXPECT_EQ(TovTrans::ReadSearchHtmlFile(plain), "");
  EXPECT_EQ(TovTrans::ReadSearchHtmlFile(withPage), "deutsch.htm");
  EXPECT_EQ(TovTrans::ReadLanguageName(env.path("gone.ini")), "");
  // Without a SearchHtmlFile value, and also for an empty path, the search page is english.htm in
  // the languages folder.
  EXPECT_EQ(TovTrans::GetSearchHtmlPath(plain), folder + "english.htm");
  EXPECT_EQ(TovTrans::GetSearchHtmlPath(QString()), folder + "english.htm");
  EXPECT_EQ(TovTrans::GetSearchHtmlPath(withPage), folder + "deutsch.htm");
}

// Found while fuzzing: each section header searched every section before it,
// so a file of many sections took minutes to read.
TEST(TovTrans, AFileOfManySectionsReadsInTimeAndFindsEachByName) {
  // 30000 sections: scanning every earlier section at each header would take about 30000 × 29999 /
  // 2 ≈ 450 million comparisons.
  QByteArray text;
  for (int i = 0; i < 30000; ++i)
    text += "[Form" + QByteArray::number(i) + "]\nKey=" + QByteArray::number(i) + "\n";
  // "[FORM7]" repeats Form7 in another case; its keys join the first Form7 section, so the
  // duplicate Key reads as the first value, "7".
  text += "[FORM7]\nKey=later\nOther=joined\n";
  QElapsedTimer timer;
  timer.start();
  LanguageFile file;
  file.parse(text);
  // Ten seconds is the bound for reading the whole file.
  EXPECT_LT(timer.elapsed(), 10000);
  EXPECT_EQ(file.readString("form29999", "key", ""), "29999");
  // A repeated header, in any case, goes on with the first section.
  EXPECT_EQ(file.keys("Form7"), (QStringList{"Key", "Key", "Other"}));
  EXPECT_EQ(file.readString("form7", "KEY", ""), "7");
  // A section that was never written gives back the default.
  EXPECT_EQ(file.readString("Form30000", "Key", "none"), "none");
}

TEST(TovTrans, ConstsAreReadInTheClassicOrderThenTheLaterTexts) {
  // The first kClassicCount keys follow a fixed order, with COV_BtnOk at index 12 and
  // COV_LoadingDoc at index 29; the set comparison below checks that no key appears twice.
  const QList<QByteArray> keys = Messages::keys();
  ASSERT_GT(keys.size(), Messages::kClassicCount);
  EXPECT_EQ(keys.first(), "COV_OpenAllLinks");
  EXPECT_EQ(keys[12], "COV_BtnOk");
  EXPECT_EQ(keys[29], "COV_LoadingDoc");
  EXPECT_EQ(keys[Messages::kClassicCount - 1], "COV_AlwaysCheckDefaultBrowser");
  EXPECT_EQ(QSet<QByteArray>(keys.begin(), keys.end()).size(), keys.size());
  Messages::reset();
  EXPECT_EQ(Messages::text("COV_BtnOk"), "Ok");
}

TEST(LanguageFolders, ShippedFilesSitBesideTheProgramOrUnderTheInstallPrefix) {
  TestEnv env;
  // An english.ini under build/src/languages makes that folder the shipped one; usr/bin has no
  // such folder, so the test expects ../share/kovra-browser/languages/ under the prefix.
  TestEnv::writeFile(env.path("build/src/languages/english.ini"), "");
  EXPECT_EQ(ShippedLanguagesDir(env.path("build/src")), env.path("build/src/languages/"));
  EXPECT_EQ(ShippedLanguagesDir(env.path("usr/bin")),
            env.path("usr/share/kovra-browser/languages/"));
}

// The shipped English.ini comes first despite its capital, the user's German.INI replaces the
// shipped german.ini, notes.txt is skipped, and files without a Language value show their base
// name.
TEST(LanguageFolders, TheListMergesBothFoldersWithEnglishFirstAndTheUsersCopyWinning) {
  TestEnv env;
  SetShippedLanguagesDir(env.path("shipped"));
  TestEnv::writeFile(env.path("shipped/german.ini"), "[Info]\nLanguage=Deutsch (shipped)\n");
  TestEnv::writeFile(env.path("shipped/zulu.ini"), "");
  TestEnv::writeFile(env.path("shipped/English.ini"), "[Info]\nLanguage=English\n");
  TestEnv::writeFile(env.path("shipped/notes.txt"), "");
  TestEnv::writeFile(LanguagesFolder() + "German.INI", "[Info]\nLanguage=Deutsch (mine)\n");
  TestEnv::writeFile(LanguagesFolder() + "abc.ini", "");
  QStringList captions, paths;
  for (const LanguageEntry &e : LanguageList()) {
    captions << e.caption;
    paths << e.path;
  }
  // The override is cleared at once, so later tests in the binary do not read this temporary
  // folder.
  SetShippedLanguagesDir(QString());
  EXPECT_EQ(captions, QStringList({"English", "abc", "Deutsch (mine)", "zulu"}));
  EXPECT_EQ(paths.value(2), LanguagesFolder() + "German.INI");
  EXPECT_EQ(paths.value(0), env.path("shipped/English.ini"));
}
