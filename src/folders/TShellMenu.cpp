/*
 * Constructs the plain shell menu, adding nothing to TCustomShellMenu.
 */
#include "folders/TShellMenu.h"

TShellMenu::TShellMenu(QObject *parent) : TCustomShellMenu(parent) {}
