#pragma once

#include "folders/TCustomShellMenu.h"

// Ordered like every shell menu; kept as the base of the favorites and links
// menus.
class TCustomSysOrderMenu : public TCustomShellMenu {
  Q_OBJECT
public:
  explicit TCustomSysOrderMenu(QObject *parent = nullptr);
};
