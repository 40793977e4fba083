// Every text a user can see on the program's forms can be translated: it
// belongs to a named component that the shipped English language file lists
// with exactly that text, or it comes from the message table. The same walk,
// with KOVRA_DUMP_LANGUAGE=<file> set, writes the English file afresh
// (scripts/dump-english-ini.sh).
#include "FormWalk.h"
#include "LanguageFile.h"
#include "WindowFixture.h"
#include "app/AskBox.h"
#include "app/InputDialog.h"
#include "app/SignInDialog.h"
#include "app/TFrmAbout.h"
#include "app/TFrmInternetOptions.h"
#include "app/TFrmOrganizeGroups.h"
#include "app/TFrmPageProperties.h"
#include "app/TFrmPrivacyReport.h"
#include "chrome/DownloadsWindow.h"
#include "chrome/TFrmCustomizeToolBar.h"
#include "folders/AddFavoriteDialog.h"
#include "folders/OrganizeFavoritesDialog.h"
#include "folders/TFrmAddExtTool.h"
#include "i18n/Messages.h"
#include "i18n/TFrmLanguages.h"
#include "navigation/TFrmOpenLink.h"
#include "options/OptionsRules.h"
#include "options/TFrmOptions.h"
#include "system/TovSecurity.h"
#include "tabs/TFrmCloseAll.h"
#include "webview/HostRequests.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <memory>

namespace {
// A form under test: its section name, and whether the English file carries
// a section for it. Dialogs whose every text comes from the message table
// (sign-in, the ask and input boxes, notice bars) have none.
struct Form {
  QString section;
  QWidget *widget;
  bool hasSection;
};

// Texts that are the user's or the page's own data, by form and component.
const QSet<QString> kDataTexts = {
    QStringLiteral("FrmMain/FrmMain"), // the active page's title
    QStringLiteral("FrmPageProperties/lblTitle"),
    QStringLiteral("FrmPageProperties/lblAddress"),
    QStringLiteral("FrmAddFavorite/lblAddressValue"),
    QStringLiteral("FrmPrivacyReport/lblPrivacyPage"), // the page's address
};

// Texts a form works out in code: they must come from the message table,
// and the form's section does not name them.
const QSet<QString> kMessageTexts = {
    QStringLiteral("FrmPageProperties/lblProtocol"),
    QStringLiteral("FrmPageProperties/lblSecurity"),
    QStringLiteral("FrmPageProperties/lblZone"),
    QStringLiteral("FrmPrivacyReport/lblPrivacySummary"),
    QStringLiteral("FrmPageProperties/lblSize"),
    QStringLiteral("FrmPageProperties/lblModified"),
};

// Items a form builds by copying a named component's text (the links bar's
// "Organize Links..." is the caption of its action).
const QSet<QString> kCopiedTexts = {
    QStringLiteral("FrmMain/actOther_OrganizeLinks"),
};

bool IsCopiedText(const QString &form, const LanguageFile::Section *section, const QString &text) {
  if (!section)
    return false;
  for (const QString &id : kCopiedTexts)
    if (id.startsWith(form + QLatin1Char('/')) && section->value(id.mid(form.size() + 1)) == text)
      return true;
  return false;
}

// Keys of texts a form sets in code, with their English texts as the form
// shows them.
QList<QPair<QString, QString>> Extras(const QString &section, QWidget *form) {
  QList<QPair<QString, QString>> out;
  for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
    auto *tool = qobject_cast<QToolButton *>(b);
    const QString tip = b->toolTip();
    if (b->objectName().isEmpty() || tip.isEmpty() || (tool && tool->defaultAction()) ||
        tip == b->text() || tip == DefaultActionHint(b->text()))
      continue;
    out.append({b->objectName() + QStringLiteral(".Hint"), b->toolTip()});
  }
  const auto column = [&](const char *list, int index, const char *key) {
    if (auto *tree = form->findChild<QTreeWidget *>(QString::fromLatin1(list)))
      out.append({QString::fromLatin1(key), tree->headerItem()->text(index)});
  };
  if (section == QLatin1String("FrmOptions")) {
    for (const OptionsRules::PageName &p : OptionsRules::Pages())
      out.append({QString::fromLatin1(p.id), QString::fromLatin1(p.text)});
    column("lvWebProxy", 0, "TitleColumn");
    column("lvWebProxy", 1, "URLColumn");
  } else if (section == QLatin1String("FrmCloseAll")) {
    column("lvAllPage", 0, "TitleColumn");
  }
  return out;
}

