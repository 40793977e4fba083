/*
 * Shows a ShellFolder hierarchy as a tree that fills itself in lazily. The root node gets its
 * folder from RootFolder, and each folder node lists its items only when it is first expanded.
 * Reload notes the open folders and the current item by AbsId, rebuilds from the root, and reopens
 * and reselects them while walking the new nodes. File nodes are reported through openRequested on
 * a click on the current item or on Enter, and their address through nodeHovered as the mouse
 * reaches them. F5 asks for a reload instead of reaching the window's shortcut, and files not
 * available offline are drawn in the palette's dark colour.
 */
#include "navbar/TovShellTree.h"

#include "chrome/IconOnFirstUse.h"
#include "webview/AvailableOffline.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

// A node of the tree: the item as its folder lists it and, for a folder, the
// folder behind it once it has been opened.
namespace {
// Nodes carry this item type so that itemOf and ensureLoaded can check an item's type before
// casting it to Node.
constexpr int kNodeType = QTreeWidgetItem::UserType + 19;
} // namespace

class TovShellTree::Node : public QTreeWidgetItem {
public:
  Node() : QTreeWidgetItem(kNodeType) {}
  TSHItem item;
  // Set on the root by Reload; for other folders it is looked up on the first expansion.
  std::shared_ptr<const ShellFolder> folder;
  // Set once a fill has been tried, even when the fill produced nothing.
  bool loaded = false;
};

namespace {
// Shortcuts whose address cannot be shown offline are drawn grey unless
// selected.
class GreyDelegate : public QStyledItemDelegate {
public:
  explicit GreyDelegate(TovShellTree *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Selected rows keep the style's colours.
    if (option->state & QStyle::State_Selected)
      return;
    const QTreeWidgetItem *node = m_tree->itemFromIndex(index);
    const TSHItem *item = m_tree->itemOf(node);
    // Only files are checked; urlOf gives an empty string when NodeUrl is unset.
    if (item && item->Kind == skFile && !IsAvailableOffline(m_tree->urlOf(node)))
      option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Dark));
  }

private:
  TovShellTree *m_tree;
};
} // namespace

TovShellTree::TovShellTree(QWidget *parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setIndentation(19);
  setRootIsDecorated(false);
  setItemsExpandable(true);
  setExpandsOnDoubleClick(false);
  setMouseTracking(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAutoScroll(true);
  setItemDelegate(new GreyDelegate(this));
  header()->setStretchLastSection(true);
  // Folders fill when first opened; the root cannot be closed.
  connect(this, &QTreeWidget::itemExpanded, this, &TovShellTree::ensureLoaded);
  // Expanding the root again whenever it is collapsed keeps it always open.
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *node) {
    if (node == rootNode())
      node->setExpanded(true);
  });
  // Selecting a folder opens it (auto-expand).
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
    // Only nodes still showing an expander open when they become current. Expanding one fires
    // itemExpanded, which loads it.
    if (node && node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
      node->setExpanded(true);
    if (node)
      scrollToItem(node);
  });
}

TovShellTree::~TovShellTree() = default;

const TSHItem *TovShellTree::itemOf(const QTreeWidgetItem *node) const {
  // The root is a Node too but stands for no item, so it yields null just as a foreign item does.
  if (!node || node->type() != kNodeType || node == rootNode())
    return nullptr;
  return &static_cast<const Node *>(node)->item;
}

QString TovShellTree::urlOf(const QTreeWidgetItem *node) const {
  const TSHItem *item = itemOf(node);
  // Only files have an address, and only while NodeUrl is set.
  if (!item || item->Kind != skFile || !NodeUrl)
    return QString();
  return NodeUrl(*item);
}

void TovShellTree::fill(QTreeWidgetItem *parent, const ShellFolder &folder) {
  QList<ShellItemInfo> infos = folder.items();
  // Without an order of its own, folders come first and each group is sorted by name, ignoring
  // case. File "b", folder "Z" and file "a" become Z, a, b; the stable sort keeps equal names in
  // the folder's order.
  if (!folder.hasOwnOrder()) {
    std::stable_sort(infos.begin(), infos.end(),
                     [](const ShellItemInfo &a, const ShellItemInfo &b) {
                       if (a.isFolder != b.isFolder)
                         return a.isFolder;
                       return a.displayName.compare(b.displayName, Qt::CaseInsensitive) < 0;
                     });
  }
  // The parent must be a Node. ensureLoaded calls fill only on Nodes, and their folder becomes the
  // Folder of each child's item.
  const auto *owner = static_cast<Node *>(parent);
  for (const ShellItemInfo &info : infos) {
    auto *node = new Node;
    node->item.Kind = info.isFolder ? skFolder : skFile;
    node->item.Folder = owner->folder;
    node->item.Info = info;
    node->item.DisplayName = info.displayName;
    node->item.Path = info.path;
    // The text after the last "/", or the whole path when it has none, because lastIndexOf gives
    // -1 and the mid starts at 0.
    node->item.FileName = info.path.mid(info.path.lastIndexOf(u'/') + 1);
    node->item.ShortName = node->item.FileName;
    node->setText(0, info.displayName);
    node->setIcon(0, folder.icon(info));
    // Folders show an expander until opening them finds them empty.
    if (info.isFolder)
      node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    parent->addChild(node);
  }
}

