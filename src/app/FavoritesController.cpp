/*
 * Builds and wires the main window's Favorites and History menus and its links bar, and turns a
 * picked shortcut or history entry into an action. The constructor fills every unset hook with a
 * default, creates the actions, popups, bar, start-up timer and three folder monitors, and
 * connects their signals to the handlers below. A single pick goes through a Decide* rule and then
 * carryOut, which hands the decision to OpenPicked. An "open all" gathers its Append decisions
 * into one list that openList opens. The links bar is first built when tmrInitLinks fires, which
 * also starts the monitors; after that, monitor signals rebuild the bar or mark menus for
 * rebuilding.
 */
#include "app/FavoritesController.h"

#include "app/InputDialog.h"
#include "app/MenuHeight.h"
#include "chrome/NamedAction.h"
#include "folders/AddFavoriteDialog.h"
#include "folders/FolderPaths.h"
#include "folders/GroupFile.h"
#include "folders/InternetShortcut.h"
#include "folders/OrganizeFavoritesDialog.h"
#include "folders/ShellOpen.h"
#include "folders/ShortcutTarget.h"
#include "folders/TFavBar.h"
#include "folders/TFavMenu.h"
#include "folders/TSHMenuItem.h"
#include "folders/TShellMenu.h"
#include "folders/TShellPopupMenu.h"
#include "folders/TovFolderMonitor.h"
#include "i18n/Messages.h"
#include "navbar/OpenPicked.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"
#include "webview/AvailableOffline.h"
#include "webview/OfflineMode.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

