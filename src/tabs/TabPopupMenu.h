#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QPoint;
class QWidget;
class TabManager;
struct TovOptions;

// The tab strip's pop-up menu (pmTab): close, lock, close-all, view source,
// tab home, and the Add To and URL List submenus. Its items stand for
// actions that other controllers own; an item shows its action's caption,
// state and shortcut and runs it.
class TabPopupMenu : public QObject {
  Q_OBJECT
public:
  // The actions the items stand for. A submenu is its root action (the
  // caption) and the actions under it.
  struct Actions {
    QAction *closeCurPage = nullptr;   // actFile_CloseCurPage
    QAction *lockCurrentTab = nullptr; // actOther_LockCurrentTab
    QAction *closeAll = nullptr;       // actFile_CloseAll
    QList<QAction *> closeAllVariants; // its five variants
    QAction *viewSource = nullptr;     // actView_ViewSource
    QAction *tabHome = nullptr;        // actOther_TabHome
    QList<QAction *> addTo;            // filter, favorites, groups
    QAction *urlList = nullptr;        // actFile_URLList
    QList<QAction *> urlListItems;     // add to, remove from
  };

  // The menu is a child of `window`, which may be null.
  TabPopupMenu(TabManager &tabs, const TovOptions &options, const Actions &actions,
               QWidget *window = nullptr);
  ~TabPopupMenu() override;

  QMenu *pmTab() const { return m_menu; }
  QAction *actOther_AddTo = nullptr; // the Add To submenu's own action

public slots:
  // Opens the menu at a point of the screen, for the active tab.
  void popupTabMenu(const QPoint &globalPos);
  // Brings the items up to date; runs as the menu opens.
  void pmTabPopup();

private:
  QAction *mirror(const char *name, QAction *source);
  QMenu *submenu(const char *name, QAction *source, const QString &caption,
                 const QList<QAction *> &items);

  TabManager &m_tabs;
  const TovOptions &m_options;
  QAction *m_lockSource = nullptr;
  QPointer<QMenu> m_menu;
};
