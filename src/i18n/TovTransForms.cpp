// The texts each form sets in code, and the language's "Info" values.
#include "i18n/TovTrans.h"

#include "i18n/LanguageFolders.h"
#include "i18n/Messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// Kept in a function-local static; empty until SetActiveLanguage is called, and TranslateOnCreate
// takes empty as the built-in English.
QString &activeLanguage() {
  static QString path;
  return path;
}

// Searches all descendants by objectName and gives null when none matches; every helper below
// tolerates that null.
template <class T> T *named(QWidget *form, const QString &name) {
  return form->findChild<T *>(name);
}

// A missing tree or a column past the header's count gives an empty text.
QString columnText(QTreeWidget *tree, int column) {
  return tree && column < tree->columnCount() ? tree->headerItem()->text(column) : QString();
}

// Same guard, so a missing tree or column is skipped without effect.
void setColumnText(QTreeWidget *tree, int column, const QString &text) {
  if (tree && column < tree->columnCount())
    tree->headerItem()->setText(column, text);
}

// A memo: an edit's plain text, or a label's.
QString memoText(QWidget *w) {
  if (auto *e = qobject_cast<QPlainTextEdit *>(w))
    return e->toPlainText();
  if (auto *e = qobject_cast<QTextEdit *>(w))
    return e->toPlainText();
  if (auto *l = qobject_cast<QLabel *>(w))
    return l->text();
  return QString();
}

void setMemoText(QWidget *w, const QString &text) {
  if (auto *e = qobject_cast<QPlainTextEdit *>(w))
    e->setPlainText(text);
  else if (auto *e = qobject_cast<QTextEdit *>(w))
    e->setPlainText(text);
  else if (auto *l = qobject_cast<QLabel *>(w))
    l->setText(text);
}

// Button texts come from the message table, not from the form's section, so the messages must be
// loaded first, as Translate does.
void okCancel(QWidget *form) {
  if (auto *b = named<QAbstractButton>(form, QStringLiteral("btnOk")))
    b->setText(Messages::text("COV_BtnOk"));
  if (auto *b = named<QAbstractButton>(form, QStringLiteral("btnCancel")))
    b->setText(Messages::text("COV_BtnCancel"));
}

// Items whose texts are messages.
void fromMessages(QWidget *form,
                  std::initializer_list<std::pair<const char *, const char *>> items) {
  // Only actions are looked up; a name that is not an action is skipped.
  for (const auto &[name, key] : items)
    if (auto *a = named<QAction>(form, QString::fromLatin1(name)))
      a->setText(Messages::text(key));
}

