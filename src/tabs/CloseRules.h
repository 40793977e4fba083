#pragma once

#include <QList>

// The plain rules of closing tabs: which tabs a close-all variant takes and
// which tab is active afterwards. Indexes count the tabs before the close;
// results count the tabs that remain. No widgets, no engine.
namespace CloseRules {
// The tab active after closing the tab at `index` of `count` tabs, counted
// among the tabs that remain; -1 when none remains. A tab other than the
// active one closing leaves the active tab active. The active tab closing
// hands over to its left neighbour when it was the last tab or when
// `activatePrevious` is on, else to its right neighbour.
int ActiveAfterClose(int count, int index, int active, bool activatePrevious);

enum class CloseAll {
  All,          // every tab, locked ones too
  ExceptLocked, // every tab that is not locked
  KeepCurrent,  // every tab but the active one, locked ones too
};
// Which tabs `mode` closes; `locked` holds one entry per tab.
QList<bool> TabsToClose(const QList<bool> &locked, int active, CloseAll mode);

// The tab active after closing the tabs marked in `closed`, counted among the
// tabs that remain; -1 when none remains. Unchanged when nothing closes;
// otherwise the first remaining tab right of the leftmost closed one, or the
// first remaining tab when none is right of it. (Each removal, from the last
// tab to the first, hands the activation to the tab after the removed one.)
int ActiveAfterCloseAll(const QList<bool> &closed, int active);
} // namespace CloseRules
