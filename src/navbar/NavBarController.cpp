/*
 * Builds the left dock of the main window, with a page control holding favorites, search and
 * history, plus the commands, shortcuts and menu that show them. setBar is the one place that
 * shows or hides the dock, and it keeps the last width in m_width. After any change,
 * pgcNavBarChange syncs the check marks, loads the shown page only when it is on screen, and moves
 * the focus into it. The saved width is applied again when the window is first shown.
 */
#include "navbar/NavBarController.h"

#include "chrome/NamedAction.h"
#include "chrome/TovStatusBar.h"
#include "folders/FileSystemFolder.h"
#include "folders/FolderPaths.h"
#include "folders/HistoryFolder.h"
#include "folders/HistoryStore.h"
#include "folders/ShortcutTarget.h"
#include "i18n/Messages.h"
#include "navbar/FolderPage.h"
#include "navbar/SearchWebPage.h"
#include "navbar/TovShellTree.h"
#include "tabs/TovPageControl.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

NavBarController::NavBarController(QMainWindow *window, TabManager &tabs, TovOptions &options,
                                   HistoryStore &history, TovStatusBar *status, Hooks hooks,
                                   QObject *parent)
    : QObject(parent), m_window(window), m_tabs(tabs), m_options(options), m_store(history),
      m_status(status), m_hooks(std::move(hooks)) {
  // A dock with no features and an empty title-bar widget, so the user can't float, move or close
  // it by hand. Only these commands show or hide it.
  pnlMain_Left = new QDockWidget(window);
  pnlMain_Left->setObjectName(QStringLiteral("pnlMain_Left"));
  pnlMain_Left->setFeatures(QDockWidget::NoDockWidgetFeatures);
  pnlMain_Left->setAllowedAreas(Qt::LeftDockWidgetArea);
  pnlMain_Left->setTitleBarWidget(new QWidget(pnlMain_Left));
  pgcNavBar = new TovPageControl(pnlMain_Left);
  pgcNavBar->setObjectName(QStringLiteral("pgcNavBar"));
  // Only the pages show: they are switched by the commands below.
  pgcNavBar->setNoTabTitle(true);
  pnlMain_Left->setWidget(pgcNavBar);

  // One context serves both folder pages' search panels. Status text is dropped when the
  // controller was given no status bar.
  SearchPanel::Context context;
  context.tabs = &tabs;
  context.options = &options;
  context.history = &history;
  context.status = [this](const QString &text) {
    if (m_status)
      m_status->setStatusText(text);
  };
  context.shiftDown = m_hooks.shiftDown;
  context.confirmOpenAll = m_hooks.confirmOpenAll;

  m_favorites = new FolderPage(SearchPanel::Favorites, context, m_hooks.favoritesActions);
  m_favorites->setObjectName(QStringLiteral("tbsFavorites"));
  m_favorites->RootText = [] {
    const QString name = GetFavoritesName();
    return name.isEmpty() ? Messages::text("NAV_FavoritesRoot") : name;
  };
  TovShellTree *favTree = m_favorites->tree();
  // Both roots are made again on each load, so a reload reads the folder or the store anew.
  favTree->RootFolder = [] { return std::make_shared<FileSystemFolder>(GetFavoritesPath()); };
  // A favorite's address is its info tip when it has one; otherwise it is read from the shortcut
  // file at the item's path.
  favTree->NodeUrl = [](const TSHItem &item) {
    return item.Info.infoTip.isEmpty() ? GetShortcutURL(item.Path) : item.Info.infoTip;
  };

  m_search = new SearchWebPage(
      tabs, options,
      {.setMenuMaxHeight = m_hooks.setMenuMaxHeight, .openFolder = m_hooks.openFolder});
  m_search->setObjectName(QStringLiteral("tbsSearch"));

  m_history = new FolderPage(SearchPanel::History, context, {});
  m_history->setObjectName(QStringLiteral("tbsHistory"));
  m_history->RootText = [] { return Messages::text("NAV_HistoryRoot"); };
  TovShellTree *hisTree = m_history->tree();
  hisTree->RootFolder = [this] { return std::make_shared<HistoryFolder>(m_store); };
  hisTree->NodeUrl = [](const TSHItem &item) {
    const QString tip = item.Info.infoTip;
    const qsizetype nl = tip.indexOf(u'\n');
    return nl < 0 ? QString() : tip.mid(nl + 1).trimmed();
  };

  // The tabs are added in the Page enum's order, because pages are looked up and switched by that
  // index.
  pgcNavBar->addTab(m_favorites, QString());
  pgcNavBar->addTab(m_search, QString());
  pgcNavBar->addTab(m_history, QString());
  pgcNavBar->setCurrentIndex(PageFavorites);

  for (TovShellTree *tree : {favTree, hisTree}) {
    connect(tree, &TovShellTree::nodeHovered, this, [this](const QString &url) {
      if (m_status)
        m_status->setStatusText(url);
    });
  }
  connect(favTree, &TovShellTree::openRequested, this, [this](const TSHItem &item) {
    if (m_hooks.openFavorite)
      m_hooks.openFavorite(item);
  });
  // A history node opens only with its item behind it.
  connect(hisTree, &TovShellTree::openRequested, this, [this](const TSHItem &item) {
    if (m_hooks.openHistory && item.Folder)
      m_hooks.openHistory(item);
  });
  // All three close buttons only hide the bar. visibilityChanged then clears the checks.
  for (QToolButton *close :
       {m_favorites->closeButton(), m_search->closeButton(), m_history->closeButton()})
    connect(close, &QToolButton::clicked, this, &NavBarController::HideBar);

  actView_NavigateBar_Search =
      namedAction(window, "actView_NavigateBar_Search", QStringLiteral("&Search"),
                  QKeySequence(Qt::CTRL | Qt::Key_E));
  actView_NavigateBar_Favorites =
      namedAction(window, "actView_NavigateBar_Favorites", QStringLiteral("&Favorites"),
                  QKeySequence(Qt::CTRL | Qt::Key_I));
  actView_NavigateBar_History =
      namedAction(window, "actView_NavigateBar_History", QStringLiteral("&History"),
                  QKeySequence(Qt::CTRL | Qt::Key_H));
  actOther_ViewLeftPanel =
      namedAction(window, "actOther_ViewLeftPanel", QString(), QKeySequence(Qt::Key_F4));
  // Checkable, so that the menu shows which page is on screen. UpdateChecks sets the marks, not
  // the user's click.
  for (QAction *a :
       {actView_NavigateBar_Search, actView_NavigateBar_Favorites, actView_NavigateBar_History})
    a->setCheckable(true);
  connect(actView_NavigateBar_Search, &QAction::triggered, this, [this] { ShowPage(PageSearch); });
  connect(actView_NavigateBar_Favorites, &QAction::triggered, this,
          [this] { ShowPage(PageFavorites); });
  connect(actView_NavigateBar_History, &QAction::triggered, this,
          [this] { ShowPage(PageHistory); });
  connect(actOther_ViewLeftPanel, &QAction::triggered, this, &NavBarController::ToggleLeftPanel);
  window->addActions({actView_NavigateBar_Search, actView_NavigateBar_Favorites,
                      actView_NavigateBar_History, actOther_ViewLeftPanel});

  m_menu = new QMenu(window);
  m_menu->setObjectName(QStringLiteral("pmView_NavigateBar"));
  m_menu->menuAction()->setObjectName(QStringLiteral("actView_NavigateBar"));
  m_menu->setTitle(QStringLiteral("&Navigation Bar"));
  m_menu->addAction(actView_NavigateBar_Search);
  m_menu->addAction(actView_NavigateBar_Favorites);
  m_menu->addAction(actView_NavigateBar_History);
  // The sub-menu's entry is the root action: it does nothing of its own.
  actView_NavigateBar = m_menu->menuAction();

  connect(pgcNavBar, &QTabWidget::currentChanged, this, [this] { pgcNavBarChange(); });
  // However the panel comes and goes, the check marks follow it.
  connect(pnlMain_Left, &QDockWidget::visibilityChanged, this, &NavBarController::UpdateChecks);

  // The dock starts hidden. The filter waits for the window's first Show to apply the width.
  window->addDockWidget(Qt::LeftDockWidgetArea, pnlMain_Left);
  pnlMain_Left->hide();
  window->installEventFilter(this);
}

