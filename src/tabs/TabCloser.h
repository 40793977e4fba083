#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;
class TabManager;
struct TovOptions;

// The commands that close, lock and bring back tabs: close the current tab,
// the five close-all variants, the lock switch, the undo commands with the
// "Undo Close List" submenu, and the Activate Previous Tab switch. Holds the
// actions; the window only puts them into its menus. Actions and submenus
// are children of `window` (where the language files find them by name),
// which owns the dialogs and questions; it may be null.
class TabCloser : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Limits a menu's height (it scrolls beyond). Unset, menus are left as
    // they are.
    std::function<void(QMenu *menu, int maxHeight)> setMenuMaxHeight;
    // Whether an address can be shown without the network (the list dialog
    // draws the others grey). Unset, every address can.
    std::function<bool(const QString &url)> isAvailableOffline;
  };
  TabCloser(TabManager &tabs, TovOptions &options, QWidget *window = nullptr, Hooks hooks = {});
  ~TabCloser() override;

  QAction *actFile_CloseCurPage = nullptr;
  QAction *actFile_CloseCurPage2 = nullptr; // Ctrl+F4, in no menu
  QAction *actFile_CloseAll = nullptr;      // the submenu of the five variants
  QAction *actFile_CloseAll_KeepCurrent = nullptr;
  QAction *actFile_CloseAll_FromList = nullptr;
  QAction *actFile_CloseAll_UnavailablePages = nullptr;
  QAction *actFile_CloseAll_ExceptLocked = nullptr;
  QAction *actFile_CloseAll_All = nullptr;
  QAction *actOther_LockCurrentTab = nullptr;
  QAction *actEdit_UnDoClose = nullptr;
  QAction *actEdit_UnDoCloseAll = nullptr;
  QAction *actEdit_UnDoCloseList = nullptr; // the submenu of closed pages
  QAction *actEdit_UnDoCloseList_Clear = nullptr;
  QAction *actOptions_ActivatePreviousTab = nullptr;

  QMenu *closeAllMenu() const { return m_closeAllMenu; }
  QMenu *undoListMenu() const { return m_undoListMenu; }

  void CloseCurrentPage();
  void CloseAllKeepCurrent();
  void CloseAllFromList();
  void CloseAllUnavailablePages();
  void CloseAllExceptLocked();
  void CloseAllAll();
  void LockCurrentTab();
  void UndoLastClosed();
  void UndoCloseAll();
  void ClearUndoList();
  // Fills the Undo Close List submenu: the Clear item and a separator on
  // top, then the closed pages from the newest down to the oldest.
  void BuildUndoListMenu();
  // The undo commands are enabled exactly when there is something to undo.
  void UpdateEditMenu();

private:
  QAction *make(const char *name, const QString &caption, const QKeySequence &key = {});
  bool confirm(const QString &message);
  void reopen(QAction *item);

  TabManager &m_tabs;
  TovOptions &m_options;
  QWidget *m_window;
  Hooks m_hooks;
  QPointer<QMenu> m_closeAllMenu;
  QPointer<QMenu> m_undoListMenu;
  QList<QAction *> m_undoItems; // reused from one build to the next
};
