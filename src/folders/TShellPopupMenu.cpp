/*
 * Styles each item as QMenu does, then gives its text the disabled text colour when OnDimItem is
 * set and says yes and the item is not highlighted.
 */
#include "folders/TShellPopupMenu.h"

#include <QStyleOptionMenuItem>

void TShellPopupMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const {
  QMenu::initStyleOption(option, action);
  if (!OnDimItem || (option->state & QStyle::State_Selected) || !OnDimItem(action))
    return;
  const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    option->palette.setColor(role, grey);
}
