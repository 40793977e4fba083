#pragma once

#include "folders/FavoriteOpenRules.h"

#include <functional>

class TabManager;
struct TovOptions;

// Carries out what picking a favorite or history item decided, wherever it
// was picked (the Favorites and History menus, the links bar, the search
// panels of the navigation bar): the address in a new tab or the current one,
// a bookmarklet run in the active page, anything else handed to the desktop.
// A new tab is made active as the settings say, and always when it is the
// only page. Open-all lists are the caller's (`Append` does nothing here).
void OpenPicked(TabManager &tabs, const TovOptions &options, const OpenDecision &decision,
                const std::function<void(const QString &target)> &shellOpen);
