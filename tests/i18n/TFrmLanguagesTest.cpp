// The first run's language question: its rows, the preselected row, the
// dialog speaking the selected row's language, and what Ok stores.
#include "i18n/TFrmLanguages.h"
#include "ModalDriver.h"
#include "TestEnv.h"
#include "i18n/LanguageFolders.h"
#include "i18n/LocaleIds.h"
#include "i18n/Messages.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "settings/TovOptions.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Each test gets a fresh temporary shipped folder and the built-in texts; the destructor puts the
// folder back to an empty path and resets the texts, so no test sees another's language.
struct Fixture {
  TestEnv env;
  TovOptions options;
  Fixture() {
    Messages::reset();
    SetShippedLanguagesDir(env.path("shipped"));
  }
  ~Fixture() {
    SetShippedLanguagesDir(QString());
    Messages::reset();
  }
  // Reads column 0 of each top-level item in list order, which is the caption a row shows.
  QStringList rows(TFrmLanguages &d) const {
    QStringList out;
    for (int i = 0; i < d.lvLanguages->topLevelItemCount(); ++i)
      out << d.lvLanguages->topLevelItem(i)->text(0);
    return out;
  }
  // Gives -1 when nothing is selected, otherwise the index of the first selected item.
  static int selectedRow(TFrmLanguages &d) {
    const auto sel = d.lvLanguages->selectedItems();
    return sel.isEmpty() ? -1 : d.lvLanguages->indexOfTopLevelItem(sel.first());
  }
  // Reads the FirstRun key of the FirstRun section in the file at IniPath(), with false when it is
  // missing.
  bool firstRunDone() const { return IniFile(IniPath()).readBool("FirstRun", "FirstRun", false); }
};

// The English text has only an Info section, while the German one also carries a Consts text and a
// FrmLanguages text, so the dialog's switch of language can be seen.
const QByteArray kEnglish = "[Info]\nLanguage=English\nPrimaryLanguageID=9\nSublanguageID=1\n";
const QByteArray kGerman = "[Info]\nLanguage=Deutsch\nPrimaryLanguageID=7\nSublanguageID=1\n"
                           "[Consts]\nCOV_BtnOk=Gut\n"
                           "[FrmLanguages]\nlblSelectLanguage=Bitte die Sprache wählen.\n";
} // namespace

TEST(TFrmLanguages, AnEmptyFolderOffersEnglishAndOkLeavesTheBuiltInTexts) {
  Fixture f;
  // A leftover value checks that Ok overwrites CurrentLanguage and does not merely keep it.
  f.options.CurrentLanguage = "stale";
  TFrmLanguages d(f.options, 0x0407);
  EXPECT_EQ(d.objectName(), "FrmLanguages");
  EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(d.size(), QSize(501, 310));
  EXPECT_FALSE(d.btnCancel->isVisibleTo(&d));
  EXPECT_EQ(f.rows(d), QStringList({"English"}));
  EXPECT_EQ(Fixture::selectedRow(d), 0);
  EXPECT_TRUE(d.btnOk->isEnabled());
  EXPECT_FALSE(f.firstRunDone());
  d.btnOk->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Choosing the built-in English row stores an empty CurrentLanguage, not a path.
  EXPECT_EQ(f.options.CurrentLanguage, "");
  EXPECT_TRUE(f.firstRunDone());
}

TEST(TFrmLanguages, TheDesktopsLanguageIsPreselectedAndTheDialogSpeaksTheSelectedRow) {
  Fixture f;
  TestEnv::writeFile(f.env.path("shipped/english.ini"), kEnglish);
  TestEnv::writeFile(f.env.path("shipped/german.ini"), kGerman);
  // zz.ini has no Language value, so its row shows the base name "zz"; it carries the same primary
  // id as German but no sublanguage, so German's full match is preselected instead.
  TestEnv::writeFile(f.env.path("shipped/zz.ini"), "[Info]\nPrimaryLanguageID=7\n");
  TFrmLanguages d(f.options, 0x0407);
  EXPECT_EQ(f.rows(d), QStringList({"English", "Deutsch", "zz"}));
  EXPECT_EQ(Fixture::selectedRow(d), 1);
  auto *prompt = d.findChild<QLabel *>("lblSelectLanguage");
  // The German file's FrmLanguages and Consts texts already reach the prompt and the Ok button
  // while the dialog is open.
  EXPECT_EQ(prompt->text(), QString::fromUtf8("Bitte die Sprache wählen."));
  EXPECT_EQ(d.btnOk->text(), "Gut");
  // Nothing selected: Ok waits.
  d.lvLanguages->clearSelection();
  // With no selection Ok is disabled, so the dialog cannot store an empty choice.
  EXPECT_FALSE(d.btnOk->isEnabled());
  d.lvLanguages->topLevelItem(1)->setSelected(true);
  d.btnOk->click();
  EXPECT_EQ(f.options.CurrentLanguage, f.env.path("shipped/german.ini"));
}

TEST(TFrmLanguages, WithoutAMatchTheFirstRowIsPreselected) {
  Fixture f;
  TestEnv::writeFile(f.env.path("shipped/german.ini"), kGerman);
  // English sits in the user's languages folder here rather than the shipped one, yet it still
  // comes first; locale 0x0411 matches no file, so row 0 is selected.
  TestEnv::writeFile(LanguagesFolder() + "english.ini", kEnglish);
  TFrmLanguages d(f.options, 0x0411);
  EXPECT_EQ(f.rows(d), QStringList({"English", "Deutsch"}));
  EXPECT_EQ(Fixture::selectedRow(d), 0);
}

TEST(TFrmLanguages, TheQuestionComesOnTheFirstRunOnlyAndADoubleClickAnswersIt) {
  Fixture f;
  TestEnv::writeFile(f.env.path("shipped/german.ini"), kGerman);
  int shown = 0;
  // The hook runs once the dialog is shown modally and answers it by double-clicking row 0, which
  // the test expects to be the German file.
  WhenModal<TFrmLanguages>([&](TFrmLanguages *d) {
    ++shown;
    emit d->lvLanguages->itemDoubleClicked(d->lvLanguages->topLevelItem(0), 0);
  });
  EXPECT_TRUE(AskLanguageOnFirstRun(f.options));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(f.options.CurrentLanguage, f.env.path("shipped/german.ini"));
  EXPECT_TRUE(f.firstRunDone());
  // The window applies the choice afresh: the rows' texts are gone.
  EXPECT_EQ(Messages::text("COV_BtnOk"), "Ok");
  // The FirstRun flag is now set, so a second call returns false.
  EXPECT_FALSE(AskLanguageOnFirstRun(f.options));
}
