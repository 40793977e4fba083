#pragma once

#include "folders/TCustomShellMenu.h"

// The groups menu: the group commands (those set), a separator, then the
// groups folder. Groups show no icons and no open-all item.
class TGroupsMenu : public TCustomShellMenu {
  Q_OBJECT
public:
  explicit TGroupsMenu(QObject *parent = nullptr);

  QPointer<QAction> AddToAct;
  QPointer<QAction> AddAllToAct;
  QPointer<QAction> SaveAsAct;
  QPointer<QAction> OrganizeAct;

  void Build() override;
};
