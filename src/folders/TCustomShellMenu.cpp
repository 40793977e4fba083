/*
 * Builds shell-folder menus lazily. Build clears the root popup and fills it through BuildItems,
 * which adds an optional open-all item and separator, then the folder's entries as TSHMenuItem
 * actions, giving each sub-folder a sub-menu that holds only a hidden placeholder. Opening such a
 * sub-menu calls ItemClick, which swaps the placeholder for the sub-folder's entries once and
 * marks the item Built. DoPopup runs on the root popup's aboutToShow and rebuilds only while
 * BulidOnceOnPop is set, which the setters, setPopupMenu and SetRoot raise. Picks leave through
 * fileSelected and allFilesSelected.
 */
#include "folders/TCustomShellMenu.h"

#include "folders/TSHMenuItem.h"
#include "folders/TShellPopupMenu.h"

#include <QFileInfo>

#include <algorithm>

TCustomShellMenu::TCustomShellMenu(QObject *parent) : QObject(parent) {}

void TCustomShellMenu::setPopupMenu(QMenu *menu) {
  if (m_popup == menu)
    return;
  // Dropping the old popup's connections keeps it from still driving DoPopup after a switch.
  if (m_popup)
    disconnect(m_popup, nullptr, this, nullptr);
  m_popup = menu;
  BulidOnceOnPop = true;
  if (menu)
    connect(menu, &QMenu::aboutToShow, this, &TCustomShellMenu::DoPopup);
  // Only a TShellPopupMenu gets the dim rule; a plain QMenu is still filled but never greys items.
  if (auto *shellMenu = qobject_cast<TShellPopupMenu *>(menu))
    shellMenu->OnDimItem = [this](const QAction *a) {
      auto *item = qobject_cast<const TSHMenuItem *>(a);
      return item && OnDimItem && OnDimItem(item);
    };
}

void TCustomShellMenu::SetRoot(std::shared_ptr<const ShellFolder> root) {
  const QString before = m_root ? m_root->id() : QString();
  const QString after = root ? root->id() : QString();
  // The null test is needed because a root whose id is empty would otherwise compare equal to no
  // root at all.
  if (before != after || !m_root != !root)
    BulidOnceOnPop = true;
  m_root = std::move(root);
}

QString TCustomShellMenu::MenuCaption(const QString &name, int maxWidth, bool ellipsis) {
  QString caption = name;
  // Doubling comes before the cut, so "&&" counts as two characters: "A&B" with maxWidth 2 becomes
  // "A&&B", is cut to "A&", loses the lone "&" and ends as "A...".
  caption.replace(QLatin1Char('&'), QLatin1String("&&"));
  if (caption.size() <= maxWidth)
    return caption;
  // A negative maxWidth is treated as zero, leaving only the ellipsis.
  caption.truncate(std::max(0, maxWidth));
  // A trailing high surrogate means the cut split a pair; dropping it keeps the text valid UTF-16.
  if (!caption.isEmpty() && caption.back().isHighSurrogate())
    caption.chop(1);
  // A cut through a doubled "&" would leave a single one, which would make
  // the next character (the first dot) an access key.
  qsizetype amps = 0;
  while (amps < caption.size() && caption.at(caption.size() - 1 - amps) == QLatin1Char('&'))
    ++amps;
  // An even count means every "&" is still doubled: "A&&" stays, "A&&&" loses one.
  if (amps % 2)
    caption.chop(1);
  return ellipsis ? caption + QStringLiteral("...") : caption;
}

QMenu *TCustomShellMenu::newSubMenu(QWidget *parent) {
  auto *menu = new TShellPopupMenu(parent);
  // Sub-menus copy the root popup's tooltip setting and show tooltips when no popup is set.
  menu->setToolTipsVisible(m_popup ? m_popup->toolTipsVisible() : true);
  menu->OnDimItem = [this](const QAction *a) {
    auto *item = qobject_cast<const TSHMenuItem *>(a);
    return item && OnDimItem && OnDimItem(item);
  };
  return menu;
}

TSHMenuItem *TCustomShellMenu::commandItem(TSHItemKind kind, const QString &caption,
                                           QObject *parent) {
  TSHItem item;
  item.Kind = kind;
  // The parent owns the item; for open-all it must be the level menu, since ItemClick finds the
  // files through it.
  auto *action = new TSHMenuItem(item, parent);
  action->setText(caption);
  if (kind == skSeparator)
    action->setSeparator(true);
  return action;
}

