/*
 * Passes its parent on to TCustomShellMenu and adds nothing else.
 */
#include "folders/TCustomSysOrderMenu.h"

TCustomSysOrderMenu::TCustomSysOrderMenu(QObject *parent) : TCustomShellMenu(parent) {}
