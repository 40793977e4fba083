#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;
class TShellMenu;
class TShellPopupMenu;
struct TSHItem;

// The external tools menu: the tools folder's current content under the
// commands that add a tool and open the folder, rebuilt at every opening so
// a tool copied into the folder shows without a restart.
class ExternalTools : public QObject {
  Q_OBJECT
public:
  // `setMenuMaxHeight` keeps a long tools menu within the screen.
  ExternalTools(QWidget *window, std::function<void(QMenu *menu, int maxHeight)> setMenuMaxHeight);

  // The tool button's own click: adds a tool; its arrow drops down the menu.
  QAction *actOther_ExternalTools = nullptr;
  QAction *actOther_ExternalTools_Add = nullptr;
  QAction *actOther_ExternalTools_Organize = nullptr;

  QMenu *pmExtTools() const;
  // The button "ToolBtn_ExtTools" at the end of `bar`.
  void addToToolBar(QToolBar *bar);

  void Add();
  void Organize();

private:
  std::function<void(QMenu *menu, int maxHeight)> m_setMenuMaxHeight;
  void popup();
  void built();
  void toolSelected(QObject *sender, const TSHItem &item);

  QWidget *m_window;
  TShellPopupMenu *m_menu = nullptr;
  TShellMenu *shmExtTools = nullptr;
};