FavoritesController::FavoritesController(TabManager &tabs, TovOptions &options, QMainWindow *window,
                                         Hooks hooks, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_options(options), m_window(window),
      m_hooks(std::move(hooks)) {
  // Each hook is replaced only when empty, so a hook passed in by the caller wins. After this
  // block every hook except historyRoot has a value.
  if (!m_hooks.shellOpen)
    m_hooks.shellOpen = ShellOpen;
  if (!m_hooks.shiftDown)
    m_hooks.shiftDown = [] {
      // Asks for the modifier state at this moment rather than the one stored with the last input
      // event, so the Shift key is read at the time of the pick.
      return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    };
  if (!m_hooks.addFavorite)
    m_hooks.addFavorite = [](QWidget *owner, const QString &url, const QString &title) {
      AddFavoriteDialog::AddFavorite(owner, url, title);
    };
  if (!m_hooks.organizeFavorites)
    m_hooks.organizeFavorites = [](QWidget *owner, const QString &folder) {
      OrganizeFavoritesDialog dlg(folder, owner);
      dlg.exec();
    };
  if (!m_hooks.rename)
    m_hooks.rename = [](QWidget *owner, QString &name) {
      return InputDialog(Messages::text("COV_Rename"), Messages::text("COV_NewName"), name,
                         Messages::text("COV_BtnCancel"), Messages::text("COV_BtnOk"), owner);
    };
  if (!m_hooks.confirmDelete)
    m_hooks.confirmDelete = [](QWidget *owner, const QString &name) {
      // Only an explicit Yes confirms the delete; No or closing the box returns false.
      return QMessageBox::question(owner, QStringLiteral("Kovra Browser"),
                                   Messages::text("COV_LinkDeleteConfirm").arg(name)) ==
             QMessageBox::Yes;
    };
  if (!m_hooks.limitMenuHeight)
    m_hooks.limitMenuHeight = [](QMenu *menu, const QPoint &below) {
      SetMenuMaxHeight(menu, below);
    };

  // Must run before the links bar is set up below, which copies actOther_OrganizeLinks's text and
  // triggers it; until then the pointer is null.
  buildActions();

  pmFavorites = new TShellPopupMenu(window);
  pmFavorites->setObjectName(QStringLiteral("pmFavorites"));
  pmFavorites->setTitle(QStringLiteral("F&avorites"));
  pmFavorites->setToolTipsVisible(true);
  pmFavorites->menuAction()->setObjectName(QStringLiteral("MainMenuBtn_Favorites"));
  // FavMenu1 is owned by the controller while pmFavorites belongs to the window; setPopupMenu
  // makes the folder menu fill that popup.
  FavMenu1 = new TFavMenu(this);
  FavMenu1->setObjectName(QStringLiteral("FavMenu1"));
  FavMenu1->setPopupMenu(pmFavorites);

  pmHistory = new TShellPopupMenu(window);
  pmHistory->setObjectName(QStringLiteral("pmHistory"));
  pmHistory->setTitle(QStringLiteral("&History"));
  pmHistory->setToolTipsVisible(true);
  pmHistory->menuAction()->setObjectName(QStringLiteral("MainMenuBtn_History"));
  shmHistory = new TShellMenu(this);
  shmHistory->setObjectName(QStringLiteral("shmHistory"));
  shmHistory->setPopupMenu(pmHistory);

  tlbLinks = new TFavBar(window);
  tlbLinks->setObjectName(QStringLiteral("tlbLinks"));
  // The bar's title is the links folder's name; UpdateLinksBandText sets it again later.
  tlbLinks->setWindowTitle(GetLinksFolderName());
  tlbLinks->EmptyCaption = QStringLiteral("( Empty )");
  tlbLinks->OpenAllCaption = QStringLiteral("Open All Links");
  tlbLinks->CustomizeCaption = actOther_OrganizeLinks->text();
  tlbLinks->OpenCaption = Messages::text("COV_LinkOpen");
  tlbLinks->RenameCaption = Messages::text("COV_LinkRename");
  tlbLinks->DeleteCaption = Messages::text("COV_LinkDelete");
  // The overflow's "Organize Links..." and a right click on the bar itself
  // both reach the organize command.
  tlbLinks->OnOrganizeLinks = [this] { actOther_OrganizeLinks->trigger(); };
  // With CustomContextMenu a right click emits customContextMenuRequested; the lambda shows a
  // one-item menu modally at the click point, mapped to screen coordinates.
  tlbLinks->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tlbLinks, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    QMenu menu(tlbLinks);
    menu.setObjectName(QStringLiteral("pmLinksBar"));
    menu.addAction(actOther_OrganizeLinks);
    menu.exec(tlbLinks->mapToGlobal(pos));
  });

  // Favorites, links and their overflow: the address behind each shortcut
  // as its hint, greyed while it cannot be shown offline.
  const auto favoriteHint = [](TSHMenuItem *item, const ShellFolder &, bool &) {
    // Only file items get a hint; folders keep none. The shell's info tip is preferred, and the
    // address read from the shortcut file is used when the info tip is empty.
    if (item->Item.Kind != skFile)
      return;
    const QString tip = item->Item.Info.infoTip;
    item->setToolTip(tip.isEmpty() ? GetShortcutURL(item->Item.Path) : tip);
  };
  // Checks the item's tooltip, which is the address set by the hint lambdas, against the offline
  // store; items that are not files are never dimmed.
  const auto dim = [](const TSHMenuItem *item) {
    return item->Item.Kind == skFile && !IsAvailableOffline(item->toolTip());
  };
  FavMenu1->OnAddMenuItem = favoriteHint;
  FavMenu1->OnDimItem = dim;
  tlbLinks->OnAddMenuItem = favoriteHint;
  tlbLinks->OnDimItem = dim;
  // A history item's tooltip is the text after the first line of its info tip, so an info tip with
  // no line break gives an empty tooltip.
  shmHistory->OnAddMenuItem = [](TSHMenuItem *item, const ShellFolder &, bool &) {
    item->setToolTip(HistoryItemUrl(item->Item));
  };
  shmHistory->OnDimItem = dim;

  // Each popup's height is limited just before it shows, measured from the bottom of its entry in
  // the menu bar.
  connect(pmFavorites, &QMenu::aboutToShow, this, [this] { limitHeight(pmFavorites); });
  connect(pmHistory, &QMenu::aboutToShow, this, [this] { limitHeight(pmHistory); });
  // The history root is set on first use, before the menu's own build.
  connect(shmHistory, &TCustomShellMenu::popup, this, [this] {
    // Once a root has been set, the flag stops further calls. If the hook is missing or returns
    // null, it is asked again at the next popup.
    if (m_historyRootSet || !m_hooks.historyRoot)
      return;
    if (auto root = m_hooks.historyRoot()) {
      shmHistory->SetRoot(std::move(root));
      m_historyRootSet = true;
    }
  });
  connect(FavMenu1, &TCustomShellMenu::fileSelected, this,
          &FavoritesController::FavMenu1FileSelected);
  connect(FavMenu1, &TCustomShellMenu::allFilesSelected, this,
          [this](QObject *s, const QList<TSHItem> &items) { FavMenu1AllFilesSelected(s, items); });
  // The "add" entry inside the Favorites menu fires the same action as the menu command, so both
  // run AddPageToFavorites.
  connect(FavMenu1, &TFavMenu::addFavorite, actFavorites_Add, &QAction::trigger);
  connect(FavMenu1, &TFavMenu::organizeFavorite, this, &FavoritesController::OrganizeFavorites);
  connect(shmHistory, &TCustomShellMenu::fileSelected, this,
          &FavoritesController::shmHistoryFileSelected);
  connect(
      shmHistory, &TCustomShellMenu::allFilesSelected, this,
      [this](QObject *s, const QList<TSHItem> &items) { shmHistoryAllFilesSelected(s, items); });
  // Picks on the links bar go through the same handlers as the Favorites menu.
  connect(tlbLinks, &TFavBar::fileSelected, this, &FavoritesController::FavMenu1FileSelected);
  connect(tlbLinks, &TFavBar::allFilesSelected, this,
          [this](QObject *s, const QList<TSHItem> &items) { FavMenu1AllFilesSelected(s, items); });
  connect(tlbLinks, &TFavBar::tabDropped, this, &FavoritesController::tlbLinksDragDrop);
  // Without a rename hook the rename is refused. In either case focus goes back to the page once
  // the dialog is done.
  tlbLinks->OnRename = [this](QObject *, QString &name) {
    const bool ok = m_hooks.rename && m_hooks.rename(m_window, name);
    activateView();
    return ok;
  };
  // Without a confirmDelete hook, deleting is refused.
  tlbLinks->OnConfirmDelete = [this](QObject *, const QString &name) {
    return m_hooks.confirmDelete && m_hooks.confirmDelete(m_window, name);
  };

  // A single-shot timer of 300 ms that startLinksTimer starts; its timeout builds the bar and
  // starts the folder monitors.
  tmrInitLinks = new QTimer(this);
  tmrInitLinks->setObjectName(QStringLiteral("tmrInitLinks"));
  tmrInitLinks->setSingleShot(true);
  tmrInitLinks->setInterval(300);
  connect(tmrInitLinks, &QTimer::timeout, this, &FavoritesController::tmrInitLinksTimer);

  fmLinks = new TovFolderMonitor(this);
  fmLinks->setObjectName(QStringLiteral("fmLinks"));
  fmFavorites = new TovFolderMonitor(this);
  fmFavorites->setObjectName(QStringLiteral("fmFavorites"));
  fmGroups = new TovFolderMonitor(this);
  fmGroups->setObjectName(QStringLiteral("fmGroups"));
  // Names only: a shortcut rewritten in place shows nothing new, and a
  // burst of copies into the links folder rebuilds the bar once.
  for (TovFolderMonitor *m : {fmLinks, fmFavorites, fmGroups})
    m->setFilter(TovFolderMonitor::fnFileName | TovFolderMonitor::fnDirName);
  // Changes in the links folder rebuild the bar directly, while a favorites change only marks the
  // menu for a rebuild at its next opening.
  fmLinks->setDelayTime(50);
  connect(fmLinks, &TovFolderMonitor::changed, tlbLinks, &TFavBar::Build);
  connect(fmFavorites, &TovFolderMonitor::changed, this,
          [this] { FavMenu1->BulidOnceOnPop = true; });
  // The groups menu reads this flag and clears it itself.
  connect(fmGroups, &TovFolderMonitor::changed, this, [this] { GroupsMenuStale = true; });
  // Greyed links follow the offline switch; the menus are drawn afresh at
  // each opening anyway.
  connect(OfflineMode::instance(), &OfflineMode::offlineChanged, this, [this] {
    // Rebuilds only after start-up has finished. While the timer is pending or the links monitor
    // is not yet active, the bar is left for tmrInitLinksTimer to build.
    if (tmrInitLinks && !tmrInitLinks->isActive() && fmLinks->Active())
      tlbLinks->Build();
  });
}

