#include "tabs/TabPopupMenu.h"

#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace {
// Tag value of a menu whose items have been put in the order of bottom tabs.
constexpr int kReversed = 1000;

// An item's text: the action's caption and, after a tab, its shortcut, shown
// in the menu's shortcut column without binding the key a second time.
QString itemText(const QAction *source) {
  const QKeySequence key = source->shortcut();
  return key.isEmpty()
             ? source->text()
             : source->text() + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}
} // namespace

TabPopupMenu::TabPopupMenu(TabManager &tabs, const TovOptions &options, const Actions &actions,
                           QWidget *window)
    : QObject(window), m_tabs(tabs), m_options(options), m_lockSource(actions.lockCurrentTab) {
  m_menu = new QMenu(window);
  m_menu->setObjectName(QStringLiteral("pmTab"));
  connect(m_menu, &QMenu::aboutToShow, this, &TabPopupMenu::pmTabPopup);

  mirror("pmiTab_CloseActivePage", actions.closeCurPage);
  mirror("pmiTab_LockPag", actions.lockCurrentTab);
  submenu("pmiTab_CloseAll", actions.closeAll, QString(), actions.closeAllVariants);
  m_menu->addSeparator();
  mirror("pmiTab_ViewSource", actions.viewSource);
  mirror("pmiTab_TabHome", actions.tabHome);
  m_menu->addSeparator();
  QMenu *addTo = submenu("pmiTab_AddTo", nullptr, QStringLiteral("Add To"), actions.addTo);
  actOther_AddTo = addTo->menuAction();
  actOther_AddTo->setObjectName(QStringLiteral("actOther_AddTo"));
  submenu("pmiTab_URLList", actions.urlList, QString(), actions.urlListItems);
}

TabPopupMenu::~TabPopupMenu() {
  if (m_menu && !m_menu->parent())
    delete m_menu;
}

QAction *TabPopupMenu::mirror(const char *name, QAction *source) {
  auto *item = new QAction(m_menu);
  item->setObjectName(QString::fromLatin1(name));
  m_menu->addAction(item);
  if (!source) {
    item->setVisible(false);
    return item;
  }
  const auto sync = [item, source] {
    item->setText(itemText(source));
    item->setIcon(source->icon());
    item->setStatusTip(source->statusTip());
    item->setEnabled(source->isEnabled());
    item->setVisible(source->isVisible());
    item->setCheckable(source->isCheckable());
    item->setChecked(source->isChecked());
  };
  sync();
  connect(source, &QAction::changed, item, sync);
  // A checkable item has toggled itself by now; the action's own state wins
  // again once it has run.
  connect(item, &QAction::triggered, source, [source, sync] {
    source->trigger();
    sync();
  });
  return item;
}

QMenu *TabPopupMenu::submenu(const char *name, QAction *source, const QString &caption,
                             const QList<QAction *> &items) {
  auto *menu = new QMenu(caption, m_menu);
  menu->setObjectName(QString::fromLatin1(name));
  for (QAction *a : items)
    if (a) // an action not built yet is left out
      menu->addAction(a);
  m_menu->addMenu(menu);
  if (source) {
    QAction *root = menu->menuAction();
    const auto sync = [root, source] {
      root->setText(source->text());
      root->setEnabled(source->isEnabled());
      root->setVisible(source->isVisible());
    };
    sync();
    connect(source, &QAction::changed, root, sync);
  }
  return menu;
}

void TabPopupMenu::popupTabMenu(const QPoint &globalPos) {
  // aboutToShow runs pmTabPopup before the menu lays itself out.
  m_menu->popup(globalPos);
}

void TabPopupMenu::pmTabPopup() {
  if (m_lockSource)
    m_lockSource->setChecked(m_tabs.isLocked(m_tabs.pageControl()->currentIndex()));
  // With the tabs at the bottom the menu opens upward from the strip: the
  // items are turned round once, so the first one is still nearest the tab.
  if (m_options.TabsPosition == 2 && m_menu->property("Tag").toInt() != kReversed) {
    const QList<QAction *> items = m_menu->actions();
    for (QAction *a : items)
      m_menu->removeAction(a);
    for (auto it = items.crbegin(); it != items.crend(); ++it)
      m_menu->addAction(*it);
    m_menu->setProperty("Tag", kReversed);
  }
}
