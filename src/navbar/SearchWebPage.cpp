/*
 * Builds the navigation bar's search page: a toolbar with a split button that reloads the chosen
 * page and drops down the list of pages, a close button beside it, and a web view below. The first
 * showing sends the view to about:blank. When that document completes, LoadSearchPage loads the
 * chosen file and Tag becomes 1000, after which later showings and completions do nothing more.
 * Picking a page in the menu stores its path in the options and triggers the refresh action, which
 * loads it and focuses the view. A page's request for a new window is handed to the active tab if
 * it is blank, or to a new tab otherwise.
 */
#include "navbar/SearchWebPage.h"

#include "chrome/IconOnFirstUse.h"
#include "i18n/Messages.h"
#include "navbar/SearchPageFiles.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

SearchWebPage::SearchWebPage(TabManager &tabs, TovOptions &options, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_tabs(tabs), m_options(options), m_hooks(std::move(hooks)) {
  auto *bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("tlbSearch"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->setIconSize(QSize(16, 16));
  actBar_Search_Refresh = new QAction(QStringLiteral("Default"), this);
  actBar_Search_Refresh->setObjectName(QStringLiteral("actBar_Search_Refresh"));
  actBar_Search_Refresh->setToolTip(QStringLiteral("Refresh"));
  actBar_Search_Refresh->setIcon(StandardIconOnFirstUse(QStyle::SP_BrowserReload));
  actBar_Search_Customize = new QAction(QStringLiteral("&Customize..."), this);
  actBar_Search_Customize->setObjectName(QStringLiteral("actBar_Search_Customize"));
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("pmHtmlSearch"));
  m_menu->setToolTipsVisible(true);
  auto *button = new QToolButton(bar);
  button->setObjectName(QStringLiteral("tlbSearch_Default"));
  // Clicking the button itself triggers the refresh action, and its arrow opens m_menu.
  button->setDefaultAction(actBar_Search_Refresh);
  button->setMenu(m_menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addWidget(button);

  m_close = new QToolButton(this);
  m_close->setObjectName(QStringLiteral("sbClose_Search"));
  m_close->setAutoRaise(true);
  m_close->setIcon(StandardIconOnFirstUse(QStyle::SP_TitleBarCloseButton));
  m_close->setToolTip(QStringLiteral("Hide Search"));

  m_view = new TovWebBrowser(this);
  m_view->setObjectName(QStringLiteral("wbSearch"));

  auto *top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(bar, 1);
  top->addWidget(m_close, 0, Qt::AlignTop);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(top);
  column->addWidget(m_view, 1);

  connect(actBar_Search_Refresh, &QAction::triggered, this, [this] {
    LoadSearchPage();
    m_view->FocusView();
  });
  connect(actBar_Search_Customize, &QAction::triggered, this, [this] {
    const QString folder = SearchPageFiles::LanguagesFolder();
    if (QFileInfo(folder).isDir() && m_hooks.openFolder)
      m_hooks.openFolder(folder);
  });
  // The menu is rebuilt each time it opens, so it shows the files the languages folder holds at
  // that moment.
  connect(m_menu, &QMenu::aboutToShow, this, &SearchWebPage::BuildHtmlMenu);
  connect(m_view, &TovWebBrowser::documentCompleted, this, &SearchWebPage::onDocumentCompleted);
  connect(m_view, &TovWebBrowser::newWindowRequested, this, &SearchWebPage::onNewWindow);
}

void SearchWebPage::Shown() {
  // Once the page has loaded, showing the panel again leaves the view as it is.
  if (Tag != 1000)
    m_view->Navigate(QStringLiteral("about:blank"));
}

void SearchWebPage::onDocumentCompleted(const QString &url) {
  // Ignores every completion once Tag is 1000, and any address holding "english.htm" in any case.
  if (Tag == 1000 || url.toLower().contains(QLatin1String("english.htm")))
    return;
  // Tag is set after navigating, so the completion of the search page itself returns early and
  // does not load it again.
  LoadSearchPage();
  Tag = 1000;
}

void SearchWebPage::LoadSearchPage() {
  const QString file =
      SearchPageFiles::Choose(m_options.CurrentSearchHtmlFile, m_options.CurrentLanguage);
  // The choice is stored back so that the next load and the menu's default entry both use it.
  m_options.CurrentSearchHtmlFile = file;
  m_view->Navigate(QUrl::fromLocalFile(file).toString());
}

void SearchWebPage::BuildHtmlMenu() {
  m_menu->clear();
  if (m_hooks.setMenuMaxHeight) {
    const QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    // Uses the widget's screen, or the primary screen when it has none; a screen 1080 high gives a
    // limit of 1010.
    m_hooks.setMenuMaxHeight(m_menu, on->geometry().height() - 70);
  }
  const QList<SearchPageFiles::Entry> entries = SearchPageFiles::MenuEntries(
      SearchPageFiles::LanguagesFolder(), m_options.CurrentSearchHtmlFile);
  for (const SearchPageFiles::Entry &e : entries) {
    QAction *item = m_menu->addAction(style()->standardIcon(QStyle::SP_FileIcon), e.caption);
    item->setToolTip(e.path);
    // The path is captured by value and checked when clicked, because the file may be gone after
    // the menu was built.
    connect(item, &QAction::triggered, this, [this, path = e.path] {
      if (!QFileInfo(path).isFile())
        return;
      m_options.CurrentSearchHtmlFile = path;
      // Triggering the action, rather than calling LoadSearchPage, also moves the focus into the
      // view, as the refresh lambda does.
      actBar_Search_Refresh->trigger();
    });
    if (e.isDefault)
      m_menu->setDefaultAction(item);
  }
  if (entries.isEmpty())
    m_menu->addAction(Messages::text("COV_EmptyMenuCaption"))->setEnabled(false);
  m_menu->addSeparator();
  m_menu->addAction(actBar_Search_Customize);
}

void SearchWebPage::onNewWindow() {
  // The engines' results open in a new window: the active tab takes it while
  // it is blank, a new tab otherwise.
  TovWebBrowser *target = m_tabs.CurrentView();
  // Falls back to a new tab when no view is current or the current one is showing a page.
  if (!target || !TabManager::IsBlankPage(target))
    target = m_tabs.viewAt(m_tabs.NewPage(0));
  m_view->OpenNewWindowIn(target);
}
