#pragma once

#include "folders/TSHItem.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

// A menu item holding one TSHItem; a folder item owns its sub-menu.
class TSHMenuItem : public QAction {
  Q_OBJECT
public:
  TSHMenuItem(const TSHItem &item, QObject *parent);
  ~TSHMenuItem() override;
  TSHItem Item;
  void setSubMenu(QMenu *menu);
  QMenu *subMenu() const { return m_sub; }

private:
  QPointer<QMenu> m_sub;
};
