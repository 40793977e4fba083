#pragma once

#include "folders/FavoriteOpenRules.h"
#include "folders/TSHItem.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class TabManager;
class TFavBar;
class TFavMenu;
class TShellMenu;
class TShellPopupMenu;
class TovFolderMonitor;
class TovWebBrowser;
struct TovOptions;

// The favorites, history and links of the main window: the Favorites and
// History menus, the links bar, and what a picked item does (a tab, the
// current page, a script in the page, or the desktop).
class FavoritesController : public QObject {
  Q_OBJECT
public:
  // Seams for the desktop and the dialogs; tests replace them.
  struct Hooks {
    std::function<void(const QString &target)> shellOpen; // default: ShellOpen
    std::function<bool()> shiftDown;                      // default: keyboard state
    std::function<void(QWidget *owner, const QString &url, const QString &title)> addFavorite;
    std::function<void(QWidget *owner, const QString &folder)> organizeFavorites;
    std::function<bool(QWidget *owner, QString &name)> rename; // InputDialog
    std::function<bool(QWidget *owner, const QString &name)> confirmDelete;
    // The history's root folder; unset, the History menu stays empty.
    std::function<std::shared_ptr<const ShellFolder>()> historyRoot;
    std::function<void(QMenu *menu, const QPoint &below)> limitMenuHeight;
  };

  // Hooks left unset get the desktop's and the dialogs' defaults.
  FavoritesController(TabManager &tabs, TovOptions &options, QMainWindow *window, Hooks hooks = {},
                      QObject *parent = nullptr);
  ~FavoritesController() override;

  Hooks &hooks() { return m_hooks; }

  TShellPopupMenu *pmFavorites = nullptr;
  TShellPopupMenu *pmHistory = nullptr;
  TFavMenu *FavMenu1 = nullptr;
  TShellMenu *shmHistory = nullptr;
  TFavBar *tlbLinks = nullptr;
  QTimer *tmrInitLinks = nullptr;
  TovFolderMonitor *fmLinks = nullptr;
  TovFolderMonitor *fmFavorites = nullptr;
  TovFolderMonitor *fmGroups = nullptr;
  // Set by fmGroups: the groups folder changed since the groups menu was
  // last built. The groups menu clears it when it rebuilds.
  bool GroupsMenuStale = true;
  QAction *actFavorites_Add = nullptr;
  QAction *actFavorites_Add2 = nullptr;
  QAction *actFavorites_Organize = nullptr;
  QAction *actOther_RefreshFavMenu = nullptr;
  QAction *actOther_RefreshHisMenu = nullptr;
  QAction *actOther_OrganizeLinks = nullptr;

  void FavMenu1FileSelected(QObject *sender, const TSHItem &item);
  void FavMenu1AllFilesSelected(QObject *sender, const QList<TSHItem> &items);
  void shmHistoryFileSelected(QObject *sender, const TSHItem &item);
  void shmHistoryAllFilesSelected(QObject *sender, const QList<TSHItem> &items);
  void AddPageToFavorites(TovWebBrowser *view);
  void OrganizeFavorites();
  // The organize dialog on the links folder (actOther_OrganizeLinks).
  void OrganizeLinks();
  // The active page as a new link in the links folder.
  void tlbLinksDragDrop();
  void UpdateLinksBandText();
  void StartFolderMonitors();
  void tmrInitLinksTimer();
  // The deferred start-up starts the links bar through tmrInitLinks.
  void startLinksTimer();

  // The address in a history item's info tip: the text after its first line.
  static QString HistoryItemUrl(const TSHItem &item);

private:
  void buildActions();
  void carryOut(const OpenDecision &d);
  void openList(const QStringList &urls);
  void activateView();
  void limitHeight(QMenu *menu);

  TabManager &m_tabs;
  TovOptions &m_options;
  QMainWindow *m_window;
  Hooks m_hooks;
  bool m_historyRootSet = false;
};
