/*
 * Keeps the window's language in step with TovOptions::CurrentLanguage, where an empty value
 * stands for the built-in English. The View > Languages submenu is filled on its first opening
 * from LanguageList, and on every opening the item whose file matches the current language is
 * checked. Picking an item, the start-up step and an accepted languages dialog all end in
 * SetActiveLanguage and a retranslation of the main window. That retranslation includes the
 * captions that the shell menus and the links bar hold apart from the actions.
 */
#include "app/LanguageMenu.h"

#include "app/MenuHeight.h"
#include "folders/ShellOpen.h"
#include "folders/TCustomShellMenu.h"
#include "folders/TFavBar.h"
#include "folders/TFavMenu.h"
#include "i18n/LanguageFolders.h"
#include "i18n/LocaleIds.h"
#include "i18n/Messages.h"
#include "i18n/TFrmLanguages.h"
#include "i18n/TovTrans.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

namespace {
// Only the file name is compared, ignoring case, so an english.ini in any folder counts as the
// built-in English.
bool isEnglishFile(const QString &path) {
  return QFileInfo(path).fileName().toLower() == QLatin1String("english.ini");
}
} // namespace

LanguageMenu::LanguageMenu(TovOptions &options, TabManager &tabs, QMainWindow *window,
                           QObject *parent)
    : QObject(parent), m_options(options), m_tabs(tabs), m_window(window) {
  pmiLanguages = new QMenu(QStringLiteral("Languages"), window);
  pmiLanguages->setObjectName(QStringLiteral("pmiLanguages"));
  actView_Languages = pmiLanguages->menuAction();
  actView_Languages->setObjectName(QStringLiteral("actView_Languages"));
  // A sub-menu with no items would not open; the list is made at the first
  // opening.
  pmiLanguages->addAction(QString())->setVisible(false);
  m_group = new QActionGroup(this);
  // ExclusiveOptional lets aboutToShow leave every item unchecked when no file matches the current
  // language.
  m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  actView_Languages_Customize = new QAction(QStringLiteral("&Customize..."), window);
  actView_Languages_Customize->setObjectName(QStringLiteral("actView_Languages_Customize"));
  connect(actView_Languages_Customize, &QAction::triggered, this,
          [] { ShellOpen(LanguagesFolder()); });
  connect(pmiLanguages, &QMenu::aboutToShow, this, &LanguageMenu::aboutToShow);
}

void LanguageMenu::build() {
  // Set first, so a later opening never rebuilds the list, even when it came out empty.
  m_built = true;
  // The 70-pixel margin keeps a long list shorter than the screen; without a primary screen the
  // height limit is left unchanged.
  if (QScreen *screen = QGuiApplication::primaryScreen())
    SetMenuMaxHeight(pmiLanguages, screen->geometry().height() - 70);
  // Clearing also drops the hidden placeholder item added in the constructor.
  pmiLanguages->clear();
  const QList<LanguageEntry> languages = LanguageList();
  for (const LanguageEntry &e : languages) {
    QAction *item = pmiLanguages->addAction(e.caption);
    item->setCheckable(true);
    item->setStatusTip(e.path);
    item->setToolTip(e.path);
    // The file path is both the hint and the data that aboutToShow compares with CurrentLanguage.
    item->setData(e.path);
    m_group->addAction(item);
    connect(item, &QAction::triggered, this, [this, path = e.path] { Pick(path); });
  }
  // The disabled empty-list item is not in the group, so aboutToShow never checks it.
  if (languages.isEmpty())
    pmiLanguages->addAction(Messages::text("COV_EmptyMenuCaption"))->setEnabled(false);
  pmiLanguages->addSeparator();
  pmiLanguages->addAction(actView_Languages_Customize);
}

void LanguageMenu::aboutToShow() {
  if (!m_built)
    build();
  QAction *checked = nullptr;
  for (QAction *item : m_group->actions()) {
    const QString path = item->data().toString();
    // An empty CurrentLanguage checks the english.ini entry. Only the first match is kept, so
    // duplicate paths still check a single item, and the second loop unchecks the rest.
    const bool match = m_options.CurrentLanguage.isEmpty() ? isEnglishFile(path)
                                                           : path == m_options.CurrentLanguage;
    if (match && !checked)
      checked = item;
  }
  for (QAction *item : m_group->actions())
    item->setChecked(item == checked);
}

