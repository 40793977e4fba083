/*
 * Fills the Tabs menu from the tab manager's page list each time it is about to open, reusing its
 * items across openings. New items are created only when there are more pages than items, and
 * surplus ones are hidden. Each item holds its page's tab sheet, so a click finds the page
 * wherever it has moved. The optional offline predicate decides which items the menu subclass
 * draws in the shadow colour.
 */
#include "tabs/TabsMenu.h"

#include "tabs/TTabMenuItem.h"
#include "tabs/TWBList.h"
#include "tabs/TabCommandRules.h"
#include "tabs/TabCycler.h"
#include "tabs/TabIcons.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QMenu>
#include <QStyleOptionMenuItem>
#include <QTabWidget>

namespace {
// Draws the items of pages that need the network in the shadow colour, as
// long as the pointer is not on them.
class TabsMenuWidget : public QMenu {
public:
  using QMenu::QMenu;

protected:
  void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override {
    QMenu::initStyleOption(option, action);
    const auto *item = qobject_cast<const TTabMenuItem *>(action);
    // Only this option's copy of the palette changes, so the menu's own palette stays intact.
    if (item && item->UnavailableOffline && !(option->state & QStyle::State_Selected)) {
      const QColor shadow = option->palette.color(QPalette::Dark);
      for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        option->palette.setColor(role, shadow);
    }
  }
};
} // namespace

TabsMenu::TabsMenu(TabManager &tabs, QWidget *window,
                   std::function<bool(const QString &url)> availableOffline)
    : QObject(window), isAvailableOffline(std::move(availableOffline)), m_tabs(tabs) {
  m_menu = new TabsMenuWidget(QStringLiteral("Ta&bs"), window);
  m_menu->setObjectName(QStringLiteral("pmTabs"));
  m_menu->setToolTipsVisible(true);
  actTabs_Root = m_menu->menuAction();
  actTabs_Root->setObjectName(QStringLiteral("actTabs_Root"));
  connect(m_menu, &QMenu::aboutToShow, this, &TabsMenu::pmTabsPopup);
}

TabsMenu::~TabsMenu() {
  // A menu with a parent is deleted along with that parent; only an unparented one is deleted
  // here.
  if (m_menu && !m_menu->parent())
    delete m_menu;
}

void TabsMenu::pmTabsPopup() {
  const QList<TWBList *> &pages = m_tabs.PageList();
  const int active = m_tabs.pageControl()->currentIndex();
  TTabMenuItem *defaultItem = nullptr;
  for (int i = 0; i < pages.size(); ++i) {
    // Items are appended one at a time as the page count first exceeds the item count.
    if (i == m_items.size()) {
      auto *item = new TTabMenuItem(m_menu);
      connect(item, &QAction::triggered, this, [this, item] { itemClick(item); });
      m_menu->addAction(item);
      m_items.append(item);
    }
    TTabMenuItem *item = m_items[i];
    const TWBList *page = pages[i];
    const TovWebBrowser *view = page->WebView;
    const QString address = view ? view->LocationURL() : QString();
    item->TabSheet = page->TabSheet;
    item->setText(TabCommandRules::TabMenuCaption(i + 1, view ? view->Title() : QString()));
    item->setStatusTip(address);
    item->setToolTip(address);
    // The icon is looked up only when the page's image index changed since the last opening.
    if (item->ImageIndex != page->ImageIndex) {
      item->ImageIndex = page->ImageIndex;
      item->setIcon(TabIcons::icon(page->ImageIndex));
    }
    // Without a predicate no item is marked unavailable.
    item->UnavailableOffline = isAvailableOffline && !isAvailableOffline(address);
    item->setVisible(true);
    if (i == active)
      defaultItem = item;
  }
  // Extra items are hidden, not deleted, so a later opening with more pages reuses them.
  for (int i = pages.size(); i < m_items.size(); ++i)
    m_items[i]->setVisible(false);
  // The active page's item becomes the default; with no current page this passes null and clears
  // it.
  m_menu->setDefaultAction(defaultItem);
}

void TabsMenu::itemClick(TTabMenuItem *item) {
  // The sheet, not the number: the tabs may have moved since the menu opened.
  if (item->TabSheet)
    TabCycler::ActivateTab(m_tabs, m_tabs.pageControl()->indexOf(item->TabSheet));
}
