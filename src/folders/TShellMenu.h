/*
 * Declares a shell menu that keeps TCustomShellMenu's behaviour unchanged.
 */
#pragma once

#include "folders/TCustomShellMenu.h"

class TShellMenu : public TCustomShellMenu {
  Q_OBJECT
public:
  explicit TShellMenu(QObject *parent = nullptr);
};