void LanguageMenu::Pick(const QString &languageFile) {
  // A file that has vanished since the menu was built changes nothing; the page is still
  // refreshed.
  if (QFileInfo(languageFile).isFile()) {
    m_options.CurrentLanguage = languageFile;
    m_options.CurrentSearchHtmlFile = TovTrans::GetSearchHtmlPath(languageFile);
    SetActiveLanguage(languageFile);
    // The search page of the navigation bar follows the language.
    if (auto *refresh = m_window->findChild<QAction *>(QStringLiteral("actBar_Search_Refresh")))
      refresh->trigger();
    TranslateMainWindow(m_window, languageFile);
  }
  m_tabs.RefreshActivePage();
}

void LanguageMenu::ApplyAtStartup() {
  QString &current = m_options.CurrentLanguage;
  // Example: a CurrentLanguage of "/x/English.ini" is cleared even though the file exists, so
  // English is always stored as the empty value. A path whose file is missing is cleared too.
  if (!current.isEmpty() && (!QFileInfo(current).isFile() || isEnglishFile(current)))
    current.clear();
  // Runs for an empty value as well, which makes English active; only a real file retranslates the
  // window.
  SetActiveLanguage(current);
  if (!current.isEmpty())
    TranslateMainWindow(m_window, current);
}

void LanguageMenu::ShowLanguageDialog(QWidget *owner) {
  const QString before = m_options.CurrentLanguage;
  TFrmLanguages dialog(m_options, SystemLocaleId(), owner);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // The dialog spoke each row's language on the way; the messages go back
  // to the window's language unless a new one was chosen.
  if (ok && m_options.CurrentLanguage != before && QFileInfo(m_options.CurrentLanguage).isFile()) {
    Pick(m_options.CurrentLanguage);
    return;
  }
  // Cancel restores the option, which the dialog may have changed. Accepting with the same
  // language, or with a file that does not exist, keeps the dialog's value.
  if (!ok)
    m_options.CurrentLanguage = before;
  // reset drops whatever messages the dialog loaded; for English nothing more is loaded, and for a
  // file its own messages are loaded again.
  Messages::reset();
  SetActiveLanguage(m_options.CurrentLanguage);
  if (QFileInfo(m_options.CurrentLanguage).isFile())
    TovTrans(m_options.CurrentLanguage).LoadMessages();
}

void LanguageMenu::TranslateMainWindow(QMainWindow *window, const QString &languageFile) {
  TovTrans(languageFile).Translate(window);
  // The fixed items of the shell menus come from the actions and messages.
  const auto action = [window](const char *name) {
    auto *a = window->findChild<QAction *>(QString::fromLatin1(name));
    // A missing action gives an empty caption instead of a failure.
    return a ? a->text() : QString();
  };
  const QString openAll = Messages::text("COV_OpenAllLinks");
  const QString empty = Messages::text("COV_EmptyMenuCaption");
  if (auto *fav = window->findChild<TFavMenu *>(QStringLiteral("FavMenu1"))) {
    fav->setAddFavCaption(action("actFavorites_Add"));
    fav->setOrgFavCaption(action("actFavorites_Organize"));
  }
  for (const char *name : {"FavMenu1", "shmHistory", "shmExtTools"}) {
    if (auto *menu = window->findChild<TCustomShellMenu *>(QString::fromLatin1(name))) {
      menu->setOpenAllCaption(openAll);
      menu->setEmptyCaption(empty);
      menu->BulidOnceOnPop = true;
    }
  }
  if (auto *links = window->findChild<TFavBar *>(QStringLiteral("tlbLinks"))) {
    links->OpenAllCaption = openAll;
    links->EmptyCaption = empty;
    links->CustomizeCaption = action("actOther_OrganizeLinks");
  }
  // The groups menu takes only the empty-list caption.
  if (auto *groups = window->findChild<TCustomShellMenu *>(QStringLiteral("GroupsMenu1")))
    groups->setEmptyCaption(empty);
}