void TovShellTree::ensureLoaded(QTreeWidgetItem *parent) {
  if (!parent || parent->type() != kNodeType)
    return;
  auto *node = static_cast<Node *>(parent);
  if (node->loaded)
    return;
  // Marked before any lookup, so a folder that cannot be opened is not tried again until Reload
  // builds new nodes.
  node->loaded = true;
  if (!node->folder && node != rootNode() && node->item.Folder)
    node->folder = node->item.Folder->subFolder(node->item.Info);
  if (node->folder)
    fill(node, *node->folder);
  // An empty folder loses its expander, so selecting it no longer expands it.
  if (node->childCount() == 0)
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TovShellTree::collectExpanded(QTreeWidgetItem *node, QSet<QString> &out) const {
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem *child = node->child(i);
    // Descends only into open folders. The root's children are examined, but the root's own id is
    // never recorded.
    if (child->isExpanded()) {
      if (const TSHItem *item = itemOf(child))
        out.insert(item->AbsId());
      collectExpanded(child, out);
    }
  }
}

void TovShellTree::restore(QTreeWidgetItem *node, const QSet<QString> &expanded,
                           const QString &selected) {
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem *child = node->child(i);
    const TSHItem *item = itemOf(child);
    if (!item)
      continue;
    // Matching is by AbsId, so a folder that is no longer there is simply not reopened.
    const QString id = item->AbsId();
    if (expanded.contains(id)) {
      ensureLoaded(child);
      child->setExpanded(true);
      restore(child, expanded, selected);
    }
    // The current item is searched for only among children of open folders, so an item inside a
    // closed folder is not selected again.
    if (!selected.isEmpty() && id == selected)
      setCurrentItem(child);
  }
}

void TovShellTree::Reload() {
  QSet<QString> expanded;
  QString selected;
  if (QTreeWidgetItem *root = rootNode()) {
    collectExpanded(root, expanded);
    if (const TSHItem *item = itemOf(currentItem()))
      selected = item->AbsId();
  }
  // The root's caption carries over from one rebuild to the next and is empty on the first one.
  const QString rootText = rootNode() ? rootNode()->text(0) : QString();
  // clear() deletes every node, so the hover pointer must not outlive them.
  m_hovered = nullptr;
  // Filling moves the current item about: no auto-expand meanwhile.
  const QSignalBlocker quiet(this);
  clear();
  auto *root = new Node;
  root->folder = RootFolder ? RootFolder() : nullptr;
  root->setText(0, rootText);
  root->setIcon(0, StandardIconOnFirstUse(QStyle::SP_DirIcon));
  addTopLevelItem(root);
  ensureLoaded(root);
  root->setExpanded(true);
  restore(root, expanded, selected);
  // Falls back to the root when the previous current item was not found again.
  if (!currentItem())
    setCurrentItem(root);
}

// Depth-first search by exact, case-sensitive display text that returns the first match. Each
// folder it passes through is loaded, so a miss loads the whole tree.
QTreeWidgetItem *TovShellTree::findNode(const QString &displayName, QTreeWidgetItem *from) {
  QTreeWidgetItem *node = from ? from : rootNode();
  if (!node)
    return nullptr;
  ensureLoaded(node);
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem *child = node->child(i);
    if (child->text(0) == displayName)
      return child;
    const TSHItem *item = itemOf(child);
    if (item && item->Kind == skFolder) {
      if (QTreeWidgetItem *found = findNode(displayName, child))
        return found;
    }
  }
  return nullptr;
}

void TovShellTree::pick(QTreeWidgetItem *node) {
  const TSHItem *item = itemOf(node);
  // Folders are never picked; selecting a folder expands it instead.
  if (item && item->Kind == skFile)
    emit openRequested(*item);
}

bool TovShellTree::event(QEvent *e) {
  // F5 reloads the tree rather than the page while the tree has the focus.
  if (e->type() == QEvent::ShortcutOverride) {
    auto *key = static_cast<QKeyEvent *>(e);
    if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
      // Accepting ShortcutOverride makes F5 arrive as a key press in keyPressEvent instead of
      // firing a shortcut.
      e->accept();
      return true;
    }
  }
  return QTreeWidget::event(e);
}

void TovShellTree::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
    emit reloadRequested();
    return;
  }
  // Enter picks the current item, except while an item is being edited.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      state() != QAbstractItemView::EditingState) {
    pick(currentItem());
    return;
  }
  QTreeWidget::keyPressEvent(e);
}

void TovShellTree::mouseReleaseEvent(QMouseEvent *e) {
  // Calls the base class first. It picks only when the release lands on the current item, so
  // pressing on one row and releasing on another opens nothing.
  QTreeWidget::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton)
    return;
  QTreeWidgetItem *node = itemAt(e->position().toPoint());
  if (node && node == currentItem())
    pick(node);
}

void TovShellTree::mouseMoveEvent(QMouseEvent *e) {
  QTreeWidget::mouseMoveEvent(e);
  QTreeWidgetItem *node = itemAt(e->position().toPoint());
  // Emits only when the node under the mouse changes; empty space leaves m_hovered as it is, and
  // folders give an empty address.
  if (node && node != m_hovered) {
    m_hovered = node;
    emit nodeHovered(urlOf(node));
  }
}

void TovShellTree::enterEvent(QEnterEvent *e) {
  QTreeWidget::enterEvent(e);
  emit OnMouseEnter();
}

void TovShellTree::leaveEvent(QEvent *e) {
  QTreeWidget::leaveEvent(e);
  // Cleared so that coming back over the same node reports it again.
  m_hovered = nullptr;
  emit OnMouseLeave();
}
