#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TabManager;
class TTabMenuItem;

// The Tabs menu of the menu bar (pmTabs, "Ta&bs"): one item per tab in tab
// order, numbered, with the tab's icon; the active tab's item is the default
// (bold). Choosing an item activates its tab. Items are made once and reused
// each time the menu opens, so opening it stays quick with hundreds of tabs.
class TabsMenu : public QObject {
  Q_OBJECT
public:
  // The menu is a child of `window`, which may be null.
  // `availableOffline` tells the addresses that can be shown without the
  // network; unset, every address can.
  TabsMenu(TabManager &tabs, QWidget *window = nullptr,
           std::function<bool(const QString &url)> availableOffline = {});
  ~TabsMenu() override;

  QMenu *pmTabs() const { return m_menu; }
  QAction *actTabs_Root = nullptr; // the menu's own action, for the menu bar

  // Whether an address can be shown without the network; the others are
  // drawn grey. Unset, every address can.
  std::function<bool(const QString &url)> isAvailableOffline;

  // Brings the items up to date with the tabs; runs as the menu opens.
  void pmTabsPopup();
  // Every item made so far: one per tab, then hidden spares.
  QList<TTabMenuItem *> items() const { return m_items; }

private:
  void itemClick(TTabMenuItem *item);

  TabManager &m_tabs;
  QPointer<QMenu> m_menu;
  QList<TTabMenuItem *> m_items;
};