void TCustomShellMenu::BuildItems(QMenu *level, const std::shared_ptr<const ShellFolder> &folder) {
  if (!level || !folder)
    return;
  QList<ShellItemInfo> infos = folder->items();
  // An empty folder gets one disabled caption item and nothing else, not even open-all.
  if (infos.isEmpty()) {
    TSHMenuItem *empty = commandItem(skCommand, m_emptyCaption, level);
    empty->setEnabled(false);
    level->addAction(empty);
    return;
  }
  const bool anyFile =
      std::any_of(infos.cbegin(), infos.cend(), [](const ShellItemInfo &i) { return !i.isFolder; });
  // Without an order of its own, sub-folders come first, then names compared without case; the
  // stable sort keeps the folder's order among equal names.
  if (!folder->hasOwnOrder()) {
    std::stable_sort(infos.begin(), infos.end(),
                     [](const ShellItemInfo &a, const ShellItemInfo &b) {
                       if (a.isFolder != b.isFolder)
                         return a.isFolder;
                       return a.displayName.compare(b.displayName, Qt::CaseInsensitive) < 0;
                     });
  }
  if (m_showOpenAll && folder->canHoldFiles()) {
    TSHMenuItem *all = commandItem(skOpenAll, m_openAllCaption, level);
    // Open-all is listed but disabled when the level holds only sub-folders.
    all->setEnabled(anyFile);
    connect(all, &QAction::triggered, this, [this, all] { ItemClick(all); });
    level->addAction(all);
    level->addAction(commandItem(skSeparator, QStringLiteral("-"), level));
  }
  // Items go in with one call after the loop; a cancelled item is deleted before it ever reaches
  // the menu.
  QList<QAction *> batch;
  batch.reserve(infos.size());
  for (const ShellItemInfo &info : infos) {
    TSHItem item;
    item.Kind = info.isFolder ? skFolder : skFile;
    item.Folder = folder;
    item.Info = info;
    item.DisplayName = info.displayName;
    item.Path = info.path;
    item.FileName = QFileInfo(info.path).fileName();
    item.ShortName = item.FileName;
    auto *action = new TSHMenuItem(item, level);
    action->setText(MenuCaption(info.displayName, m_maxWidth, true));
    if (m_sysImg)
      action->setIcon(folder->icon(info));
    if (OnAddMenuItem) {
      bool cancel = false;
      OnAddMenuItem(action, *folder, cancel);
      if (cancel) {
        delete action;
        continue;
      }
    }
    if (item.Kind == skFolder) {
      QMenu *sub = newSubMenu(level);
      // An invisible child, as the first-opening fill expects to replace.
      QAction *placeholder = commandItem(skPlaceholder, QString(), sub);
      placeholder->setVisible(false);
      sub->addAction(placeholder);
      action->setSubMenu(sub);
      // A sub-menu is filled when it first opens and kept until the next
      // whole rebuild.
      connect(sub, &QMenu::aboutToShow, this, [this, action] { ItemClick(action); });
    } else {
      connect(action, &QAction::triggered, this, [this, action] { ItemClick(action); });
    }
    batch.append(action);
  }
  level->addActions(batch);
}

void TCustomShellMenu::Build() {
  if (!m_root || !m_popup)
    return;
  emit building();
  // Every item built here has a popup level as parent, so clear deletes them all, Built flags
  // included, and sub-menus are filled anew on first opening.
  m_popup->clear();
  BuildItems(m_popup, m_root);
  // The flag drops only after a real build, so a missing root or popup keeps the rebuild pending
  // for the next showing.
  BulidOnceOnPop = false;
  emit built();
}

void TCustomShellMenu::DoPopup() {
  // Emitted before any rebuild, so a listener may change settings or the root and have this very
  // showing honour them.
  emit popup(this, m_popup);
  if (BulidOnceOnPop && !NeverBuildOnPop)
    Build();
}

void TCustomShellMenu::ItemClick(TSHMenuItem *item) {
  if (!item)
    return;
  switch (item->Item.Kind) {
  case skFolder: {
    // Built makes the fill happen once per item until a whole rebuild creates fresh items.
    if (item->Item.Built || !item->subMenu())
      return;
    QMenu *sub = item->subMenu();
    for (QAction *a : sub->actions())
      if (auto *s = qobject_cast<TSHMenuItem *>(a); s && s->Item.Kind == skPlaceholder)
        delete s;
    // Gone since the level was listed: the sub-menu then shows as empty.
    std::unique_ptr<ShellFolder> folder;
    if (item->Item.Folder)
      folder = item->Item.Folder->subFolder(item->Item.Info);
    if (folder) {
      BuildItems(sub, std::shared_ptr<const ShellFolder>(std::move(folder)));
    } else {
      TSHMenuItem *empty = commandItem(skCommand, m_emptyCaption, sub);
      empty->setEnabled(false);
      sub->addAction(empty);
    }
    item->Item.Built = true;
    return;
  }
  case skOpenAll: {
    // Each level opens only its own direct files, never those inside its sub-menus.
    auto *level = qobject_cast<QMenu *>(item->parent());
    if (!level)
      return;
    QList<TSHItem> files;
    for (QAction *a : level->actions())
      if (auto *s = qobject_cast<TSHMenuItem *>(a); s && s->Item.Kind == skFile)
        files.append(s->Item);
    QString root = m_root ? m_root->id() : QString();
    if (!files.isEmpty() && files.first().Folder)
      root = files.first().Folder->id();
    // Files cancelled by OnAddMenuItem can leave an enabled open-all with nothing to send; then no
    // signal is emitted.
    if (!files.isEmpty())
      emit allFilesSelected(item, files, root);
    return;
  }
  case skFile:
    emit fileSelected(item, item->Item);
    return;
  // Commands, separators and placeholders do nothing when picked.
  default:
    return;
  }
}
