#pragma once

#include "folders/TCustomShellMenu.h"

// The groups menu: the group commands (those set), a separator, then the
// groups folder. Its owner gives folders and groups their icons; there is
// no open-all item.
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
