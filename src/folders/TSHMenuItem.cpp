#include "folders/TSHMenuItem.h"

TSHMenuItem::TSHMenuItem(const TSHItem &item, QObject *parent) : QAction(parent), Item(item) {}

TSHMenuItem::~TSHMenuItem() {
  // Later: the sub-menu may be on screen when a rebuild removes its item.
  if (m_sub)
    m_sub->deleteLater();
}

void TSHMenuItem::setSubMenu(QMenu *menu) {
  m_sub = menu;
  setMenu(menu);
}
