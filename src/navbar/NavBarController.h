#pragma once

#include "folders/TSHItem.h"

#include <QObject>

#include <functional>

class FolderPage;
class HistoryStore;
class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class SearchWebPage;
class TabManager;
class TovPageControl;
class TovStatusBar;
struct TovOptions;

// The navigation bar at the left of the main window: favorites, the search
// page and history, each shown and hidden by its own command, the whole bar
// by F4 and by the pages' close buttons.
class NavBarController : public QObject {
  Q_OBJECT
public:
  enum Page { PageFavorites, PageSearch, PageHistory, PageCount };

  struct Hooks {
    // Opening a favorite or a history item as the menus do.
    std::function<void(const TSHItem &item)> openFavorite;
    std::function<void(const TSHItem &item)> openHistory;
    std::function<void(QMenu *menu, int height)> setMenuMaxHeight;
    std::function<void(const QString &folder)> openFolder; // the file manager
    // Before the favorites page's find button (add, organize).
    QList<QAction *> favoritesActions;
    std::function<bool()> shiftDown;               // default: the keyboard's state
    std::function<bool(int count)> confirmOpenAll; // default: a Yes/No question
  };

  NavBarController(QMainWindow *window, TabManager &tabs, TovOptions &options,
                   HistoryStore &history, TovStatusBar *status, Hooks hooks,
                   QObject *parent = nullptr);

  QDockWidget *pnlMain_Left = nullptr;
  TovPageControl *pgcNavBar = nullptr;
  FolderPage *favorites() const { return m_favorites; }
  FolderPage *history() const { return m_history; }
  SearchWebPage *search() const { return m_search; }
  QWidget *page(Page p) const;

  QAction *actView_NavigateBar = nullptr; // the sub-menu's root
  QAction *actView_NavigateBar_Search = nullptr;
  QAction *actView_NavigateBar_Favorites = nullptr;
  QAction *actView_NavigateBar_History = nullptr;
  QAction *actOther_ViewLeftPanel = nullptr;
  QMenu *menu() const { return m_menu; } // View > Navigation Bar

  bool barVisible() const;
  // Shows the page, hides the bar when the page is already the one shown,
  // or switches to it.
  void ShowPage(Page p);
  // F4: the whole bar, the left panel and the splitter together.
  void ToggleLeftPanel();
  // The close buttons.
  void HideBar();
  // The check marks follow the page on screen; the focus goes into it.
  void pgcNavBarChange();
  void UpdateChecks();

  // The window layout's keys: the page, the panel's width, and whether the
  // bar shows.
  void ApplyLayout(bool visible, int index, int width);
  bool layoutVisible() const { return barVisible(); }
  int layoutIndex() const;
  int layoutWidth() const;

  // The favorites folder changed: a tree not on screen reloads when next
  // shown.
  void FavoritesChanged();
  // The same for the history.
  void HistoryChanged();

private:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void setBar(bool shown);
  void loadShownPage();

  QMainWindow *m_window;
  TabManager &m_tabs;
  TovOptions &m_options;
  HistoryStore &m_store;
  TovStatusBar *m_status;
  Hooks m_hooks;
  FolderPage *m_favorites = nullptr;
  FolderPage *m_history = nullptr;
  SearchWebPage *m_search = nullptr;
  QMenu *m_menu = nullptr;
  int m_width = 198;
};