// Whether `text` is a message of the built-in table, its "%s" and "%1"
// places filled with a word each (a name, a number, an address), so that a
// short message such as "%1 of %2" does not pass any text holding "of".
bool IsMessageText(const QString &text) {
  static const QList<QRegularExpression> patterns = [] {
    QList<QRegularExpression> out;
    static const QRegularExpression place(QStringLiteral(R"(%s|%\d)"));
    for (const auto &[key, builtin] : BuiltinMessages()) {
      QString pattern;
      qsizetype last = 0;
      for (const QRegularExpressionMatch &m : place.globalMatch(builtin)) {
        pattern += QRegularExpression::escape(builtin.mid(last, m.capturedStart() - last));
        pattern += QStringLiteral("(\\S*)");
        last = m.capturedEnd();
      }
      pattern += QRegularExpression::escape(builtin.mid(last));
      out.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                    QRegularExpression::DotMatchesEverythingOption));
    }
    return out;
  }();
  for (const QRegularExpression &p : patterns)
    if (p.match(text).hasMatch())
      return true;
  return false;
}

class FormTexts : public WindowFixture {
protected:
  void SetUp() override {
    Messages::reset();
    ASSERT_TRUE(open());
    TFrmOptions::Host host;
    host.isFullScreen = [] { return false; };
    own(new TFrmOptions(options, host), "FrmOptions");
    own(new TFrmCloseAll(tabs()), "FrmCloseAll");
    own(new TFrmOpenLink, "FrmOpenLink");
    own(new TFrmOrganizeGroups([](const QString &) {}, [] { return QString(); }),
        "FrmOrganizeGroups");
    QDir().mkpath(env.path("Favorites"));
    own(new OrganizeFavoritesDialog(env.path("Favorites")), "FrmOrganizeFavorites");
    own(new AddFavoriteDialog(url("/a.html"), QStringLiteral("A page")), "FrmAddFavorite");
    own(new TFrmPageProperties({QStringLiteral("A page"), url("/a.html"), 0, 3}),
        "FrmPageProperties");
    own(new TFrmAddExtTool, "FrmAddExtTool");
    forms.append({QStringLiteral("FrmDownloads"), window->downloadsWindow(), true});
    TSignInRequest request;
    request.host = QStringLiteral("example.test");
    request.realm = QStringLiteral("Members");
    own(new SignInDialog(request), "FrmSignIn", false);
    own(new AskBoxDialog(Messages::text("COV_FilterInputCaption"), Messages::text("COV_FilterAdd"),
                         Messages::text("COV_DontAsk"), {}, false, true,
                         Messages::text("COV_BtnNo"), Messages::text("COV_BtnYes")),
        "FrmAskBox", false);
    own(new InputDialogWindow(Messages::text("COV_Rename"), Messages::text("COV_NewName"),
                              QStringLiteral("Links"), Messages::text("COV_BtnCancel"),
                              Messages::text("COV_BtnOk"), window->font()),
        "FrmInputDialog", false);
    own(new TFrmLanguages(options, 0x0409), "FrmLanguages");
    own(new TFrmCustomizeToolBar(IniPath()), "FrmCustomizeToolBar");
    own(new TFrmInternetOptions(security, url("/a.html"), {}), "FrmInternetOptions");
    own(new TFrmPrivacyReport(url("/a.html"), {{QStringLiteral("ads.test"), true}}),
        "FrmPrivacyReport");
    own(new TFrmAbout, "FrmAbout");
    forms.prepend({QStringLiteral("FrmMain"), window.get(), true});
  }
  void TearDown() override {
    for (auto &w : owned)
      w.reset();
  }
  void own(QWidget *w, const char *section, bool hasSection = true) {
    owned.emplace_back(w);
    forms.append({QString::fromLatin1(section), w, hasSection});
  }

