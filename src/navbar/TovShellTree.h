#pragma once

#include "folders/TSHItem.h"

#include <QSet>
#include <QTreeWidget>

#include <functional>
#include <memory>

// A tree of a shell folder (the favorites folder on disk, the history's
// days, sites and pages): folders open lazily, the root stays open, and a
// reload keeps the selected item and what was expanded. Each node carries
// the folder that lists it and its item, as the folder menus' items do.
class TovShellTree : public QTreeWidget {
  Q_OBJECT
public:
  explicit TovShellTree(QWidget *parent = nullptr);
  ~TovShellTree() override;

  // Makes the root folder afresh at each reload (a folder may have gone).
  std::function<std::shared_ptr<const ShellFolder>()> RootFolder;
  // The address a node stands for: shown in the status bar, and greyed while
  // it cannot be shown offline. Empty for folders.
  std::function<QString(const TSHItem &item)> NodeUrl;

  // 1000 once loaded; 0 asks for a reload when the tree is next shown.
  int Tag = 0;

  // Re-reads the folder, keeping the selection and the expanded folders.
  // The root node's text is left to the caller.
  void Reload();
  QTreeWidgetItem *rootNode() const { return topLevelItem(0); }
  // The item behind a node; null for the root and for foreign items.
  const TSHItem *itemOf(const QTreeWidgetItem *node) const;
  QString urlOf(const QTreeWidgetItem *node) const;
  // The node whose item has this display name, searched below `from` (the
  // root when null), loading folders on the way.
  QTreeWidgetItem *findNode(const QString &displayName, QTreeWidgetItem *from = nullptr);

signals:
  void OnMouseEnter();
  void OnMouseLeave();
  // The pointer moved onto another node: its address ("" for folders).
  void nodeHovered(const QString &url);
  // A file node was picked: a click released on it, or Enter.
  void openRequested(const TSHItem &item);
  void reloadRequested(); // F5

protected:
  bool event(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void enterEvent(QEnterEvent *e) override;
  void leaveEvent(QEvent *e) override;

private:
  class Node;
  void fill(QTreeWidgetItem *parent, const ShellFolder &folder);
  void ensureLoaded(QTreeWidgetItem *node);
  void collectExpanded(QTreeWidgetItem *node, QSet<QString> &out) const;
  void restore(QTreeWidgetItem *node, const QSet<QString> &expanded, const QString &selected);
  void pick(QTreeWidgetItem *node);

  QTreeWidgetItem *m_hovered = nullptr;
};