FavoritesController::~FavoritesController() = default;

void FavoritesController::buildActions() {
  // Actions get the window as parent when there is one, and the controller otherwise, so a null
  // window still yields working actions.
  QObject *owner = m_window ? static_cast<QObject *>(m_window) : this;
  actFavorites_Add = namedAction(owner, "actFavorites_Add", QStringLiteral("&Add to Favorites..."));
  connect(actFavorites_Add, &QAction::triggered, this,
          [this] { AddPageToFavorites(m_tabs.CurrentView()); });
  // Add2 carries Ctrl+D and forwards to actFavorites_Add, so the key and the menu item run the
  // same code.
  actFavorites_Add2 = namedAction(owner, "actFavorites_Add2", actFavorites_Add->text(),
                                  QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(actFavorites_Add2, &QAction::triggered, actFavorites_Add, &QAction::trigger);
  actFavorites_Organize =
      namedAction(owner, "actFavorites_Organize", QStringLiteral("&Organize Favorites..."),
                  QKeySequence(Qt::CTRL | Qt::Key_B));
  connect(actFavorites_Organize, &QAction::triggered, this,
          &FavoritesController::OrganizeFavorites);
  actOther_RefreshFavMenu =
      namedAction(owner, "actOther_RefreshFavMenu", QStringLiteral("Refresh F&avorites Menu"));
  // Refreshing favorites rebuilds at once, whereas refreshing history only marks the menu for a
  // rebuild at its next opening.
  connect(actOther_RefreshFavMenu, &QAction::triggered, this, [this] { FavMenu1->Build(); });
  actOther_RefreshHisMenu =
      namedAction(owner, "actOther_RefreshHisMenu", QStringLiteral("Refresh &History Menu"));
  connect(actOther_RefreshHisMenu, &QAction::triggered, this,
          [this] { shmHistory->BulidOnceOnPop = true; });
  actOther_OrganizeLinks =
      namedAction(owner, "actOther_OrganizeLinks", QStringLiteral("&Organize Links..."));
  connect(actOther_OrganizeLinks, &QAction::triggered, this, &FavoritesController::OrganizeLinks);
  // Adding these to the window keeps their keys active while the window has focus, even when their
  // menu is not open.
  if (m_window)
    m_window->addActions({actFavorites_Add2, actFavorites_Organize, actOther_RefreshFavMenu,
                          actOther_RefreshHisMenu});
}

// Without a window there is no menu bar to measure from, so the height is left alone.
void FavoritesController::limitHeight(QMenu *menu) {
  if (!m_window || !m_hooks.limitMenuHeight)
    return;
  // The bottom-left corner of the menu's entry in the bar, mapped to screen coordinates, is the
  // point where the popup drops down.
  QMenuBar *bar = m_window->menuBar();
  const QRect r = bar->actionGeometry(menu->menuAction());
  m_hooks.limitMenuHeight(menu, bar->mapToGlobal(r.bottomLeft()));
}

// Example: the info tip "Title\n  page-address " gives "page-address". A tip without a newline
// gives an empty string.
QString FavoritesController::HistoryItemUrl(const TSHItem &item) {
  const QString tip = item.Info.infoTip;
  const qsizetype nl = tip.indexOf(QLatin1Char('\n'));
  return nl < 0 ? QString() : tip.mid(nl + 1).trimmed();
}

void FavoritesController::activateView() {
  if (TovWebBrowser *v = m_tabs.CurrentView())
    v->FocusView();
}

// Kinds other than NewTab and CurrentTab leave the focus where it is.
void FavoritesController::carryOut(const OpenDecision &d) {
  // A page picked from a menu takes the keys from the menu's owner.
  if (d.kind == OpenDecision::NewTab || d.kind == OpenDecision::CurrentTab)
    activateView();
  OpenPicked(m_tabs, m_options, d, m_hooks.shellOpen);
}

// Focus moves even when the list is empty; an empty list opens nothing.
void FavoritesController::openList(const QStringList &urls) {
  activateView();
  if (!urls.isEmpty())
    m_tabs.OpenUrlList(urls);
}

// The shortcut file is read and decided with the NewTab_Favorites option and the Shift state.
// Without a shiftDown hook, Shift counts as up.
void FavoritesController::FavMenu1FileSelected(QObject *, const TSHItem &item) {
  carryOut(DecideFavoriteOpen(ReadFavoriteFile(item.Path), m_options.NewTab_Favorites,
                              m_hooks.shiftDown && m_hooks.shiftDown()));
}

// Non-Append decisions are carried out inside the loop, before the list opens. Example: for items
// A (Append), B (other), C (Append), B is carried out first and then A and C open together.
void FavoritesController::FavMenu1AllFilesSelected(QObject *, const QList<TSHItem> &items) {
  QStringList urls;
  for (const TSHItem &item : items) {
    const OpenDecision d = DecideFavoriteInList(ReadFavoriteFile(item.Path));
    if (d.kind == OpenDecision::Append)
      urls.append(d.target);
    else
      carryOut(d);
  }
  openList(urls);
}

void FavoritesController::shmHistoryFileSelected(QObject *, const TSHItem &item) {
  carryOut(DecideHistoryOpen(HistoryItemUrl(item), m_options.NewTab_History,
                             m_hooks.shiftDown && m_hooks.shiftDown()));
}

void FavoritesController::shmHistoryAllFilesSelected(QObject *, const QList<TSHItem> &items) {
  QStringList urls;
  for (const TSHItem &item : items) {
    // For the list case, the NewTab_History option and the Shift key are ignored and passed as
    // false.
    const OpenDecision d = DecideHistoryOpen(HistoryItemUrl(item), false, false, true);
    if (d.kind == OpenDecision::Append)
      urls.append(d.target);
    else
      carryOut(d);
  }
  openList(urls);
}

// Nothing happens without a view, with an empty address or with no addFavorite hook.
void FavoritesController::AddPageToFavorites(TovWebBrowser *view) {
  if (!view)
    return;
  // The page's own address, also while it is read in another encoding.
  const QString url = view->LocationURL();
  if (url.isEmpty() || !m_hooks.addFavorite)
    return;
  m_hooks.addFavorite(m_window, url, view->Title());
}

void FavoritesController::OrganizeFavorites() {
  if (m_hooks.organizeFavorites)
    m_hooks.organizeFavorites(m_window, GetFavoritesPath());
}

// Without an organizeFavorites hook no dialog opens, and this applies to both organize commands.
void FavoritesController::OrganizeLinks() {
  // GetLinksPath makes the folder when it is missing.
  if (m_hooks.organizeFavorites)
    m_hooks.organizeFavorites(m_window, GetLinksPath());
}

// Nothing is written without a view or when the page has no address.
void FavoritesController::tlbLinksDragDrop() {
  TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  const QString url = view->LocationURL();
  if (url.isEmpty())
    return;
  // The links monitor sees the new file and rebuilds the bar.
  InternetShortcut::Write(
      InternetShortcut::UniqueShortcutName(GetLinksPath(), view->Title(), QStringLiteral(".url")),
      url);
}

void FavoritesController::UpdateLinksBandText() {
  const QString text = GetLinksFolderName();
  tlbLinks->setWindowTitle(text);
}

// A folder name is set only while it is empty, so a later call keeps the existing folders and only
// switches the monitors on.
void FavoritesController::StartFolderMonitors() {
  if (fmLinks->FolderName().isEmpty())
    fmLinks->setFolderName(GetLinksPath());
  if (fmFavorites->FolderName().isEmpty())
    fmFavorites->setFolderName(GetFavoritesPath());
  if (fmGroups->FolderName().isEmpty())
    fmGroups->setFolderName(GroupFile::GroupsFolder());
  for (TovFolderMonitor *m : {fmLinks, fmFavorites, fmGroups})
    m->setActive(true);
}

// The bar is built before the monitors start; from then on, changes in the folders arrive through
// the monitor connections.
void FavoritesController::tmrInitLinksTimer() {
  tmrInitLinks->stop();
  tlbLinks->Build();
  StartFolderMonitors();
}

// QTimer::start restarts a running timer, so repeated calls delay the first build further.
void FavoritesController::startLinksTimer() {
  tmrInitLinks->start();
}