  QList<Form> forms;
  std::vector<std::unique_ptr<QWidget>> owned;
  TovSecurity security;
};
} // namespace

TEST_F(FormTexts, EveryVisibleTextIsInTheEnglishFileOrTheMessageTable) {
  const LanguageFile english = LanguageFile::read(LanguageFile::folder() + "/english.ini");
  const QString dump = qEnvironmentVariable("KOVRA_DUMP_LANGUAGE");
  if (!dump.isEmpty()) {
    QList<FormDump> dumped;
    for (const Form &f : forms)
      if (f.hasSection)
        dumped.append({f.section, f.widget, Extras(f.section, f.widget)});
    ASSERT_TRUE(WriteEnglishFile(dump, dumped, kDataTexts + kMessageTexts));
  }
  ASSERT_TRUE(english.loaded);
  int checked = 0;
  for (const Form &f : forms) {
    ASSERT_NE(f.widget, nullptr) << f.section.toStdString();
    EXPECT_EQ(f.widget->objectName(), f.section) << "the form's name is its section";
    const LanguageFile::Section *section = english.section(f.section);
    if (f.hasSection) {
      EXPECT_NE(section, nullptr) << "english.ini has no section [" << f.section.toStdString()
                                  << "]";
    }
    for (const FormText &t : WalkForm(f.widget, f.section)) {
      ++checked;
      const QString id = f.section + QLatin1Char('/') + t.object;
      if (kDataTexts.contains(id))
        continue;
      if (kMessageTexts.contains(id)) {
        EXPECT_TRUE(IsMessageText(t.text)) << id.toStdString() << ": " << t.text.toStdString();
        continue;
      }
      const bool inFile = !t.object.isEmpty() && section && section->has(t.object) &&
                          section->value(t.object) == t.text;
      if (inFile || IsMessageText(t.text) ||
          (t.object.isEmpty() && IsCopiedText(f.section, section, t.text)))
        continue;
      ADD_FAILURE() << "form " << f.section.toStdString() << ", " << t.kind << " '"
                    << t.object.toStdString() << "': \"" << t.text.toStdString()
                    << "\" is neither in english.ini nor a message";
    }
  }
  // The walk reached the menus and the dialogs' buttons (an empty walk would
  // prove nothing).
  EXPECT_GT(checked, 300);
}

TEST_F(FormTexts, TheWalkFindsATextWrittenInTheCode) {
  // A label added without a name and with a text of its own is caught.
  auto *label = new QLabel(QStringLiteral("Written in the code"), window.get());
  bool caught = false;
  for (const FormText &t : WalkForm(window.get(), QStringLiteral("FrmMain")))
    caught = caught || (t.text == label->text() && t.object.isEmpty());
  EXPECT_TRUE(caught);
  EXPECT_FALSE(IsMessageText(label->text()));
  EXPECT_TRUE(IsMessageText(Messages::text("COV_TooManyURLs").replace("%s", "12")));
  EXPECT_FALSE(IsMessageText(QStringLiteral("Scroll button of browser tabs")));
  delete label;
}

TEST_F(FormTexts, EveryDialogOfTheProgramIsWalked) {
  // A dialog class added to the sources without a place in the walk above
  // would keep its texts out of every language file.
  QSet<QString> walked;
  for (const Form &f : forms)
    walked.insert(QString::fromLatin1(f.widget->metaObject()->className()));
  const QRegularExpression dialog(
      QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+QDialog\b)"));
  QStringList found;
  QDirIterator it(QStringLiteral(KOVRA_TEST_SOURCE_DIR "/../../src"), {"*.h"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString text = QString::fromUtf8(TestEnv::readFile(it.next()));
    for (const QRegularExpressionMatch &m : dialog.globalMatch(text))
      found.append(m.captured(1));
  }
  ASSERT_TRUE(found.contains(QStringLiteral("TFrmOptions")));
  for (const QString &name : found)
    EXPECT_TRUE(walked.contains(name)) << name.toStdString() << " is not among the walked forms";
}
