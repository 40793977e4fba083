#pragma once

#include <QMenu>

#include <functional>

// A drop-down that may draw some of its items greyed (favorites whose page
// cannot be shown offline). The shell menus make their sub-menus of this
// kind and hand the rule down.
class TShellPopupMenu : public QMenu {
  Q_OBJECT
public:
  explicit TShellPopupMenu(QWidget *parent = nullptr) : QMenu(parent) {}
  std::function<bool(const QAction *)> OnDimItem;

protected:
  void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};