// Runs after TranslateForm, so the actions whose hints and texts are copied here already carry the
// new language.
void mainWindow(const LanguageFile &f, QWidget *form) {
  const QString s = QStringLiteral("FrmMain");
  for (const char *bar : {"tlbStandardBtn", "tlbMainMenu"})
    if (auto *t = named<QToolBar>(form, QString::fromLatin1(bar)))
      t->setWindowTitle(f.readString(s, QString::fromLatin1(bar), t->windowTitle()));
  const std::pair<const char *, const char *> speedButtons[] = {
      {"FrmMain_sbCloseCurrentPage", "actFile_CloseCurPage"},
      {"FrmMain_sbCloseBadLinkPage", "actFile_CloseAll_UnavailablePages"},
      {"FrmMain_sbCloseAllPage", "actFile_CloseAll_ExceptLocked"}};
  // Each speed button takes its tool tip from the action it stands for, for example
  // FrmMain_sbCloseCurrentPage from actFile_CloseCurPage; both must exist.
  for (const auto &[button, action] : speedButtons) {
    auto *w = named<QWidget>(form, QString::fromLatin1(button));
    auto *a = named<QAction>(form, QString::fromLatin1(action));
    if (w && a)
      w->setToolTip(TovTrans::hint(a));
  }
  if (auto *a = named<QAction>(form, QStringLiteral("actOther_SetFocusToUrlBox")))
    if (auto *band = named<QToolBar>(form, QStringLiteral("tlbUrlBox")))
      band->setWindowTitle(a->text());
  auto *favSearch = named<QTreeWidget>(form, QStringLiteral("lvFavSearch"));
  // One key, Search_Column, titles both search lists, defaulting to the favorites list's current
  // header.
  const QString column = f.readString(s, QStringLiteral("Search_Column"), columnText(favSearch, 0));
  setColumnText(favSearch, 0, column);
  setColumnText(named<QTreeWidget>(form, QStringLiteral("lvHisSearch")), 0, column);
  // These tips use "<name>.Hint" keys read here, because setHint only reaches actions and menus,
  // not tool buttons.
  for (const char *name :
       {"sbClose_Favorite", "sbClose_Search", "sbClose_History", "sbFirstTab", "sbLastTab"})
    if (auto *w = named<QWidget>(form, QString::fromLatin1(name)))
      w->setToolTip(f.readString(s, QString::fromLatin1(name) + ".Hint", w->toolTip()));
  // Both menus get the same five message texts, under the prefixes as spelled here.
  for (const char *prefix : {"pmiHistorySearch_", "pmiFavroiteSearch_"}) {
    const QString p = QString::fromLatin1(prefix);
    const std::pair<const char *, const char *> items[] = {
        {"CopyUrlToClipboard", "COV_CopyURLToClipboard"},
        {"CopyTitleToClipboard", "COV_CopyTitleToClipboard"},
        {"RemoveUrlNotInCache", "COV_RemoveUnavailableOfflineURLs"},
        {"RemoveUrlInCache", "COV_RemoveAvailableOfflineURLs"},
        {"ClearSearchResult", "COV_ClearSearchResult"}};
    for (const auto &[item, key] : items)
      if (auto *a = named<QAction>(form, p + QString::fromLatin1(item)))
        a->setText(Messages::text(key));
  }
}

// Options texts that a component key cannot reach: the proxy list's two column headers, three
// memos and the category tree's items.
void optionsDialog(const LanguageFile &f, QWidget *form) {
  const QString s = QStringLiteral("FrmOptions");
  okCancel(form);
  auto *proxies = named<QTreeWidget>(form, QStringLiteral("lvWebProxy"));
  setColumnText(proxies, 0, f.readString(s, QStringLiteral("TitleColumn"), columnText(proxies, 0)));
  setColumnText(proxies, 1, f.readString(s, QStringLiteral("URLColumn"), columnText(proxies, 1)));
  for (const char *memo :
       {"memFullScreen_HideTabs", "memFullScreen_MouseMidBtn", "memFullScreen_AutoHide"})
    if (auto *w = named<QWidget>(form, QString::fromLatin1(memo)))
      setMemoText(w, f.readString(s, QString::fromLatin1(memo), memoText(w)));
  static const char *const nodes[] = {
      "tvNode_Startup",     "tvNode_Close",    "tvNode_FullScreen",     "tvNode_Tabs",
      "tvNode_TabsGeneral", "tvNode_NewTabs",  "tvNode_TabColors",      "tvNode_SlideShow",
      "tvNode_General",     "tvNode_Domain",   "tvNode_Confirmations",  "tvNode_WebProxy",
      "tvNode_PopupFilter", "tvNode_URLBlock", "tvNode_MouseNavigation"};
  if (auto *tree = named<QTreeWidget>(form, QStringLiteral("tvSelect"))) {
    int index = 0;
    // Items are visited depth first, parents before children, and matched to the node keys by
    // position: the third item visited reads tvNode_FullScreen. Items past the fifteenth keep
    // their text, and a shorter tree stops early.
    for (QTreeWidgetItemIterator it(tree); *it && index < int(std::size(nodes)); ++it, ++index)
      (*it)->setText(0, f.readString(s, QString::fromLatin1(nodes[index]), (*it)->text(0)));
  }
}

// The header key lives in FrmCloseAll; the popup items take message texts.
void closeAllDialog(const LanguageFile &f, QWidget *form) {
  fromMessages(form, {{"pmiSelectAll", "COV_SelectAll"},
                      {"pmiDeSelectAll", "COV_DeSelectAll"},
                      {"pmiInvertSelection", "COV_InvertSelection"},
                      {"pmiCopyUrl", "COV_CopyURLToClipboard"},
                      {"pmiCopyCaption", "COV_CopyTitleToClipboard"}});
  okCancel(form);
  auto *list = named<QTreeWidget>(form, QStringLiteral("lvAllPage"));
  setColumnText(list, 0,
                f.readString(QStringLiteral("FrmCloseAll"), QStringLiteral("TitleColumn"),
                             columnText(list, 0)));
}