QWidget *NavBarController::page(Page p) const {
  return pgcNavBar->widget(p);
}

bool NavBarController::barVisible() const {
  // The dock and the page control are hidden and shown together, but either one hidden counts as
  // the bar hidden.
  return !pnlMain_Left->isHidden() && !pgcNavBar->isHidden();
}

void NavBarController::setBar(bool shown) {
  // The width is saved only while the dock still shows: a hidden dock's width would overwrite the
  // one to restore.
  if (!shown && !pnlMain_Left->isHidden())
    m_width = pnlMain_Left->width();
  pgcNavBar->setVisible(shown);
  pnlMain_Left->setVisible(shown);
  if (shown)
    m_window->resizeDocks({pnlMain_Left}, {m_width}, Qt::Horizontal);
}

// Three cases. A hidden bar shows this page. The page already on screen hides the bar, so the
// command toggles. Another page is switched to. Repaints are held off so the switch and the show
// paint once. The final pgcNavBarChange also covers show and hide, which emit no currentChanged.
void NavBarController::ShowPage(Page p) {
  m_window->setUpdatesEnabled(false);
  if (!barVisible()) {
    pgcNavBar->setCurrentIndex(p);
    setBar(true);
  } else if (pgcNavBar->currentIndex() == p) {
    setBar(false);
  } else {
    pgcNavBar->setCurrentIndex(p);
  }
  m_window->setUpdatesEnabled(true);
  pgcNavBarChange();
}

