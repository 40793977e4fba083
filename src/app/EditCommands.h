#pragma once

#include "app/EditRules.h"
#include "webview/PageEditing.h"

#include <QObject>

#include <array>

class FindBar;
class PageFind;
class QAction;
class QMenu;
class QWidget;
class TabManager;
class TovURLBox;

// The Edit menu's clipboard commands and Find, and View > Text Size. The
// clipboard commands act on the address box while it has the focus and on
// the current page otherwise; Find opens the window's find strip, which
// follows the current tab.
class EditCommands : public QObject {
  Q_OBJECT
public:
  // Actions and menus are children of `window`, where the language files
  // and the layout find them by name.
  EditCommands(TabManager &tabs, TovURLBox *urlBox, QWidget *window);

  QAction *pmiEdit_Cut = nullptr;
  QAction *pmiEdit_Copy = nullptr;
  QAction *pmiEdit_Paste = nullptr;
  QAction *pmiEdit_SelectAll = nullptr;
  QAction *pmiEdit_Find = nullptr;
  QAction *actView_TextSize = nullptr;                          // the sub-menu's own item
  std::array<QAction *, TextSizeCount> actView_TextSize_N = {}; // by size, 0 smallest

  // The strip goes under the pages; hidden until Find.
  FindBar *findBar() const { return m_findBar; }
  QMenu *textSizeMenu() const { return m_textSizeMenu; }
  // The five commands, then a separator; enabled for each opening.
  void addToEditMenu(QMenu *menu);

  void Exec(PageEditing::Command command);
  void Find();
  void UpdateEditMenu();
  void UpdateTextSizeMenu();
  void SetTextSize(int size);

private:
  QAction *make(const char *name, const QString &caption, const QKeySequence &key);
  bool addressBoxFocused() const;
  void search(bool backward, bool fromStart);
  void followCurrentTab();

  TabManager &m_tabs;
  TovURLBox *m_urlBox;
  QWidget *m_window;
  FindBar *m_findBar = nullptr;
  PageFind *m_find = nullptr;
  QMenu *m_textSizeMenu = nullptr;
};