void organizeGroupsDialog(const LanguageFile &f, QWidget *form) {
  okCancel(form);
  if (auto *b = named<QWidget>(form, QStringLiteral("sbOpenNewFile")))
    b->setToolTip(f.readString(QStringLiteral("FrmOrganizeGroups"),
                               QStringLiteral("sbOpenNewFile.Hint"), b->toolTip()));
  // The list header copies lblTitle, which TranslateForm has already translated when its key is
  // present.
  if (auto *title = named<QLabel>(form, QStringLiteral("lblTitle")))
    setColumnText(named<QTreeWidget>(form, QStringLiteral("lvOrgShortCut")), 0, title->text());
}

void openLinkDialog(const LanguageFile &f, QWidget *form) {
  // Every %s in the memo becomes the program's name; when the key is missing the replacement runs
  // on the current text.
  if (auto *memo = named<QWidget>(form, QStringLiteral("memInfo"))) {
    QString text =
        f.readString(QStringLiteral("FrmOpenLink"), QStringLiteral("memInfo"), memoText(memo));
    setMemoText(memo, text.replace(QLatin1String("%s"), QLatin1String("Kovra Browser")));
  }
  okCancel(form);
}
} // namespace

// Chosen by exact objectName; any other form gets nothing beyond TranslateForm. The language
// dialog needs only its button texts.
void TovTrans::translateExtras(QWidget *form, const QString &formName) {
  if (formName == QLatin1String("FrmMain"))
    mainWindow(m_file, form);
  else if (formName == QLatin1String("FrmOptions"))
    optionsDialog(m_file, form);
  else if (formName == QLatin1String("FrmCloseAll"))
    closeAllDialog(m_file, form);
  else if (formName == QLatin1String("FrmLanguages"))
    okCancel(form);
  else if (formName == QLatin1String("FrmOrganizeGroups"))
    organizeGroupsDialog(m_file, form);
  else if (formName == QLatin1String("FrmOpenLink"))
    openLinkDialog(m_file, form);
}

// The "Info" values are short display texts: trimmed, and cut where the
// classic reader's buffer ended.
static QString readInfo(const QString &languageFile, const char *key) {
  // Trimmed before the cut, so surrounding spaces do not count toward the 2047 characters; a
  // missing key gives an empty text.
  return LanguageFile(languageFile)
      .readString(QStringLiteral("Info"), QString::fromLatin1(key), QString())
      .trimmed()
      .left(2047);
}

QString TovTrans::ReadLanguageName(const QString &languageFile) {
  return readInfo(languageFile, "Language");
}

QString TovTrans::ReadSearchHtmlFile(const QString &languageFile) {
  return readInfo(languageFile, "SearchHtmlFile");
}

QString TovTrans::GetSearchHtmlPath(const QString &languageFile) {
  // An empty languageFile, or one with no SearchHtmlFile, falls back to english.htm.
  QString name = languageFile.isEmpty() ? QString() : ReadSearchHtmlFile(languageFile);
  if (name.isEmpty())
    name = QStringLiteral("english.htm");
  // The user's folder wins over the shipped one; when neither holds the file, the user's path is
  // returned anyway.
  const QString user = LanguagesFolder() + name;
  if (QFileInfo::exists(user))
    return user;
  const QString shipped = ShippedLanguagesDir() + name;
  return QFileInfo::exists(shipped) ? shipped : user;
}

void SetActiveLanguage(const QString &languageFile) {
  activeLanguage() = languageFile;
}

QString ActiveLanguage() {
  return activeLanguage();
}

// The file's existence is checked on every call, so a deleted language file leaves a new form with
// the texts it was built with.
void TranslateOnCreate(QWidget *form) {
  const QString path = ActiveLanguage();
  if (!path.isEmpty() && QFileInfo(path).isFile())
    TovTrans(path).Translate(form);
}
