#pragma once

class QMenu;
class QPoint;

// Limits the height of a drop-down menu; a longer menu then scrolls with
// arrows at its ends instead of running off the screen. A height of zero or
// less lifts the limit. Returns false only for a missing menu.
bool SetMenuMaxHeight(QMenu *menu, int maxHeight);

// Limits the menu to the distance from `screenPoint` (global coordinates,
// typically a button's bottom-left corner) down to the bottom edge of the
// screen that contains the point, or of the primary screen when none does.
bool SetMenuMaxHeight(QMenu *menu, const QPoint &screenPoint);