void NavBarController::ToggleLeftPanel() {
  // Shows the bar when either part is hidden and hides it only when both show, so a half-hidden
  // state always ends shown.
  setBar(pgcNavBar->isHidden() || pnlMain_Left->isHidden());
  pgcNavBarChange();
}

void NavBarController::HideBar() {
  setBar(false);
  for (QAction *a :
       {actView_NavigateBar_Search, actView_NavigateBar_Favorites, actView_NavigateBar_History})
    a->setChecked(false);
}

void NavBarController::UpdateChecks() {
  // A page counts as shown only while the bar is visible, so a hidden bar clears all three marks.
  const auto shown = [this](Page p) { return barVisible() && pgcNavBar->currentIndex() == p; };
  actView_NavigateBar_Favorites->setChecked(shown(PageFavorites));
  actView_NavigateBar_Search->setChecked(shown(PageSearch));
  actView_NavigateBar_History->setChecked(shown(PageHistory));
}

// Only the page on screen loads, so a hidden tree is not read until it is first shown.
void NavBarController::loadShownPage() {
  if (!barVisible())
    return;
  switch (pgcNavBar->currentIndex()) {
  case PageFavorites:
    m_favorites->LoadIfNeeded();
    break;
  case PageSearch:
    m_search->Shown();
    break;
  case PageHistory:
    m_history->LoadIfNeeded();
    break;
  }
}

void NavBarController::pgcNavBarChange() {
  UpdateChecks();
  loadShownPage();
  if (!barVisible())
    return;
  switch (pgcNavBar->currentIndex()) {
  // The search page's focus goes to its web view. The folder pages choose between their tree and
  // their search edit.
  case PageSearch:
    m_search->wbSearch()->FocusView();
    break;
  case PageFavorites:
    m_favorites->FocusBody();
    break;
  case PageHistory:
    m_history->FocusBody();
    break;
  }
}

// The page index is applied only when the bar is to show and the index is in range. A width of
// zero or less keeps the last one. Example: (true, 5, 0) leaves both the page and the width as
// they were and shows the bar.
void NavBarController::ApplyLayout(bool visible, int index, int width) {
  if (visible && index >= 0 && index < PageCount)
    pgcNavBar->setCurrentIndex(index);
  if (width > 0)
    m_width = width;
  setBar(visible);
  UpdateChecks();
  loadShownPage();
}

int NavBarController::layoutIndex() const {
  return pgcNavBar->currentIndex();
}

int NavBarController::layoutWidth() const {
  // While hidden, the remembered width is reported, so a layout saved with the bar closed still
  // restores its old size.
  return pnlMain_Left->isHidden() ? m_width : pnlMain_Left->width();
}

void NavBarController::FavoritesChanged() {
  // A tree on screen is the user's to refresh (F5): reloading under the
  // pointer would move what they are about to click.
  if (!m_favorites->tree()->isVisible())
    m_favorites->tree()->Tag = 0;
}

void NavBarController::HistoryChanged() {
  if (!m_history->tree()->isVisible())
    m_history->tree()->Tag = 0;
}

bool NavBarController::eventFilter(QObject *watched, QEvent *event) {
  // The dock's width only holds once the window has its own size.
  if (watched == m_window && event->type() == QEvent::Show) {
    // The filter removes itself, so the width is reapplied only on the first Show. It returns
    // false so the window still gets the event.
    m_window->removeEventFilter(this);
    if (barVisible())
      m_window->resizeDocks({pnlMain_Left}, {m_width}, Qt::Horizontal);
  }
  return false;
}
