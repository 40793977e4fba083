#include "folders/TGroupsMenu.h"

#include "folders/TSHMenuItem.h"

TGroupsMenu::TGroupsMenu(QObject *parent) : TCustomShellMenu(parent) {
  setSysImg(false);
  setShowOpenAll(false);
}

void TGroupsMenu::Build() {
  if (!Root() || !PopupMenu())
    return;
  TCustomShellMenu::Build();
  QMenu *menu = PopupMenu();
  QAction *first = menu->actions().value(0);
  // The actions themselves go in, so caption, enabling and execution stay
  // theirs; clearing the menu later leaves them alone.
  QList<QAction *> head;
  for (QAction *a : {AddToAct.data(), AddAllToAct.data(), SaveAsAct.data(), OrganizeAct.data()})
    if (a)
      head.append(a);
  head.append(commandItem(skSeparator, QStringLiteral("-"), menu));
  menu->insertActions(first, head);
}
